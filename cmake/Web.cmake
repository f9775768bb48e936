# The browser build (emscripten): the same game sources over browser backends. scripts/web
# configures it with the prefix of libraries that scripts/web-libs built.
set(DELVORA_WEB_PREFIX "" CACHE PATH "Prefix of the browser build's static libraries")
if(NOT DELVORA_WEB_PREFIX OR NOT EXISTS "${DELVORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "DELVORA_WEB_PREFIX must name the prefix scripts/web-libs built")
endif()
set(prefix "${DELVORA_WEB_PREFIX}")
set(DELVORA_WEB_FONTS "/usr/share/fonts/truetype/dejavu")

# libc++ 13 lacks a few C++20 pieces; the shims sit before the standard headers.
set(DELVORA_WEB_COMPAT "${CMAKE_SOURCE_DIR}/src/engine/platform/web/include")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# clang-only findings the desktop's g++ does not make (the bitwise ones are deliberate); the
# desktop build stays the judge of warnings.
add_compile_options(-Wno-bitwise-instead-of-logical -Wno-unused-const-variable
                    -Wno-unused-private-field)
include_directories(BEFORE SYSTEM "${DELVORA_WEB_COMPAT}")
include_directories(SYSTEM "${prefix}/include" "${prefix}/include/SDL2" "${prefix}/include/fribidi")

include(cmake/Assets.cmake)

# Desktop backends give way to the browser's: the game above them is the same.
file(GLOB_RECURSE DELVORA_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER DELVORA_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
list(FILTER DELVORA_SOURCES EXCLUDE REGEX
  "/src/engine/(platform/SdlPlatform|platform/FrameLoop|HttpClient|StorageSync)\\.cpp$")
list(FILTER DELVORA_SOURCES EXCLUDE REGEX "/src/(engine/testing|sim)/")

add_library(delvora_game STATIC ${DELVORA_SOURCES})
target_include_directories(delvora_game PUBLIC src)
# The packed assets live at /assets inside the page's file system.
target_compile_definitions(delvora_game PUBLIC
  DELVORA_VERSION="${PROJECT_VERSION}"
  DELVORA_SOURCE_ASSET_DIR="/assets"
  DELVORA_BUILD_ASSET_DIR="/assets")
# By full path: a -l name would be taken for one of emscripten's own ports.
set(DELVORA_WEB_LIBRARIES
  "${prefix}/lib/libSDL2_ttf.a" "${prefix}/lib/libSDL2_image.a" "${prefix}/lib/libSDL2_mixer.a"
  "${prefix}/lib/libharfbuzz.a" "${prefix}/lib/libfreetype.a" "${prefix}/lib/libpng16.a"
  "${prefix}/lib/libz.a" "${prefix}/lib/libSDL2.a" "${prefix}/lib/libfribidi.a"
  "${prefix}/lib/libpugixml.a")
target_link_libraries(delvora_game PUBLIC ${DELVORA_WEB_LIBRARIES})
add_dependencies(delvora_game delvora_assets)

set(DELVORA_WEB_LINK_FLAGS
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -lidbfs.js
  # SDL's audio and canvas need these; without them the canvas stays black.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/engine/platform/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]")

# The download is kept small: the fonts keep only the scripts the game writes in (and every
# character of its language tables), and the sprites ship at 1x only, recompressed losslessly.
find_program(OPTIPNG optipng REQUIRED)
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB DELVORA_LOC_TABLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/loc/*.xml")
set(DELVORA_WEB_FONT_OUT "${CMAKE_BINARY_DIR}/web-fonts")
set(DELVORA_WEB_FONT_TEXT "${DELVORA_WEB_FONT_OUT}/all-texts.txt")
add_custom_command(
  OUTPUT "${DELVORA_WEB_FONT_TEXT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${DELVORA_WEB_FONT_OUT}"
  COMMAND ${CMAKE_COMMAND} -E cat ${DELVORA_LOC_TABLES} > "${DELVORA_WEB_FONT_TEXT}"
  DEPENDS ${DELVORA_LOC_TABLES})
set(DELVORA_WEB_UNICODES
  "U+0020-007E,U+00A0-024F,U+0300-036F,U+0400-04FF,U+0600-06FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-27BF,U+FB50-FDFF,U+FE70-FEFF")
set(DELVORA_WEB_FONTS_SUBSET)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out "${DELVORA_WEB_FONT_OUT}/${font}.ttf")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${SYSTEM_PYTHON} -m fontTools.subset "${DELVORA_WEB_FONTS}/${font}.ttf"
            "--unicodes=${DELVORA_WEB_UNICODES}" "--text-file=${DELVORA_WEB_FONT_TEXT}"
            "--layout-features=*" "--output-file=${out}"
    DEPENDS "${DELVORA_WEB_FONT_TEXT}" "${DELVORA_WEB_FONTS}/${font}.ttf"
    VERBATIM)
  list(APPEND DELVORA_WEB_FONTS_SUBSET "${out}")
endforeach()
set(DELVORA_WEB_SPRITE_OUT "${CMAKE_BINARY_DIR}/web-sprites/1x")
set(DELVORA_WEB_SPRITES)
foreach(svg IN LISTS DELVORA_SVGS)
  get_filename_component(name "${svg}" NAME_WE)
  set(out "${DELVORA_WEB_SPRITE_OUT}/${name}.png")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${DELVORA_WEB_SPRITE_OUT}"
    COMMAND ${OPTIPNG} -quiet -o2 -clobber -out "${out}" "${DELVORA_ASSET_OUT}/sprites/1x/${name}.png"
    DEPENDS "${DELVORA_ASSET_OUT}/sprites/1x/${name}.png"
    VERBATIM)
  list(APPEND DELVORA_WEB_SPRITES "${out}")
endforeach()
add_custom_target(delvora_web_assets DEPENDS ${DELVORA_WEB_FONTS_SUBSET} ${DELVORA_WEB_SPRITES})

set(DELVORA_WEB_OUT "${CMAKE_BINARY_DIR}/page")
add_executable(delvora src/app/main.cpp)
target_link_libraries(delvora PRIVATE delvora_game)
set_target_properties(delvora PROPERTIES OUTPUT_NAME delvora SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${DELVORA_WEB_OUT}")
target_link_options(delvora PRIVATE ${DELVORA_WEB_LINK_FLAGS}
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/platform/web/storage.pre.js"
  "SHELL:--preload-file ${DELVORA_WEB_SPRITE_OUT}@/assets/sprites/1x"
  "SHELL:--preload-file ${DELVORA_ASSET_OUT}/loc@/assets/loc"
  "SHELL:--preload-file ${DELVORA_ASSET_OUT}/data@/assets/data"
  "SHELL:--preload-file ${DELVORA_WEB_FONT_OUT}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${DELVORA_WEB_FONT_OUT}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
add_dependencies(delvora delvora_web_assets)
set_property(TARGET delvora APPEND PROPERTY LINK_DEPENDS ${DELVORA_WEB_FONTS_SUBSET} ${DELVORA_WEB_SPRITES})
set_property(TARGET delvora APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/engine/platform/web/storage.pre.js")
add_custom_command(TARGET delvora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/src/engine/platform/web/index.html"
          "${DELVORA_WEB_OUT}/index.html")

# The tests of what must be byte for byte the desktop's (number texts, the consent form body),
# run under node against the browser build's own backends and shims.
if(EXISTS "${prefix}/lib/libgtest.a")
  file(GLOB DELVORA_WEB_NODE_TESTS CONFIGURE_DEPENDS tests/core/*Test.cpp)
  list(FILTER DELVORA_WEB_NODE_TESTS EXCLUDE REGEX "Allocation")
  list(APPEND DELVORA_WEB_NODE_TESTS tests/engine_services/HttpFormEncodingTest.cpp)
  add_executable(node_tests ${DELVORA_WEB_NODE_TESTS})
  target_include_directories(node_tests PRIVATE tests)
  target_link_libraries(node_tests PRIVATE delvora_game "${prefix}/lib/libgmock.a"
                                           "${prefix}/lib/libgtest_main.a" "${prefix}/lib/libgtest.a")
  target_link_options(node_tests PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sFETCH=1
                      -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endif()
