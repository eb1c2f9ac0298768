# The Debian package: `cpack -G DEB` in the build folder gives duzadiz_<version>_<arch>.deb.
# Everything the install rules put under the prefix goes in; the dependencies come from the
# binaries through dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duzadiz)
set(CPACK_PACKAGE_VENDOR "Duzadiz developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator for web sites")
set(CPACK_PACKAGE_DESCRIPTION
    "Duzadiz derives a password for every web site from a secret key the user
remembers and the site's address. The same key and address always give the
same password, so no password is ever stored.

One window holds the address, five keys and the five passwords derived from
them, each with a copy button; the interface is in Russian. The command
duzadiz-cli gives the same passwords in a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DUZADIZ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DUZADIZ_PRODUCT_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its Wayland plugin at run time, out of dpkg-shlibdeps' sight; without it the
# window still runs there, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
