# The Debian package: cpack -G DEB in the build folder writes quorvix_<version>_<arch>.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvix)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hangman word game in Spanish or English")
# Debian shows the description as it is written: lines under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quorvix is a hangman word game for one player or two, with its whole"
    "interface in Spanish or in English. Guess the hidden phrase letter by"
    "letter on the on-screen keyboard or your own, or stake everything on"
    "writing the whole answer; six wrong letters and the stick figure hangs."
    "Phrases come from topic files (arcade mode) or from a second player"
    "(classic mode); a topic inventor writes new topics.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora Games <games@velmora.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://velmora.example/quorvix)
# The libraries come from dpkg-shlibdeps; the fonts are what ui/fonts.cpp puts in place of the
# Windows fonts the screens are drawn for: the rounded one is on every screen.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libqt6sql6-sqlite: Qt SQL's SQLite driver is a plugin, which dpkg-shlibdeps cannot see; the
# record of games is kept through it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-dejavu-core, libqt6sql6-sqlite")
# xdg-utils: Help and the web lookup open the manual and the page through xdg-open (without
# it the game shows the manual itself and says that no browser opened the page);
# qt6-speech-speechd-plugin: the speech setting's voice, a plugin dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, qt6-speech-speechd-plugin, fonts-crosextra-carlito, fonts-liberation2, fonts-comic-neue, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "kdeedu-kvtml-data")
# CPack installs the build into its own staging folder, and a plain install also rewrites the
# build folder's install_manifest.txt, the record of the player's own `cmake --install`.
# Naming the (only, default) component makes that record install_manifest_Unspecified.txt.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
