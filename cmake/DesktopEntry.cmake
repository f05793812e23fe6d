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
