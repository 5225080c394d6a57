#pragma once

#include "ddt/DdtRecord.h"

#include <QString>

#include <vector>

// Transport documents as the document window saves them, for the invoice tests.
namespace InvoiceSamples {

// Valid numbers: VAT numbers with their check digit, personal tax codes with
// their check character, an Italian IBAN.
inline const QString IssuerVat = QStringLiteral("01234567897");
inline const QString CustomerVat = QStringLiteral("09876543217");
inline const QString PersonTaxCode = QStringLiteral("RSSMRA85T10A562S");
inline const QString OtherTaxCode = QStringLiteral("BNCLCU80A01H501Q");
inline const QString ValidIban = QStringLiteral("IT60X0542811101000000123456");

// Values are texts as typed, with a comma as decimal separator, such as "1,5". An empty text
// leaves the field blank, and exempt sets the line's Es flag.
struct Article {
    QString code;
    QString description;
    QString quantity;
    QString price;
    QString discount;
    bool exempt = false;
};

inline void setIssuer(DdtDocument &d)
{
    // The issuer's VAT number is also written as its tax code.
    d.setTexts({{DdtField::Ditta, QStringLiteral("Trasporti Rossi S.r.l.")},
        {DdtField::ViaDitta, QStringLiteral("Via Roma 1")}, {DdtField::CapDitta, QStringLiteral("20100")},
        {DdtField::CittaDitta, QStringLiteral("Milano")}, {DdtField::ProvDitta, QStringLiteral("MI")},
        {DdtField::IvaDitta, IssuerVat}, {DdtField::CodFiscDitta, IssuerVat},
        {DdtField::Banca, QStringLiteral("Banca Popolare")}, {DdtField::Iban, ValidIban}});
}

inline void setCustomer(DdtDocument &d, const QString &name, const QString &vat, const QString &taxCode)
{
    d.setTexts({{DdtField::Cliente, name}, {DdtField::ViaCliente, QStringLiteral("Corso Italia 22")},
        {DdtField::CapCliente, QStringLiteral("10121")}, {DdtField::CittaCliente, QStringLiteral("Torino")},
        {DdtField::ProvCliente, QStringLiteral("TO")}, {DdtField::IvaCliente, vat},
        {DdtField::CodFiscCliente, taxCode}});
}

// The defaults give a customer with a VAT number and no tax code. Passing an empty vat gives one
// identified only by taxCode, or by nothing at all.
inline DdtDocument document(const QString &number, const QString &date, const QString &rate,
    const std::vector<Article> &articles, const QString &vat = CustomerVat, const QString &taxCode = QString(),
    const QString &name = QStringLiteral("Bianchi S.p.A."))
{
    DdtDocument d;
    setIssuer(d);
    setCustomer(d, name, vat, taxCode);
    d.setText(DdtField::NumFatt, number);
    d.setText(DdtField::Data, date);
    d.setText(DdtField::PercIva, rate);
    // Every line slot gets an explicit false flag, including those after the last article, before
    // the articles set their own.
    for (int n = 1; n <= DdtRecord::LineCount; ++n)
        d.setFlag(DdtRecord::line(LineStem::Es, n), false);
    d.setFlag(DdtField::Saldata, false);
    int n = 1;
    for (const Article &a : articles) {
        d.setText(DdtRecord::line(LineStem::Codice, n), a.code);
        d.setText(DdtRecord::line(LineStem::Desc, n), a.description);
        d.setText(DdtRecord::line(LineStem::Quant, n), a.quantity);
        d.setText(DdtRecord::line(LineStem::Prezzo, n), a.price);
        d.setText(DdtRecord::line(LineStem::PercSconto, n), a.discount);
        d.setFlag(DdtRecord::line(LineStem::Es, n), a.exempt);
        ++n;
    }
    return d;
}

} // namespace InvoiceSamples
