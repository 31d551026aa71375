# Run after a test program is linked: writes the names of its test classes,
# one a line, which the program itself gives (--clases), so that CTest has one
# entry per class and no list of ours goes stale.
#   cmake -DPROGRAMA=<program> -DSALIDA=<file> -P ListarClases.cmake
execute_process(COMMAND ${PROGRAMA} --clases RESULT_VARIABLE r OUTPUT_VARIABLE clases ERROR_VARIABLE errores)
if(NOT r EQUAL 0 OR clases STREQUAL "")
  message(FATAL_ERROR "${PROGRAMA} --clases no ha listado sus clases (${r}): ${errores}")
endif()
# Written only when it changes, so that CTest's files are not touched for nothing.
set(anterior "")
if(EXISTS ${SALIDA})
  file(READ ${SALIDA} anterior)
endif()
if(NOT anterior STREQUAL clases)
  file(WRITE ${SALIDA} "${clases}")
endif()
