# What a plant's IT installs: one Debian package (cmake --build build --target package) with the
# host, the plug-in and its header, the compiled translations, the schema and demo SQL and the
# README. The host finds the plug-in beside itself in ../lib/kalvo, so the package also runs from a
# folder it was merely unpacked into (dpkg -x), as its test does.
include(GNUInstallDirs)

set(KALVO_PACKAGE_NAME kalvo-destino-abate)
set(KALVO_PACKAGE_DATA ${CMAKE_INSTALL_DATADIR}/${KALVO_PACKAGE_NAME})

install(TARGETS kalvo_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT registry)
install(TARGETS destinoabate LIBRARY DESTINATION ${KALVO_PLUGIN_INSTALL_DIR} NAMELINK_SKIP COMPONENT registry)
install(FILES ${PROJECT_SOURCE_DIR}/include/kalvo_destino_abate.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT registry)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/ DESTINATION ${KALVO_PACKAGE_DATA}/db COMPONENT registry
        FILES_MATCHING PATTERN "*.sql")
install(FILES ${PROJECT_BINARY_DIR}/src/plugin/kalvo_en.qm ${PROJECT_BINARY_DIR}/src/plugin/kalvo_es.qm
        DESTINATION ${KALVO_PACKAGE_DATA}/translations COMPONENT registry)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT registry)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KALVO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalvo")
set(CPACK_PACKAGE_CONTACT "Kalvo <suporte@kalvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Slaughter-destination registry (plug-in and host)")
set(CPACK_PACKAGE_DESCRIPTION
    "Keeps the destinations and origins that slaughter, deboning, labelling and traceability depend on, on an embedded SQLite database or a PostgreSQL server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the binaries link come from dpkg-shlibdeps; the Qt database drivers are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6, fonts-dejavu-core")
# Qt's own dialogs (the export's file dialog) in the session's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
include(CPack)
