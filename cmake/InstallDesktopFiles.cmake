# Run by `cmake --install` (install(CODE) in Cinderly/CMakeLists.txt sets the CINDERLY_INSTALL_*
# values): writes the desktop entry, the autostart entry and the D-Bus service file with the
# program's path under the prefix of this install, not the one the build was configured with, and
# installs them. A staged install (DESTDIR) writes the final path; file(INSTALL) adds the staging
# root to where the files go.
include("${CMAKE_CURRENT_LIST_DIR}/DesktopEntry.cmake")

function(cinderly_install_path out folder)
    if(IS_ABSOLUTE "${folder}")
        set(${out} "${folder}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
endfunction()

cinderly_install_path(bindir "${CINDERLY_INSTALL_BINDIR}")
cinderly_install_path(datadir "${CINDERLY_INSTALL_DATADIR}")
set(program "${bindir}/${CINDERLY_INSTALL_PROGRAM}")
cinderly_desktop_exec_program(CINDERLY_DESKTOP_EXEC "${program}")
cinderly_dbus_exec_program(CINDERLY_DBUS_EXEC "${program}")

set(written "${CINDERLY_INSTALL_STAGING}")
file(REMOVE_RECURSE "${written}")
configure_file("${CINDERLY_INSTALL_SOURCES}/com.halvo.Cinderly.desktop.in" "${written}/applications/com.halvo.Cinderly.desktop" @ONLY)
configure_file("${CINDERLY_INSTALL_SOURCES}/com.halvo.Cinderly-autostart.desktop.in" "${written}/autostart/com.halvo.Cinderly.desktop" @ONLY)
configure_file("${CINDERLY_INSTALL_SOURCES}/com.halvo.Cinderly.service.in" "${written}/services/com.halvo.Cinderly.service" @ONLY)

file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${written}/applications/com.halvo.Cinderly.desktop")
file(INSTALL DESTINATION "${datadir}/cinderly/autostart" TYPE FILE FILES "${written}/autostart/com.halvo.Cinderly.desktop")
file(INSTALL DESTINATION "${datadir}/dbus-1/services" TYPE FILE FILES "${written}/services/com.halvo.Cinderly.service")
