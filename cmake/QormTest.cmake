# qorm_add_test(<name>_tests SOURCES ... LIBS ... [OWN_MAIN] [PROPERTIES ...]): one GoogleTest
# executable per library folder, with TEST_DATA_DIR pointing at tests/data, registered case
# by case with ctest. OWN_MAIN leaves out gtest_main, for suites whose sources bring a main of
# their own (the UI tests start a wx application on demand). PROPERTIES are set on every
# registered case (the UI tests take a lock on the one virtual display they share).
function(qorm_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_OWN_MAIN)
    set(_main GTest::gtest)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} qorm_test_support GTest::gmock ${_main})
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  qorm_target_warnings(${name})
  # Table cases carry their own names, so ctest lists them by that name alone
  # (NO_PRETTY_VALUES); the printed parameter would otherwise be appended to each name.
  if(T_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES ${T_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
