# Runs the bench PROGRAMA with ARGUMENTOS (one list) and passes when it ends
# with exit status 1 and its error output holds ESPERADO: a failure said, not
# a crash and not a silent success.
execute_process(COMMAND ${PROGRAMA} ${ARGUMENTOS} RESULT_VARIABLE salida OUTPUT_VARIABLE texto ERROR_VARIABLE errores)
message("${texto}${errores}")
if(NOT salida STREQUAL "1")
  message(FATAL_ERROR "${PROGRAMA} ended with ${salida}, not 1")
endif()
string(FIND "${errores}" "${ESPERADO}" donde)
if(donde LESS 0)
  message(FATAL_ERROR "${PROGRAMA} did not say \"${ESPERADO}\"")
endif()
