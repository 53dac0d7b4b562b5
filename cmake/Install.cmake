# Where an installed game puts its files: the GNU install folders with the games layout (the
# program in games/, its data in share/games/skorrwind) and the licence. A build-tree program finds
# the source tree's data through a marker file beside it, never installed.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "The game's program (games/ in the games layout)")
include(GNUInstallDirs)
set(SKORRWIND_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/skorrwind
    CACHE PATH "The game's data (share/games/skorrwind in the games layout)")
set(INSTALLED_ASSET_DIR ${SKORRWIND_INSTALL_DATADIR}/assets)

file(RELATIVE_PATH ASSETS_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${INSTALLED_ASSET_DIR})
target_compile_definitions(skorrwind_app PUBLIC SKORRWIND_INSTALLED_ASSET_DIR="${ASSETS_FROM_BIN}")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/skorrwind-assets.txt CONTENT "${CMAKE_SOURCE_DIR}/assets\n")

install(TARGETS skorrwind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${INSTALLED_ASSET_DIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skorrwind)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skorrwind)
