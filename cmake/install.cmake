# Installation and packaging: `cmake --install build --strip --prefix PREFIX` puts
# CARDBOOK, datemark, yesno and tarnwick in PREFIX/bin, their manual pages (compressed) in
# PREFIX/share/man/man1, tarnwick's bash completion in
# PREFIX/share/bash-completion/completions, and the copyright (LICENSE), the changelog
# (CHANGELOG.md) and the workflow example in PREFIX/share/doc/tarnwick; `cpack -G DEB`, run
# in the build directory, makes the Debian package tarnwick. Tests, the other tools and
# the builds with a simulated clock are never installed. The version everywhere, the
# programs' --version included, is the project's (CMakeLists.txt).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@example.org>")
set(tarnwick_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})

# The manual pages with the project's version filled in, compressed as Debian keeps them
# (gzip -9, without a name or a time in the header).
set(manual_pages "")
foreach(program CARDBOOK datemark yesno tarnwick)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND gzip -9nkf ${page}
        DEPENDS ${page}
        COMMENT "Compressing the manual page of ${program}")
    list(APPEND manual_pages ${page}.gz)
endforeach()

# The Debian package's changelog and copyright, made from CHANGELOG.md and LICENSE.
set(debian_docs ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debian_docs})
add_custom_command(OUTPUT ${debian_docs}/changelog.gz ${debian_docs}/copyright
    COMMAND make_debian_docs ${CPACK_PACKAGE_NAME} ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT}
        ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE ${debian_docs}
    COMMAND gzip -9nf ${debian_docs}/changelog
    DEPENDS make_debian_docs ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Writing the Debian package's changelog and copyright"
    VERBATIM)
add_custom_target(installed_docs ALL
    DEPENDS ${manual_pages} ${debian_docs}/changelog.gz ${debian_docs}/copyright)

install(TARGETS CARDBOOK datemark yesno tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARNWICK_COMPLETION}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarnwick)
install(FILES ${debian_docs}/changelog.gz ${debian_docs}/copyright DESTINATION ${tarnwick_doc_dir})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/workflow-example.sh
    DESTINATION ${tarnwick_doc_dir}/examples)

set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies (libc6, libstdc++6, ...) are computed from the programs when
# dpkg-shlibdeps is there; without it the package names none.
find_program(TARNWICK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARNWICK_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
