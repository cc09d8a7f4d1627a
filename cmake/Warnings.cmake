# One warning set for every target of ours.
function(zorvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
