# `cpack -G DEB` in the build folder (or scripts/package): a Debian package of what
# `cmake --install` puts in place, under /usr. The program finds its content from its own
# location (app/install_layout.h), so the package also plays unpacked anywhere with
# `dpkg-deb -x`.
if(EMSCRIPTEN)
  return()  # the web build makes a site (scripts/web), not a package
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME giantlegs)
set(CPACK_PACKAGE_VENDOR "Giant Legs")
set(CPACK_PACKAGE_CONTACT "Giant Legs developers <giantlegs@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tap the ground and a pair of giant legs steps there")
set(CPACK_PACKAGE_DESCRIPTION
    "A one-finger 3D game: tap the ground and a pair of giant legs steps there. Little humans run at the legs, leap on and stab them; steps and stomps crush them for points.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install step writes the desktop entry with the program's path from CMAKE_INSTALL_PREFIX:
# staged through DESTDIR it stays /usr/bin, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links against (objdump -p: NEEDED), as Debian 12 names their
# packages, and the interface font (the package carries a copy, the system's is the fallback).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-ttf-2.0-0, libopenal1, libbullet3.24, librecast1, libepoxy0, libvorbisfile3, libstb0, fonts-wqy-microhei")
include(CPack)
