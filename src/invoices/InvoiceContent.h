#pragma once

#include "ddt/DdtRecord.h"
#include "invoices/Decimal.h"
#include "invoices/InvoiceSettings.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// A deferred invoice (TD24) as figures and texts, composed from the transport
// documents it covers: what the XML file and the courtesy copy both show.
// Composing checks everything the format demands, so that a refused invoice
// leaves nothing behind and an accepted one always writes a valid file.
namespace Invoice {

using Decimal::Units;

constexpr int QuantityScale = 8; // Quantita and PrezzoUnitario: up to 8 decimals
constexpr int LineScale = 4;     // PrezzoTotale: four decimals, as the document shows its line amounts
constexpr int AmountScale = 2;   // ImponibileImporto, Imposta and totals: cents
constexpr int RateScale = 2;     // AliquotaIVA and discount percentages

// Where the invoice goes, from the customer's card.
struct Recipient {
    QString code; // Codice Destinatario, 6 (public administration) or 7 characters, may be empty
    QString pec;  // Indirizzo PEC, may be empty
};

struct Party {
    QString vat;     // partita IVA, 11 digits, may be empty for a customer
    QString taxCode; // codice fiscale, may be empty
    QString name;
    QString street;
    QString cap;
    QString town;
    QString province; // two capitals, or empty
};

struct Line {
    int number = 0; // NumeroLinea, from 1
    QString code;   // CodiceArticolo's value, empty when the line has none
    QString description;
    std::optional<Units> quantity; // QuantityScale; none for a summary line or a line without figures
    Units price = 0;               // QuantityScale
    Units discount = 0;            // RateScale, percent; 0 for none
    Units total = 0;               // LineScale
    Units rate = 0;                // RateScale
    QString natura;                // exempt lines only
};

struct DocumentRef {
    QString number;
    QDate date;
    std::vector<int> lines; // NumeroLinea of its lines
};

struct Summary {
    Units rate = 0; // RateScale
    QString natura; // exempt summaries only
    Units taxable = 0;
    Units tax = 0;
    QString reference; // RiferimentoNormativo, exempt summaries only
};

struct Content {
    QString transmission; // ProgressivoInvio, five digits
    QString format;       // FPR12, or FPA12 for a six-character code
    QString recipientCode;
    QString pec;
    Party issuer;
    QString regime;
    Party customer;
    QString number;
    QDate date;
    bool stamp = false; // bollo virtuale of 2,00
    std::vector<Line> lines;
    std::vector<DocumentRef> documents;
    std::vector<Summary> summaries;
    Units total = 0; // ImportoTotaleDocumento
    QString method;  // ModalitaPagamento
    QString bank;
    QString iban;
    QString unit; // UnitaMisura of lines with a quantity
    bool summarised = false;

    QString fileName() const; // IT<issuer VAT>_<transmission>.xml
};

struct Request {
    QString number; // the invoice number
    QDate date;
    int transmission = 1; // ProgressivoInvio, 1 to 99999
    bool summarised = false;
    InvoiceSettings::Settings settings;
    Recipient recipient;
    std::vector<DdtDocument> documents; // in the order the invoice lists them
};

struct Composed {
    std::optional<Content> content;
    QString refusal; // the message naming the document or customer, when refused
};

Composed compose(const Request &request);

// The text as the format's character set allows: Basic Latin and Latin-1,
// with typographic signs in their plain forms ("€" -> "EUR", "’" -> "'") and
// controls dropped.
QString latinText(const QString &text);
// Basic Latin only, for the fields that allow no accented letters.
QString asciiText(const QString &text);

// The group a customer's documents are invoiced under: the VAT number, or
// the tax code when there is none, raised to capitals; empty with neither.
QString customerKey(const QString &vat, const QString &taxCode);

} // namespace Invoice
