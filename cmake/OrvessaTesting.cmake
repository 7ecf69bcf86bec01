include(GoogleTest)

# orvessa_add_test_suite(<name> DIRS <folders> LIBS <targets>)
# One GoogleTest executable per area; every TEST is registered with CTest.
function(orvessa_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;LIBS" ${ARGN})
  orvessa_glob_sources(srcs ${ARG_DIRS})
  list(APPEND srcs ${ARG_SOURCES})
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE orvessa_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()

# orvessa_add_benchmark(<name> SOURCES <files> LIBS <targets>)
# A Google Benchmark program; CTest also runs it once, briefly, as a smoke test ("bench" label).
function(orvessa_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE orvessa_options ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ORVESSA_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}.smoke PROPERTIES LABELS bench TIMEOUT 300)
  endif()
endfunction()

# orvessa_add_area_directories()
# Adds each folder of the calling directory that has a CMakeLists.txt, in name order: the areas
# of tests/ and bench/, each mirroring a folder of the project.
function(orvessa_add_area_directories)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT areas)
  foreach(area IN LISTS areas)
    if(IS_DIRECTORY ${area} AND EXISTS ${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()
