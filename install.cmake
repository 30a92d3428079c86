# What `cmake --install` (and `make install PREFIX=...`) puts where:
#   bin/yarne, bin/yarne-build, bin/yarne-test
#   share/yarne/lantern/   the demo game, ready to play (games/CMakeLists.txt)
#   share/yarne/web/       the site that `make web` built, when it was built
#   share/man/man6/yarne.6, share/man/man1/yarne-build.1, share/man/man1/yarne-test.1
#   share/doc/yarne/       README.md (the player's manual), yarne-build.md (the
#                          builder's format), the authors' guide with its
#                          recipes, the demo's source and walkthrough, and the
#                          copyright file
# `cmake --install --strip` (as `make install` does) strips the programs.
install(TARGETS yarne yarne-build yarne-test RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
foreach(page yarne.6 yarne-build.1 yarne-test.1)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(CODE "
    set(page \"\$ENV{DESTDIR}\${YARNE_INSTALL_MANDIR}/man${section}/${page}\")
    message(STATUS \"Installing: \${page}\")
    configure_file(\"${CMAKE_SOURCE_DIR}/man/${page}.in\" \"\${page}\" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${page}\")
  ")
endforeach()

set(YARNE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/yarne)
# README.md is the player's; the builder's README goes under a name of its
# own, and the guide's links to it are written to that name when installed.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${YARNE_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/tools/yarne-build/README.md DESTINATION ${YARNE_DOC_DIR}
        RENAME yarne-build.md)
install(CODE "
  set(guide \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${YARNE_DOC_DIR}/guide.md\")
  message(STATUS \"Installing: \${guide}\")
  file(READ \"${CMAKE_SOURCE_DIR}/tools/yarne-build/guide.md\" text)
  string(REPLACE \"[README.md](README.md)\" \"[yarne-build.md](yarne-build.md)\" text \"\${text}\")
  file(WRITE \"\${guide}\" \"\${text}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${guide}\")
")
install(FILES ${CMAKE_SOURCE_DIR}/tools/yarne-build/lantern_map.svg
              ${CMAKE_SOURCE_DIR}/games/lantern/lantern.src
              ${CMAKE_SOURCE_DIR}/games/lantern/lantern.walk
              ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${YARNE_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/yarne-build/recipes/ DESTINATION ${YARNE_DOC_DIR}/recipes
        FILES_MATCHING PATTERN "*.src" PATTERN "*.walk")

# The site that `make web` built, when it was built: the page that
# `yarne-build --web` publishes games with, beside the demo game.
install(CODE "
  if(EXISTS \"${CMAKE_BINARY_DIR}/site/index.html\")
    file(INSTALL \"${CMAKE_BINARY_DIR}/site/\"
         DESTINATION \"\${YARNE_INSTALL_DATADIR}/yarne/web\")
  endif()
")

include(packaging/package.cmake)
