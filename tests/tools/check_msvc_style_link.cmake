# Links a host object against ZOLM32.lib with an MSVC-style linker
# (lld-link), without any C run-time, and runs it under wine: the import
# library serves other Windows linkers too.
# cmake -DCC=... -DLLD_LINK=... -DSRC=... -DINC=... -DLIB=ZOLM32.lib
#       -DDLL=ZOLM32.dll -DOUT=<dir> -DEMULATOR=wine -P check_msvc_style_link.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CC} -std=c99 -pedantic -Wall -Wextra -Werror -O2 -ffreestanding
                        -c ${SRC} -I${INC} -o ${OUT}/host.o
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "the host object does not build cleanly:\n${out}${err}")
endif()
execute_process(COMMAND ${LLD_LINK} /nologo /entry:host_entry@0 /subsystem:console /nodefaultlib
                        /safeseh:no ${OUT}/host.o ${LIB} /out:${OUT}/host.exe
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "lld-link does not link the host cleanly:\n${out}${err}")
endif()
file(COPY ${DLL} DESTINATION ${OUT})
execute_process(COMMAND ${EMULATOR} ${OUT}/host.exe WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host linked by lld-link ended with ${rc}:\n${out}${err}")
endif()
