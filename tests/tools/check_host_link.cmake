# Builds a C host with the link line a user writes, then runs it:
#   <CC> -std=c99 -pedantic -Wall -Wextra -Werror <SRC> -I<INC> -L<LIBDIR> -lZOLM32 [-lm]
# Any output of the compiler or linker fails (a warning such as a stdcall
# fix-up included); so does a run that does not exit with 0.
# cmake -DCC=... -DSRC=... -DINC=... -DLIBDIR=... -DOUT=<dir> [-DEMULATOR=wine]
#       [-DDLL=<ZOLM32.dll to copy beside the program>] -P check_host_link.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(exe ${OUT}/host)
set(libs -lZOLM32)
if(EMULATOR)
  set(exe ${OUT}/host.exe)
  list(APPEND libs -static-libgcc)
else()
  list(APPEND libs -lm)
endif()
execute_process(
  COMMAND ${CC} -std=c99 -pedantic -Wall -Wextra -Werror ${SRC} -I${INC} -L${LIBDIR} ${libs} -o ${exe}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "the host does not build cleanly (exit ${rc}):\n${out}${err}")
endif()
if(DLL)
  file(COPY ${DLL} DESTINATION ${OUT})
endif()
set(ENV{LD_LIBRARY_PATH} ${LIBDIR})
execute_process(COMMAND ${EMULATOR} ${exe} WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host ended with ${rc}:\n${out}${err}")
endif()
message(STATUS "built with -lZOLM32 and ran:\n${out}")
