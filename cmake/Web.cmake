# The browser build: the same game compiled with emscripten against the libraries that
# tools/web/build_deps.sh builds into a prefix (passed as STRIKELINE_WEB_DEPS). The toolchain's own
# SDL2 config maps to download ports that cannot be fetched here, so every package is looked up in
# the prefix by its exact folder.
if(NOT STRIKELINE_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DSTRIKELINE_WEB_DEPS=<prefix of tools/web/build_deps.sh>")
endif()
set(web_deps "${STRIKELINE_WEB_DEPS}")
# Their configs look up each other (SDL2_ttf finds FreeType with CMake's own module) in the prefix.
list(APPEND CMAKE_FIND_ROOT_PATH "${web_deps}")
list(APPEND CMAKE_PREFIX_PATH "${web_deps}")
set(SDL2_DIR "${web_deps}/lib/cmake/SDL2")
set(SDL2_ttf_DIR "${web_deps}/lib/cmake/SDL2_ttf")
set(SDL2_mixer_DIR "${web_deps}/lib/cmake/SDL2_mixer")
set(box2d_DIR "${web_deps}/lib/cmake/box2d")
set(freetype_DIR "${web_deps}/lib/cmake/freetype")
find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

# Static builds export their targets under "-static" names; the game links the plain ones.
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_deps}/lib/libsqlite3.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include")
# Nothing in the browser build starts a thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The two gaps of the toolchain's C++ library are filled by the headers in src/platform/web/compat.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/web/compat")
# emcc defines the old "unix" macro, which would rename ordinary variables of that name.
add_compile_options(-fexceptions -Uunix)
add_compile_definitions(STRIKELINE_NO_PNG=1)
add_link_options(-fexceptions)
