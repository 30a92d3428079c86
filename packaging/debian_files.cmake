# Run by CPack on the staged files before the package is made: puts them
# where Debian keeps them. The player goes in /usr/games, as a game of a
# package in the games section; the manual pages are compressed
# (gzip -9n: no name or time stamp inside); the changelog a native Debian
# package carries is written for this version.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/yarne" "${staged}/games/yarne")

set(PROJECT_VERSION "${CPACK_PACKAGE_VERSION}")
set(YARNE_PACKAGE_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
string(TIMESTAMP YARNE_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in" "${staged}/share/doc/yarne/changelog" @ONLY)

file(GLOB_RECURSE compressed "${staged}/share/man/*" "${staged}/share/doc/yarne/changelog")
foreach(file ${compressed})
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()
