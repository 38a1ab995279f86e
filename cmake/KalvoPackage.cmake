# What a plant's IT installs: two Debian packages (cmake --build build --target package), made to
# pass lintian (the package test runs it):
#   kalvo-destino-abate      the host and its manual page, the plug-in, the compiled translations,
#                            the schema and demo SQL and the README
#   kalvo-destino-abate-dev  the plug-in's C++ header, for a host of one's own; it depends on the
#                            runtime package of the same version, since the header describes that
#                            very plug-in
# The host finds the plug-in relative to itself in ../lib/kalvo/plugins, so the package also runs
# from a folder it was merely unpacked into (dpkg -x), as its test does.
include(GNUInstallDirs)

set(KALVO_PACKAGE_NAME kalvo-destino-abate)
set(KALVO_PACKAGE_DATA ${CMAKE_INSTALL_DATADIR}/${KALVO_PACKAGE_NAME})
# The Debian revision counts packagings of one version of the program.
set(KALVO_DEB_VERSION ${PROJECT_VERSION}-1)

install(TARGETS kalvo_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT registry)
install(TARGETS destinoabate LIBRARY DESTINATION ${KALVO_PLUGIN_INSTALL_DIR} NAMELINK_SKIP COMPONENT registry)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/ DESTINATION ${KALVO_PACKAGE_DATA}/db COMPONENT registry
        FILES_MATCHING PATTERN "*.sql")
install(FILES ${PROJECT_BINARY_DIR}/src/plugin/kalvo_en.qm ${PROJECT_BINARY_DIR}/src/plugin/kalvo_es.qm
        DESTINATION ${KALVO_PACKAGE_DATA}/translations COMPONENT registry)
install(FILES ${PROJECT_SOURCE_DIR}/include/kalvo_destino_abate.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)

# A stripped install (the package's) also drops what dh_strip drops: the compilers' and the
# linker's version strings (.comment), which lintian reports.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(binary ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:kalvo_host>
                       ${KALVO_PLUGIN_INSTALL_DIR}/$<TARGET_FILE_NAME:destinoabate>)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()" COMPONENT registry)

# Debian wants the changelog and the manual page compressed with gzip -9n (no name, no time, so
# the same sources give the same bytes).
set(kalvo_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set(kalvo_gzipped)
foreach(source changelog.Debian kalvo_host.1)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${source}.in ${kalvo_packaging_dir}/plain/${source} @ONLY)
    add_custom_command(OUTPUT ${kalvo_packaging_dir}/${source}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${kalvo_packaging_dir}/plain/${source} ${kalvo_packaging_dir}/${source}
        COMMAND gzip -9nf ${kalvo_packaging_dir}/${source}
        DEPENDS ${kalvo_packaging_dir}/plain/${source}
        VERBATIM)
    list(APPEND kalvo_gzipped ${kalvo_packaging_dir}/${source}.gz)
endforeach()
add_custom_target(kalvo_package_files ALL DEPENDS ${kalvo_gzipped})

install(FILES ${kalvo_packaging_dir}/kalvo_host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT registry)
# Each package carries its copyright and changelog in its own documentation folder, and the
# lintian tags that do not apply to it, each with the reason, in packaging/<package>.lintian-overrides.
set(kalvo_components registry dev)
set(kalvo_component_packages ${KALVO_PACKAGE_NAME} ${KALVO_PACKAGE_NAME}-dev)
foreach(component package IN ZIP_LISTS kalvo_components kalvo_component_packages)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${kalvo_packaging_dir}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KALVO_PACKAGE_NAME}
        COMPONENT registry)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KALVO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Kalvo")
set(CPACK_PACKAGE_CONTACT "Kalvo <suporte@kalvo.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${kalvo_components})
# The -dev package depends on the runtime package of exactly its own version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_DEV_DEPENDS registry)

set(CPACK_DEBIAN_REGISTRY_PACKAGE_NAME ${KALVO_PACKAGE_NAME})
set(CPACK_DEBIAN_REGISTRY_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_REGISTRY_DESCRIPTION [[Slaughter-destination registry for meat-packing plants
Keeps the destinations and origins that slaughter, deboning, labelling and
traceability depend on: their permitted origins, Chile classification,
countries, counter-mark limits and control-point abbreviations, with the
history of every change, printed reports and CSV or XLSX exports.
.
The registry is a plug-in library that the plant's enterprise system loads;
this package also holds kalvo_host, a host program that opens it on an
embedded SQLite database or a PostgreSQL server, in Portuguese, Spanish or
English.]])
# The libraries the binaries link come from dpkg-shlibdeps; the Qt database drivers are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_REGISTRY_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_REGISTRY_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6, fonts-dejavu-core")
# Qt's own dialogs (the export's file dialog) in the session's language.
set(CPACK_DEBIAN_REGISTRY_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_REGISTRY_PACKAGE_SUGGESTS "postgresql")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME ${KALVO_PACKAGE_NAME}-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
# The header includes Qt's QSqlDatabase.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION [[Slaughter-destination registry - plug-in header
The C++ header of the slaughter-destination registry's plug-in: the three
functions a host program of one's own resolves and calls (DBSync,
Ex_F_DestinoAbate and LibExit), the order it calls them in and what they
throw.]])
include(CPack)
