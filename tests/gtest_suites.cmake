# Run after a GoogleTest binary is built: writes one CTest entry per test
# suite (the binary run once with --gtest_filter=Suite.*) into CTEST_FILE.
# Arguments: TEST_EXECUTABLE, CTEST_FILE, PREFIX (put before each suite name),
# TIME_FACTOR (given to each entry as KESMOOR_TIME_FACTOR, tests/CMakeLists.txt).
if(NOT TIME_FACTOR)
  set(TIME_FACTOR 1)
endif()
math(EXPR list_bound "60 * ${TIME_FACTOR}")
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT ${list_bound})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  # A suite line is "Suite." at the start of the line; cases are indented.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND entries
           "add_test([=[${PREFIX}${suite}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n"
           "set_tests_properties([=[${PREFIX}${suite}]=] PROPERTIES ENVIRONMENT KESMOOR_TIME_FACTOR=${TIME_FACTOR})\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${entries}")
