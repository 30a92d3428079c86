# What `cmake --install` (and `make install PREFIX=...`) puts where:
#   bin/yarne, bin/yarne-build
#   share/yarne/lantern/   the demo game, ready to play (games/CMakeLists.txt)
#   share/man/man6/yarne.6, share/man/man1/yarne-build.1
include(GNUInstallDirs)

install(TARGETS yarne yarne-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/yarne.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/man/yarne-build.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
