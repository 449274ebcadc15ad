# SPDX-License-Identifier: MIT
# tscsim_add_test(NAME SOURCES... [LIBRARIES...] [PREFIX P] [OWN_MAIN] [QT] [FAIL_CALLS])
#
# One GoogleTest program and its tests in ctest, named PREFIX.TestCase.Name.
# OWN_MAIN: the sources bring their own main (the window's tests start a
# QApplication first). QT: the tests run offscreen and are listed when they
# run, so that building them needs no display. FAIL_CALLS: the program runs
# with the failing calls preloaded (tests/fault_injection), through the
# launcher `env`, since a test's ENVIRONMENT holds one variable through
# discovery; it must be set before discovery, which reads it.
function(tscsim_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "OWN_MAIN;QT;FAIL_CALLS" "PREFIX" "SOURCES;LIBRARIES")
  add_executable(${name} ${test_SOURCES})
  target_link_libraries(${name} PRIVATE ${test_LIBRARIES} GTest::gtest)
  if(NOT test_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(test_FAIL_CALLS)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "env;LD_PRELOAD=$<TARGET_FILE:fail_calls>;ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1")
  endif()
  set(discovery)
  if(test_PREFIX)
    list(APPEND discovery TEST_PREFIX "${test_PREFIX}.")
  endif()
  if(test_QT)
    list(APPEND discovery DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  gtest_discover_tests(${name} ${discovery})
endfunction()
