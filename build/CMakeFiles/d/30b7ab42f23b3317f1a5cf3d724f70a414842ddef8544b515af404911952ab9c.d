tests/bollavia_testsupport_autogen/timestamp: \
  /work/main/tests/CMakeLists.txt \
  /work/main/tests/support/FakePlatform.cpp \
  /work/main/tests/support/FakePlatform.h \
  /work/main/tests/support/TestMain.cpp \
  /usr/bin/cmake
