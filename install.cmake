# What `cmake --install` (and `make install PREFIX=...`) puts where:
#   bin/yarne, bin/yarne-build
#   share/yarne/lantern/   the demo game, ready to play (games/CMakeLists.txt)
#   share/man/man6/yarne.6, share/man/man1/yarne-build.1
install(TARGETS yarne yarne-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages carry the program's version.
foreach(page yarne.6 yarne-build.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
