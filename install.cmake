# What `cmake --install` (and `make install PREFIX=...`) puts where:
#   bin/yarne, bin/yarne-build
#   share/yarne/lantern/   the demo game, ready to play (games/CMakeLists.txt)
#   share/man/man6/yarne.6, share/man/man1/yarne-build.1
#   share/doc/yarne/       the authors' guide to the game source format
#                          (yarne-build.md) and the copyright file
# `cmake --install --strip` (as `make install` does) strips the programs.
install(TARGETS yarne yarne-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the program's version and name the files where
# they are installed: they are written when they are installed, since only
# then is the prefix known (`--prefix`, or the package's /usr).
set(code "set(PROJECT_VERSION \"${PROJECT_VERSION}\")\n")
foreach(dir DATADIR DOCDIR MANDIR)
  set(path ${CMAKE_INSTALL_${dir}})
  if(NOT IS_ABSOLUTE ${path})
    set(path "\${CMAKE_INSTALL_PREFIX}/${path}")
  endif()
  string(APPEND code "set(YARNE_INSTALL_${dir} \"${path}\")\n")
endforeach()
install(CODE "${code}")
foreach(page yarne.6 yarne-build.1)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(CODE "
    set(page \"\$ENV{DESTDIR}\${YARNE_INSTALL_MANDIR}/man${section}/${page}\")
    message(STATUS \"Installing: \${page}\")
    configure_file(\"${CMAKE_SOURCE_DIR}/man/${page}.in\" \"\${page}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${page}\")
  ")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/tools/yarne-build/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME yarne-build.md)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(packaging/package.cmake)
