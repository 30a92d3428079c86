# What `cmake --install` (and `make install PREFIX=...`) puts where:
#   bin/yarne, bin/yarne-build, bin/yarne-test
#   share/yarne/lantern/   the demo game, ready to play (games/CMakeLists.txt)
#   share/man/man6/yarne.6, share/man/man1/yarne-build.1, share/man/man1/yarne-test.1
#   share/doc/yarne/       the builder's format and the authors' guide with its
#                          recipes, the demo's source and walkthrough
install(TARGETS yarne yarne-build yarne-test RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the program's version.
foreach(page yarne.6 yarne-build.1 yarne-test.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

set(YARNE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/yarne)
install(FILES ${CMAKE_SOURCE_DIR}/tools/yarne-build/README.md
              ${CMAKE_SOURCE_DIR}/tools/yarne-build/guide.md
              ${CMAKE_SOURCE_DIR}/tools/yarne-build/lantern_map.svg
              ${CMAKE_SOURCE_DIR}/games/lantern/lantern.src
              ${CMAKE_SOURCE_DIR}/games/lantern/lantern.walk
        DESTINATION ${YARNE_DOC_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/tools/yarne-build/recipes/ DESTINATION ${YARNE_DOC_DIR}/recipes
        FILES_MATCHING PATTERN "*.src" PATTERN "*.walk")
