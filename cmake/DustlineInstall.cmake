# Where `cmake --install` and the Debian package put things: the programs in <prefix>/bin, their
# read-only data (the content, the desktop's sounds) in <prefix>/share/dustline. Programs find that
# data relative to their own file, so an installed tree works from any prefix and any working
# directory.
include(GNUInstallDirs)
set(DUSTLINE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/dustline)
file(RELATIVE_PATH DUSTLINE_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/dustline)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${DUSTLINE_INSTALL_DATADIR}/content)

set(CPACK_PACKAGE_NAME dustline)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dustline: a 3D action shooter, its desktop player, headless simulator and tools")
set(CPACK_PACKAGE_CONTACT "Dustline maintainers <maintainers@dustline.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the libraries the programs link against (Bullet, Recast, SDL2 and the rest).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop player draws its texts in DejaVu and needs a GL driver (Mesa's, at the least).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)
