# The game for the browser, built with Emscripten by scripts/web (the web preset). The same rooms
# as the desktop game, linked with the libraries scripts/web builds into TENRING_WEB_PREFIX, and
# the same data (the layout pack, the sounds, the fonts) from a desktop build's data folder,
# TENRING_WEB_DATA. Only the game itself is built: the tools, tests and packages stay desktop's.
if(NOT TENRING_WEB_PREFIX OR NOT EXISTS "${TENRING_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TENRING_WEB_PREFIX must name the libraries built for the browser "
                      "(scripts/web builds them)")
endif()
if(NOT TENRING_WEB_DATA OR NOT EXISTS "${TENRING_WEB_DATA}/layouts.pack")
  message(FATAL_ERROR "TENRING_WEB_DATA must name a desktop build's data folder (share/tenring)")
endif()

# One thread; C++ exceptions caught (the game's lookups throw Absent).
# Emscripten's own SDL 1 stand-in stays out: the game links the SDL 2 built from source.
add_compile_options(-sUSE_SDL=0 -Wall -Wextra -fexceptions
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibraryGaps.h>")
add_link_options(-sUSE_SDL=0 -fexceptions)
if(TENRING_WERROR)
  add_compile_options(-Werror)
endif()

function(tenring_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${TENRING_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TENRING_WEB_PREFIX}/include/SDL2;${TENRING_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
# The same target names as the desktop's libraries, so the rooms link them alike.
tenring_web_library(PkgConfig::SDL2 SDL2)
tenring_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
tenring_web_library(PkgConfig::SQLITE3 sqlite3)

# Header-only libraries (the Ogg Vorbis decoder among them), and the picture library's declarations (the browser has no picture
# library: a screenshot reports that it cannot be written), from the host, each folder alone so
# no host system header comes with them.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}/SDL2")
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs it")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
file(COPY_FILE /usr/include/SDL2/SDL_image.h "${host_headers}/SDL2/SDL_image.h")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${host_headers}")
set(TENRING_STB_INCLUDE "${host_headers}")
set(SDL2_IMAGE_INCLUDE_DIRS "${host_headers}/SDL2")
set(TENRING_IMAGE_LIBRARY "none")

include(cmake/AdUnits.cmake)
# The page is built without the desktop's precompiled headers.
set(TENRING_PCH OFF)
add_subdirectory(src)

# The page: the game's module, its data packed beside it at /share/tenring (where the game looks
# beside its executable, "/"), and the page around it.
set(page_files "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/page.js")
# The data is packed at link time: a changed file links the page again.
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${TENRING_WEB_DATA}/*")
set_target_properties(tenring PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}" LINK_DEPENDS "${page_files};${data_files}")
set(page_options
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0
  # What SDL's own JavaScript calls (its audio resumes at the first tap by the first).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-needs.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")
target_link_options(tenring PRIVATE ${page_options}
  "SHELL:--preload-file ${TENRING_WEB_DATA}@/share/tenring")

# The yardstick of the first frame: an empty SDL2 page, built the same way (build/web/empty/).
add_executable(tenring_empty_page bench/web/EmptyPage.cpp)
target_link_libraries(tenring_empty_page PRIVATE PkgConfig::SDL2)
target_link_options(tenring_empty_page PRIVATE ${page_options})
set_target_properties(tenring_empty_page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/empty" LINK_DEPENDS "${page_files}")
