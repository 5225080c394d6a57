#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Fatturazione.ini, beside Numerazione.ini and in the same conventions: what
// every electronic invoice needs beyond the documents it covers.
namespace InvoiceSettings {

QString fileName(); // "Fatturazione.ini", in the program folder

struct Settings {
    QString regime = QStringLiteral("RF01");    // RegimeFiscale of the issuer
    QString natura = QStringLiteral("N4");      // natura of exempt lines
    QString normativeReference;                 // RiferimentoNormativo of exempt lines, may be empty
    QString paymentMethod;                      // MP01, MP05, MP08, MP12; empty: MP05 with an IBAN, else MP01
    bool virtualStamp = true;                   // bollo virtuale when exempt lines exceed 77,47
    QString unit = QStringLiteral("PZ");        // UnitaMisura of every line
    int year = 0;                               // the year start belongs to
    QString start = QStringLiteral("1");        // number of that year's first invoice
    QString transmission = QStringLiteral("1"); // next ProgressivoInvio

    bool operator==(const Settings &o) const
    {
        return regime == o.regime && natura == o.natura && normativeReference == o.normativeReference
            && paymentMethod == o.paymentMethod && virtualStamp == o.virtualStamp && unit == o.unit && year == o.year
            && start == o.start && transmission == o.transmission;
    }
};

// The codes offered, in the order the settings window lists them.
const QStringList &regimes();        // RF01 to RF19 (RF03 is withdrawn)
const QStringList &naturas();        // N1, N2.1, N2.2, N3.1 to N3.6, N4, N5, N6.1 to N6.9, N7
const QStringList &paymentMethods(); // MP01, MP05, MP08, MP12

// The settings, with the start number of year ("Inizio 2026"): each year's
// numbering starts again. A missing file or key reads as the default; so does
// a value outside the codes offered, and a start or transmission number that
// is not a whole number from 1.
Settings load(const QString &iniPath, int year);
// Writes every key, the start number as settings.year's; other sections and keys stay. The file is replaced in one
// step; false when it could not be, or when an existing file could not be read.
[[nodiscard]] bool save(const QString &iniPath, const Settings &settings);

// A whole number from 1 to 99999 for the start and transmission numbers.
std::optional<int> wholeNumber(const QString &text);

// The method used for a document whose issuer has iban (may be empty).
QString effectiveMethod(const Settings &settings, const QString &iban);

} // namespace InvoiceSettings
