# Compiler flags shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_library(cinderly_compiler_flags INTERFACE)
target_compile_options(cinderly_compiler_flags INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CINDERLY_WARNINGS_AS_ERRORS)
    target_compile_options(cinderly_compiler_flags INTERFACE -Werror)
endif()

# Strict Qt: no implicit conversions from C strings, no keyword macros that clash with other libraries.
target_compile_definitions(cinderly_compiler_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_KEYWORDS
    QT_NO_FOREACH
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
)

if(CINDERLY_SANITIZE)
    # Every module knows it is part of a sanitizer build, the uninstrumented ones too
    # (Platform/SanitizerBuild.h).
    target_compile_definitions(cinderly_compiler_flags INTERFACE CINDERLY_SANITIZER_BUILD=1)
    # A target with CINDERLY_UNSANITIZED set compiles without them (CINDERLY_UNSANITIZED_MODULES);
    # the address sanitizer works in a partly instrumented program, and the frame pointers stay so
    # that a report's stack passes through that code.
    target_compile_options(cinderly_compiler_flags INTERFACE -fno-omit-frame-pointer
        $<$<NOT:$<BOOL:$<TARGET_PROPERTY:CINDERLY_UNSANITIZED>>>:-fsanitize=address,undefined -fno-sanitize-recover=undefined>)
    # Linked position-independent, a sanitized test program carries over a hundred MB of relocations
    # (the instrumentation's tables point everywhere) that every start applies; at a fixed address
    # nothing is left to relocate.
    target_link_options(cinderly_compiler_flags INTERFACE -fsanitize=address,undefined
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# Fast test builds: little debug information keeps compiling and linking quick on small machines.
# CI runs no debugger and sets 0; a developer who steps through code sets 2.
set(CINDERLY_DEBUG_INFO 1 CACHE STRING "Debug information of a Debug build: 0 none, 1 line tables, 2 full")
set_property(CACHE CINDERLY_DEBUG_INFO PROPERTY STRINGS 0 1 2)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g${CINDERLY_DEBUG_INFO}" CACHE STRING "" FORCE)

# Thin static libraries: a module's archive names its objects instead of copying them, which
# otherwise rewrites tens of MB per module on every build. Only this build's programs read them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# lld links the test programs several times faster than the default linker. The install script
# installs it; without it the build still links, only slower.
find_program(CINDERLY_LLD ld.lld)
if(CINDERLY_LLD)
    add_link_options(-fuse-ld=lld)
else()
    message(STATUS "ld.lld not found: linking with the default linker")
endif()
