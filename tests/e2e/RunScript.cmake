# Plays one script: bingo --headless --seed N --prefs <fresh file> --script SCRIPT, in its own
# folder so that its screenshots and dumps land there. The seed is the script's "# seed: N" line;
# a "# autoplay" line lets the bot play.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} seedLine REGEX "^# seed: [0-9]+$" LIMIT_COUNT 1)
if(NOT seedLine)
    message(FATAL_ERROR "${SCRIPT} has no '# seed: N' line")
endif()
string(REGEX REPLACE "^# seed: " "" seed "${seedLine}")
file(STRINGS ${SCRIPT} autoplayLine REGEX "^# autoplay$" LIMIT_COUNT 1)
set(autoplay "")
if(autoplayLine)
    set(autoplay --autoplay)
endif()
execute_process(COMMAND ${BINGO} --headless ${autoplay} --seed ${seed} --prefs ${WORK}/prefs.db --log ${WORK}/log.txt
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} failed with exit code ${code}; its log is ${WORK}/log.txt")
endif()
