# Helpers of the install and package tests (cmake -P scripts). A failed check ends the
# script with FATAL_ERROR, which fails the test; SKIPPED: in the output skips it.

# check_run(<what> [OUTPUT <variable>] COMMAND ...): runs the command, fails on a non-zero
# exit with its output; OUTPUT receives stdout and stderr.
function(check_run what)
    cmake_parse_arguments(R "" "OUTPUT" "COMMAND" ${ARGN})
    execute_process(COMMAND ${R_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                    TIMEOUT 600)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
    endif()
    message(STATUS "${what}: ok")
    if(R_OUTPUT)
        set(${R_OUTPUT} "${out}" PARENT_SCOPE)
    endif()
endfunction()

# check_exists(<root> <relative path>...): every path is there (a file, folder or link).
function(check_exists root)
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${root}/${path}" AND NOT IS_SYMLINK "${root}/${path}")
            message(FATAL_ERROR "missing: ${root}/${path}")
        endif()
    endforeach()
endfunction()

# check_absent(<root> <relative path>...): none of the paths is there.
function(check_absent root)
    foreach(path IN LISTS ARGN)
        if(EXISTS "${root}/${path}" OR IS_SYMLINK "${root}/${path}")
            message(FATAL_ERROR "should not be installed: ${root}/${path}")
        endif()
    endforeach()
endfunction()

# check_relative_link(<link> <expected target, relative>)
function(check_relative_link link expected)
    if(NOT IS_SYMLINK "${link}")
        message(FATAL_ERROR "not a symbolic link: ${link}")
    endif()
    file(READ_SYMLINK "${link}" target)
    if(NOT target STREQUAL expected)
        message(FATAL_ERROR "${link} points to '${target}', expected '${expected}'")
    endif()
endfunction()

# check_program_files(<program link> <program folder> <home>): starts the program through
# its link in bin/ offscreen with "bypass", ends it after a second, and checks it exits with
# 0, found itself in its folder through the link, and found the buzzer and the manual there.
# Only the tree's own RUNPATHs lead to its libraries (LD_LIBRARY_PATH is cleared).
function(check_program_files program folder home)
    file(REAL_PATH "${folder}" folder)
    file(MAKE_DIRECTORY "${home}/.config")
    check_run("zorvane bypass through ${program}" OUTPUT out COMMAND
        ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=QT_PLUGIN_PATH
            QT_QPA_PLATFORM=offscreen HOME=${home} XDG_CONFIG_HOME=${home}/.config
            ZORVANE_QUIT_AFTER_MS=1000 ZORVANE_REPORT_FILES=1
            "${program}" bypass)
    foreach(line "folder ${folder}" "buzzer ${folder}/buzzer.wav found" "help ${folder}/zorvanehelpfile.rtf found")
        string(FIND "${out}" "${line}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the program did not report '${line}'; it said:\n${out}")
        endif()
    endforeach()
endfunction()

# check_libraries_from(<binary> <folder>): ldd finds every library of ours under folder.
function(check_libraries_from binary folder)
    find_program(LDD ldd)
    if(NOT LDD)
        return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${LDD} "${binary}"
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX MATCHALL "lib(tempiva|zorvane-[a-z]+)\\.so\\.[0-9]+ => [^ \n]*" ours "${out}")
    if(NOT ours)
        message(FATAL_ERROR "ldd ${binary} shows none of our libraries:\n${out}")
    endif()
    foreach(entry IN LISTS ours)
        string(REGEX REPLACE "^.* => " "" path "${entry}")
        string(FIND "${path}" "${folder}/" at)
        if(NOT at EQUAL 0)
            message(FATAL_ERROR "${binary}: ${entry} is not under ${folder}")
        endif()
    endforeach()
endfunction()
