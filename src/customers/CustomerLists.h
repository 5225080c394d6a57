#pragma once

#include "customers/CustomerRecord.h"

#include <QString>

#include <functional>

// How a customer stands in the customer lists, pure: the fixed-column line of
// the search (CustomerListLine) and of the recontact list, which customers
// are to be recontacted, and the customer boxes of a transport document.
namespace CustomerLists {

// "Clienti.pro", in the program folder.
QString archiveName();

// Surname, blank and first name in 30 columns; "  Tel. " and the preferred
// telephone in 16; "  C.F. " and the tax code in 16; "  Città: " and the
// town of residence in 28; two blanks and the notes, whole.
QString customerListLine(const CustomerRecord::Values &values);
QString customerListLine(const char *record);
// The same line ending with the pending matters instead of the notes.
QString recontactLine(const CustomerRecord::Values &values);
QString recontactLine(const char *record);

// The box "Da ricontattare" was ticked: the flag field, trimmed, is "Sì".
bool isRecontact(const char *record);

// The seven customer boxes of the transport document window, as a chosen
// customer fills them.
struct DocumentCustomer {
    QString cliente;    // txtCliente: company, surname and first name, blank-separated, trimmed
    QString via;        // txtViaCliente: street
    QString cap;        // txtCapCliente: postal code
    QString citta;      // txtCittaCliente: town
    QString prov;       // txtProvCliente: province
    QString partitaIva; // txtIvaCliente: VAT number
    QString codFisc;    // txtCodFiscCliente: tax code
};
DocumentCustomer documentCustomer(const CustomerRecord::Values &values);

// Where a chosen customer goes: the card window shows it with its 1-based
// record number ("clienti"), or the document window takes it ("ddt").
using ShowCard = std::function<void(const CustomerRecord::Values &values, qint64 recordNumber)>;
using FillDocument = std::function<void(const CustomerRecord::Values &values)>;

} // namespace CustomerLists
