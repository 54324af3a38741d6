# debian_games.cmake: run by cpack between the install and the packing. Debian keeps the commands of games in
# /usr/games, so the package's launcher goes there; it finds the program and its files from its own folder,
# which lies as deep as /usr/bin. kvx-sudoku-solve, a tool, stays in /usr/bin.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
  if(EXISTS ${root}/bin/kvx-sudoku)
    file(MAKE_DIRECTORY ${root}/games)
    file(RENAME ${root}/bin/kvx-sudoku ${root}/games/kvx-sudoku)
  endif()
endif()
