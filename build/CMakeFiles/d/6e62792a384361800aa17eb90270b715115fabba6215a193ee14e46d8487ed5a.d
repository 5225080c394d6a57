src/shell/bollavia_platform_autogen/timestamp: \
  /work/main/src/shell/CMakeLists.txt \
  /work/main/src/shell/Platform.cpp \
  /work/main/src/shell/Platform.h \
  /usr/bin/cmake
