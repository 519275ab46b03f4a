# Makes a test of each suite of the unit tests, which runs its tests in one process and in a new order each time.
# CTest reads this before it runs anything, so a new suite needs no new configuration.
execute_process(COMMAND "${unit_tests}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE failed TIMEOUT 60)
if(failed)
    add_test(unit-tests "${unit_tests}" --gtest_list_tests)
    return()
endif()

string(REGEX MATCHALL "(^|\n)[^ \n#][^\n]*" suites "${listing}")
foreach(line IN LISTS suites)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    string(STRIP "${line}" suite)
    string(REGEX REPLACE "\\.$" "" name "${suite}")
    add_test("${name}" "${unit_tests}" "--gtest_filter=${suite}*" --gtest_shuffle)
endforeach()
