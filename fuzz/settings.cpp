// Settings files of any bytes: a value set reads back, and survives a write
// and a new reading with every other line.
#include "Check.h"
#include "storage/IniFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini = IniFile::parse(bytes);
    const QString before = ini.value(QStringLiteral("Accesso"), QStringLiteral("Valore"));
    FUZZ_CHECK(IniFile::parse(ini.toBytes()).value(QStringLiteral("Accesso"), QStringLiteral("Valore")) == before);

    // A value the program could write: printable characters of both Latin-1
    // and Windows-1252, trimmed, no line end.
    QString value;
    for (const char c : bytes.left(40)) {
        const uint8_t b = uint8_t(c);
        if ((b > 32 && b < 127) || b >= 160)
            value += QChar(b);
    }
    ini.setValue(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome"), value);
    FUZZ_CHECK(ini.value(QStringLiteral("ditta emittente"), QStringLiteral("NOME")) == value);
    const IniFile again = IniFile::parse(ini.toBytes());
    FUZZ_CHECK(again.value(QStringLiteral("Ditta Emittente"), QStringLiteral("Nome")) == value);
    FUZZ_CHECK(again.toBytes() == ini.toBytes());
    return 0;
}
