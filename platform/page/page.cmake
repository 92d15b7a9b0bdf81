# The browser build (`make web`, emscripten): the program and the layer, with the canvas
# backend (platform/backends/web) in place of SDL and the page's player (platform/page)
# in place of the native one, linked into a static folder (WEB_OUTPUT): index.html,
# quorvex.js, quorvex.wasm and the help file.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/backends/web)
set(PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/page)
set(WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the page's files go")
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/sim/*.cpp ${CMAKE_SOURCE_DIR}/render/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.cpp
     ${CMAKE_SOURCE_DIR}/dialogs/*.cpp ${CMAKE_SOURCE_DIR}/resources/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/kernel/*.cpp ${CMAKE_SOURCE_DIR}/platform/gdi/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/look/*.cpp ${CMAKE_SOURCE_DIR}/platform/user/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/help/*.cpp ${CMAKE_SOURCE_DIR}/platform/desktop/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/access/*.cpp ${CMAKE_SOURCE_DIR}/platform/player/*.cpp
     ${CMAKE_SOURCE_DIR}/platform/backends/headless/*.cpp ${WEB_DIR}/*.cpp ${PAGE_DIR}/*.cpp)
list(APPEND WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/backend.cpp ${CMAKE_SOURCE_DIR}/platform/backend_registry.cpp)

file(GLOB RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.bmp
     ${CMAKE_SOURCE_DIR}/resources/*.ico ${CMAKE_SOURCE_DIR}/resources/*.png)
set(EMBED_CPP ${CMAKE_BINARY_DIR}/embedded_files.cpp)
add_custom_command(OUTPUT ${EMBED_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${EMBED_CPP} "-DFILES=${RESOURCE_FILES}" -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
  DEPENDS ${RESOURCE_FILES} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake VERBATIM)

# The page's side of the backend, in files by concern (the canvas and its input, the
# program's waits, layout and scale, touch), and of the player.
set(PAGE_JS_FILES ${WEB_DIR}/library_canvas.js ${WEB_DIR}/library_present.js ${WEB_DIR}/page_layout.js
    ${WEB_DIR}/page_touch.js ${PAGE_DIR}/library_player.js)
set(PAGE_JS_LIBRARIES)
foreach(file ${PAGE_JS_FILES})
  list(APPEND PAGE_JS_LIBRARIES "SHELL:--js-library ${file}")
endforeach()

# The program and the layer, compiled once for the page, its benchmark twin and the
# contract test. Resource names are told from MAKEINTRESOURCE numbers by their address
# above 0xFFFF, as on the classic platform: GLOBAL_BASE keeps every static string above
# the first 64 KiB. WebAssembly SIMD, and bulk memory, whose memory.copy and memory.fill
# keep large copies and fills inside WebAssembly instead of calling out to JavaScript.
set(WEB_MAIN ${PAGE_DIR}/main.cpp)
set(WEB_LAYER_SOURCES ${WEB_SOURCES})
list(REMOVE_ITEM WEB_LAYER_SOURCES ${WEB_MAIN})
add_library(web_layer OBJECT ${WEB_LAYER_SOURCES} ${EMBED_CPP})
target_include_directories(web_layer PUBLIC ${CMAKE_SOURCE_DIR})
# The help file is fetched by the page into /quorvex before the program starts.
target_compile_definitions(web_layer PUBLIC ZELPH_DATA_DIR="/quorvex" ZELPH_WITH_WEB=1)
target_compile_options(web_layer PUBLIC -msimd128 -mbulk-memory)

# Asyncify lets WinMain keep its loop while the browser has its turns: it instruments
# every function that can be on the stack when the program waits (the three imports), and
# counts any call through a pointer as able to reach a wait. These never wait, and are
# left as they are: drawing (gdi and the classic drawing calls, which reach only gdi), the
# desktop's window manager and composition, the kernel's tables and clock, allocation,
# type tests and the C library's files.
set(WEB_NEVER_WAITS "gdi::*" "desktop::*" "kernel::*" "operator new*" "__dynamic_cast" "__cxxabiv1::*"
    "fflush" "fclose" "close_file" "__fwritex" "__vfprintf_internal" "pop_arg" "printf_core"
    "__fseeko_unlocked" "__toread" "fread" "__ftello_unlocked" "__shgetc")
foreach(call BitBlt CreateCompatibleBitmap CreatePen DeleteDC DeleteObject LineTo MoveTo Rectangle SelectObject TextOut)
  list(APPEND WEB_NEVER_WAITS "${call}(*)")
endforeach()
list(JOIN WEB_NEVER_WAITS "\n" WEB_NEVER_WAITS_LINES)
# Written only when it changed, so that a reconfiguring (a copied script changed) links nothing again.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/never_waits.txt CONTENT "${WEB_NEVER_WAITS_LINES}")
set(WEB_LINK_OPTIONS -mbulk-memory -sGLOBAL_BASE=65536 -sASYNCIFY
  -sASYNCIFY_IMPORTS=zelph_page_next_frame,zelph_page_yield,zelph_page_idle
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never_waits.txt -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web ${PAGE_JS_LIBRARIES})

add_executable(quorvex ${WEB_MAIN})
target_link_libraries(quorvex PRIVATE web_layer)
set_target_properties(quorvex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_OUTPUT})
target_link_options(quorvex PRIVATE ${WEB_LINK_OPTIONS}
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,UTF8ToString -sINVOKE_RUN=0 -sFORCE_FILESYSTEM)
set_property(TARGET quorvex APPEND PROPERTY LINK_DEPENDS ${PAGE_JS_FILES} ${CMAKE_BINARY_DIR}/never_waits.txt)
# Compressed copies beside the two large files, which the page's server sends to a browser
# that accepts gzip (tools/serve_web); gzip gives each its file's time, so a copy older
# than its file is known stale. The program's size, for the loading bar where the server
# sends it compressed.
find_program(GZIP gzip REQUIRED)
add_custom_command(TARGET quorvex POST_BUILD
  COMMAND ${GZIP} -9 -n -k -f quorvex.js quorvex.wasm
  COMMAND ${CMAKE_COMMAND} -DFILE=quorvex.wasm -DOUT=quorvex-size.json -P ${PAGE_DIR}/write_size.cmake
  WORKING_DIRECTORY ${WEB_OUTPUT} VERBATIM)
set(PAGE_FILES index.html page.css page.js page_bar.js page_notes.js page_share.js page_access.js manifest.webmanifest)
foreach(file ${PAGE_FILES})
  configure_file(${PAGE_DIR}/${file} ${WEB_OUTPUT}/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/resources/quorvex.hlp ${WEB_OUTPUT}/quorvex.hlp COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/zelph.png ${WEB_OUTPUT}/zelph.png COPYONLY)
# The installed page's icons.
foreach(side 128 256)
  configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/icons/${side}x${side}/quorvex.png
                 ${WEB_OUTPUT}/icons/zelph-${side}.png COPYONLY)
endforeach()

# The service worker of the page in FOLDER, made once its files are there: COPIES, put
# there when the build is configured, and PROGRAM, the files TARGET makes. It caches the
# build whole, and knows it by the hashes of its files.
function(page_service_worker folder target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "COPIES;PROGRAM")
  list(TRANSFORM arg_COPIES PREPEND ${folder}/ OUTPUT_VARIABLE copies)
  add_custom_command(OUTPUT ${folder}/sw.js
    COMMAND ${CMAKE_COMMAND} -DDIR=${folder} "-DFILES=${arg_COPIES};${arg_PROGRAM}" -DTEMPLATE=${PAGE_DIR}/sw.js.in
            -P ${PAGE_DIR}/sw_build.cmake
    DEPENDS ${target} ${copies} ${PAGE_DIR}/sw.js.in ${PAGE_DIR}/sw_build.cmake VERBATIM)
endfunction()
page_service_worker(${WEB_OUTPUT} quorvex COPIES ${PAGE_FILES} quorvex.hlp zelph.png icons/zelph-128.png icons/zelph-256.png
                    PROGRAM quorvex.js quorvex.wasm quorvex-size.json)
add_custom_target(page_service_worker ALL DEPENDS ${WEB_OUTPUT}/sw.js)

# The page's benchmark twin (bench/web_figures.mjs, built by make web-bench): the same
# program, which also takes ?headless, so that the same headless script as the native
# program's compares the code alone.
set(HEADLESS_PAGE ${CMAKE_BINARY_DIR}/headless-page)
add_executable(quorvex_headless EXCLUDE_FROM_ALL ${WEB_MAIN})
target_link_libraries(quorvex_headless PRIVATE web_layer)
target_compile_definitions(quorvex_headless PRIVATE ZELPH_PAGE_TAKES_HEADLESS=1)
set_target_properties(quorvex_headless PROPERTIES OUTPUT_NAME quorvex SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HEADLESS_PAGE})
target_link_options(quorvex_headless PRIVATE ${WEB_LINK_OPTIONS}
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,UTF8ToString -sINVOKE_RUN=0 -sFORCE_FILESYSTEM)
set_property(TARGET quorvex_headless APPEND PROPERTY LINK_DEPENDS ${PAGE_JS_FILES} ${CMAKE_BINARY_DIR}/never_waits.txt)
foreach(file ${PAGE_FILES})
  configure_file(${PAGE_DIR}/${file} ${HEADLESS_PAGE}/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/resources/quorvex.hlp ${HEADLESS_PAGE}/quorvex.hlp COPYONLY)
page_service_worker(${HEADLESS_PAGE} quorvex_headless COPIES ${PAGE_FILES} quorvex.hlp PROGRAM quorvex.js quorvex.wasm)
add_custom_target(headless_page DEPENDS ${HEADLESS_PAGE}/sw.js)

# The backend contract test of tests/platform/backends, built for the page and run in
# chromium by make web-test: GoogleTest from the sources Debian's libgtest-dev ships.
set(GTEST_SOURCE /usr/src/googletest/googletest)
set(CONTRACT_OUTPUT ${CMAKE_BINARY_DIR}/contract)
add_executable(contract_test EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/tests/platform/backends/contract_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/program_run.cpp
  ${GTEST_SOURCE}/src/gtest-all.cc ${GTEST_SOURCE}/src/gtest_main.cc)
target_link_libraries(contract_test PRIVATE web_layer)
target_include_directories(contract_test PRIVATE ${GTEST_SOURCE}/include ${GTEST_SOURCE})
target_compile_definitions(contract_test PRIVATE GTEST_HAS_PTHREAD=0)
set_target_properties(contract_test PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CONTRACT_OUTPUT})
target_link_options(contract_test PRIVATE ${WEB_LINK_OPTIONS})
configure_file(${WEB_DIR}/contract.html ${CONTRACT_OUTPUT}/index.html COPYONLY)
