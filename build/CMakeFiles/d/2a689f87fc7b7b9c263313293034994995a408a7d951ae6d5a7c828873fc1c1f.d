src/storage/bollavia_storage_autogen/timestamp: \
  /work/main/src/storage/CMakeLists.txt \
  /work/main/src/storage/Cp1252.cpp \
  /work/main/src/storage/Cp1252.h \
  /work/main/src/storage/FixedText.cpp \
  /work/main/src/storage/FixedText.h \
  /work/main/src/storage/IniFile.cpp \
  /work/main/src/storage/IniFile.h \
  /work/main/src/storage/NumberText.cpp \
  /work/main/src/storage/NumberText.h \
  /work/main/src/storage/RecordFile.cpp \
  /work/main/src/storage/RecordFile.h \
  /usr/bin/cmake
