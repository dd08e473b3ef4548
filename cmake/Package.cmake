# The Debian package of the installed game (see platform/desktop/install):
#   cmake --build --preset release --target package
# Its dependencies come from the libraries the program links (dpkg-shlibdeps, from dpkg-dev)
# and from the font packages whose faces the game draws with (resources/fonts.tsv).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yomika)
set(CPACK_PACKAGE_VENDOR "yomika")
set(YOMIKA_PACKAGE_MAINTAINER "yomika developers <developers@yomika.org>"
  CACHE STRING "The Maintainer field of the Debian package (and of its changelog)")
set(CPACK_PACKAGE_CONTACT "${YOMIKA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time casual horror game: look after a cursed doll")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "A real-time casual horror game. ヨミカ (Yomika) is a cursed Japanese
doll in your care, over days of wall-clock time: her grudge grows while nobody
looks after her, she asks for offerings and haircuts when the room light is on,
and black creatures gather in the dark until you drive them away. Letters she
leaves start curse missions, three albums fill up, and the story ends in one of
three endings, or in game over.
.
The game runs in a window (the mouse is the finger, Escape the Back key, F11
fullscreen) or headless under a script that prints the game's state as JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps's list is added to this one.
list(JOIN YOMIKA_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The GL drivers are loaded at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
