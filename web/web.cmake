# The browser build: the whole program compiled by Emscripten into one folder, site/: the page
# (web/index.html, web/page.js), zenk.js, zenk.wasm and zenk.data (the data files and the
# examples). It takes every source of src/ as the native program does, with the browser's
# backend in place of the window's; the data files and the built-in fonts come from a native
# build's mkdata (ZENK_NATIVE_BUILD, made first by scripts/build-web).
set(ZENK_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "the native build that made the data files")
set(ZENK_SITE ${CMAKE_BINARY_DIR}/site)

file(GLOB_RECURSE ZENK_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER ZENK_WEB_SOURCES EXCLUDE REGEX "/src/platform/sdl/")
list(FILTER ZENK_WEB_SOURCES EXCLUDE REGEX "/src/platform/png_file\\.cpp$")
# The screenshot of the window's PrintScreen serves the page's Screenshot button.
list(APPEND ZENK_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/sdl/print_screen.cpp
     ${ZENK_NATIVE_BUILD}/gen/builtin_fonts.cpp ${ZENK_NATIVE_BUILD}/gen/message_widths.cpp)

# nlohmann-json is header-only: Debian's headers by a folder of their own, not all /usr/include.
set(ZENK_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${ZENK_WEB_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${ZENK_WEB_INCLUDE}/nlohmann SYMBOLIC)

set(ZENK_WEB_JS ${CMAKE_SOURCE_DIR}/src/platform/web/web_files.js)
add_executable(zenk ${ZENK_WEB_SOURCES})
target_include_directories(zenk PRIVATE ${CMAKE_SOURCE_DIR}/src ${ZENK_WEB_INCLUDE})
target_compile_definitions(zenk PRIVATE ZENK_VERSION="${PROJECT_VERSION}"
  ZENK_SHARE_DIR="/usr/share/zenk" ZENK_MODULE_DIR="/usr/lib/zenk/modules"
  ZENK_MODULE_DIR_REL="lib/zenk/modules")
target_compile_options(zenk PRIVATE -fexceptions)
target_link_options(zenk PRIVATE -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=_main,_zenkWebKeyDown,_zenkWebKeysPending,_zenkWebAsks,_zenkWebPageClosing,_zenkWebPrintScreen,_zenkWebShareModel"
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,callMain,addRunDependency,removeRunDependency"
  "SHELL:--pre-js ${ZENK_WEB_JS}"
  "SHELL:--preload-file ${ZENK_NATIVE_BUILD}/ZENK@/usr/share/zenk"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/examples@/usr/share/zenk/examples")
set_target_properties(zenk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZENK_SITE} SUFFIX .js
  LINK_DEPENDS "${ZENK_WEB_JS}")

# The page beside the program, the example models that links open (examples/NAME.ZKM), and
# the service worker that keeps them all for offline use, named by a digest of the files so
# that a new build replaces the cache.
set(ZENK_PAGE_FILES)
file(GLOB ZENK_EXAMPLE_MODELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.ZKM)
set(ZENK_PAGE_SOURCES)
foreach(page index.html page.js links.js touch_keys.js manifest.webmanifest)
  list(APPEND ZENK_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/web/${page}=${page})
endforeach()
list(APPEND ZENK_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/packaging/zenk.svg=icon.svg)
foreach(model ${ZENK_EXAMPLE_MODELS})
  get_filename_component(name ${model} NAME)
  list(APPEND ZENK_PAGE_SOURCES ${model}=examples/${name})
endforeach()
foreach(pair ${ZENK_PAGE_SOURCES})
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${ZENK_SITE}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${ZENK_SITE}/${to} DEPENDS ${from})
  list(APPEND ZENK_PAGE_FILES ${ZENK_SITE}/${to})
endforeach()
add_custom_command(OUTPUT ${ZENK_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZENK_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/site_version.cmake
  DEPENDS ${ZENK_PAGE_FILES} zenk ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/site_version.cmake)
add_custom_target(zenk_page ALL DEPENDS ${ZENK_PAGE_FILES} ${ZENK_SITE}/sw.js)
