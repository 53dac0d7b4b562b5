# A Debian package of the installed game: `cpack -G DEB` in the build folder (after building)
# writes skorrwind_<version>_<arch>.deb, installed under /usr with `apt install ./skorrwind_*.deb`.
# Its library dependencies are worked out by dpkg-shlibdeps from the program's own links, so they
# name exactly the Debian packages the build linked; the font the game draws its text with is
# found at run time and is named here.
set(CPACK_PACKAGE_NAME skorrwind)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skorrwind developers")
set(CPACK_PACKAGE_CONTACT "The Skorrwind developers <skorrwind@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: drag the rocket, swing the weight, smash the meteors")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player arcade game. You drag a rocket that climbs through space and tows a heavy
weight on a rope: swing the weight into meteors, satellites, UFOs and space jellies to break them
for coins, keep the fuel up with canisters, and spend the coins on upgrades between runs.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# `skorrwind simulate` draws its plots with gnuplot; the game plays without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnuplot-nox")
# Only the game: the test tools, benchmarks and the icon rasteriser stay in the build.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
