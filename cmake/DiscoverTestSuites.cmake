# Run by CTest before the tests of one program (cmake -P, or included by the program's test file):
# lists the program's GoogleTest suites and registers one CTest test per suite,
# <program>.<suite>, that runs the suite's cases in one process. Starting a test program (Qt,
# its plugins, the application object) costs more than most cases, so one process per case spent
# most of the test run starting processes.
#
# Each case is still reported on its own: the test's output names every case with its result
# (shown for a failing suite with --output-on-failure), and GoogleTest writes one JUnit file per
# suite, a <testcase> per case, into RESULTS_DIR.
#
# Inputs: TEST_EXECUTABLE, TEST_PREFIX, TEST_WORKING_DIR, RESULTS_DIR, TIMEOUT (per suite),
# DISCOVERY_TIMEOUT, ENVIRONMENT (a list), LONG_SUITES (a list, optional), CTEST_FILE (written).

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

# A suite is a line that does not start with a space: "Suite." or "Prefix/Suite/0.  # TypeParam = …".
# Case names never reach this file, so a bracket or semicolon in a parameter's name is harmless.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(count 0)
foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^ ")
        continue()
    endif()
    string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
    if(NOT suite MATCHES "^[A-Za-z0-9_/]+$")
        message(FATAL_ERROR "${TEST_EXECUTABLE} lists a suite CTest cannot name: '${line}'")
    endif()
    set(name "${TEST_PREFIX}${suite}")
    string(REPLACE "/" "_" resultFile "${name}")
    string(APPEND script
        "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==]"
        " [==[--gtest_output=xml:${RESULTS_DIR}/${resultFile}.xml]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
        " ENVIRONMENT [==[${ENVIRONMENT}]==]"
        " TIMEOUT ${TIMEOUT}"
        # TestMain ends with this code when every case it ran was skipped and none failed.
        " SKIP_RETURN_CODE 77)\n")
    # CTest starts the costliest tests first; the others cost 0 until a run in this folder measures them.
    # (list(FIND), not IN_LIST: CTest reads this file with the policies of CMake 2.x.)
    list(FIND LONG_SUITES "${suite}" long)
    if(NOT long EQUAL -1)
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST 1000)\n")
    endif()
    if(suite MATCHES "^DISABLED_")
        string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
    math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
    message(WARNING "${TEST_EXECUTABLE} lists no tests")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
