# Installs the build into a temporary prefix and moves the installed tree elsewhere, which
# only a tree with relative RUNPATHs survives. Then checks the layout, starts the program
# through bin/zorvane, compiles every installed header in a project of its own, and builds
# and runs examples/countdown against the installed Tempiva package.
# Run by ctest: cmake -D... -P InstallAndExample.cmake (see tests/package/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(staged "${WORK_DIR}/staged")
set(prefix "${WORK_DIR}/moved")

check_run("cmake --install" COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${staged}")
file(RENAME "${staged}" "${prefix}")

# The layout.
check_relative_link("${prefix}/${BINDIR}/zorvane" "${PROGRAM_FROM_BIN}")
check_exists("${prefix}"
    ${PROGRAM_DIR}/zorvane ${PROGRAM_DIR}/buzzer.wav ${PROGRAM_DIR}/zorvanehelpfile.rtf
    ${INCLUDEDIR}/tempiva/tempiva/timekeeper.h ${INCLUDEDIR}/tempiva/tempiva/timeled.h
    ${INCLUDEDIR}/tempiva/tempiva/tempiva_export.h
    ${INCLUDEDIR}/zorvane-leddisplay/leddisplay/numberled.h
    ${INCLUDEDIR}/zorvane-leddisplay/leddisplay/leddisplay_export.h
    ${INCLUDEDIR}/zorvane-core/core/currency.h
    ${INCLUDEDIR}/zorvane-platform/platform/localclock.h
    ${LIBDIR}/cmake/Tempiva/TempivaConfig.cmake ${LIBDIR}/cmake/Tempiva/TempivaConfigVersion.cmake
    ${LIBDIR}/cmake/Tempiva/TempivaTargets.cmake)
foreach(lib tempiva zorvane-leddisplay zorvane-core zorvane-platform)
    check_relative_link("${prefix}/${LIBDIR}/lib${lib}.so" "lib${lib}.so.${SOVERSION}")
    check_relative_link("${prefix}/${LIBDIR}/lib${lib}.so.${SOVERSION}" "lib${lib}.so.${VERSION}")
    check_exists("${prefix}" ${LIBDIR}/lib${lib}.so.${VERSION})
endforeach()
# Private headers, the program's own layers and the build tools stay out.
check_absent("${prefix}"
    ${INCLUDEDIR}/tempiva/tempiva/instances_p.h ${INCLUDEDIR}/tempiva/tempiva/separatordot.h
    ${INCLUDEDIR}/zorvane-leddisplay/leddisplay/digitcache.h
    ${BINDIR}/makebuzzer ${BINDIR}/ledgallery ${PROGRAM_DIR}/makebuzzer)
if(PLUGIN_DIR)
    check_exists("${prefix}" ${PLUGIN_DIR}/libzorvaneledplugin.so)
    check_libraries_from("${prefix}/${PLUGIN_DIR}/libzorvaneledplugin.so" "${prefix}")
endif()

# The moved program finds its libraries, its folder and its files.
check_libraries_from("${prefix}/${PROGRAM_DIR}/zorvane" "${prefix}")
check_program_files("${prefix}/${BINDIR}/zorvane" "${prefix}/${PROGRAM_DIR}" "${WORK_DIR}/home")

set(configure_args -G "${GENERATOR}" -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(MAKE_PROGRAM)
    list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()

# Every installed header compiles on its own, with nothing but the package's include paths.
set(headers_project "${WORK_DIR}/headers")
file(GLOB_RECURSE installed_headers RELATIVE "${prefix}/${INCLUDEDIR}" "${prefix}/${INCLUDEDIR}/*.h")
set(sources "")
foreach(header IN LISTS installed_headers)
    # zorvane-core/core/currency.h is included as "core/currency.h"
    string(REGEX MATCH "^[^/]+/(.*)$" _ "${header}")
    set(include "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${include}" name)
    file(WRITE "${headers_project}/${name}.cpp" "#include <${include}>\n")
    list(APPEND sources "${name}.cpp")
endforeach()
list(JOIN sources " " sources)
file(WRITE "${headers_project}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.21)\nproject(HeaderCheck LANGUAGES CXX)\n"
    "find_package(Tempiva 1.0 CONFIG REQUIRED)\n"
    "add_library(headers OBJECT ${sources})\n"
    "target_link_libraries(headers PRIVATE Tempiva::Tempiva)\n")
check_run("configure the header check" COMMAND ${CMAKE_COMMAND} -S "${headers_project}" -B "${headers_project}/build" ${configure_args})
check_run("compile every installed header" COMMAND ${CMAKE_COMMAND} --build "${headers_project}/build" -j 2)

# The example, with find_package(Tempiva 1.0 CONFIG) from the moved tree only.
set(example "${WORK_DIR}/countdown")
check_run("configure examples/countdown" COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}/examples/countdown" -B "${example}" ${configure_args})
file(STRINGS "${example}/CMakeCache.txt" tempiva_dir REGEX "^Tempiva_DIR:")
string(FIND "${tempiva_dir}" "${prefix}/" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the example found Tempiva elsewhere: ${tempiva_dir}")
endif()
check_run("build examples/countdown" COMMAND ${CMAKE_COMMAND} --build "${example}")
check_libraries_from("${example}/countdown" "${prefix}")
check_run("run examples/countdown" OUTPUT out COMMAND
    ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen
        "${example}/countdown" 75 --quit-after 300)
if(NOT out MATCHES "countdown: [0-9.]+ on the display after 300 ms")
    message(FATAL_ERROR "the example did not report its display:\n${out}")
endif()
message(STATUS "${out}")
