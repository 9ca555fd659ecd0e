# cmake --install into a fresh prefix, then the installed program run from elsewhere, with no
# flag that names the content: it must find its content, catalogue and font beside itself.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P install_test.cmake
set(prefix ${WORK_DIR}/prefix)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}): ${err}")
endif()

foreach(installed bin/giantlegs share/giantlegs/content/scenes.json
        share/giantlegs/scene_catalogue.json share/applications/giantlegs.desktop
        share/icons/hicolor/256x256/apps/giantlegs.png)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
if(EXISTS ${prefix}/share/giantlegs/content/generators)
  message(FATAL_ERROR "the level generators are for authors and are not installed")
endif()

file(READ ${prefix}/share/applications/giantlegs.desktop entry)
if(NOT entry MATCHES "Exec=${prefix}/bin/giantlegs\n")
  message(FATAL_ERROR "the desktop entry does not run the installed program:\n${entry}")
endif()
file(READ ${prefix}/share/icons/hicolor/256x256/apps/giantlegs.png icon HEX LIMIT 8)
if(NOT icon STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG (${icon})")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${prefix}/share/applications/giantlegs.desktop
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()

execute_process(COMMAND ${prefix}/bin/giantlegs --check-content
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "${prefix}/share/giantlegs/content")
  message(FATAL_ERROR "the installed content check (${code}): ${out}${err}")
endif()
execute_process(COMMAND ${prefix}/bin/giantlegs --headless --level 1 --seconds 0.5 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data --report ${WORK_DIR}/report.json
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed program did not play (${code}): ${out}${err}")
endif()
file(READ ${WORK_DIR}/report.json report)
string(JSON scene GET "${report}" scene name)
if(NOT scene STREQUAL "Level_1_Meadow")
  message(FATAL_ERROR "the installed program played '${scene}', not level 1")
endif()
# An installed tree that lost a file reads nothing of the build machine's in its place, and says
# which file, at its installed path.
foreach(lost share/giantlegs/scene_catalogue.json share/giantlegs/content/scenes.json)
  file(RENAME ${prefix}/${lost} ${prefix}/${lost}.away)
  foreach(run "--check-content" "--headless;--level;1;--seconds;0.2;--fixed-dt;0.02")
    execute_process(COMMAND ${prefix}/bin/giantlegs ${run} --data-dir ${WORK_DIR}/data
                    WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${out}${err}" "${prefix}/${lost}" named)
    string(FIND "${out}${err}" "${SOURCE_DIR}/content" source)
    if(code EQUAL 0 OR named EQUAL -1 OR NOT source EQUAL -1)
      message(FATAL_ERROR "without ${lost}, giantlegs ${run} (${code}) must fail naming "
                          "${prefix}/${lost} and nothing of ${SOURCE_DIR}/content: ${out}${err}")
    endif()
  endforeach()
  file(RENAME ${prefix}/${lost}.away ${prefix}/${lost})
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
