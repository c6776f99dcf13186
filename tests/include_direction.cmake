# Includes that would close a circle the code was opened out of. The fighters speak to the battle
# only through the links they declare (the foes' FoeLinks.h, the player's PlayerBattleHost.h) and
# the coin through CoinBank.h; the battle's orchestrator implements them. Run with -DSRC=<src dir>.
set(rules
  "fighters/*.h|fighters/*.cpp=>battle/"
  "battle/Gold_Gem_Drop_Controller.*=>battle/GameController.h")
set(broken)
foreach(rule IN LISTS rules)
  string(REPLACE "=>" ";" parts "${rule}")
  list(GET parts 0 globs)
  list(GET parts 1 forbidden)
  string(REPLACE "|" ";" globs "${globs}")
  set(files)
  foreach(g IN LISTS globs)
    file(GLOB_RECURSE found "${SRC}/${g}")
    list(APPEND files ${found})
  endforeach()
  foreach(f IN LISTS files)
    file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]+\"${forbidden}")
    foreach(h IN LISTS hits)
      file(RELATIVE_PATH rel "${SRC}" "${f}")
      list(APPEND broken "${rel}: ${h}")
    endforeach()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "includes against the dependency direction:\n  ${text}")
endif()
