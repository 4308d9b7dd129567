# One static library per subsystem folder, made of every source file in it (its
# subfolders are libraries of their own). New files are picked up without editing the
# folder's CMakeLists. The arguments after the name are the libraries it builds on, all
# of them below it.
function(corvanel_subsystem name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# A GoogleTest suite: every *.cpp in the folder, one test per case. Suites link the
# program library, which brings every subsystem below it.
function(corvanel_test_suite name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support program GTest::gtest GTest::gmock ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "CORVANEL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()
