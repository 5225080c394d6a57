/*
 * Builds the description of the invoice archive's spreadsheet export once and shares it through
 * sheet(). The description has eight columns, each with a title, a width, an alignment and the
 * offset and capacity of one field of a fixed-size invoice record. The columns appear in the sheet
 * in the order of the table below.
 */
#include "invoices/InvoiceSheet.h"

#include "invoices/InvoiceRecord.h"

namespace InvoiceSheet {

namespace {

SheetExport::Sheet makeSheet()
{
    using SheetExport::Align;
    struct Row {
        const char *title;
        int width;
        // Each row holds a function that returns the field's position in the record, not the
        // position itself; the loop below calls it.
        InvoiceRecord::Field (*field)();
        Align align;
    };
    const Row rows[] = {
        {"Fattura n.", 100, &InvoiceRecord::numberField, Align::Left},
        {"Data", 120, &InvoiceRecord::dateField, Align::Left},
        {"Cliente", 250, &InvoiceRecord::customerField, Align::Left},
        {"Partita IVA o codice fiscale", 170, &InvoiceRecord::keyField, Align::Left},
        {"Imponibile", 120, &InvoiceRecord::taxableField, Align::Right},
        {"Imposta", 120, &InvoiceRecord::taxField, Align::Right},
        {"Totale", 120, &InvoiceRecord::totalField, Align::Right},
        {"File XML", 250, &InvoiceRecord::fileNameField, Align::Left},
    };
    SheetExport::Sheet sheet;
    sheet.worksheet = QStringLiteral("Fatture");
    sheet.fileName = QStringLiteral("Fatture.xls");
    sheet.recordSize = InvoiceRecord::size();
    for (const Row &r : rows) {
        const InvoiceRecord::Field f = r.field();
        const QString title = QString::fromUtf8(r.title);
        // The title fills both text slots of the column, and the field is passed as a single
        // {offset, capacity} span.
        sheet.columns.push_back({title, r.width, title, r.align, {{f.offset, f.capacity}}});
    }
    return sheet;
}

} // namespace

const SheetExport::Sheet &sheet()
{
    // Built on the first call only, and C++ makes that initialisation thread-safe; every later
    // caller gets the same Sheet.
    static const SheetExport::Sheet s = makeSheet();
    return s;
}

} // namespace InvoiceSheet
