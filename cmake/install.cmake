# Installation and packaging: `cmake --install build --strip --prefix PREFIX` puts
# CARDBOOK, datemark, yesno and tarnwick in PREFIX/bin, their manual pages in
# PREFIX/share/man/man1, tarnwick's bash completion in
# PREFIX/share/bash-completion/completions and the workflow example in
# PREFIX/share/doc/tarnwick/examples; `cpack -G DEB`, run in the build directory, makes the
# Debian package tarnwick. Tests, the other tools and the builds with a simulated clock are
# never installed.
include(GNUInstallDirs)

install(TARGETS CARDBOOK datemark yesno tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/docs/man/CARDBOOK.1
    ${PROJECT_SOURCE_DIR}/docs/man/datemark.1
    ${PROJECT_SOURCE_DIR}/docs/man/yesno.1
    ${PROJECT_SOURCE_DIR}/docs/man/tarnwick.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARNWICK_COMPLETION}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarnwick)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/workflow-example.sh
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarnwick/examples)

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarnwick maintainers <tarnwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "statistics for a DOS golf game: records archive, reports, high-score date repair")
set(CPACK_PACKAGE_DESCRIPTION "\
CARDBOOK imports the rounds of the game's results file into an archive of its
own and writes three 80-column reports: totals, rounds played, Hall of Fame.
datemark sets a marker date before play, so that CARDBOOK can give the game's
new high-score entries the real date. yesno asks a yes/no question for shell
scripts. tarnwick lists, checks, repairs, corrects, exports and charts the
archive from the command line.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarnwick maintainers <tarnwick@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies (libc6, libstdc++6, ...) are computed from the programs when
# dpkg-shlibdeps is there; without it the package names none.
find_program(TARNWICK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARNWICK_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
