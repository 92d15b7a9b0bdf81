# What `cmake --install` puts where, and the Debian package CPack makes of it.

# Installing (and so packaging) takes the tree as built: the tests that package it run
# while the tree is in use and must not start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(TARGET quorvex)
  install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The desktop's view of the program: its entry, its AppStream description, its icons in
# the hicolor sizes and its manual page.
set(ZELPH_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${ZELPH_DESKTOP_DIR}/org.zelph.quorvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZELPH_DESKTOP_DIR}/org.zelph.quorvex.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${ZELPH_DESKTOP_DIR}/icons/${size}x${size}/quorvex.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the package's changelog are installed compressed, as Debian has them.
find_program(GZIP gzip REQUIRED)
function(zelph_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND ${GZIP} -9nc ${source} > ${output} DEPENDS ${source} VERBATIM)
endfunction()
zelph_gzip(${ZELPH_DESKTOP_DIR}/quorvex.1 ${CMAKE_BINARY_DIR}/quorvex.1.gz)
zelph_gzip(${ZELPH_DESKTOP_DIR}/changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/quorvex.1.gz ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZELPH_DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvex)

# The .deb: its library dependencies are read from the binary (dpkg-shlibdeps); the font
# the system font is drawn from is found at run time and named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zelph team")
set(CPACK_PACKAGE_CONTACT "The Zelph team <zelph@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive wave-simulation toy")
# CPack puts the summary first; the description is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zelph animates a mesh of nodes moved by one of two wave models as a wire grid
seen in perspective: in white on black, as a red and blue pair for 3-D
glasses, or shaded by slope. Mouse zoom and pan, and modeless dialogs for
the mesh, the perspective, the pinned edges and the physics, change it while
it runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# F12 asks xdg-user-dir for the pictures folder, and does without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-user-dirs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
