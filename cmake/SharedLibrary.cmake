# zorvane_shared_library(<target> OUTPUT_NAME <file name> ALIAS <Namespace::Name>
#                        SOURCES ... [PUBLIC ...] [PRIVATE ...])
# One of our shared libraries: symbols hidden unless exported through the generated
# <folder>/<target>_export.h, headers included by their folder ("core/currency.h").
function(zorvane_shared_library target)
    cmake_parse_arguments(L "" "OUTPUT_NAME;ALIAS" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    add_library(${L_ALIAS} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${L_OUTPUT_NAME}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${target} BASE_NAME ${target}
        EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${target}_export.h)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}>)
    target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
    zorvane_warnings(${target})
    install(TARGETS ${target} LIBRARY DESTINATION bin RUNTIME DESTINATION bin)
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
