# Desktop integration and the Debian package.
#   cmake --install <build> --prefix /usr   puts zorvik, zorvik-setup, zorvik-lesson (installed
#                                            by their own folders), the two menu entries (the
#                                            lesson, and its setup window) and the icons
#                                            in their standard places
#   cpack -G DEB (in the build folder)       builds zorvik_<version>_<arch>.deb
#                                            (scripts/package does both steps)

set(ZORVIK_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)

install(FILES ${ZORVIK_PACKAGING_DIR}/zorvik.desktop ${ZORVIK_PACKAGING_DIR}/zorvik-setup.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${ZORVIK_PACKAGING_DIR}/zorvik-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zorvik.png)
endforeach()
install(FILES ${ZORVIK_PACKAGING_DIR}/zorvik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The lessons the programs carry (compiled in), also as folders to read: a teacher gets a
# writable copy with "zorvik-lesson export --lesson NAME FOLDER".
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../src/content/lessons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik/lessons)

# The package's copyright file: the notice in packaging/copyright, then the full text of
# LICENSE as a stand-alone licence paragraph (each line indented by one blank, empty lines " .").
file(READ ${ZORVIK_PACKAGING_DIR}/copyright zorvik_copyright)
file(READ ${CMAKE_CURRENT_LIST_DIR}/../LICENSE zorvik_licence)
string(REGEX REPLACE "\n+$" "" zorvik_licence "${zorvik_licence}")
string(REPLACE "\n" "\n " zorvik_licence " ${zorvik_licence}")
string(REGEX REPLACE "\n \n" "\n .\n" zorvik_licence "${zorvik_licence}")
string(REGEX REPLACE "\n \n" "\n .\n" zorvik_licence "${zorvik_licence}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright
     "${zorvik_copyright}\nLicense: GPL-3+\n${zorvik_licence}\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${ZORVIK_PACKAGING_DIR}/copyright ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zorvik")
set(CPACK_PACKAGE_CONTACT "Zorvik developers <zorvik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "electronic lesson on branching algorithms, in Bulgarian")
# The summary is the package's one-line description; these lines follow it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zorvik carries one complete computer science lesson: the lesson plan with the
text and picture of every point, reading times shown by progress tapes, a
dictionary of terms, and questions and tasks with time limits, guidance and
the author's solutions. A teacher runs it in front of a class with a
projector, or pupils run it on their own computers.

The package also holds zorvik-setup, the teacher's tool that writes the
lesson's configuration file into a lesson folder, from its own window (a
second menu entry) or from the command line, and zorvik-lesson, the author's
tool that writes the lesson as an editable folder and checks a lesson folder
of one's own, which zorvik then plays.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared libraries come from dpkg-shlibdeps. The X11 platform plugin and the GIF and JPEG
# readers are plugins that no binary links: on Debian they are part of libqt6gui6, which
# dpkg-shlibdeps names already (both programs link it). The lesson's faces are "Times New Roman"
# and "Arial", matched to fonts with Cyrillic glyphs. Qt's own texts (context menus, the
# calendar) come in Bulgarian from qt6-translations-l10n.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core, qt6-translations-l10n")

include(CPack)
