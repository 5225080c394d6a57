// The transport document record read from any bytes: the document written
// back reads the same.
#include "Check.h"
#include "ddt/DdtRecord.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray record(reinterpret_cast<const char *>(data), qsizetype(size));
    const DdtDocument document = DdtRecord::fromRecord(record);
    const QByteArray written = DdtRecord::toRecord(document);
    FUZZ_CHECK(written.size() == DdtRecord::Size);
    // A flag without a state is written as "No", so compare from the second reading on.
    const DdtDocument again = DdtRecord::fromRecord(written);
    FUZZ_CHECK(DdtRecord::toRecord(again) == written);
    return 0;
}
