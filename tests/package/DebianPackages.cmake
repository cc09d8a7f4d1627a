# Builds the Debian packages with CPack and checks them: their file lists and control
# fields, the program unpacked with dpkg -x and started from there, the installed tree's
# AppStream and desktop data, and lintian.
# Run by ctest: cmake -D... -P DebianPackages.cmake (see tests/package/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake)

get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
find_program(CPACK cpack HINTS "${cmake_bin}")
foreach(tool CPACK DPKG_DEB DPKG_SHLIBDEPS)
    string(TOLOWER "${tool}" name)
    string(REPLACE "_" "-" name "${name}")
    find_program(${tool} ${name})
    if(NOT ${tool})
        message("SKIPPED: ${name} is not installed")
        return()
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
check_run("cpack" COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")

file(GLOB program_deb "${WORK_DIR}/zorvane_${VERSION}_*.deb")
file(GLOB dev_deb "${WORK_DIR}/libtempiva-dev_${VERSION}_*.deb")
list(LENGTH program_deb n1)
list(LENGTH dev_deb n2)
if(NOT n1 EQUAL 1 OR NOT n2 EQUAL 1)
    file(GLOB all "${WORK_DIR}/*.deb")
    message(FATAL_ERROR "expected one zorvane and one libtempiva-dev package, found: ${all}")
endif()

# "./usr/bin/zorvane -> ../lib/zorvane/zorvane" and the like: the paths of a package.
function(package_paths deb var)
    check_run("dpkg-deb -c ${deb}" OUTPUT listing COMMAND ${DPKG_DEB} -c "${deb}")
    string(REGEX MATCHALL "\\./[^\n]*" entries "${listing}")
    set(${var} "${entries}" PARENT_SCOPE)
endfunction()

function(expect_paths deb entries)
    package_paths("${deb}" listing)
    foreach(entry IN LISTS entries)
        list(FIND listing "./usr/${entry}" at)
        if(at EQUAL -1)
            list(JOIN listing "\n" shown)
            message(FATAL_ERROR "${deb} lacks ./usr/${entry}; it holds:\n${shown}")
        endif()
    endforeach()
endfunction()

function(expect_no_paths deb pattern)
    package_paths("${deb}" listing)
    foreach(entry IN LISTS listing)
        if(entry MATCHES "${pattern}")
            message(FATAL_ERROR "${deb} should not hold ${entry}")
        endif()
    endforeach()
endfunction()

set(program_entries
    "bin/zorvane -> ${PROGRAM_FROM_BIN}"
    ${PROGRAM_DIR}/zorvane ${PROGRAM_DIR}/buzzer.wav ${PROGRAM_DIR}/zorvanehelpfile.rtf
    share/applications/zorvane.desktop
    share/metainfo/org.zorvane.zorvane.metainfo.xml
    share/icons/hicolor/scalable/apps/zorvane.svg
    share/man/man1/zorvane.1.gz
    share/doc/zorvane/copyright)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND program_entries share/icons/hicolor/${size}x${size}/apps/zorvane.png)
endforeach()
foreach(lib tempiva zorvane-leddisplay zorvane-core zorvane-platform)
    list(APPEND program_entries ${LIBDIR}/lib${lib}.so.${VERSION}
        "${LIBDIR}/lib${lib}.so.${SOVERSION} -> lib${lib}.so.${VERSION}")
endforeach()
expect_paths("${program_deb}" "${program_entries}")
expect_no_paths("${program_deb}" "^\\./usr/(include/|[^ ]*/cmake/|[^ ]*\\.so( |$)|[^ ]*/designer/)")

set(dev_entries
    include/tempiva/tempiva/timekeeper.h include/tempiva/tempiva/timeled.h
    include/tempiva/tempiva/tempiva_export.h
    include/zorvane-leddisplay/leddisplay/numberled.h
    include/zorvane-leddisplay/leddisplay/facetled.h
    include/zorvane-core/core/currency.h
    include/zorvane-platform/platform/localclock.h
    ${LIBDIR}/cmake/Tempiva/TempivaConfig.cmake
    ${LIBDIR}/cmake/Tempiva/TempivaConfigVersion.cmake
    ${LIBDIR}/cmake/Tempiva/TempivaTargets.cmake
    "${LIBDIR}/libtempiva.so -> libtempiva.so.${SOVERSION}"
    share/doc/libtempiva-dev/copyright)
if(PLUGIN_DIR)
    list(APPEND dev_entries ${PLUGIN_DIR}/libzorvaneledplugin.so)
endif()
expect_paths("${dev_deb}" "${dev_entries}")
expect_no_paths("${dev_deb}" "^\\./usr/(bin/|[^ ]*/zorvane/|[^ ]*\\.so\\.[0-9])")

# Control fields: dependencies worked out by dpkg-shlibdeps, the development package tied
# to this very version of the program's.
function(expect_field deb field pattern)
    check_run("dpkg-deb -f ${deb} ${field}" OUTPUT value COMMAND ${DPKG_DEB} -f "${deb}" ${field})
    if(NOT value MATCHES "${pattern}")
        message(FATAL_ERROR "${deb}: ${field} is '${value}', expected to match '${pattern}'")
    endif()
endfunction()
expect_field("${program_deb}" Depends "libqt6widgets6.*libqt6multimedia6|libqt6multimedia6.*libqt6widgets6")
expect_field("${program_deb}" Maintainer ".+<.+@.+>")
expect_field("${program_deb}" Section "misc")
expect_field("${program_deb}" Description "scoreboard")
expect_field("${dev_deb}" Depends "zorvane \\(= ${VERSION}\\)")
expect_field("${dev_deb}" Depends "qt6-base-dev")
expect_field("${dev_deb}" Section "libdevel")

# The program unpacked into a root of its own starts from there, through /usr/bin.
set(root "${WORK_DIR}/root")
check_run("dpkg -x" COMMAND ${DPKG_DEB} -x "${program_deb}" "${root}")
check_libraries_from("${root}/usr/${PROGRAM_DIR}/zorvane" "${root}")
check_program_files("${root}/usr/bin/zorvane" "${root}/usr/${PROGRAM_DIR}" "${WORK_DIR}/home")

# The installed menu entry, icon and metainfo belong together.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    check_run("appstreamcli validate-tree" COMMAND ${APPSTREAMCLI} validate-tree --no-net "${root}")
else()
    message(STATUS "appstreamcli not installed: the installed metainfo is not validated")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    check_run("desktop-file-validate" COMMAND ${DESKTOP_FILE_VALIDATE} "${root}/usr/share/applications/zorvane.desktop")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
    # Errors fail the test; the warnings left are listed in the README.
    check_run("lintian" OUTPUT out COMMAND ${LINTIAN} --fail-on error "${program_deb}" "${dev_deb}")
    message(STATUS "lintian:\n${out}")
else()
    message(STATUS "lintian not installed: the packages are not linted")
endif()
