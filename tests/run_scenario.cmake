# Runs one scenario script headless against a fresh profile in its own folder. The script's own
# `expect` lines decide the verdict; the runner's exit code says whether they held. A script
# with a NAME.settings.json beside it runs with that file as the profile's settings.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REGEX REPLACE "\\.txt$" ".settings.json" settings "${SCRIPT}")
if(EXISTS "${settings}")
  file(COPY_FILE "${settings}" "${WORK}/profile.settings.json")
endif()
execute_process(
  COMMAND "${BIN}" --headless --profile "${WORK}/profile.db" --seed 1 --script "${SCRIPT}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE "${WORK}/stdout.jsonl" "${out}")
if(NOT rc EQUAL 0)
  message("${out}")
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${rc}")
endif()
