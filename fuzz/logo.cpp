// Logo pictures of any bytes: a picture or the default logo, never nothing.
#include "Check.h"
#include "ddt/DdtLogo.h"

#include <QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const QImage image = DdtLogo::readOrDefault(buffer);
    FUZZ_CHECK(!image.isNull());
    FUZZ_CHECK(image.width() > 0 && image.height() > 0);
    return 0;
}
