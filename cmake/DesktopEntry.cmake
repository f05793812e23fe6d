# cinderly_desktop_exec_program(<out> <path>)
# The program's path as the first word of a desktop entry's Exec line. The path is quoted only
# when it holds a character that the entry's command-line syntax reserves: launchers that split
# the line themselves (xdg-open without a desktop environment) would take the quotes of a plain
# path for part of its name. Inside quotes ", `, $ and \ take a backslash; then the escapes of a
# string value apply (a backslash doubled, newline, tab and carriage return written out), and a
# literal % becomes %%, which no launcher reads as a field code.
function(cinderly_desktop_exec_program out path)
    set(word "${path}")
    if(word MATCHES "[ \t\n\r\"'\\\\<>~|&;$*?#()`]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
        set(word "\"${word}\"")
    endif()
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "\n" "\\n" word "${word}")
    string(REPLACE "\t" "\\t" word "${word}")
    string(REPLACE "\r" "\\r" word "${word}")
    string(REPLACE "%" "%%" word "${word}")
    set(${out} "${word}" PARENT_SCOPE)
endfunction()

# cinderly_dbus_exec_program(<out> <path>)
# The program's path as a D-Bus service file's Exec line, which the bus splits as a shell would.
# A path of plain characters stands as it is; any other is single-quoted, a quote inside closed,
# written in double quotes and opened again, so the line needs no backslash. A line break cannot
# be written in the file at all.
function(cinderly_dbus_exec_program out path)
    if(path MATCHES "[\n\r]")
        message(FATAL_ERROR "A D-Bus service file cannot name a program whose path holds a line break: ${path}")
    endif()
    set(word "${path}")
    if(NOT word MATCHES "^[A-Za-z0-9_./+,:@=-]+$")
        string(REPLACE "'" "'\"'\"'" word "${word}")
        set(word "'${word}'")
    endif()
    set(${out} "${word}" PARENT_SCOPE)
endfunction()
