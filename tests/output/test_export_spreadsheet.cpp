#include "DocumentFixture.h"
#include "ExportColumns.h"
#include "Files.h"
#include "customers/CustomerRecord.h"
#include "output/SheetExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// A real spreadsheet program opens each export headless and writes it back as
// CSV; every cell must come back as the archive holds it.
namespace {

using I = CustomerRecord::Index;
using Table = std::vector<QStringList>;

// RFC 4180 CSV: commas, double quotes doubled inside quoted cells, UTF-8.
Table parseCsv(const QString &text)
{
    Table rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

// Converts every file to CSV in one run of the spreadsheet program, with a
// profile of its own in the test's folder.
bool convert(const QTemporaryDir &dir, const QStringList &files)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return false;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice,
        QStringList{QStringLiteral("--headless"),
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
            QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
            QStringLiteral("--outdir"), dir.filePath(QStringLiteral("csv"))}
            + files);
    return p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

Table csvOf(const QTemporaryDir &dir, const QString &baseName)
{
    return parseCsv(QString::fromUtf8(fileBytes(dir.filePath(QStringLiteral("csv/") + baseName + ".csv"))));
}

QStringList titles(const SheetExport::Sheet &sheet)
{
    QStringList out;
    for (const SheetExport::Column &c : sheet.columns)
        out << c.fileTitle;
    return out;
}

// Texts that a markup or code-page slip would spoil, some at full field length.
const QString kTricky = QStringLiteral("Caf\u00E8 & \"Bar\" <Sol\u00EC> \u20AC");

CustomerRecord::Values customer(int n)
{
    CustomerRecord::Values v;
    v[I::Cognome]
        = (QStringLiteral("D'Annunzio \u00C0\u00E8\u00EC\u00F2\u00F9 ") + QString::number(n)).leftJustified(50, u'x');
    v[I::Nome] = QStringLiteral("Nicol\u00F2");
    v[I::Ditta] = kTricky;
    v[I::Sesso] = QStringLiteral("M");
    v[I::Recapito] = QStringLiteral("Ufficio <sera>");
    v[I::IndirizzoRes] = QStringLiteral("Via Citt\u00E0 & Co.").leftJustified(50, u'y');
    v[I::ComuneRes] = QStringLiteral("Forl\u00EC");
    v[I::ProvRes] = QStringLiteral("FC");
    v[I::CapRes] = QStringLiteral("47121");
    v[I::TelCasa] = QStringLiteral("tel. 0543 1");
    v[I::TelUff] = QStringLiteral("tel. 0543 2");
    v[I::TelCel] = QStringLiteral("cell. 333 1");
    v[I::Pec] = QStringLiteral("pec@example.it");
    v[I::Email] = QStringLiteral("a&b@example.it");
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01H501U");
    v[I::Carta] = QStringLiteral("carta n. 4111");
    v[I::PartitaIva] = QStringLiteral("IT 0123");
    v[I::Iban] = QStringLiteral("IT60X0542811101000000123456");
    v[I::TipoPat] = QStringLiteral("Patente");
    v[I::NumPat] = QStringLiteral("U1-\u00E9\u00E8");
    v[I::EnteRil] = QStringLiteral("M.C.T.C.");
    v[I::DataRil] = QStringLiteral("il 1/2/20");
    v[I::DataSca] = QStringLiteral("il 1/2/30");
    v[I::Conducente] = (kTricky + QStringLiteral(" ")).repeated(10).left(250);
    v[I::Questioni] = QStringLiteral("\"sospeso\" > 0");
    v[I::Note] = QString(QStringLiteral("\u20AC<&>\"")).repeated(50);
    v[I::CodiceDest] = QStringLiteral("ABC1234");
    return v;
}

// The exported columns of a customer, straight from the record's texts.
QStringList customerRow(const CustomerRecord::Values &saved)
{
    auto join = [](const QString &a, const QString &b) { return (a + u' ' + b).trimmed(); };
    return {join(saved[I::Cognome], saved[I::Nome]), saved[I::Ditta], saved[I::Sesso], saved[I::Recapito],
        saved[I::IndirizzoRes], join(saved[I::ComuneRes], saved[I::ProvRes]), saved[I::CapRes], saved[I::TelCasa],
        saved[I::TelUff], saved[I::TelCel], saved[I::Pec], saved[I::Email], saved[I::CodFisc], saved[I::PartitaIva],
        saved[I::Carta], saved[I::Iban], saved[I::TipoPat], saved[I::NumPat], saved[I::EnteRil], saved[I::DataRil],
        saved[I::DataSca], saved[I::Conducente], saved[I::Questioni], saved[I::Note], saved[I::CodiceDest]};
}

// Every exported product field filled to its full length, with the tricky texts.
ProductRecord::Values product(int n)
{
    ProductRecord::Values v;
    for (const ProductRecord::Index i : kProductColumns) {
        const int capacity = ProductRecord::fields()[size_t(i)].capacity;
        v[size_t(i)]
            = (QString::number(n) + u' ' + kTricky + u' ').repeated(capacity / 20 + 1).left(capacity).trimmed();
    }
    v[ProductRecord::Giacenza] = QStringLiteral("1%1").arg(n);
    v[ProductRecord::Sottoscorta] = QStringLiteral("not exported");
    return v;
}

QByteArray document(int n)
{
    return documentRecord({{DdtField::NumFatt, QStringLiteral("%1/A").arg(n)}, {DdtField::Data, "05/03/2024"},
        {DdtField::Ditta, kTricky}, {DdtField::CittaDitta, QStringLiteral("Citt\u00E0 <alta>")},
        {DdtField::IvaDitta, "IT 123"}, {DdtField::CodFiscDitta, "CF-\u00E8"},
        {DdtField::Cliente, QStringLiteral("\u00C8lite & Figli \"S.p.A.\"").leftJustified(50, u'z')},
        {DdtField::ViaCliente, "Via <Roma> 1"}, {DdtField::CapCliente, "CAP 00100"},
        {DdtField::CittaCliente, QStringLiteral("Cant\u00F9")}, {DdtField::ProvCliente, "CO"},
        {DdtField::IvaCliente, "P.IVA 9"}, {DdtField::CodFiscCliente, "CF \u20AC"},
        {DdtField::Riferimenti, "Ordine n. 5 & 6"}, {DdtField::Pagamento, "Bonifico > 30 gg"},
        {DdtField::Banca, "Banca d'Italia"}, {DdtField::Iban, "IT60X054"}, {DdtField::TotImponibile, "EUR 1"},
        {DdtField::PercIva, "IVA 22"}, {DdtField::TotImposta, "EUR 2"}, {DdtField::TotIva, "EUR 3"},
        {DdtField::TotEsente, "EUR 4"}, {DdtField::TotFattura, QStringLiteral("\u20AC 5")},
        {DdtField::Note, QString(QStringLiteral("<\u00E0&\u00E8> ")).repeated(50)},
        {DdtField::Saldata, n % 2 ? QStringLiteral("S\u00EC") : QStringLiteral("No")}});
}

TEST(ExportSpreadsheet, ASpreadsheetProgramReadsBackEveryCell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QByteArray customers;
    std::vector<QStringList> customerRows;
    for (int n = 1; n <= 3; ++n) {
        const QByteArray record = CustomerRecord::write(customer(n));
        customers += record;
        customerRows.push_back(customerRow(CustomerRecord::read(record)));
    }
    // A customer with nothing at all (not last: a CSV drops empty rows at the end) and one with a surname only.
    CustomerRecord::Values bare;
    bare[I::Cognome] = QStringLiteral("Solo");
    for (const CustomerRecord::Values &v : {CustomerRecord::Values(), bare}) {
        customers += CustomerRecord::write(v);
        customerRows.push_back(customerRow(CustomerRecord::read(CustomerRecord::write(v))));
    }
    QByteArray documents;
    std::vector<QStringList> documentRows;
    for (int n = 1; n <= 2; ++n) {
        const QByteArray record = document(n);
        documents += record;
        QStringList row;
        for (const DdtField f : kDocumentColumns)
            row << DdtRecord::fieldText(record, f).trimmed();
        documentRows.push_back(row);
    }

    QByteArray products;
    std::vector<QStringList> productRows;
    for (int n = 1; n <= 2; ++n) {
        const QByteArray record = ProductRecord::write(product(n));
        products += record;
        const ProductRecord::Values saved = ProductRecord::read(record);
        QStringList row;
        for (const ProductRecord::Index i : kProductColumns)
            row << saved[size_t(i)];
        productRows.push_back(row);
    }

    struct Export {
        const SheetExport::Sheet &sheet;
        QByteArray archive;
        std::vector<QStringList> rows;
    };
    const Export exports[] = {{SheetExport::customerSheet(), customers, customerRows},
        {SheetExport::productSheet(), products, productRows}, {SheetExport::documentSheet(), documents, documentRows}};
    QStringList files;
    for (const Export &e : exports) {
        const QString archive = dir.filePath(e.sheet.fileName + QStringLiteral(".archive"));
        writeBytes(archive, e.archive);
        SheetExport::Grid grid(e.sheet);
        grid.fill(archive);
        ASSERT_TRUE(grid.complete());
        files << dir.filePath(e.sheet.fileName);
        ASSERT_TRUE(SheetExport::write(files.back(), grid));
    }
    ASSERT_TRUE(convert(dir, files)) << "soffice (libreoffice-calc-nogui) is needed: scripts/setup.sh --tests";

    for (const Export &e : exports) {
        const Table csv = csvOf(dir, QFileInfo(e.sheet.fileName).completeBaseName());
        ASSERT_EQ(csv.size(), e.rows.size() + 1) << e.sheet.fileName.toStdString();
        EXPECT_EQ(csv[0], titles(e.sheet));
        for (size_t r = 0; r < e.rows.size(); ++r) {
            QStringList expected = e.rows[r];
            QStringList got = csv[r + 1];
            // Trailing empty cells may be left out of a CSV line.
            while (got.size() < expected.size())
                got << QString();
            for (qsizetype c = 0; c < expected.size(); ++c)
                EXPECT_EQ(got[c].toStdString(), expected[c].toStdString())
                    << e.sheet.fileName.toStdString() << " row " << r + 1 << " column " << c + 1;
        }
    }
}

} // namespace
