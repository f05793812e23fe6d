# How every library and test program is compiled: one precompiled header per kind of target,
# sources compiled in unity batches, moc only where a target asks for it. cinderly_add_module and
# cinderly_add_tests apply all of it; a target made by hand calls cinderly_build_conventions.
#
# Unity batches: the sources of a target are compiled a few at a time, each batch as one file
# that includes them, so the headers are parsed once per batch instead of once per file. Touching
# one file rebuilds its batch only. What a source must do to be batched:
#   - File-local helpers (anonymous namespace, static) have names unique within their target:
#     two files of one target that each define `namespace { Foo sample(); }` no longer compile.
#     Name them after what they serve (sampleSmoke, sampleCook) rather than renaming at random.
#   - No `using namespace` at file scope, except for literal namespaces (Qt::StringLiterals,
#     std::chrono_literals): the directive reaches every file after it in the batch.
#   - No macros left defined at the end of the file; #undef what a file defines for itself.
# A file that cannot follow them opts out, with the reason beside it:
#     set_source_files_properties(Foo.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# CINDERLY_UNITY_BUILD=OFF compiles every file alone (to find what a batch hides, such as a
# missing include that an earlier file of the batch supplied).
#
# Precompiled headers: one per kind of target (libraries, test programs), made once and reused.
# Its headers are the standard and Qt Core headers nearly every file includes, and for tests
# GoogleTest's; a project header never goes in (changing it would rebuild everything). A
# file still includes what it uses: the precompiled header is only a faster way to read it.
#
# moc: off unless a target asks for it. A target with a Q_OBJECT, Q_GADGET or Q_NAMESPACE class
# passes AUTOMOC to cinderly_add_module or cinderly_add_tests; configuring fails when a listed
# source needs moc and its target does not run it.
# moc output is compiled in the batches, never on its own: a header Foo.h that needs moc has a
# source Foo.cpp in the same target and folder, and that source ends with
#     #include "moc_Foo.cpp"
# (a class declared in its header alone gets a Foo.cpp of those two includes). Left to itself,
# moc's output goes to one extra file per target that parses the headers of every such class
# again, at two to six seconds each. A class declared in a source, Foo.cpp, ends it with
# #include "Foo.moc". Configuring names the file and the line that is missing.

option(CINDERLY_UNITY_BUILD "Compile the sources of each target in batches" ON)
# Every target fits one batch of 64 but the model library, which sets its own. What a batch costs
# beyond its sources is reading the headers and emitting again the templates every file
# instantiates: the design system in one batch instead of four costs a third less processor time,
# the service client's tests in one instead of three over a quarter less. No batch then takes over
# about two minutes, so on two cores the build never waits on one at the end; touching one file
# rebuilds its whole target.
set(_cinderly_batch_default 64)
# A build folder configured under an earlier default (12 before the defaults were recorded) moves
# to this one, so that every folder builds the batches CI builds; a size set by hand stays.
if(DEFINED CACHE{CINDERLY_UNITY_BATCH_DEFAULT})
    set(_cinderly_batch_earlier "${CINDERLY_UNITY_BATCH_DEFAULT}")
else()
    set(_cinderly_batch_earlier 12)
endif()
if(DEFINED CACHE{CMAKE_CACHEFILE_DIR} AND CINDERLY_UNITY_BATCH_SOURCES STREQUAL _cinderly_batch_earlier)
    set(CINDERLY_UNITY_BATCH_SOURCES ${_cinderly_batch_default} CACHE STRING "Sources per unity batch" FORCE)
endif()
set(CINDERLY_UNITY_BATCH_DEFAULT ${_cinderly_batch_default} CACHE INTERNAL "")
set(CINDERLY_UNITY_BATCH_SOURCES ${_cinderly_batch_default} CACHE STRING "Sources per unity batch")

