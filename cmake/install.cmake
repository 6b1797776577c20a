# Install rules and the Debian package (cpack -G DEB). An installed copy
# finds its shipped data in share/veriscribe beside its bin directory; the
# per-user data directory (or VERISCRIBE_HOME) still holds the user's files.
set(VERISCRIBE_APP_ID org.veriscribe.HtmlVeriscribe)

install(TARGETS veriscribe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VERISCRIBE_PROGRAM_FILES} DESTINATION ${VERISCRIBE_INSTALL_DATADIR})
install(FILES ${VERISCRIBE_QM_FILES} DESTINATION ${VERISCRIBE_INSTALL_DATADIR}/translations)
install(FILES dist/${VERISCRIBE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${VERISCRIBE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/icons/veriscribe.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${VERISCRIBE_ICON_SIZES})
  install(FILES dist/icons/veriscribe-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME veriscribe.png)
endforeach()

# Man pages, compressed as Debian installs them.
set(VERISCRIBE_MAN_PAGES veriscribe.1 veriscribe-check.1)
set(VERISCRIBE_MAN_GZ)
foreach(page ${VERISCRIBE_MAN_PAGES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/dist/man/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/man/${page} VERBATIM)
  list(APPEND VERISCRIBE_MAN_GZ ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(veriscribe_man ALL DEPENDS ${VERISCRIBE_MAN_GZ})
install(FILES ${VERISCRIBE_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME veriscribe)
set(CPACK_PACKAGE_VENDOR "HTML Veriscribe")
set(CPACK_PACKAGE_CONTACT "HTML Veriscribe <support@veriscribe.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spell checker for the HTML files of web sites")
set(CPACK_PACKAGE_DESCRIPTION
    "HTML Veriscribe checks the spelling of the pages of a web site, project by\n"
    "project, with Hunspell dictionaries. It checks the text a reader sees, asks\n"
    "about each unknown word in a window, and writes the corrections back into\n"
    "the files without touching anything else. 'veriscribe check' reports the\n"
    "unknown words from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY veriscribe)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins are not a library the program links, but without
# them no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "hunspell-en-us, hunspell-en-gb, hunspell-fr, hunspell-de-de, hunspell-it, qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
