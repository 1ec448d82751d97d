# Fails unless FILE is a Windows executable for MACHINE (i386 or x86-64).
# cmake -DFILE=<exe> -DMACHINE=<machine> -P CheckMachineType.cmake
cmake_minimum_required(VERSION 3.20)
set(code_i386 "4c01")   # IMAGE_FILE_MACHINE_I386, as stored (little-endian)
set(code_x86-64 "6486") # IMAGE_FILE_MACHINE_AMD64
if(NOT DEFINED code_${MACHINE})
  message(FATAL_ERROR "Unknown machine type '${MACHINE}' (i386 or x86-64)")
endif()

file(READ "${FILE}" dos LIMIT 64 HEX)
if(NOT dos MATCHES "^4d5a")
  message(FATAL_ERROR "${FILE} is not a Windows executable")
endif()
# e_lfanew, at byte 60, little-endian: where the PE header starts.
string(SUBSTRING "${dos}" 120 8 lfanew)
string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" lfanew "${lfanew}")
math(EXPR pe_offset "0x${lfanew}")
file(READ "${FILE}" pe OFFSET ${pe_offset} LIMIT 6 HEX)
string(SUBSTRING "${pe}" 8 4 code)
if(NOT pe MATCHES "^50450000" OR NOT code STREQUAL code_${MACHINE})
  message(FATAL_ERROR "${FILE} is not a ${MACHINE} program (machine field ${code})")
endif()
