# cinderly_add_tests(<name> [AUTOMOC] SOURCES <files...> LIBS <targets...>)
#
# One GoogleTest program per module, with the shared main that starts a QApplication offscreen.
# Each test case becomes its own CTest test named <program>.<suite>.<case>, so `ctest -j` spreads
# them over all cores and `ctest -R '^<program>\.'` runs one program's tests.
# Its sources are compiled in unity batches with the test programs' shared precompiled header;
# AUTOMOC runs moc over a program that has Q_OBJECT classes (see BuildConventions.cmake).
include(GoogleTest)
include(BuildConventions)

function(cinderly_add_tests name)
    cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE TestSupport ${ARG_LIBS})
    cinderly_build_conventions(${name} KIND test AUTOMOC ${ARG_AUTOMOC})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 30
        TEST_PREFIX "${name}."
        # Table rows are named by the test's own name generator, never by a dump of their bytes.
        NO_PRETTY_VALUES
        NO_PRETTY_TYPES
        PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FORCE_STDERR_LOGGING=1"
            TIMEOUT 120)
endfunction()
