/*
 * Reads and writes the issuing firm's data and the numbering start in the settings file, and
 * proposes the next document number. Loading ignores a failed read and gives the texts the file
 * yields, and saving sets its keys inside IniFile::update's callback. proposeNumber joins the
 * parts: it reads the start, counts the documents in the year's archive and adds the two through
 * proposedNumber.
 */
#include "ddt/DdtSettings.h"

#include "storage/FixedText.h"
#include "storage/IniFile.h"
#include "storage/NumberText.h"
#include "storage/RecordFile.h"

#include <limits>

namespace DdtSettings {

namespace {

const QString kIssuerSection = QStringLiteral("Ditta Emittente");
const QString kNumberingSection = QStringLiteral("Numerazione Documenti di Trasporto");
const QString kStartKey = QStringLiteral("Inizio");

// Optional sign and decimal digits only, within the range of qint64.
std::optional<qint64> wholeNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    // A lone sign, or an empty text, has no digits and is refused.
    if (i == text.size())
        return std::nullopt;
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // value * 10 + digit stays within qint64 exactly when value <= (max - digit) / 10, so
        // "9223372036854775808" is refused. A negative result is limited to minus that maximum.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

QString fileName()
{
    return QStringLiteral("Numerazione.ini");
}

const std::vector<IssuerKey> &issuerKeys()
{
    static const std::vector<IssuerKey> keys = {
        {QStringLiteral("Nome"), DdtField::Ditta},
        {QStringLiteral("Indirizzo"), DdtField::ViaDitta},
        {QStringLiteral("CAP"), DdtField::CapDitta},
        {QStringLiteral("Comune"), DdtField::CittaDitta},
        {QStringLiteral("Provincia"), DdtField::ProvDitta},
        {QStringLiteral("Partita IVA"), DdtField::IvaDitta},
        {QStringLiteral("Codice Fiscale"), DdtField::CodFiscDitta},
        {QStringLiteral("Campo Libero 1"), DdtField::Libero01},
        {QStringLiteral("Campo Libero 2"), DdtField::Libero02},
        {QStringLiteral("Pagamento"), DdtField::Pagamento},
        {QStringLiteral("Banca Appoggio"), DdtField::Banca},
        {QStringLiteral("Iban"), DdtField::Iban},
        {QStringLiteral("Aliquota Iva"), DdtField::PercIva},
    };
    return keys;
}

FieldTexts loadIssuer(const QString &iniPath)
{
    IniFile ini;
    // A file that cannot be read shows no issuer data; the window still opens.
    static_cast<void>(IniFile::load(iniPath, ini));
    FieldTexts values;
    // Every issuer key gets an entry, so callers can read each field without first checking that
    // it is there.
    for (const IssuerKey &k : issuerKeys())
        values[k.field] = ini.value(kIssuerSection, k.key);
    return values;
}

bool saveIssuer(const QString &iniPath, const FieldTexts &values)
{
    return IniFile::update(iniPath, [&](IniFile &ini) {
        for (const IssuerKey &k : issuerKeys()) {
            const auto it = values.find(k.field);
            ini.setValue(kIssuerSection, k.key, it == values.end() ? QString() : FixedText::trimLow(it->second));
        }
    });
}

QString loadStart(const QString &iniPath)
{
    IniFile ini;
    // An unreadable file proposes no start number; the window shows an empty box.
    static_cast<void>(IniFile::load(iniPath, ini));
    return ini.value(kNumberingSection, kStartKey);
}

bool saveStart(const QString &iniPath, const QString &text)
{
    return IniFile::update(
        iniPath, [&](IniFile &ini) { ini.setValue(kNumberingSection, kStartKey, FixedText::trimLow(text)); });
}

QString normalizedStart(const QString &text)
{
    if (FixedText::trimLow(text).isEmpty())
        return QStringLiteral("1");
    // A text ParseNumber cannot read falls back to "1", like a blank one. A readable value is
    // rounded to no decimals before NumberText formats it.
    const std::optional<double> x = ParseNumber(text);
    if (!x)
        return QStringLiteral("1");
    return NumberText(RoundDecimals(*x, 0));
}

std::optional<QString> proposedNumber(const QString &startText, qint64 count)
{
    const QString trimmed = FixedText::trimLow(startText);
    // A sign is allowed: "10" with 4 documents gives "14", and "-5" with 3 gives "-2".
    const std::optional<qint64> start = trimmed.isEmpty() ? 1 : wholeNumber(trimmed);
    // The limit test keeps start + count within qint64, and a negative count is refused.
    if (!start || count < 0 || *start > std::numeric_limits<qint64>::max() - count)
        return std::nullopt;
    return QString::number(*start + count);
}

Proposal proposeNumber(const QString &iniPath, const QString &yearFile)
{
    const QString start = loadStart(iniPath);
    RecordFile archive(yearFile, DdtRecord::Size);
    // The archive is opened or created before the start is checked, so the file exists even when
    // the start turns out to be bad.
    if (!archive.openOrCreate())
        return {Proposal::Status::ArchiveFailed, QString()};
    const std::optional<qint64> count = archive.count();
    // A failed close counts as an archive failure even after a good count. Archive failure is
    // reported ahead of a bad start.
    const bool closed = archive.close();
    if (!count || !closed)
        return {Proposal::Status::ArchiveFailed, QString()};
    const std::optional<QString> number = proposedNumber(start, *count);
    if (!number)
        return {Proposal::Status::BadStart, QString()};
    return {Proposal::Status::Ok, *number};
}

} // namespace DdtSettings
