# Third-party libraries, all from Debian 12's packages (scripts/setup.sh installs them).
# Each becomes one imported target named dep::<name> so the rest of the build never deals with
# the packages' quirks.

find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)

# Bullet's own BulletConfig.cmake carries relative paths that break the build: CMake's module is
# the reliable way in.
find_package(Bullet REQUIRED MODULE)
add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dep_bullet INTERFACE ${BULLET_LIBRARIES})
add_library(dep::bullet ALIAS dep_bullet)

# Recast/Detour ships neither a CMake config nor a pkg-config file. Its libraries use 32-bit
# polygon references: DT_POLYREF64 must stay undefined.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(dep_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
add_library(dep::recast ALIAS dep_recast)

find_package(CURL REQUIRED)
# Content delivery: SHA-256 digests of bundles (OpenSSL) and the development content server
# (cpp-httplib, whose pkg-config file carries the build flags its compiled library was made with).
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(DUSTLINE_BUILD_DESKTOP)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  # Dear ImGui 1.86 (with stb): libimgui.a holds the core; its OpenGL backend is compiled from the
  # package's own example source against the system GL prototypes (app/desktop/CMakeLists.txt),
  # because the built-in loader overruns its table of entry points.
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_file(IMGUI_OPENGL3_BACKEND_SOURCE imgui_impl_opengl3.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
endif()
