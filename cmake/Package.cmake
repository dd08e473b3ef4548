# The Debian package of the installed game (see platform/desktop/install):
#   cmake --build --preset release --target package
# Its dependencies come from the libraries the program links (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yomika)
set(CPACK_PACKAGE_VENDOR "yomika")
set(YOMIKA_PACKAGE_MAINTAINER "yomika developers <yomika@localhost>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${YOMIKA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time casual horror game: look after a cursed doll")
set(CPACK_PACKAGE_DESCRIPTION
  "Look after the cursed doll ヨミカ, in a window or headless under a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL drivers are loaded at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
