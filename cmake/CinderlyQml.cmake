# cinderly_add_qml_module(<target> URI <uri> [SOURCES <files...>] [QML_FILES <files...>]
#                         [RESOURCES <files...>] [DEPENDS <targets...>] [QML_DEPENDS <uris...>])
#
# One static library per folder of views: its C++ types (QML_ELEMENT, so moc always runs) and its
# QML files, compiled into the QML cache, under the import name <uri> ("Cinderly.DesignSystem").
# The engine finds the module in the resources under qrc:/qt/qml. A program or test that loads it
# links <target>Import, which brings the module's plugin and registers it once; nothing else is
# needed (no Q_IMPORT_QML_PLUGIN by hand, no import path).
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
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;RESOURCES;DEPENDS;QML_DEPENDS" ${ARGN})
    string(REPLACE "." "/" uriPath "${ARG_URI}")
    string(REPLACE "." "" pluginName "${ARG_URI}")
    set(pluginName "${pluginName}Plugin")

    add_library(${name} STATIC)
    # qt_add_qml_module reads the type information moc writes, so moc runs before it is called.
    set_target_properties(${name} PROPERTIES AUTOMOC ON QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${name}
        URI ${ARG_URI}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY "${CINDERLY_QML_ROOT}/${uriPath}"
        CLASS_NAME ${pluginName}
        DEPENDENCIES QtQuick ${ARG_QML_DEPENDS}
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
    target_link_libraries(${name}plugin PRIVATE cinderly_compiler_flags)
    # Qt's generated sources beside the module (the plugin class, its registration, the cache
    # loader) are a few lines each under the same Qt Core headers: read them precompiled. The
    # plugin's QT_PLUGIN and QT_STATICPLUGIN are read only by qplugin.h, which the precompiled
    # header leaves out, so GCC accepts it.
    foreach(generated IN ITEMS ${name}plugin ${name}plugin_init ${name}_qmlcache)
        if(TARGET ${generated})
            target_precompile_headers(${generated} REUSE_FROM cinderly_library_pch)
        endif()
    endforeach()
    # The plugin's source includes its own moc output, which leaves this one empty.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}plugin_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)

    # Linking this registers the module's plugin in the program. Qt's <target>plugin_init object,
    # which the plugin hands to whatever links it, already holds the Q_IMPORT_PLUGIN line, so a
    # source of our own would only register the plugin twice and cost a compile of QtQml headers.
    add_library(${name}Import INTERFACE)
    target_link_libraries(${name}Import INTERFACE ${name} ${name}plugin Qt6::Qml)

    list(TRANSFORM ARG_QML_FILES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    set_target_properties(${name} PROPERTIES CINDERLY_QML_FILES "${ARG_QML_FILES}")
endfunction()

function(cinderly_add_qml_lint_test name)
    get_target_property(files ${name} CINDERLY_QML_FILES)
    # A style names the label it measures inside its deferred content items; that costs nothing.
    add_test(NAME QmlLint.${name}
        COMMAND Qt6::qmllint --deferred-property-id disable -I "${CINDERLY_QML_ROOT}" ${files})
endfunction()
