# cinderly_add_module(<name> [QT <components...>] [DEPENDS <targets...>] SOURCES <files...>)
#
# One static library per module. Headers are included by their path from the repository root
# ("TesselCore/TesselLogger.h"), so the root is the include directory of every module.
function(cinderly_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;QT;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC cinderly_compiler_flags Qt6::Core ${ARG_DEPENDS})
    foreach(component IN LISTS ARG_QT)
        target_link_libraries(${name} PUBLIC Qt6::${component})
    endforeach()
    if(ARG_PRIVATE_DEPENDS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
    endif()
    cinderly_use_precompiled_headers(${name})
endfunction()

# The standard and Qt Core headers nearly every file includes; nothing heavier.
function(cinderly_use_precompiled_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <chrono> <cstdint> <functional> <memory> <optional> <string> <string_view>
        <utility> <variant> <vector>
        <QtCore/qbytearray.h> <QtCore/qobject.h> <QtCore/qstring.h> <QtCore/qlist.h>)
endfunction()
