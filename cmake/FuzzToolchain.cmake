# cinderly_find_fuzz_toolchain(<variable>): sets the variable to the clang++ that can build libFuzzer
# targets (clang with its fuzzer runtime), or to an empty value when there is none. Then, without
# one, CINDERLY_REQUIRE_FUZZING=ON stops configuring with what to install, and otherwise the fuzz
# targets are left out with a message. Also runs as a script (cmake -P) for its own test.
option(CINDERLY_REQUIRE_FUZZING "Fail configuring when clang and its fuzzer runtime are missing" OFF)

function(cinderly_find_fuzz_toolchain result)
    find_program(CINDERLY_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
    set(resources "")
    if(CINDERLY_CLANGXX)
        execute_process(COMMAND "${CINDERLY_CLANGXX}" -print-resource-dir
            OUTPUT_VARIABLE resources OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(CINDERLY_CLANGXX AND EXISTS "${resources}/lib/linux/libclang_rt.fuzzer-x86_64.a")
        set(${result} "${CINDERLY_CLANGXX}" PARENT_SCOPE)
        return()
    endif()
    set(${result} "" PARENT_SCOPE)
    set(problem "clang with its fuzzer runtime (libclang_rt.fuzzer) was not found")
    if(CINDERLY_REQUIRE_FUZZING)
        message(FATAL_ERROR "${problem}: scripts/install-dependencies.sh --tests installs clang and libclang-rt-14-dev")
    endif()
    message(STATUS "${problem}: the fuzz targets are left out")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cinderly_find_fuzz_toolchain(found)
    message(STATUS "fuzz toolchain: '${found}'")
endif()
