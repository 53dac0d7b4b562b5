# Where an installed game puts its files: the GNU install folders with the games layout (the
# program in games/, its data in share/games/skorrwind), the desktop entry, icons, AppStream
# metadata, manual page and licence where the desktop looks for them. A build-tree program finds
# the source tree's data through a marker file beside it, never installed.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "The game's program (games/ in the games layout)")
include(GNUInstallDirs)
set(SKORRWIND_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/skorrwind
    CACHE PATH "The game's data (share/games/skorrwind in the games layout)")
set(SKORRWIND_APP_ID org.skorrwind.Skorrwind)
set(INSTALLED_ASSET_DIR ${SKORRWIND_INSTALL_DATADIR}/assets)

file(RELATIVE_PATH ASSETS_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${INSTALLED_ASSET_DIR})
target_compile_definitions(skorrwind_app PUBLIC SKORRWIND_INSTALLED_ASSET_DIR="${ASSETS_FROM_BIN}")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/skorrwind-assets.txt CONTENT "${CMAKE_SOURCE_DIR}/assets\n")

install(TARGETS skorrwind RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${INSTALLED_ASSET_DIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skorrwind)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skorrwind)

if(NOT EMSCRIPTEN)
  set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
  install(FILES ${PACKAGING}/${SKORRWIND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  configure_file(${PACKAGING}/${SKORRWIND_APP_ID}.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${SKORRWIND_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${SKORRWIND_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${PACKAGING}/skorrwind.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  # The icons: the game's logo, rasterised by the same SVG rasteriser as its sprites and its
  # window icon, in the hicolor theme's sizes, and the SVG itself for any other size.
  set(ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/logo_mark.svg)
  set(ICON_SIZES 16 24 32 48 64 128 256 512)
  add_executable(skorrwind_icon packaging/RenderIcon.cpp)
  target_link_libraries(skorrwind_icon PRIVATE PkgConfig::SDL2)
  set(ICON_FILES "")
  foreach(size IN LISTS ICON_SIZES)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SKORRWIND_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND skorrwind_icon ${ICON_SVG} ${size} ${png}
        DEPENDS skorrwind_icon ${ICON_SVG}
        COMMENT "Rendering the ${size} x ${size} icon")
    list(APPEND ICON_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${ICON_FILES})
  install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
          RENAME ${SKORRWIND_APP_ID}.svg)

  include(cmake/DebianPackage.cmake)
endif()
