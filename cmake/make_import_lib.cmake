# Import libraries of ZOLM32.dll for hosts that call the header's __stdcall
# declarations: their objects reference decorated names (_F_DERF@4), while
# the export table holds the undecorated ones (F_DERF).  Each import entry
# pairs the decorated link name with the undecorated export (--kill-at).
# The argument sizes come from the DLL's own definitions, so a declaration
# in the header that disagrees with the library fails to link.
#
# cmake -DNM=... -DDLLTOOL=... [-DLLVM_DLLTOOL=...] -DDLL=ZOLM32.dll
#       -DDEF=ZOLM32.def -DOUT=<dir> -P make_import_lib.cmake
# writes <dir>/ZOLM32-import.def, <dir>/libZOLM32.dll.a (GNU ld) and, with
# llvm-dlltool, <dir>/ZOLM32.lib (short import format, MSVC-style linkers).
execute_process(COMMAND ${NM} -g --defined-only ${DLL} OUTPUT_VARIABLE syms RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} ${DLL} failed")
endif()
file(STRINGS ${DEF} lines)
set(entries "")
foreach(l ${lines})
  string(STRIP "${l}" name)
  if(NOT name MATCHES "^[A-Z][A-Z0-9_]*$" OR name STREQUAL "EXPORTS")
    continue()
  endif()
  string(REGEX MATCH " T _${name}@([0-9]+)\n" hit "${syms}")
  if(NOT hit)
    message(FATAL_ERROR "${DLL} defines no __stdcall symbol _${name}@N")
  endif()
  list(APPEND entries "${name}@${CMAKE_MATCH_1}")
endforeach()
list(SORT entries)  # in the order of the DLL's name table
set(text "LIBRARY ZOLM32.dll\nEXPORTS\n")
foreach(e ${entries})
  string(APPEND text "    ${e}\n")
endforeach()
file(WRITE ${OUT}/ZOLM32-import.def "${text}")
execute_process(COMMAND ${DLLTOOL} -d ${OUT}/ZOLM32-import.def -D ZOLM32.dll -k
                        -l ${OUT}/libZOLM32.dll.a RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${DLLTOOL} failed")
endif()
if(LLVM_DLLTOOL)
  execute_process(COMMAND ${LLVM_DLLTOOL} -m i386 -d ${OUT}/ZOLM32-import.def -D ZOLM32.dll -k
                          -l ${OUT}/ZOLM32.lib RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${LLVM_DLLTOOL} failed")
  endif()
endif()
