# cinderly_add_qml_module(<target> URI <uri> [SOURCES <files...>] [QML_FILES <files...>]
#                         [RESOURCES <files...>] [DEPENDS <targets...>] [QML_DEPENDS <uris...>]
#                         [IMPORTS <uris...>])
#
# One static library per folder of views: its C++ types (QML_ELEMENT, so moc always runs) and its
# QML files, compiled into the QML cache, under the import name <uri> ("Cinderly.DesignSystem").
# The engine finds the module in the resources under qrc:/qt/qml. A program or test that loads it
# links <target>Import, which keeps the module's type registration in the program; nothing else
# is needed (no plugin, no Q_IMPORT_QML_PLUGIN, no import path).
#
# IMPORTS are modules that an import of <uri> imports as well ("Cinderly.Theme", or
# "QtQuick.Controls.Basic/auto" for a style's fallback): their types come with it.
#
# The QML cache holds byte code only: compiling every binding to C++ as well would cost CI minutes
# for views that are small and rarely hot. A module that profits from it can drop the argument.
#
# The built module also lands under ${CINDERLY_QML_ROOT}, where qmllint reads the type information
# of our modules: cinderly_add_qml_lint_test(<target>) checks every QML file of the module in the
# test run, so a file with an unknown property or type fails CI even before a test loads it.
include(BuildConventions)

set(CINDERLY_QML_ROOT "${PROJECT_BINARY_DIR}/qml")

function(cinderly_add_qml_module name)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;DEPENDS;QML_DEPENDS;IMPORTS" ${ARGN})
    string(REPLACE "." "/" uriPath "${ARG_URI}")
    string(REGEX REPLACE "[^A-Za-z0-9]" "_" registerTypes "qml_register_types_${ARG_URI}")

    add_library(${name} STATIC)
    # qt_add_qml_module reads the type information moc writes, so moc runs before it is called.
    set_target_properties(${name} PROPERTIES AUTOMOC ON QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    # No plugin: in a static program a plugin's only work is to keep the module's type
    # registration linked, and it costs three generated objects per module. <target>Import
    # keeps it linked with one line.
    qt_add_qml_module(${name}
        URI ${ARG_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY "${CINDERLY_QML_ROOT}/${uriPath}"
        NO_PLUGIN
        DEPENDENCIES QtQuick ${ARG_QML_DEPENDS}
        IMPORTS ${ARG_IMPORTS}
        NO_LINT
        SOURCES ${ARG_SOURCES}
        QML_FILES ${ARG_QML_FILES}
        RESOURCES ${ARG_RESOURCES})
    # The generated type registration includes each header by its bare name.
    target_include_directories(${name}
        PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated"
        PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC cinderly_compiler_flags Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick ${ARG_DEPENDS})
    cinderly_build_conventions(${name} KIND library AUTOMOC ON)
    # The QML cache's loader compiles in the module's batches, which read the same QtQml headers,
    # rather than in an object of its own (two and a half seconds, most of it those headers).
    set(kept "void ${registerTypes}();\n[[gnu::used]] static void (*const ${registerTypes}_kept)() = &${registerTypes};\n")
    if(TARGET ${name}_qmlcache)
        # Qt's object library for it stays, since Qt links it, with an empty source.
        set(emptySource "${PROJECT_BINARY_DIR}/generated/cinderly_qmlcache_elsewhere.cpp")
        if(NOT EXISTS "${emptySource}")
            file(WRITE "${emptySource}" "// The QML cache loader is compiled in its module's batches.\n")
        endif()
        set_property(TARGET ${name}_qmlcache PROPERTY SOURCES "${emptySource}")
        target_sources(${name} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/${name}_qmlcache_loader.cpp")
        string(REGEX REPLACE "[^A-Za-z0-9]" "_" initCache "qInitResources_qmlcache_${name}")
        string(APPEND kept "int ${initCache}();\n[[gnu::used]] static int (*const ${initCache}_kept)() = &${initCache};\n")
    endif()

    # The module registers its types, and its loader the QML cache, when their objects are in the
    # program, and a static library's object is linked only when something refers to it: this
    # object does, linked into the program itself whatever links it. It reads no header.
    set(importSource "${CMAKE_CURRENT_BINARY_DIR}/${name}Import.cpp")
    file(CONFIGURE OUTPUT "${importSource}" CONTENT
        "// Generated: keeps the type registration and the QML cache of ${ARG_URI} in the program.\n${kept}")
    add_library(${name}Import OBJECT "${importSource}")
    target_link_libraries(${name}Import PUBLIC ${name})

    list(TRANSFORM ARG_QML_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set_target_properties(${name} PROPERTIES CINDERLY_QML_FILES "${ARG_QML_FILES}")
endfunction()

function(cinderly_add_qml_lint_test name)
    get_target_property(files ${name} CINDERLY_QML_FILES)
    # A style names the label it measures inside its deferred content items; that costs nothing.
    add_test(NAME QmlLint.${name}
        COMMAND Qt6::qmllint --deferred-property-id disable -I "${CINDERLY_QML_ROOT}" ${files})
endfunction()
