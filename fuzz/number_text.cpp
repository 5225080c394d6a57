// Number texts: parsing any text, and the conversions the number and price
// boxes make, are stable once applied.
#include "Check.h"
#include "storage/NumberText.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<double> x = ParseNumber(text);
    if (x && std::isfinite(*x)) {
        const QString shown = NumberText(*x);
        const std::optional<double> y = ParseNumber(shown);
        FUZZ_CHECK(y.has_value());
        FUZZ_CHECK(NumberText(*y) == shown);
        for (int d = 0; d <= 4; ++d)
            static_cast<void>(RoundedText(*x, d));
    }
    const QString decimal = DecimalText(text);
    FUZZ_CHECK(DecimalText(decimal) == decimal);
    const QString price = PriceText(text);
    FUZZ_CHECK(PriceText(price) == price);
    static_cast<void>(AmountText(text));
    static_cast<void>(IsAllDigits(text));
    return 0;
}
