# Compiler settings shared by every target of the project: warnings are errors, and the test
# build runs with AddressSanitizer and UBSan.
add_library(orvessa_options INTERFACE)
target_compile_options(orvessa_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# clang (the fuzz build) has no -Wshadow=local; its nearest is the shadowing of locals only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(orvessa_options INTERFACE -Wshadow=local)
else()
  target_compile_options(orvessa_options INTERFACE -Wshadow-uncaptured-local)
endif()

# g++ 12 at -O2 and above reports -Wrestrict on plain `"x" + std::to_string(n)` from inside
# libstdc++ (GCC bug 105329), which breaks every Release build; later compilers are fixed.
# It also reports -Wmaybe-uninitialized inside std::function's destructor for a temporary
# options struct whose std::function members are all set or defaulted (the scene kit's
# designated initialisers), so only at -O2 and above; the test build (-O1) keeps the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orvessa_options INTERFACE -Wno-restrict
    $<$<CONFIG:Release,MinSizeRel>:-Wno-maybe-uninitialized>)
endif()

# The fuzz build: every library is instrumented for libFuzzer's coverage and runs under
# AddressSanitizer and UBSan; only the fuzz targets link libFuzzer itself (fuzz/CMakeLists.txt).
if(ORVESSA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORVESSA_FUZZ needs clang (scripts/fuzz uses clang++-16)")
  endif()
  set(_fuzz_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(orvessa_options INTERFACE -fsanitize=fuzzer-no-link ${_fuzz_san})
  target_link_options(orvessa_options INTERFACE ${_fuzz_san})
  target_compile_definitions(orvessa_options INTERFACE ORVESSA_SANITIZE=1 ORVESSA_FUZZ=1)
endif()

if(ORVESSA_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(orvessa_options INTERFACE ${_san})
  target_link_options(orvessa_options INTERFACE ${_san})
  target_compile_definitions(orvessa_options INTERFACE ORVESSA_SANITIZE=1)
endif()

# Translation units that instantiate the record templates over every record take several GB
# each under the sanitizers; with Ninja they share a small pool sized to the machine's memory so
# a parallel build cannot run it out (one slot per 6 GB, at least one).
cmake_host_system_information(RESULT _mem_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR ORVESSA_HEAVY_JOBS "${_mem_mb} / 6144")
if(ORVESSA_HEAVY_JOBS LESS 1)
  set(ORVESSA_HEAVY_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvessa_heavy=${ORVESSA_HEAVY_JOBS})

# orvessa_mark_heavy(<target>...): compile these targets in the memory-limited pool.
function(orvessa_mark_heavy)
  foreach(target IN LISTS ARGN)
    set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE orvessa_heavy)
  endforeach()
endfunction()

# orvessa_glob_sources(<out-var> <folders>...): the .cpp and .h files below the folders.
function(orvessa_glob_sources out)
  set(found_all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND found_all ${found})
  endforeach()
  set(${out} ${found_all} PARENT_SCOPE)
endfunction()

# orvessa_add_library(<name> DIRS <folders> [EXCLUDE_DIRS <folders>] DEPS <targets>)
# A project library: sources from the listed folders (globbed, so several people can add files
# without touching CMake), include root at the repository top.
function(orvessa_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE_DIRS;SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  orvessa_glob_sources(srcs ${ARG_DIRS})
  list(APPEND srcs ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # Header-only so far: an interface library keeps the dependants building.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE orvessa_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC orvessa_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()
