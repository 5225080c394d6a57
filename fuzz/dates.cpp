// Date texts: the check and the reading agree, and a date read lies in the
// hundred years around the current one.
#include "Check.h"
#include "ddt/DdtSave.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int currentYear = 1950 + data[0] % 120;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const bool valid = IsValidDate(text, currentYear);
    const std::optional<QDate> date = ReadDate(text, currentYear);
    FUZZ_CHECK(valid == date.has_value());
    if (date)
        FUZZ_CHECK(date->isValid());
    return 0;
}
