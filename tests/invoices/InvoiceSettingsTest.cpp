/*
 * Tests InvoiceSettings on a file in a temporary folder. load falls back to defaults for a missing
 * file or for values outside the known codes. save writes what load reads back and keeps other
 * sections. effectiveMethod picks the payment method from the IBAN unless one has been chosen.
 */
#include "invoices/InvoiceSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, so the startsWith checks below fail instead
    // of aborting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InvoiceSettings, MissingFileGivesDefaultsAndSavedValuesComeBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(InvoiceSettings::fileName());
    // load takes the year because the numbering start is kept per year, under a key such as Inizio
    // 2026.
    const InvoiceSettings::Settings defaults = InvoiceSettings::load(path, 2026);
    EXPECT_EQ(defaults.regime, QStringLiteral("RF01"));
    EXPECT_EQ(defaults.natura, QStringLiteral("N4"));
    EXPECT_TRUE(defaults.virtualStamp);
    EXPECT_EQ(defaults.unit, QStringLiteral("PZ"));
    EXPECT_TRUE(defaults.paymentMethod.isEmpty());

    InvoiceSettings::Settings s;
    s.regime = QStringLiteral("RF19");
    s.natura = QStringLiteral("N3.1");
    s.normativeReference = QStringLiteral("Art. 8 D.P.R. 633/72");
    s.paymentMethod = QStringLiteral("MP12");
    s.virtualStamp = false;
    s.unit = QStringLiteral("KG");
    s.year = 2026;
    s.start = QStringLiteral("101");
    s.transmission = QStringLiteral("57");
    ASSERT_TRUE(InvoiceSettings::save(path, s));
    EXPECT_EQ(InvoiceSettings::load(path, 2026), s);
    // Each year's numbering starts on its own.
    EXPECT_EQ(InvoiceSettings::load(path, 2027).start, QStringLiteral("1"));
    // The same conventions as Numerazione.ini: one section, CRLF, Windows-1252.
    EXPECT_TRUE(readAll(path).startsWith("[Fattura Elettronica]\r\nRegime Fiscale=RF19\r\n"))
        << readAll(path).constData();
}

TEST(InvoiceSettings, ValuesOutsideTheCodesReadAsDefaultsAndOtherSectionsStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(InvoiceSettings::fileName());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Altro]\r\nChiave=1\r\n[Fattura Elettronica]\r\nRegime Fiscale=RF03\r\nNatura Esenti=n2\r\n"
            "Modalita Pagamento=mp08\r\nInizio 2026=0\r\nProgressivo Invio=abc\r\nBollo Virtuale=forse\r\n");
    f.close();
    const InvoiceSettings::Settings s = InvoiceSettings::load(path, 2026);
    EXPECT_EQ(s.regime, QStringLiteral("RF01")); // RF03 is withdrawn
    EXPECT_EQ(s.natura, QStringLiteral("N4"));   // N2 alone is no longer a code
    EXPECT_EQ(s.paymentMethod, QStringLiteral("MP08"));
    EXPECT_EQ(s.start, QStringLiteral("1"));
    EXPECT_EQ(s.transmission, QStringLiteral("1"));
    EXPECT_TRUE(s.virtualStamp);
    ASSERT_TRUE(InvoiceSettings::save(path, s));
    EXPECT_TRUE(readAll(path).startsWith("[Altro]\r\nChiave=1\r\n"));
}

TEST(InvoiceSettings, PaymentMethodFollowsTheIbanUnlessChosen)
{
    InvoiceSettings::Settings s;
    // A non-blank IBAN gives MP05, and a blank one, spaces included, gives MP01; a chosen method
    // wins over both.
    EXPECT_EQ(
        InvoiceSettings::effectiveMethod(s, QStringLiteral("IT60X0542811101000000123456")), QStringLiteral("MP05"));
    EXPECT_EQ(InvoiceSettings::effectiveMethod(s, QStringLiteral("  ")), QStringLiteral("MP01"));
    s.paymentMethod = QStringLiteral("MP08");
    EXPECT_EQ(
        InvoiceSettings::effectiveMethod(s, QStringLiteral("IT60X0542811101000000123456")), QStringLiteral("MP08"));
}

} // namespace
