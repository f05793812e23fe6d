# cinderly_add_tests(<name> [AUTOMOC] SOURCES <files...> LIBS <targets...> [LONG_SUITES <suites...>])
#
# One GoogleTest program per module, with the shared main that starts a QApplication offscreen.
# Each test suite becomes one CTest test named <program>.<suite> that runs the suite's cases in
# one process (see DiscoverTestSuites.cmake): `ctest -j` spreads the suites over the cores,
# `ctest -R '^<program>\.'` runs one program's tests, and <program> --gtest_filter=<suite>.<case>
# runs one case. The output names every case with its result, and each suite leaves a JUnit
# file with one entry per case in <build>/test-results. Every program is built into <build>/tests,
# so that the README can name any of them by one path.
# CINDERLY_TESTS_PER_CASE=ON registers one CTest test per case instead, <program>.<suite>.<case>,
# each in a process of its own (slower; for a case that only fails beside the others).
# CINDERLY_TESTS_PER_PROGRAM=ON registers one CTest test per program instead, <program>.All, that
# runs all its suites in one process: for a build where starting a program costs more than most
# suites take (under the sanitizers, a second each).
# LONG_SUITES names the suites that run far longer than the rest: `ctest -j` starts them first, so
# that none is left running alone on one core at the end of a run on few cores.
# Its sources are compiled in unity batches with the test programs' shared precompiled header;
# AUTOMOC runs moc over a program that has Q_OBJECT classes (see BuildConventions.cmake).
include(GoogleTest)
include(BuildConventions)

option(CINDERLY_TESTS_PER_CASE "One CTest test (and process) per test case rather than per suite" OFF)
option(CINDERLY_TESTS_PER_PROGRAM "One CTest test (and process) per test program rather than per suite" OFF)

set(_CINDERLY_DISCOVER_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/DiscoverTestSuites.cmake")

function(cinderly_add_tests name)
    cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;LIBS;LONG_SUITES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    set_property(GLOBAL APPEND PROPERTY CINDERLY_TEST_PROGRAMS ${name})
    target_link_libraries(${name} PRIVATE TestSupport ${ARG_LIBS})
    cinderly_build_conventions(${name} KIND test AUTOMOC ${ARG_AUTOMOC})
    set(environment "QT_QPA_PLATFORM=offscreen;QT_FORCE_STDERR_LOGGING=1")
    if(CINDERLY_TESTS_PER_CASE)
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
    elseif(CINDERLY_TESTS_PER_PROGRAM)
        add_test(NAME ${name}.All COMMAND ${name} "--gtest_output=xml:${PROJECT_BINARY_DIR}/test-results/${name}.xml")
        set_tests_properties(${name}.All PROPERTIES
            WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            ENVIRONMENT "${environment};CINDERLY_SKIPPED_EXIT_CODE=77"
            TIMEOUT 600
            SKIP_RETURN_CODE 77)
    else()
        _cinderly_discover_test_suites(${name} "${environment};CINDERLY_SKIPPED_EXIT_CODE=77" "${ARG_LONG_SUITES}")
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
