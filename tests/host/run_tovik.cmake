# Runs `tovik scripts DIR --frames FRAMES --data DATA` and checks its exit code and output:
#   cmake -DTOVIK=bin -DDIR=dir -DFRAMES=n -DDATA=dir -DCODE=n [-DSTDOUT=regex] [-DSTDERR=regex] -P run_tovik.cmake
execute_process(COMMAND ${TOVIK} scripts ${DIR} --frames ${FRAMES} --data ${DATA}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "exit code ${code}\n--- stdout\n${out}--- stderr\n${err}")
if(NOT code STREQUAL CODE)
  message(FATAL_ERROR "expected exit code ${CODE}, got ${report}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match \"${STDOUT}\": ${report}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match \"${STDERR}\": ${report}")
endif()
