# The browser build (emcmake, see scripts/web): WebAssembly with WebGL2. The libraries are
# static builds of Debian's sources under CMAKE_FIND_ROOT_PATH; this file gives them the
# targets the rest of the build links against, and giantlegs_web_site() makes the program a
# page.

# The timed routines' coroutines need wasm tail calls with this compiler; the command line
# parser reports bad flags by throwing.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call -Wl,--threads=4)
# This libc++ has only the experimental coroutine header (platform/core/coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Static libraries list their own dependencies only under --static.
set(PKG_CONFIG_ARGN --static)

# The header-only command line parser has no CMake package of its own in use here.
find_path(GIANTLEGS_CLI11_INCLUDE CLI/CLI.hpp REQUIRED)
include_directories(SYSTEM ${GIANTLEGS_CLI11_INCLUDE})

# OpenAL is the browser's own (over Web Audio), linked with -lopenal; its find module sets
# variables only.
find_package(OpenAL MODULE REQUIRED)
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  target_include_directories(OpenAL::OpenAL INTERFACE ${OPENAL_INCLUDE_DIR})
  target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
endif()

# Static SDL2 and SDL2_ttf export their targets under -static names.
find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(SDL2_ttf CONFIG REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED GLOBAL)
  target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
endif()

# Build steps that read and write the host's files run under node (CMAKE_CROSSCOMPILING_EMULATOR)
# with the host's file system.
function(giantlegs_web_build_tool target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

# giantlegs_web_site(<target>): the program as giantlegs.html with its .js, .wasm and .data.
# The content, the scene catalogue and the font are packed at the paths the program reads
# them from; the data folder is kept in the browser's storage (platform/web/pre.js).
function(giantlegs_web_site target)
  set(web ${PROJECT_SOURCE_DIR}/platform/web)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,callMain -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sMINIFY_HTML=0 --shell-file ${web}/shell.html --pre-js ${web}/pre.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/generators"
    "SHELL:--preload-file ${GIANTLEGS_SCENE_CATALOGUE}@${GIANTLEGS_SCENE_CATALOGUE}"
    "SHELL:--preload-file ${GIANTLEGS_FONT_FILE}@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json
       ${PROJECT_SOURCE_DIR}/content/*.ogg ${PROJECT_SOURCE_DIR}/content/*.wav)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js
               ${GIANTLEGS_SCENE_CATALOGUE} ${content})
endfunction()
