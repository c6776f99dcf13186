# The windowed game refuses to start, with exit 4 and one plain sentence, when what it needs is not
# there: an unusable font (not a font at all, a font cut short) or a display that cannot be
# reached. And with no sound card the only word about it is the game's own log line.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${FONT}" font_hex LIMIT 4000 HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" font_escaped "${font_hex}")
execute_process(COMMAND printf "${font_escaped}" OUTPUT_FILE "${WORK}/cut_short.ttf")

function(expect_refusal what needle)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 4)
    message(FATAL_ERROR "${what}: exit ${rc}, not 4\n${out}${err}")
  endif()
  string(FIND "${err}" "${needle}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${what}: the message does not say \"${needle}\":\n${err}")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${what}: ${n} lines on stderr, not one:\n${err}")
  endif()
endfunction()

set(ENV{SDL_AUDIODRIVER} dummy)
set(xvfb xvfb-run -a -s "-screen 0 1000x600x24")
expect_refusal("a program as the font" "cannot use the font /bin/ls"
  ${xvfb} "${BIN}" --profile "${WORK}/p.db" --frames 2 --font /bin/ls)
expect_refusal("a font cut short" "cannot use the font ${WORK}/cut_short.ttf"
  ${xvfb} "${BIN}" --profile "${WORK}/p.db" --frames 2 --font "${WORK}/cut_short.ttf")
expect_refusal("a display nobody serves" "the display :55 (DISPLAY) cannot be reached"
  env -u WAYLAND_DISPLAY DISPLAY=:55 "${BIN}" --profile "${WORK}/p.db" --frames 2)

unset(ENV{SDL_AUDIODRIVER})
execute_process(COMMAND ${xvfb} "${BIN}" --profile "${WORK}/p.db" --frames 2
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a plain start failed (${rc}):\n${out}${err}")
endif()
string(FIND "${out}${err}" "ALSA lib" alsa)
if(NOT alsa LESS 0)
  message(FATAL_ERROR "the sound library's own lines reached the terminal:\n${err}")
endif()
