# Writes OUTPUT, the man page of PROGRAM, from what `PROGRAM --help` prints, through
# CONVERTER (riverline-manpage) with its page options in CONVERTER_ARGS.
execute_process(
  COMMAND ${PROGRAM} --help
  COMMAND ${CONVERTER} ${CONVERTER_ARGS}
  OUTPUT_FILE ${OUTPUT}.tmp
  RESULTS_VARIABLE results)
foreach(result ${results})
  if(NOT result EQUAL 0)
    file(REMOVE ${OUTPUT}.tmp)
    message(FATAL_ERROR "making ${OUTPUT} from ${PROGRAM} --help failed: ${results}")
  endif()
endforeach()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
