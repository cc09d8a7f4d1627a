# Checks that every include between our folders follows the layer map below, so a folder never
# reaches into one above it and no two folders include each other, and that nothing of the
# test support (the fakes) is included by the program or its libraries.
# Run: cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
#
cmake_minimum_required(VERSION 3.25)

# A folder and the folders it may include from (its own always).
set(allowed_platform "")
set(allowed_core "platform")
set(allowed_rtf "")
set(allowed_leddisplay "core;platform")
set(allowed_tempiva "leddisplay;core;platform")
set(allowed_forms "core;platform")
set(allowed_settings "forms;platform")
set(allowed_scoreboard "settings;forms;tempiva;leddisplay;core;platform")
set(allowed_livefeed "scoreboard;settings;forms;tempiva;leddisplay;core;platform")
set(allowed_options "livefeed;scoreboard;settings;forms;leddisplay;core;platform")
set(allowed_startup "options;livefeed;scoreboard;settings;forms;rtf;tempiva;leddisplay;core;platform")
# The Qt Designer plugin: beside the program, on top of the controls only.
set(allowed_designer "tempiva;leddisplay;core;platform")
set(folders platform core rtf leddisplay tempiva forms settings scoreboard livefeed options startup designer)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(problems "")
foreach(folder IN LISTS folders)
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp"
                      "${SOURCE_DIR}/${folder}/*.ui" "${SOURCE_DIR}/${folder}/*.in")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        file(STRINGS "${source}" ui_headers REGEX "<header>[^<]+</header>")
        list(APPEND includes ${ui_headers})
        foreach(line IN LISTS includes)
            string(REGEX MATCH "[\">]([^\"<]+)[\"<]" _ "${line}")
            set(header "${CMAKE_MATCH_1}")
            if(NOT header MATCHES "/")
                continue() # generated files of the folder itself (moc, uic)
            endif()
            string(REGEX MATCH "^[^/]+" target_folder "${header}")
            if(target_folder STREQUAL folder)
                continue()
            endif()
            if(target_folder STREQUAL "support" OR target_folder STREQUAL "tests")
                list(APPEND problems "${folder}: ${source} includes test support ${header}")
            elseif(target_folder IN_LIST folders AND NOT target_folder IN_LIST allowed_${folder})
                list(APPEND problems "${folder} may not include ${target_folder}: ${source} includes ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes against the layer map:\n  ${text}")
endif()
message(STATUS "Every include follows the layer map")
