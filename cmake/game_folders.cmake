# The game's own folders, each a library of its own. A folder may use only the folders below it,
# and says which in its link list; the include check below keeps the sources to that list, so an
# include that runs the wrong way stops the build with the file and line that made it.
#
#   services  preferences, sound, analytics, start-up scenes      (the engine layer only)
#   state     the registry, game state, level score and combo,    (services)
#             the level-flow events, the screens as seen below them
#   legs      stepping, stomp, path and turns, health, camera     (state, services)
#   world     humans, spawners, crates, chests, keys, hazards,    (legs, state, services)
#             alien babies, colour themes
#   ui        HUD, screens, panels, tutorial, motion components   (world, legs, state, services)
#   tools     drag controls, cutting marker and lines             (the engine layer only)
#   app       the program                                          (everything)
#
# Where a lower folder must reach a higher one, the lower folder declares an interface that the
# higher one implements (state/screens.h, legs/stomp_target.h, ...).
set(GIANTLEGS_GAME_FOLDERS services state legs world ui tools app)
set(GIANTLEGS_GAME_PLATFORM_LIBS gl_core gl_tween gl_physics gl_nav gl_render gl_anim gl_ui gl_audio
    gl_content gl_services)

# Fails the build when a source or header of `folder` includes a game folder outside `allowed`.
function(giantlegs_include_check target folder)
  set(allowed ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
            "-DALLOWED=${allowed}" "-DGAME_FOLDERS=${GIANTLEGS_GAME_FOLDERS}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${folder}/ against its link list"
    VERBATIM)
  add_custom_target(${target}_include_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_include_check)
endfunction()

# giantlegs_game_folder(<folder> SOURCES <files...> USES <lower folders...>)
# Makes the library giantlegs_<folder> from the folder's sources, linked to the engine layer and
# to the lower game folders it names, and checks its includes against that list.
function(giantlegs_game_folder folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  set(target giantlegs_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  set(lower)
  foreach(used ${ARG_USES})
    list(APPEND lower giantlegs_${used})
  endforeach()
  target_link_libraries(${target} PUBLIC ${lower} ${GIANTLEGS_GAME_PLATFORM_LIBS}
                        PRIVATE giantlegs_warnings)
  giantlegs_include_check(${target} ${folder} ${ARG_USES})
endfunction()
