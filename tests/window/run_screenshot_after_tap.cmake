# A screenshot taken straight after a tap, with no tick between, shows what the tap did: here the
# shop's gold tab replacing the gem tab. The picture before the tap and the one after it must
# differ, and the one after must match the same moment taken a tick later (the tab switch moves
# nothing, so a tick changes no pixel of the panel).
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_AUDIODRIVER} dummy)
file(WRITE "${WORK}/script.txt"
  "tap Open_Shop_Canvas_Button\n"
  "frames 30\n"
  "screenshot ${WORK}/before.bmp\n"
  "tap main_Shop_Sellect_button[1]\n"
  "screenshot ${WORK}/after.bmp\n"
  "frames 1\n"
  "screenshot ${WORK}/settled.bmp\n")
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1000x600x24"
          "${BIN}" --profile "${WORK}/profile.db" --seed 1 --script "${WORK}/script.txt"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script exited with ${rc}\n${out}${err}")
endif()

# The number of pixels that differ between two pictures, inside the shop's panel.
function(pixels_apart a b result)
  execute_process(COMMAND compare -metric AE -extract 900x420+50+150 "${WORK}/${a}.bmp" "${WORK}/${b}.bmp" null:
                  RESULT_VARIABLE rc ERROR_VARIABLE count)
  if(rc GREATER 1)
    message(FATAL_ERROR "cannot compare ${a}.bmp and ${b}.bmp: ${count}")
  endif()
  string(REGEX MATCH "^[0-9.e+]+" count "${count}")
  set(${result} "${count}" PARENT_SCOPE)
endfunction()

pixels_apart(before after changed)
if(changed LESS 1000)
  message(FATAL_ERROR "the screenshot after the tap shows the frame from before it (${changed} pixels differ)")
endif()
pixels_apart(after settled drift)
if(NOT drift EQUAL 0)
  message(FATAL_ERROR "the screenshot after the tap differs from the settled frame in ${drift} pixels")
endif()
