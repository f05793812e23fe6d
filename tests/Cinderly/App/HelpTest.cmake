# cmake -DPROGRAM=<program> -DOPTIONS=<a;b> -DUNLISTED=<c;d> -P HelpTest.cmake
# `<program> --help` where there is no display: exits 0 and lists every option a user may give,
# none of those left to benchmarks.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
        "${PROGRAM}" --help
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help without a display: exit ${result}\n${output}${errors}")
endif()
set(failures 0)
foreach(option IN LISTS OPTIONS)
    string(FIND "${output}" "${option}" at)
    if(at EQUAL -1)
        message(SEND_ERROR "--help does not list ${option}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
foreach(option IN LISTS UNLISTED)
    string(FIND "${output}" "${option}" at)
    if(NOT at EQUAL -1)
        message(SEND_ERROR "--help lists ${option}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} help checks failed:\n${output}")
endif()
message(STATUS "${PROGRAM} --help lists its options without a display")
