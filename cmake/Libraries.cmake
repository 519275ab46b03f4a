find_package(PkgConfig REQUIRED)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image glesv2 egl bullet openal sndfile freetype2 yaml-cpp sqlite3 libcurl libcrypto spdlog)
pkg_check_modules(Format REQUIRED IMPORTED_TARGET fmt)
find_library(TINYGLTF tinygltf REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED EGL_NO_X11)
