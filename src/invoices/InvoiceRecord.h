#pragma once

#include "invoices/InvoiceContent.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The invoice archive record: one record per invoice in "yyyy.fat" (the year
// of the invoice date), FixedText fields in the order of the table in
// InvoiceRecord.cpp, RecordFile append only. It keeps, besides what the lists
// show, every setting the file was made with, so that the same documents
// give the same file again.
namespace InvoiceRecord {

// A transport document covered: its year's archive and 1-based record number there.
struct DocumentPlace {
    int year = 0;
    qint64 number = 0;
    bool operator==(const DocumentPlace &o) const { return year == o.year && number == o.number; }
    bool operator<(const DocumentPlace &o) const { return year != o.year ? year < o.year : number < o.number; }
};

struct Values {
    QString number;   // "41"
    QString date;     // "30/11/2026"
    QString key;      // customer's VAT number or tax code
    QString customer; // customer's name
    std::vector<DocumentPlace> documents;
    QString taxable; // amounts as the program shows them: "122,63"
    QString tax;
    QString total;
    QString fileName; // IT<VAT>_<progressivo>.xml, in "Fatture elettroniche/<year>/"
    QString transmission;
    QString regime;
    QString natura;
    QString normativeReference;
    QString paymentMethod; // as chosen in the settings, empty for "by the IBAN"
    QString unit;
    bool virtualStamp = false;
    bool summarised = false;
    QString recipientCode;
    QString pec;
};

int size();
// This many documents always fit in one record (more when their numbers are short).
int documentCapacity();
// Every document of values fits in its record.
bool fits(const Values &values);

QByteArray write(const Values &values);
// A record shorter than size() reads its missing bytes as empty fields.
Values read(const QByteArray &record);
Values read(const char *record);

QString archiveName(int year); // "2026.fat"
QString xmlFolder(int year);   // "Fatture elettroniche/2026"

// Offsets of the fields the lists and searches read in place.
struct Field {
    int offset;
    int capacity;
};
Field numberField();
Field dateField();
Field customerField();
Field keyField();
Field totalField();
Field taxableField();
Field taxField();
Field fileNameField();

} // namespace InvoiceRecord
