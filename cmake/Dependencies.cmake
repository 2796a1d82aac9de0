find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
if(SPIRE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SPIRE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Platform libraries, used only by the engine's Backend* files.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
# Bullet's own CMake config is broken on Debian; pkg-config works (prefix must not be BULLET).
pkg_check_modules(SPIRE_BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SPIRE_EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Header-only use of stb (we define the implementations in one source file ourselves).
find_path(SPIRE_STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb REQUIRED)