# The targets that own the shared precompiled headers: each compiles one empty file, with the
# compile definitions every user of its kind has. A user may add definitions (a Qt module's
# QT_NETWORK_LIB, the test library's per-program folders) as long as no precompiled header
# reads them; GCC refuses one made with different values of a definition it read.
# An owner named with the suffix _unsanitized is compiled without the sanitizers, for the targets
# of a sanitizer build that go without them: GCC reads a precompiled header only under the flags
# it was made with.
function(_cinderly_precompiled_header_owner kind owner)
    if(TARGET ${owner})
        return()
    endif()
    set(source "${PROJECT_BINARY_DIR}/generated/${owner}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// Compiled only to make the precompiled header of every ${kind} target.\n")
    endif()
    add_library(${owner} OBJECT "${source}")
    if(owner MATCHES "_unsanitized_pch$")
        set_target_properties(${owner} PROPERTIES CINDERLY_UNSANITIZED ON)
    endif()
    target_link_libraries(${owner} PRIVATE cinderly_compiler_flags Qt6::Core)
    set(headers
        <algorithm> <chrono> <cstdint> <functional> <memory> <optional> <string> <string_view>
        <utility> <variant> <vector>
        <QtCore/qbytearray.h> <QtCore/qobject.h> <QtCore/qstring.h> <QtCore/qlist.h>
        # Nine batches in ten include these too: parsed there they cost over a second a batch, read
        # from here next to nothing.
        <QtCore/qvariant.h> <QtCore/qmap.h> <QtCore/qhash.h> <QtCore/qset.h> <QtCore/qurl.h>
        <QtCore/qdatetime.h> <QtCore/qtimezone.h> <QtCore/qlocale.h> <QtCore/qpointer.h>
        <QtCore/qfile.h> <QtCore/qdir.h>)
    if(kind STREQUAL "test")
        target_link_libraries(${owner} PRIVATE GTest::gtest)
        # Every test file includes it, and parsing it costs more than a second each time.
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# cinderly_build_conventions(<target> KIND <library|test> [AUTOMOC <bool>])
function(cinderly_build_conventions target)
    cmake_parse_arguments(ARG "" "KIND;AUTOMOC" "" ${ARGN})
    if(NOT ARG_KIND MATCHES "^(library|test)$")
        message(FATAL_ERROR "cinderly_build_conventions(${target}): KIND is library or test")
    endif()

    set(owner "cinderly_${ARG_KIND}_pch")
    # A sanitizer build leaves the listed modules uninstrumented, every target of their folders.
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE folder)
    string(REGEX REPLACE "/.*" "" module "${folder}")
    if(CINDERLY_SANITIZE AND module IN_LIST CINDERLY_UNSANITIZED_MODULES)
        set_target_properties(${target} PROPERTIES CINDERLY_UNSANITIZED ON)
        set(owner "cinderly_${ARG_KIND}_unsanitized_pch")
    endif()
    _cinderly_precompiled_header_owner(${ARG_KIND} ${owner})
    target_precompile_headers(${target} REUSE_FROM ${owner})

    if(CINDERLY_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${CINDERLY_UNITY_BATCH_SOURCES})
        # GCC takes every batched file for a header and flags the coroutine frames and classes
        # in it that hold a file-local type; in a source file of its own neither is a fault.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()

    if(ARG_AUTOMOC)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        # Every moc file is included by a source (below), so this one is empty: reading the
        # precompiled header would be all it costs, one to two seconds.
        get_target_property(autogen ${target} AUTOGEN_BUILD_DIR)
        if(NOT autogen)
            get_target_property(binary ${target} BINARY_DIR)
            set(autogen "${binary}/${target}_autogen")
        endif()
        set_source_files_properties("${autogen}/mocs_compilation.cpp" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # A deferred call reads its arguments when it runs; EVAL puts the target's name in now.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _cinderly_check_moc [[${target}]])")
endfunction()

# At the end of configuring, when every folder has added its sources: a class that needs moc in
# a target without it would fail only at link time, with an error that does not say why, and moc
# output no source includes would be compiled on its own.
function(_cinderly_check_moc target)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(listed "")
    set(scanned "")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}")
        if(NOT source MATCHES "\\.(h|cpp)$" OR NOT EXISTS "${source}")
            continue()
        endif()
        list(APPEND listed "${source}")
        list(APPEND scanned "${source}")
        # moc also reads the header beside a listed source, listed or not.
        string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
        if(EXISTS "${header}")
            list(APPEND scanned "${header}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES scanned)

    foreach(file IN LISTS scanned)
        file(STRINGS "${file}" uses REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE|QML_ELEMENT)" LIMIT_COUNT 1)
        if(NOT uses)
            continue()
        endif()
        if(NOT automoc)
            message(FATAL_ERROR "${file} declares a class for moc: give ${target} the AUTOMOC option")
        endif()
        cmake_path(GET file STEM base)
        cmake_path(GET file PARENT_PATH dir)
        if(file MATCHES "\\.cpp$")
            # A class declared in a source: moc's own rule, checked here so the build need not fail.
            set(includer "${file}")
            set(line "#include \"${base}.moc\"")
        else()
            set(includer "${dir}/${base}.cpp")
            set(line "#include \"moc_${base}.cpp\"")
            if(NOT includer IN_LIST listed)
                message(FATAL_ERROR "${file} declares a class for moc: add ${includer} to ${target}, "
                    "including the header and ending with the line\n    ${line}\n"
                    "so its moc output is compiled in the target's batches (see BuildConventions.cmake)")
            endif()
        endif()
        file(STRINGS "${includer}" included REGEX "^[ \t]*${line}" LIMIT_COUNT 1)
        if(NOT included)
            message(FATAL_ERROR "${includer}: end the file with the line\n    ${line}\n"
                "so its moc output is compiled in ${target}'s batches (see BuildConventions.cmake)")
        endif()
    endforeach()
endfunction()
