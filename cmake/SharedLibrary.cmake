# zorvane_shared_library(<target> OUTPUT_NAME <file name> ALIAS <Namespace::Name>
#                        INCLUDE_DIR <folder under include/> SOURCES ...
#                        [HEADERS ...] [PUBLIC ...] [PRIVATE ...])
# One of our shared libraries: symbols hidden unless exported through the generated
# <folder>/<target>_export.h, headers included by their folder ("core/currency.h").
# Installed into the library folder as part of the Tempiva CMake package (exported as
# Tempiva::<Name>); HEADERS and the export header go to include/<INCLUDE_DIR>/<folder>/, so
# a consumer includes them by folder too.
function(zorvane_shared_library target)
    cmake_parse_arguments(L "" "OUTPUT_NAME;ALIAS;INCLUDE_DIR" "SOURCES;HEADERS;PUBLIC;PRIVATE" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    add_library(${L_ALIAS} ALIAS ${target})
    string(REGEX REPLACE "^.*::" "" export_name "${L_ALIAS}")
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${L_OUTPUT_NAME}
        EXPORT_NAME ${export_name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${ZORVANE_SOVERSION}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${target} BASE_NAME ${target}
        EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${target}_export.h)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}>
        $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${L_INCLUDE_DIR}>)
    target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
    # The headers use C++20 (using enum), so whoever includes them does too.
    target_compile_features(${target} PUBLIC cxx_std_20)
    zorvane_warnings(${target})

    install(TARGETS ${target} EXPORT TempivaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT zorvane NAMELINK_COMPONENT libtempiva-dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT zorvane
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libtempiva-dev)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    install(FILES ${L_HEADERS} ${CMAKE_CURRENT_BINARY_DIR}/${target}_export.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${L_INCLUDE_DIR}/${folder}
        COMPONENT libtempiva-dev)
endfunction()

# zorvane_static_library(<target> ALIAS <Namespace::Name> SOURCES ... [PUBLIC ...] [PRIVATE ...])
# One of the program's subsystems: linked into the program and into the tests.
function(zorvane_static_library target)
    cmake_parse_arguments(L "" "ALIAS" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${target} STATIC ${L_SOURCES})
    add_library(${L_ALIAS} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
    zorvane_warnings(${target})
endfunction()

# zorvane_origin_rpath(<variable> <folder>)
# The RUNPATH of a binary installed in <folder> (under the prefix) that loads our shared
# libraries: $ORIGIN and the way from there to the library folder, so the tree can move.
function(zorvane_origin_rpath var folder)
    if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
    endif()
    file(RELATIVE_PATH way "${folder}" "${CMAKE_INSTALL_FULL_LIBDIR}")
    if(way STREQUAL "")
        set(${var} "$ORIGIN" PARENT_SCOPE)
    else()
        set(${var} "$ORIGIN/${way}" PARENT_SCOPE)
    endif()
endfunction()
