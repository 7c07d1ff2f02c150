# The browser build (emscripten): the libraries come from the prefix that scripts/web-deps.sh builds
# (TILEWISE_WEB_DEPS), the game is linked as tilewise.js + tilewise.wasm, and the resources are packed for a
# phone into tilewise.data (scripts/web-assets.py), all in <build>/web-parts. From those, the page and its
# service worker, the site is written to <build>/web with every file but the page named by its content
# (docs/web.md); scripts/web.sh serves it, and any static host can.
set(TILEWISE_WEB_DEPS "" CACHE PATH "The prefix of the browser libraries (printed by scripts/web-deps.sh)")
if(NOT EXISTS "${TILEWISE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TILEWISE_WEB_DEPS must name the prefix built by scripts/web-deps.sh")
endif()
set(TILEWISE_TESTS OFF CACHE BOOL "" FORCE)
set(TILEWISE_BENCH OFF CACHE BOOL "" FORCE)
set(TILEWISE_TOOLS OFF CACHE BOOL "" FORCE)

# Exceptions are off by default in emscripten; the game uses them. Its libc++ has only the experimental
# coroutines (see src/platform/base/Portable.h), which clang flags at every coroutine.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The same target the desktop gets from pkg-config.
set(web_lib "${TILEWISE_WEB_DEPS}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${TILEWISE_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_lib}/libSDL2_ttf.a" "${web_lib}/libSDL2_image.a"
                      "${web_lib}/libSDL2_mixer.a" "${web_lib}/libfreetype.a" "${web_lib}/libSDL2.a"
                      "${web_lib}/libvorbisfile.a" "${web_lib}/libvorbis.a" "${web_lib}/libogg.a")
set(SQLite3_INCLUDE_DIR "${TILEWISE_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${web_lib}/libsqlite3.a" CACHE FILEPATH "" FORCE)
set(nlohmann_json_DIR "${TILEWISE_WEB_DEPS}/share/cmake/nlohmann_json" CACHE PATH "" FORCE)

# Where the packed resources are mounted in the browser's file system.
set(TILEWISE_ASSETS_DIR "/assets")

# Adds the browser's entry, its page glue and the packed resources; called once the libraries exist.
function(tw_web_targets)
  tw_library(tw_platform_web DIRS platform/web PUBLIC tw_platform)
  set(out "${CMAKE_BINARY_DIR}/web-parts")
  set(site "${CMAKE_BINARY_DIR}/web")
  file(WRITE "${CMAKE_BINARY_DIR}/web-library-funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(page "${CMAKE_SOURCE_DIR}/src/platform/web")
  add_executable(tilewise "${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp")
  # What page.js calls (src/app/web/WebMain.cpp).
  string(JOIN "," exports _main _tilewise_frame _tilewise_page_hidden _tilewise_back _tilewise_typed
         _tilewise_field_left _tilewise_submitted _tilewise_files_arrived _tilewise_automate)
  target_compile_options(tilewise PRIVATE ${TW_WARNINGS})
  target_link_libraries(tilewise PRIVATE tw_app tw_platform_web)
  set_target_properties(tilewise PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${out}" SUFFIX ".js")
  target_link_options(tilewise PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_FUNCTIONS=${exports}"
    "-sEXPORTED_RUNTIME_METHODS=ccall"
    # SDL's audio and its GL calls reach for these from JavaScript; without them the page stays black. The
    # names start with "$", so they go through a file that no shell reads.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json"
    "--pre-js=${page}/page.js" "--pre-js=${page}/audio.js")
  set_property(TARGET tilewise APPEND PROPERTY LINK_DEPENDS "${page}/page.js" "${page}/audio.js")

  # Debian's own Python, which has Pillow (scripts/web.sh installs it), whatever else is first on the path.
  find_program(TW_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(TW_PYTHON NAMES python3 REQUIRED)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  add_custom_command(
    OUTPUT "${out}/tilewise.data" "${out}/tilewise-data.js"
    COMMAND "${TW_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/web-assets.py" "${CMAKE_SOURCE_DIR}/assets"
            "${CMAKE_BINARY_DIR}/web-assets" "${out}"
    DEPENDS ${asset_files} "${CMAKE_SOURCE_DIR}/scripts/web-assets.py"
    COMMENT "Packing the resources for the browser")
  # The site, written anew at every build: a few small files, hashed.
  add_custom_target(tilewise_web ALL
    COMMAND "${TW_PYTHON}" "${CMAKE_SOURCE_DIR}/scripts/web-assets.py" --finish "${out}" "${CMAKE_SOURCE_DIR}"
            "${site}"
    DEPENDS tilewise "${out}/tilewise.data" "${out}/tilewise-data.js" "${page}/index.html" "${page}/sw.js"
    COMMENT "Writing the site")
endfunction()
