# Installs the game as a desktop application and packs it as a .deb (cpack -G DEB). The
# executable finds its assets at <prefix>/share/delvora/assets, beside <prefix>/bin.
include(GNUInstallDirs)

set(DELVORA_ICON_SIZES 16 24 32 48 64 128 256 512)
set(DELVORA_ICON_SVG "${PROJECT_SOURCE_DIR}/packaging/delvora.svg")
set(DELVORA_ICON_PNGS)
foreach(size IN LISTS DELVORA_ICON_SIZES)
  set(png "${PROJECT_BINARY_DIR}/icons/${size}x${size}/delvora.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output "${png}"
            "${DELVORA_ICON_SVG}"
    DEPENDS "${DELVORA_ICON_SVG}"
    VERBATIM)
  list(APPEND DELVORA_ICON_PNGS "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(delvora_icons ALL DEPENDS ${DELVORA_ICON_PNGS})

install(TARGETS delvora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${DELVORA_ASSET_OUT}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/delvora/assets")
install(FILES "${DELVORA_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/delvora.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "delvora")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Delvora")
set(CPACK_PACKAGE_CONTACT "Delvora developers <support@delvora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle mining game: dig, hire managers, earn while away")
set(CPACK_PACKAGE_DESCRIPTION
    "Own a vertical mine: diggers dig in up to 50 shafts, an elevator carries the money up and\n collectors bring it to the warehouse. Spend it on levels, shafts, managers and effects.")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the font by path, links through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "delvora")
include(CPack)
