# Installation and the Debian package.
#   cmake --install <build> --prefix <P>     the program under P (bin/, share/)
#   cpack -G DEB  (in the build folder)       quirvane_<version>_<arch>.deb
# Installed, the program finds its own files in <prefix>/share/quirvane and keeps the user's data elsewhere
# (~/Quirvane unless told otherwise), so the installed tree is never written to.

include(GNUInstallDirs)

set(QUIRVANE_ID it.quirvane.Quirvane)
set(QUIRVANE_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
set(QUIRVANE_ICONA_SVG ${PROJECT_SOURCE_DIR}/resources/immagini/iconaProgramma.svg)
set(QUIRVANE_ICONE_DIR ${CMAKE_BINARY_DIR}/icone)
set(QUIRVANE_ICONE_LATI 48 128 256)
set(QUIRVANE_PACCHETTO_DIR ${CMAKE_BINARY_DIR}/pacchetto)

# Bitmap icons, rendered from the scalable one at build time.
set(icone_png)
foreach(lato ${QUIRVANE_ICONE_LATI})
    set(png ${QUIRVANE_ICONE_DIR}/${lato}x${lato}/${QUIRVANE_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIRVANE_ICONE_DIR}/${lato}x${lato}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:genera_icone> ${QUIRVANE_ICONA_SVG} ${png} ${lato}
        DEPENDS genera_icone ${QUIRVANE_ICONA_SVG}
        COMMENT "Icona ${lato}x${lato}"
        VERBATIM)
    list(APPEND icone_png ${png})
endforeach()
add_custom_target(icone ALL DEPENDS ${icone_png})

# Debian wants manual pages compressed; -n keeps name and time out of the header, so rebuilds are identical.
find_program(QUIRVANE_GZIP gzip REQUIRED)
set(QUIRVANE_MAN_GZ ${QUIRVANE_PACCHETTO_DIR}/quirvane.1.gz)
add_custom_command(
    OUTPUT ${QUIRVANE_MAN_GZ}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUIRVANE_DIST_DIR}/quirvane.1 ${QUIRVANE_PACCHETTO_DIR}/quirvane.1
    COMMAND ${QUIRVANE_GZIP} -9nf ${QUIRVANE_PACCHETTO_DIR}/quirvane.1
    DEPENDS ${QUIRVANE_DIST_DIR}/quirvane.1
    VERBATIM)
add_custom_target(pagina_manuale ALL DEPENDS ${QUIRVANE_MAN_GZ})

# The program files: share/quirvane is where the installed program looks for the guide and the password
# store template, which it copies into a data folder that has none.
install(TARGETS quirvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUIRVANE_PROGRAM_DIR}/Guida.pdf DESTINATION ${CMAKE_INSTALL_DATADIR}/quirvane)
install(FILES ${QUIRVANE_PROGRAM_DIR}/unins000.dll.modello
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quirvane RENAME unins000.dll)

# Desktop integration.
# Exec names the program by its full installed path: a user's own install in ~/.local works from the menu at
# once, while ~/.local/bin joins the PATH only at the next login. The prefix is the one of the install itself
# (--prefix, or /usr when cpack stages the package), hence the entry is written at install time.
install(CODE "
    set(eseguibile \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quirvane\")
    configure_file(\"${QUIRVANE_DIST_DIR}/${QUIRVANE_ID}.desktop.in\"
                   \"${QUIRVANE_PACCHETTO_DIR}/installazione/${QUIRVANE_ID}.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
         FILES \"${QUIRVANE_PACCHETTO_DIR}/installazione/${QUIRVANE_ID}.desktop\")
")
# The same entry for the validator, as the package installs it.
set(eseguibile /usr/${CMAKE_INSTALL_BINDIR}/quirvane)
configure_file(${QUIRVANE_DIST_DIR}/${QUIRVANE_ID}.desktop.in ${QUIRVANE_PACCHETTO_DIR}/${QUIRVANE_ID}.desktop @ONLY)
unset(eseguibile)
install(FILES ${QUIRVANE_DIST_DIR}/${QUIRVANE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUIRVANE_ICONA_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QUIRVANE_ID}.svg)
foreach(lato ${QUIRVANE_ICONE_LATI})
    install(FILES ${QUIRVANE_ICONE_DIR}/${lato}x${lato}/${QUIRVANE_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${lato}x${lato}/apps)
endforeach()

install(FILES ${QUIRVANE_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Lower case, as Debian names the package's documentation folder (CMAKE_INSTALL_DOCDIR would say "Quirvane").
install(FILES ${QUIRVANE_DIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quirvane)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirvane)
set(CPACK_PACKAGE_VENDOR "Quirvane Software")
set(CPACK_PACKAGE_CONTACT "Quirvane Software <info@quirvane.it>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quirvane.it")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "archivio soci e Libro Soci per le associazioni")
# One string: the lines are those of the control file's long description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quirvane tiene l'archivio anagrafico dei soci di un'associazione senza\n"
    "scopo di lucro (una scheda per socio, con foto, documenti allegati, quota\n"
    "e scadenza dell'iscrizione) e stampa il Libro Soci su pagine A4 numerate.\n"
    ".\n"
    "Member archive and members' register for Italian non-profit associations\n"
    "(the program speaks Italian only).")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quirvane Software <info@quirvane.it>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the Qt libraries the binary links, and with them the Qt plugins the program loads at
# run time, which Debian ships in the same packages: xcb platform, compose input and GIF/ICO/JPEG readers
# (libqt6gui6), SVG reader and icon engine (libqt6svg6), GStreamer camera backend (libqt6multimedia6), CUPS
# printing (libqt6printsupport6). Named here is what no linker sees: the camera's GStreamer elements, the
# fonts the windows and reports ask for, xdg-open and Qt's Italian texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-good, fonts-liberation2, fonts-dejavu-core, xdg-utils, qt6-translations-l10n")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/")
include(CPack)
