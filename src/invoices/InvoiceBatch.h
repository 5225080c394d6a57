#pragma once

#include "invoices/InvoiceContent.h"
#include "invoices/InvoiceRecord.h"
#include "invoices/InvoiceSettings.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

// Choosing and creating a month's deferred invoices, over the files of the
// program folder: the year's document archive "yyyy.ddt", the invoice
// archives "yyyy.fat", Clienti.pro and Fatturazione.ini.
namespace InvoiceBatch {

using InvoiceRecord::DocumentPlace;

// A document of the month not yet covered by an invoice.
struct Pending {
    qint64 number = 0; // 1-based record number in the year's archive
    QString documentNumber;
    QString date;
    QString total; // TotFattura as stored
};

// The month's pending documents of one customer, in archive order.
struct CustomerGroup {
    QString key;  // VAT number, or tax code when there is none (capitals); empty with neither
    QString name; // as on the first document
    std::vector<Pending> documents;
};

struct Listing {
    bool complete = false;                // every archive was read
    std::vector<CustomerGroup> customers; // ordered by name, then key
    int withoutKey = 0; // documents whose customer has neither number, listed by name (they cannot be invoiced)
};

// The documents covered by the invoices of year's and the next year's archive
// (an invoice dated up to mid-January covers December's documents). A missing
// archive covers nothing and is not created.
std::set<DocumentPlace> covered(const QString &folder, int year, bool *complete = nullptr);

// The month's documents of year.ddt not covered by any invoice, by customer.
// The month is matched on the stored date's bytes; only matching records are decoded.
Listing pending(const QString &folder, int year, int month);

// The last day of the month, and the 15th of the next month after which an
// invoice for the month is late.
QDate defaultDate(int year, int month);
QDate latestDate(int year, int month);

struct Choice {
    QString key;
    std::vector<qint64> documents; // record numbers in the year's archive
};

struct Created {
    InvoiceRecord::Values record;
    QString xmlPath;
};

struct Outcome {
    enum class Status {
        Ok,
        Refused,        // a document or customer cannot be invoiced: message names it; nothing written
        ArchiveFailed,  // an archive could not be read or written
        SettingsFailed, // Fatturazione.ini could not be written; nothing written
        FileFailed,     // an XML file could not be written
        TooManyDocuments,
    };
    Status status = Status::Ok;
    QString message;              // the refusal, or the path that failed
    std::vector<Created> created; // invoices complete on disk, also after a later failure
};

// Creates one invoice per choice, dated date, numbered after the invoices
// already in the date year's archive. Every invoice is composed first; any
// refusal ends the run before anything is written. Then the transmission
// numbers are reserved in the settings, and each invoice's XML file is
// written (temporary file, sync, rename) before its record is appended.
Outcome create(const QString &folder, int year, const std::vector<Choice> &choices, const QDate &date, bool summarised);

// The file a stored invoice was made as, from its documents and its record.
struct Recreated {
    bool ok = false;
    QString message;
    QByteArray xml;
};
Recreated recreate(const QString &folder, const InvoiceRecord::Values &record);

// The content of a stored invoice (for its courtesy copy).
std::optional<Invoice::Content> content(const QString &folder, const InvoiceRecord::Values &record, QString *message);

// Every invoice of the year's archive, in file order; nothing on a read failure.
std::optional<std::vector<InvoiceRecord::Values>> invoices(const QString &folder, int year);

// The invoice covering document number of year.ddt, if any.
std::optional<InvoiceRecord::Values> invoiceOf(const QString &folder, int year, qint64 number);

// "Fatturato con fattura n. 40 del 30/11/2026" for document number of the
// archive yearFile ("<folder>/2026.ddt"); empty when no invoice covers it.
QString statusNote(const QString &yearFile, qint64 number);

// Codice Destinatario and PEC of the customers, by VAT number and by tax code
// (a card holding both is found by either); the first card in file order wins.
std::map<QString, Invoice::Recipient> recipients(const QString &folder);

} // namespace InvoiceBatch
