# Runs one scenario script in the real window (under a virtual display, in a window of SIZE)
# against a fresh profile; the script's own `expect` lines decide the verdict.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24"
          "${BIN}" --profile "${WORK}/profile.db" --seed 1 --window "${SIZE}" --script "${SCRIPT}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORK}/stdout.jsonl" "${out}")
if(NOT rc EQUAL 0)
  message("${out}")
  message("${err}")
  message(FATAL_ERROR "window scenario ${SCRIPT} (${SIZE}) exited with ${rc}")
endif()
