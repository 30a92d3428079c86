# `make package`: a Debian package made by CPack from the install rules, for
# the prefix /usr. The programs are stripped; the manual pages are
# compressed in the package, as Debian wants them. The dependencies are
# worked out by dpkg-shlibdeps (from dpkg-dev): yarne is linked statically
# and needs none, yarne-build needs the C and C++ runtimes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yarne)
set(CPACK_PACKAGE_VENDOR "The YARNE developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interpreter for Tessmark text adventure games")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(YARNE_PACKAGE_MAINTAINER "The YARNE developers <yarne-devel@users.noreply.example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${YARNE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "YARNE plays text adventure games compiled with the Tessmark adventure kit:\n"
    "it loads the game files, reads English commands, and keeps the score,\n"
    "on a terminal or as plain text for screen readers and scripts. The\n"
    "package holds the player, the game builder yarne-build with its guide,\n"
    "and LANTERN, a small demo game.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)
include(CPack)
