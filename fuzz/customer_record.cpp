// The customer record read from any bytes, short records included: the values
// written back read the same.
#include "Check.h"
#include "customers/CustomerRecord.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray record(reinterpret_cast<const char *>(data), qsizetype(size));
    const CustomerRecord::Values values = CustomerRecord::read(record);
    const QByteArray written = CustomerRecord::write(values);
    FUZZ_CHECK(written.size() == CustomerRecord::Size);
    FUZZ_CHECK(CustomerRecord::read(written) == values);
    CustomerRecord::Values reused;
    CustomerRecord::read(written, reused);
    FUZZ_CHECK(reused == values);
    return 0;
}
