# Makes tarnwick's bash completion: the functions of FUNCTIONS with the table that TARNWICK
# writes for --completion-table in place of their line "# tarnwick --completion-table",
# into OUTPUT. Run by the build with cmake -P.
execute_process(COMMAND ${TARNWICK} --completion-table
    OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARNWICK} --completion-table ended with ${result}")
endif()
file(READ ${FUNCTIONS} functions)
set(marker "# tarnwick --completion-table\n")
string(FIND "${functions}" "${marker}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${FUNCTIONS} has no line \"# tarnwick --completion-table\"")
endif()
string(REPLACE "${marker}" "${table}" script "${functions}")
file(WRITE ${OUTPUT} "${script}")
