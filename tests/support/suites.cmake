# Makes tests of the unit tests' suites: each runs a few of one suite's tests in one process, in a new order each time.
# CTest reads this before it runs anything, so a new suite needs no new configuration.
set(most_in_a_process 4)

execute_process(COMMAND "${unit_tests}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE failed TIMEOUT 60)
if(failed)
    add_test(unit-tests "${unit_tests}" --gtest_list_tests)
    return()
endif()

# Each suite's line ends in a dot, and its tests follow it indented.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
    elseif(line MATCHES "^ ")
        math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
endforeach()

foreach(suite IN LISTS suites)
    math(EXPR parts "(${count_${suite}} + ${most_in_a_process} - 1) / ${most_in_a_process}")
    math(EXPR last "${parts} - 1")
    foreach(part RANGE ${last})
        math(EXPR number "${part} + 1")
        add_test("${suite}.${number}" "${unit_tests}" "--gtest_filter=${suite}.*" --gtest_shuffle)
        set_tests_properties("${suite}.${number}"
                             PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${parts};GTEST_SHARD_INDEX=${part}")
    endforeach()
endforeach()
