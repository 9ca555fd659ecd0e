# What the program prints, run as a player runs it: a normal session says nothing but real
# problems (here, at most that there is no sound card, in one line of its own, not the sound
# library's), --verbose adds the game's notes, and --help offers exactly the README's flags.
#   cmake -DPROGRAM=... -DWORK_DIR=... -DREADME=... -P terminal_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The machine's own sound setup, not the tests' silent device: a missing card must stay quiet.
unset(ENV{ALSOFT_DRIVERS})
set(ENV{SDL_VIDEODRIVER} offscreen)

execute_process(COMMAND ${PROGRAM} --seconds 6 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run failed (${code}): ${out}${err}")
endif()
string(REPLACE "no sound device: playing silent\n" "" rest "${err}")
if(NOT out STREQUAL "" OR NOT rest STREQUAL "")
  message(FATAL_ERROR "a normal run printed more than its problems:\n${out}${err}")
endif()

# Level 1 once its tutorial is done (the bot finishes it): skipping it is a note, not a problem.
execute_process(COMMAND ${PROGRAM} --headless --level 1 --autoplay --seconds 10 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
execute_process(COMMAND ${PROGRAM} --level 1 --seconds 2 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "no sound device: playing silent\n" "" rest "${err}")
if(NOT code EQUAL 0 OR NOT rest STREQUAL "")
  message(FATAL_ERROR "level 1 after its tutorial printed more than its problems (${code}):\n${err}")
endif()

# The practice scene's humans share one template: a problem of it is said once, not per human.
execute_process(COMMAND ${PROGRAM} --scene Practice --seconds 4 --fixed-dt 0.02
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" "," plain "${err}")  # a semicolon would split a line as a list
string(REGEX MATCHALL "[^\n]+" lines "${plain}")
set(unique ${lines})
list(REMOVE_DUPLICATES unique)
if(NOT code EQUAL 0 OR NOT lines STREQUAL unique OR err MATCHES "on 'Human")
  message(FATAL_ERROR "the practice scene repeated a problem for each object (${code}):\n${err}")
endif()

# From the splash, which starts the attribution service.
execute_process(COMMAND ${PROGRAM} --seconds 3 --fixed-dt 0.02 --verbose
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT err MATCHES "attribution: started")
  message(FATAL_ERROR "--verbose did not show the game's notes (${code}):\n${out}${err}")
endif()
if(err MATCHES "ALSA lib|AL lib")
  message(FATAL_ERROR "the sound library's own output reached the terminal:\n${err}")
endif()

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE code OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z][a-z-]+" offered "${help}")
list(REMOVE_DUPLICATES offered)
list(SORT offered)
file(STRINGS ${README} rows REGEX "^\\| `--")
set(documented "")
foreach(row ${rows})
  string(REGEX REPLACE "^\\| ([^|]*)\\|.*" "\\1" first "${row}")
  string(REGEX MATCHALL "--[a-z][a-z-]+" flags "${first}")
  list(APPEND documented ${flags})
endforeach()
list(REMOVE_DUPLICATES documented)
list(SORT documented)
if(NOT offered STREQUAL documented)
  message(FATAL_ERROR "--help offers ${offered}\nthe README documents ${documented}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
