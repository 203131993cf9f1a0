# Run after a GoogleTest binary is built: writes one CTest entry per test
# suite (the binary run once with --gtest_filter=Suite.*) into CTEST_FILE.
# Arguments: TEST_EXECUTABLE, CTEST_FILE, PREFIX (put before each suite name).
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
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
           "add_test([=[${PREFIX}${suite}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${entries}")
