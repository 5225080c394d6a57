// FixedText: load of any field bytes, the scan decoder alike, and store of any
// UTF-16 text (surrogates included).
#include "Check.h"
#include "storage/FixedText.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int capacity = 1 + data[0] % 255;
    ++data;
    --size;

    // The field, then one guard byte that no reader may take into the text.
    QByteArray field(capacity + 2, '\0');
    std::memcpy(field.data(), data, std::min<size_t>(size, size_t(capacity) + 1));
    field[capacity + 1] = '#';
    const QString text = FixedText::load(field.constData(), capacity);
    FUZZ_CHECK(text.size() <= capacity);
    FUZZ_CHECK(FixedText::trimLow(text) == text);
    // Every loaded text is stored back byte for byte.
    FUZZ_CHECK(FixedText::load(FixedText::store(text, capacity).constData(), capacity) == text);

    FixedText::DecodedRecord decoded;
    decoded.assign(field);
    FUZZ_CHECK(decoded.field(0, capacity).toString() == text);

    // Any text, read as UTF-16 units, fits its field.
    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size / 2 * 2);
    const QByteArray stored = FixedText::store(typed, capacity);
    FUZZ_CHECK(stored.size() == capacity + 1);
    FUZZ_CHECK(uint8_t(stored[0]) <= capacity);
    const QString back = FixedText::load(stored.constData(), capacity);
    FUZZ_CHECK(back.size() <= FixedText::trimLow(typed).size());
    return 0;
}
