# cinderly_add_tests(<name> [AUTOMOC] SOURCES <files...> LIBS <targets...> [LONG_SUITES <suites...>])
#
# One GoogleTest program per module, with the shared main that starts a QApplication offscreen.
# The program runs as one CTest test, <program>.All, in one process: starting a test program (Qt,
# its plugins, the application object) costs more than most suites take, so one process per suite
# spent about a minute of a two-core run starting programs. `ctest -R '^<program>\.'` runs one
# program's tests, and <program> --gtest_filter=<suite>.<case> runs one case. The output names every
# case with its result; a crash names the case that was running (TestMain) and fails the test, and
# the suites after it in that program do not run. Each program leaves a JUnit file with one entry
# per case in <build>/test-results. Every program is built into <build>/tests, so that the README
# can name any of them by one path.
# LONG_SUITES names the suites that run far longer than the rest: each runs as a test of its own,
# <program>.<suite>, which `ctest -j` starts first, so that none is left running alone on one core
# at the end of a run on few cores; <program>.All leaves them out.
# CINDERLY_TEST_PROCESSES=suite registers one CTest test per suite instead, <program>.<suite>, each
# in a process of its own (for a suite that only fails beside the others); =case one per case,
# <program>.<suite>.<case> (slower still).
# Its sources are compiled in unity batches with the test programs' shared precompiled header;
# AUTOMOC runs moc over a program that has Q_OBJECT classes (see BuildConventions.cmake).
include(GoogleTest)
include(BuildConventions)

set(CINDERLY_TEST_PROCESSES program CACHE STRING "One CTest test (and process) per test program, suite or case")
set_property(CACHE CINDERLY_TEST_PROCESSES PROPERTY STRINGS program suite case)
if(NOT CINDERLY_TEST_PROCESSES MATCHES "^(program|suite|case)$")
    message(FATAL_ERROR "CINDERLY_TEST_PROCESSES is program, suite or case, not '${CINDERLY_TEST_PROCESSES}'")
endif()

set(_CINDERLY_DISCOVER_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/DiscoverTestSuites.cmake")

function(cinderly_add_tests name)
    cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;LIBS;LONG_SUITES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    set_property(GLOBAL APPEND PROPERTY CINDERLY_TEST_PROGRAMS ${name})
    target_link_libraries(${name} PRIVATE TestSupport ${ARG_LIBS})
    cinderly_build_conventions(${name} KIND test AUTOMOC ${ARG_AUTOMOC})
    set(environment "QT_QPA_PLATFORM=offscreen;QT_FORCE_STDERR_LOGGING=1")
    set(skipped "CINDERLY_SKIPPED_EXIT_CODE=77")
    if(CINDERLY_TEST_PROCESSES STREQUAL "case")
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 30
            TEST_PREFIX "${name}."
            # Table rows are named by the test's own name generator, never by a dump of their bytes.
            NO_PRETTY_VALUES
            NO_PRETTY_TYPES
            PROPERTIES
                ENVIRONMENT "${environment}"
                TIMEOUT 120)
    elseif(CINDERLY_TEST_PROCESSES STREQUAL "suite")
        _cinderly_discover_test_suites(${name} "${environment};${skipped}" "${ARG_LONG_SUITES}")
    else()
        set(results "${PROJECT_BINARY_DIR}/test-results")
        set(others "")
        set(tests "")
        foreach(suite IN LISTS ARG_LONG_SUITES)
            add_test(NAME ${name}.${suite} COMMAND ${name} "--gtest_filter=${suite}.*"
                "--gtest_output=xml:${results}/${name}.${suite}.xml")
            # CTest starts the costliest tests first; the others cost 0 until a run in this folder measures them.
            set_tests_properties(${name}.${suite} PROPERTIES COST 1000)
            list(APPEND others "${suite}.*")
            list(APPEND tests ${name}.${suite})
        endforeach()
        set(filter "*")
        if(others)
            list(JOIN others ":" others)
            set(filter "-${others}")
        endif()
        add_test(NAME ${name}.All COMMAND ${name} "--gtest_filter=${filter}" "--gtest_output=xml:${results}/${name}.xml")
        list(APPEND tests ${name}.All)
        set_tests_properties(${tests} PROPERTIES
            WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            ENVIRONMENT "${environment};${skipped}"
            TIMEOUT 600
            SKIP_RETURN_CODE 77)
    endif()
endfunction()

# Like gtest_discover_tests in its PRE_TEST mode: CTest lists the program's suites when the
# program is newer than the list it made last time.
function(_cinderly_discover_test_suites target environment longSuites)
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
    set(include_file "${base}_include.cmake")
    set(tests_file "${base}_tests.cmake")
    string(CONCAT content
        "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
        "  if(NOT EXISTS [==[${tests_file}]==] OR\n"
        "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR\n"
        "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${_CINDERLY_DISCOVER_SUITES_SCRIPT}]==] OR\n"
        "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${include_file}]==])\n"
        "    set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])\n"
        "    set(TEST_PREFIX [==[${target}.]==])\n"
        "    set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
        "    set(RESULTS_DIR [==[${PROJECT_BINARY_DIR}/test-results]==])\n"
        "    set(ENVIRONMENT [==[${environment}]==])\n"
        "    set(LONG_SUITES [==[${longSuites}]==])\n"
        "    set(TIMEOUT 600)\n"
        "    set(DISCOVERY_TIMEOUT 30)\n"
        "    set(CTEST_FILE [==[${tests_file}]==])\n"
        "    include([==[${_CINDERLY_DISCOVER_SUITES_SCRIPT}]==])\n"
        "  endif()\n"
        "  include([==[${tests_file}]==])\n"
        "else()\n"
        "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT "${include_file}" CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
