# Runs the window check under a virtual display with the dummy audio driver, then checks its
# screenshots independently of the game: 1000 x 600, not blank, unchanged while nothing happens,
# and changed by the tap.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" "${BIN}" "${WORK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window check failed (${rc})")
endif()

foreach(shot before still after)
  execute_process(COMMAND identify -format "%w %h" "${WORK}/${shot}.png"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE size ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT size STREQUAL "1000 600")
    message(FATAL_ERROR "${shot}.png is not a 1000 x 600 picture: '${size}' ${err}")
  endif()
  # A blank frame is one colour: its standard deviation is 0.
  execute_process(COMMAND convert "${WORK}/${shot}.png" -colorspace Gray -format "%[fx:int(standard_deviation*1000)]" info:
                  OUTPUT_VARIABLE spread)
  if(spread LESS 50)
    message(FATAL_ERROR "${shot}.png is nearly blank (spread ${spread})")
  endif()
endforeach()

execute_process(COMMAND identify -format "%w %h" "${WORK}/after.bmp" OUTPUT_VARIABLE bmpsize)
if(NOT bmpsize STREQUAL "1000 600")
  message(FATAL_ERROR "after.bmp is not a 1000 x 600 picture: '${bmpsize}'")
endif()

function(changed_pixels a b out)
  execute_process(COMMAND compare -metric AE "${WORK}/${a}.png" "${WORK}/${b}.png" null:
                  ERROR_VARIABLE ae RESULT_VARIABLE ignored)
  string(STRIP "${ae}" ae)
  set(${out} "${ae}" PARENT_SCOPE)
endfunction()
changed_pixels(before still idle)
if(NOT idle EQUAL 0)
  message(FATAL_ERROR "the picture changed with nobody touching it (${idle} pixels)")
endif()
changed_pixels(before after tapped)
if(tapped LESS 500)
  message(FATAL_ERROR "the tap changed only ${tapped} pixels")
endif()
message("window check: ${tapped} pixels changed by the tap")
