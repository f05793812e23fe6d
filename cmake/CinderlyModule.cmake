# cinderly_add_module(<name> [QT <components...>] [DEPENDS <targets...>] [PRIVATE_DEPENDS <targets...>]
#                     [AUTOMOC] SOURCES <files...>)
#
# One static library per module. Headers are included by their path from the repository root
# ("TesselCore/TesselLogger.h"), so the root is the include directory of every module.
# Its sources are compiled in unity batches with the libraries' shared precompiled header;
# AUTOMOC runs moc over a module that has Q_OBJECT classes (see BuildConventions.cmake).
include(BuildConventions)

function(cinderly_add_module name)
    cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;QT;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC cinderly_compiler_flags Qt6::Core ${ARG_DEPENDS})
    foreach(component IN LISTS ARG_QT)
        target_link_libraries(${name} PUBLIC Qt6::${component})
    endforeach()
    if(ARG_PRIVATE_DEPENDS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPENDS})
    endif()
    cinderly_build_conventions(${name} KIND library AUTOMOC ${ARG_AUTOMOC})
endfunction()

# cinderly_module_parts(<module> <variable>)
#
# Sets the variable to the parts (subfolders) of a module that CINDERLY_ONLY_MODULES names, in their
# order there: Cinderly/LiveService names the part LiveService of Cinderly. Empty when it names none;
# the module then adds all of its parts.
function(cinderly_module_parts module result)
    set(parts "")
    foreach(entry IN LISTS CINDERLY_ONLY_MODULES)
        if(entry MATCHES "^${module}/(.+)$")
            list(APPEND parts "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${result} ${parts} PARENT_SCOPE)
endfunction()
