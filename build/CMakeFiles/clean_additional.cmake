# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "Debug")
  file(REMOVE_RECURSE
  "src/shell/CMakeFiles/bollavia_platform_autogen.dir/AutogenUsed.txt"
  "src/shell/CMakeFiles/bollavia_platform_autogen.dir/ParseCache.txt"
  "src/shell/bollavia_platform_autogen"
  "src/storage/CMakeFiles/bollavia_forms_autogen.dir/AutogenUsed.txt"
  "src/storage/CMakeFiles/bollavia_forms_autogen.dir/ParseCache.txt"
  "src/storage/CMakeFiles/bollavia_storage_autogen.dir/AutogenUsed.txt"
  "src/storage/CMakeFiles/bollavia_storage_autogen.dir/ParseCache.txt"
  "src/storage/bollavia_forms_autogen"
  "src/storage/bollavia_storage_autogen"
  "tests/CMakeFiles/bollavia_testsupport_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/bollavia_testsupport_autogen.dir/ParseCache.txt"
  "tests/bollavia_testsupport_autogen"
  "tests/storage/CMakeFiles/record_appender_autogen.dir/AutogenUsed.txt"
  "tests/storage/CMakeFiles/record_appender_autogen.dir/ParseCache.txt"
  "tests/storage/CMakeFiles/test_storage_autogen.dir/AutogenUsed.txt"
  "tests/storage/CMakeFiles/test_storage_autogen.dir/ParseCache.txt"
  "tests/storage/record_appender_autogen"
  "tests/storage/test_storage_autogen"
  )
endif()
