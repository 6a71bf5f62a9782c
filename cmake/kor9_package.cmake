# The Debian package, made by `cpack -G DEB` in the build folder from the
# install rules themselves: whatever is installed is packaged, and the
# run-time dependencies are worked out from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal flat-file database for the text terminal")
set(CPACK_PACKAGE_CONTACT "Korvane developers <korvane@localhost>")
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
include(CPack)
