# Rasterises assets/sprites/*.svg into <build>/assets/sprites/{1x,2x,3x}/*.png and mirrors the
# other asset folders. A sprite's 1x size is the SVG's own width and height in pixels.
set(DELVORA_ASSET_OUT "${PROJECT_BINARY_DIR}/assets")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

file(GLOB DELVORA_SVGS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/sprites/*.svg")
set(DELVORA_SPRITE_PNGS)
foreach(svg IN LISTS DELVORA_SVGS)
  get_filename_component(name "${svg}" NAME_WE)
  foreach(density 1 2 3)
    set(png "${DELVORA_ASSET_OUT}/sprites/${density}x/${name}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${DELVORA_ASSET_OUT}/sprites/${density}x"
      COMMAND ${RSVG_CONVERT} --zoom=${density} --format=png --output "${png}" "${svg}"
      DEPENDS "${svg}"
      VERBATIM)
    list(APPEND DELVORA_SPRITE_PNGS "${png}")
  endforeach()
endforeach()

file(GLOB_RECURSE DELVORA_DATA_FILES CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/assets/loc/*" "${PROJECT_SOURCE_DIR}/assets/data/*")
set(DELVORA_DATA_COPIES)
foreach(source IN LISTS DELVORA_DATA_FILES)
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/assets" "${source}")
  set(copy "${DELVORA_ASSET_OUT}/${relative}")
  add_custom_command(
    OUTPUT "${copy}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${copy}"
    DEPENDS "${source}"
    VERBATIM)
  list(APPEND DELVORA_DATA_COPIES "${copy}")
endforeach()

add_custom_target(delvora_assets ALL DEPENDS ${DELVORA_SPRITE_PNGS} ${DELVORA_DATA_COPIES})
