# The web app's engine: the match engine, the page's recorder and its data compiled to
# WebAssembly by emscripten's em++, from the very sources the native floors build, with
# src/app/web/Engine.cpp for the page to call. Each source is an object of its own (rebuilt
# when it or a header it includes changes); the link writes corvane-engine.js and
# corvane-engine.wasm into web/ beside the program, where --web-app finds them. -O2 rather
# than -Os: a report of 1 MB replays in a third of the time, for a fifth more bytes; and
# WebAssembly's own exceptions rather than emscripten's in JavaScript, which send every call
# that may throw through the script: twice as fast again, and smaller (browsers of 2022 on).
# The script runs in the page's worker (the web app) and under Node.js (the tests).
# -msimd128 -msse2: the SSE2 paths of the native build (the line index's sixteen bytes at a
# time) become WebAssembly's SIMD, which makes opening a report of 50 MB four times as fast
# (browsers of 2023 on: Chrome and Firefox since 2021, Safari since 16.4).
#
# Needs CORVANE_EMXX (em++). Debian's emscripten runs its JavaScript tools with Node.js, which
# finds Debian's modules (acorn) through NODE_PATH when it is a Node.js of another origin.

set(CORVANE_WEB_DIR ${CMAKE_BINARY_DIR}/web)
set(web_objects_dir ${CMAKE_BINARY_DIR}/web-objects)
set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(web_compile_flags -std=c++20 -O2 -fwasm-exceptions -msimd128 -msse2 -Wall -Wextra -Wno-unused-const-variable -I${PROJECT_SOURCE_DIR}/src)

# The text and match floors whole, as their targets list them; of the floors above, what
# replaying a report and writing its page's data take, and playing a round at once into the
# round page's data (whose source includes the page's templates: built first, by corvane_page).
set(web_sources)
foreach(floor corvane_text corvane_match)
    get_target_property(floor_sources ${floor} SOURCES)
    get_target_property(floor_dir ${floor} SOURCE_DIR)
    list(TRANSFORM floor_sources PREPEND ${floor_dir}/)
    list(APPEND web_sources ${floor_sources})
endforeach()
foreach(source frontend/Json.cpp frontend/LeagueTable.cpp frontend/Moments.cpp frontend/Outcome.cpp
               frontend/PlainText.cpp frontend/Radio.cpp frontend/Round.cpp
               play/PlayThrough.cpp page/IndexRow.cpp page/PageData.cpp page/Recorder.cpp
               page/RoundPage.cpp page/Sha256.cpp page/WebText.cpp app/web/Engine.cpp)
    list(APPEND web_sources ${PROJECT_SOURCE_DIR}/src/${source})
endforeach()
list(FILTER web_sources INCLUDE REGEX "\\.cpp$")

# The formats and the classic dictionary, inside the engine: written into its file system
# where the program keeps them before the formats are read.
file(GLOB web_formats CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/formats/*)
set(web_files /corvane/userdict.stat=${PROJECT_SOURCE_DIR}/samples/userdict.stat)
foreach(f ${web_formats})
    get_filename_component(name ${f} NAME)
    list(APPEND web_files /corvane/formats/${name}=${f})
endforeach()
string(REPLACE ";" "," web_file_list "${web_files}")
set(web_generated ${CMAKE_BINARY_DIR}/generated/web)
add_custom_command(OUTPUT ${web_generated}/WebFiles.h
    COMMAND ${CMAKE_COMMAND} -DOUT=${web_generated}/WebFiles.h -DFILES=${web_file_list}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    DEPENDS ${web_formats} ${PROJECT_SOURCE_DIR}/samples/userdict.stat
            ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    COMMENT "Building the formats into the web app's engine")
list(APPEND web_compile_flags -I${web_generated} -I${CORVANE_GENERATED})

set(web_objects)
foreach(source ${web_sources})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${source})
    string(REGEX REPLACE "[/.]" "_" stem "${relative}")
    set(object ${web_objects_dir}/${stem}.o)
    add_custom_command(OUTPUT ${object}
        COMMAND ${web_env} ${CORVANE_EMXX} ${web_compile_flags} -MD -MF ${object}.d
                -c ${source} -o ${object}
        DEPENDS ${source} ${web_generated}/WebFiles.h corvane_page
        DEPFILE ${object}.d
        COMMENT "em++ ${relative}"
        VERBATIM)
    list(APPEND web_objects ${object})
endforeach()

set(web_exports _corvane_record _corvane_page_data _corvane_page_data_size _corvane_use_dictionary
    _corvane_failed_row _corvane_round _corvane_alloc _corvane_free)
string(REPLACE ";" "," web_exports "${web_exports}")
add_custom_command(OUTPUT ${CORVANE_WEB_DIR}/corvane-engine.js ${CORVANE_WEB_DIR}/corvane-engine.wasm
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_WEB_DIR}
    # No eval and no new Function in the script: the page's policy forbids them.
    COMMAND ${web_env} ${CORVANE_EMXX} -O2 -fwasm-exceptions ${web_objects}
            -o ${CORVANE_WEB_DIR}/corvane-engine.js
            -sMODULARIZE=1 -sEXPORT_NAME=CorvaneEngine -sENVIRONMENT=web,worker,node
            -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0
            -sEXPORTED_FUNCTIONS=${web_exports}
            -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
    DEPENDS ${web_objects}
    COMMENT "Linking the web app's engine (WebAssembly)"
    VERBATIM)
add_custom_target(corvane_web_engine ALL
    DEPENDS ${CORVANE_WEB_DIR}/corvane-engine.js ${CORVANE_WEB_DIR}/corvane-engine.wasm)
