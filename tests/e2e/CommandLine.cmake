# Command lines the game must turn down with exit code 2 and the reason on standard error, rather
# than run as if nothing were wrong.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/a-folder)
file(WRITE ${WORK}/quit.bingo "quit\n")

function(expect_refused reason)
    execute_process(COMMAND ${BINGO} --headless --prefs ${WORK}/prefs.db ${ARGN}
                    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
    string(FIND "${errors}" "${reason}" found)
    if(NOT code EQUAL 2 OR found EQUAL -1)
        message(SEND_ERROR "bingo ${ARGN}: exit code ${code}, expected 2 and '${reason}'; standard error:\n${errors}")
    endif()
endfunction()

set(seedReason "the seed is a whole number from 0 to 18446744073709551615")
expect_refused("${seedReason}" --seed -1 --frames 1)
expect_refused("${seedReason}" --seed 18446744073709551616 --frames 1)
expect_refused("${seedReason}" --seed 100000000000000000000000 --frames 1)
expect_refused("${seedReason}" --seed 7x --frames 1)
expect_refused("Cannot read the script ${WORK}/a-folder (it is a folder)" --script ${WORK}/a-folder)
if(EXISTS /dev/full)
    expect_refused("Cannot write the log file /dev/full (No space left on device)" --log /dev/full
                   --script ${WORK}/quit.bingo)
endif()

# The largest seed is a seed.
execute_process(COMMAND ${BINGO} --headless --prefs ${WORK}/prefs.db --seed 18446744073709551615
                        --script ${WORK}/quit.bingo
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
string(FIND "${errors}" "Random seed 18446744073709551615" found)
if(NOT code EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "the largest seed: exit code ${code}; standard error:\n${errors}")
endif()
