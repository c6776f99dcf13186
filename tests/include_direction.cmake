# Includes that would close a circle the code was opened out of. The fighters speak to the battle
# only through the links they declare (the foes' FoeLinks.h, the player's PlayerBattleHost.h) and
# the coin through CoinBank.h; the battle's orchestrator implements them. The shop pays through
# the Purse and the spin timer reaches the spin panel through SpinPanel, both implemented by the
# hub, which starts them (the shop's own test builds the real hub). A finished rewarded video pays
# the hub, the shop or the boost panel as a VideoRewardPayer, so the ads include neither the menus
# nor the shop. Run with -DSRC=<src dir>.
# A rule is FILES=>INCLUDE: globs joined by "|", a glob starting with "-" taking files away.
set(rules
  "fighters/*.h|fighters/*.cpp=>battle/"
  "battle/Gold_Gem_Drop_Controller.*=>battle/GameController.h"
  "shop/*.h|shop/*.cpp|-shop/*_test.cpp=>menus/"
  "ads/*.h|ads/*.cpp|-ads/*_test.cpp=>menus/"
  "ads/*.h|ads/*.cpp|-ads/*_test.cpp=>shop/")
set(broken)
foreach(rule IN LISTS rules)
  string(REPLACE "=>" ";" parts "${rule}")
  list(GET parts 0 globs)
  list(GET parts 1 forbidden)
  string(REPLACE "|" ";" globs "${globs}")
  set(files)
  set(spared)
  foreach(g IN LISTS globs)
    if(g MATCHES "^-(.*)")
      file(GLOB_RECURSE found "${SRC}/${CMAKE_MATCH_1}")
      list(APPEND spared ${found})
    else()
      file(GLOB_RECURSE found "${SRC}/${g}")
      list(APPEND files ${found})
    endif()
  endforeach()
  if(spared)
    list(REMOVE_ITEM files ${spared})
  endif()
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
