/*
 * Reads and writes the electronic-invoice settings in the "Fattura Elettronica" section of
 * Fatturazione.ini. load starts from a default Settings and takes each stored value only after
 * checking it against the allowed code lists or digit rules, cutting free texts to the record's
 * field capacities. save reloads the file first, so the rest of its content is written back, and
 * refuses when the file is unreadable. The start number is kept per year; the transmission counter
 * is kept once for all years.
 */
#include "invoices/InvoiceSettings.h"

#include "storage/FixedText.h"
#include "storage/FlagText.h"
#include "storage/IniFile.h"

namespace InvoiceSettings {

namespace {

const QString kSection = QStringLiteral("Fattura Elettronica");

QString keyRegime()
{
    return QStringLiteral("Regime Fiscale");
}
QString keyNatura()
{
    return QStringLiteral("Natura Esenti");
}
QString keyReference()
{
    return QStringLiteral("Riferimento Normativo");
}
QString keyMethod()
{
    return QStringLiteral("Modalita Pagamento");
}
QString keyStamp()
{
    return QStringLiteral("Bollo Virtuale");
}
QString keyUnit()
{
    return QStringLiteral("Unita Misura");
}
QString keyStart(int year)
{
    return QStringLiteral("Inizio %1").arg(year);
}
QString keyTransmission()
{
    return QStringLiteral("Progressivo Invio");
}

// Matching ignores ASCII case, so "rf01" is stored as "RF01"; anything not in the list gives the
// fallback.
QString oneOf(const QString &value, const QStringList &codes, const QString &fallback)
{
    const QString upper = FixedText::upperAscii(value);
    return codes.contains(upper) ? upper : fallback;
}

} // namespace

QString fileName()
{
    return QStringLiteral("Fatturazione.ini");
}

const QStringList &regimes()
{
    // Built once on first use: RF01 to RF19 without RF03, 18 codes.
    static const QStringList codes = [] {
        QStringList out;
        for (int i = 1; i <= 19; ++i) {
            if (i != 3)
                out << QStringLiteral("RF%1").arg(i, 2, 10, QLatin1Char('0'));
        }
        return out;
    }();
    return codes;
}

const QStringList &naturas()
{
    static const QStringList codes = {
        QStringLiteral("N1"),
        QStringLiteral("N2.1"),
        QStringLiteral("N2.2"),
        QStringLiteral("N3.1"),
        QStringLiteral("N3.2"),
        QStringLiteral("N3.3"),
        QStringLiteral("N3.4"),
        QStringLiteral("N3.5"),
        QStringLiteral("N3.6"),
        QStringLiteral("N4"),
        QStringLiteral("N5"),
        QStringLiteral("N6.1"),
        QStringLiteral("N6.2"),
        QStringLiteral("N6.3"),
        QStringLiteral("N6.4"),
        QStringLiteral("N6.5"),
        QStringLiteral("N6.6"),
        QStringLiteral("N6.7"),
        QStringLiteral("N6.8"),
        QStringLiteral("N6.9"),
        QStringLiteral("N7"),
    };
    return codes;
}

const QStringList &paymentMethods()
{
    static const QStringList codes
        = {QStringLiteral("MP01"), QStringLiteral("MP05"), QStringLiteral("MP08"), QStringLiteral("MP12")};
    return codes;
}

// Accepts one to five digits after trimming, with a value of at least 1, so 1 to 99999. Signs,
// inner spaces, "0" and six-digit texts give nothing.
std::optional<int> wholeNumber(const QString &text)
{
    const QString t = FixedText::trimLow(text);
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value < 1)
        return std::nullopt;
    return value;
}

Settings load(const QString &iniPath, int year)
{
    IniFile ini;
    // An unreadable file gives the defaults; saving then refuses to replace it.
    static_cast<void>(IniFile::load(iniPath, ini));
    Settings s;
    const auto value = [&](const QString &key) { return ini.value(kSection, key); };
    // Each fallback is the Settings default, so an unknown code keeps it. An unknown payment
    // method instead becomes empty, which effectiveMethod reads as "choose from the IBAN".
    s.regime = oneOf(value(keyRegime()), regimes(), s.regime);
    s.natura = oneOf(value(keyNatura()), naturas(), s.natura);
    s.normativeReference = value(keyReference()).left(100);
    s.paymentMethod = oneOf(value(keyMethod()), paymentMethods(), QString());
    // A missing key keeps the default, while a present value that FlagText cannot read turns the
    // stamp on.
    if (ini.contains(kSection, keyStamp()))
        s.virtualStamp = FlagText::read(value(keyStamp())).value_or(true);
    const QString unit = value(keyUnit());
    // An empty unit keeps the default rather than clearing it.
    if (!unit.isEmpty())
        s.unit = unit.left(10);
    s.year = year;
    // The start number is keyed by year, as in "Inizio 2026", so each year starts from its own
    // value.
    if (const auto n = wholeNumber(value(keyStart(year))))
        s.start = QString::number(*n);
    if (const auto n = wholeNumber(value(keyTransmission())))
        s.transmission = QString::number(*n);
    return s;
}

bool save(const QString &iniPath, const Settings &s)
{
    IniFile ini;
    // Refusing here keeps an unreadable file from being replaced by one holding only this section.
    if (IniFile::load(iniPath, ini) == IniFile::Status::Unreadable)
        return false;
    ini.setValue(kSection, keyRegime(), s.regime);
    ini.setValue(kSection, keyNatura(), s.natura);
    ini.setValue(kSection, keyReference(), FixedText::trimLow(s.normativeReference));
    ini.setValue(kSection, keyMethod(), s.paymentMethod);
    ini.setValue(kSection, keyStamp(), FlagText::text(s.virtualStamp));
    ini.setValue(kSection, keyUnit(), FixedText::trimLow(s.unit));
    // Writes the start under the key for s.year only, leaving other years' starts as they were.
    ini.setValue(kSection, keyStart(s.year), FixedText::trimLow(s.start));
    ini.setValue(kSection, keyTransmission(), FixedText::trimLow(s.transmission));
    return ini.save(iniPath);
}

// An explicit choice wins. Otherwise a blank IBAN gives MP01 and any IBAN gives MP05, which
// methodText shows as Contanti and Bonifico.
QString effectiveMethod(const Settings &settings, const QString &iban)
{
    if (!settings.paymentMethod.isEmpty())
        return settings.paymentMethod;
    return FixedText::trimLow(iban).isEmpty() ? QStringLiteral("MP01") : QStringLiteral("MP05");
}

} // namespace InvoiceSettings
