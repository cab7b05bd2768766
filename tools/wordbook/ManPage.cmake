# Writes OUT from `TOOL --man`; a failed run leaves no page behind.
execute_process(COMMAND ${TOOL} --man OUTPUT_FILE ${OUT}.tmp RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "${TOOL} --man failed: ${rc}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
