# Every outside library comes from Debian's packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(msgpack REQUIRED CONFIG NAMES msgpack msgpack-cxx PATH_SUFFIXES msgpackc-cxx) # target msgpackc-cxx
find_package(OpenSSL REQUIRED)
find_package(simdjson REQUIRED CONFIG)  # target simdjson::simdjson: the records' UTF-8 check
find_package(Boost REQUIRED)  # target Boost::boost, headers only: the records' small arrays
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)   # the local game server
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
if(ORVESSA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVESSA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
