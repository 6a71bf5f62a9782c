# The Debian package, made by `cpack -G DEB` in the build folder from the
# install rules themselves: whatever is installed is packaged, and the
# run-time dependencies are worked out from the binaries by dpkg-shlibdeps.
# The package uses the system's shared libraries: one built with
# KOR9_LINK_SYSTEM_LIBRARIES_IN would carry copies of them that their
# security updates never reach, so cpack refuses that build.
set(KOR9_PACKAGE_MAINTAINER "Korvane developers <korvane@example.org>"
    CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal flat-file database for the text terminal")
set(CPACK_PACKAGE_CONTACT "${KOR9_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# korvane_VERSION_ARCH.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The summary line, then this paragraph.
set(CPACK_PACKAGE_DESCRIPTION
    "Design a display screen of named fields, create a data file from it, key
records in on a form drawn from that screen, review, search and change them,
and print them through print forms: kor9data, kor9form, kor9sort, kor9demo
and the command-line tool kor9csv.")
# The libraries in lib/korvane are modules the programs and SQLite load by
# path, not libraries for the dynamic loader's cache, so the package needs
# no ldconfig; cpack would write scripts that run it for any library under
# lib/, unless scripts of that name are given: none are (a name given that
# is no file adds nothing to the package).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/no-maintainer-scripts/postinst
                                       ${CMAKE_BINARY_DIR}/no-maintainer-scripts/postrm)
if(KOR9_LINK_SYSTEM_LIBRARIES_IN)
  file(WRITE ${CMAKE_BINARY_DIR}/kor9_no_package.cmake
       "message(FATAL_ERROR \"The Debian package uses the system's shared libraries: configure the build with -DKOR9_LINK_SYSTEM_LIBRARIES_IN=OFF\")\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/kor9_no_package.cmake)
endif()
include(CPack)

# The package's history in Debian's changelog format, compressed as Debian
# keeps it. The version has no Debian revision (the package is made with the
# programs themselves), so the file is changelog.gz, as for every such
# package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND ${GZIP} -9n -c ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(kor9_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian takes for something else (see the file).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME korvane)
