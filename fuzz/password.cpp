// The password decoder on any text: what decodes encodes back to the same digits.
#include "Check.h"
#include "shell/PasswordStore.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString hex = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> plain = Password::decode(hex);
    if (!plain)
        return 0;
    FUZZ_CHECK(plain->size() == hex.size() / 2);
    FUZZ_CHECK(Password::encode(*plain) == hex.left(hex.size() / 2 * 2).toUpper());
    return 0;
}
