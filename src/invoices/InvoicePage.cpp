/*
 * Builds the courtesy copy of an invoice as a report definition from a composed Invoice::Content,
 * along with its PDF file name and document texts. definition lays out three bands in order: a
 * title band with the logo, the issuer, the invoice title, a note naming the XML file and the
 * framed customer; a table band of lines; and a footer with the VAT summary, the total and the
 * payment. The table and the summary are each built as one text object per column, with the rows
 * joined by newlines at a fixed line height. Rows therefore line up across columns only while
 * every column gets exactly one entry per row.
 */
#include "invoices/InvoicePage.h"

#include <QStringList>

namespace InvoicePage {

namespace {

using Decimal::Units;

// Width spans the title texts and the payment block, and the columns in kColumns fill the same 190
// mm, since the last one ends at 172 + 18.
constexpr double Width = 190;     // mm, the printable width of A4 with 10 mm margins
// Serves both as the line height of each column text and as the unit of the band heights, so
// changing it grows the bands along with the text.
constexpr double RowHeight = 4.2; // mm from one table line to the next

// name builds the object names such as "titQuantita" and "txtQuantita", while caption is the
// heading as printed, read as UTF-8 for the accent.
struct Column {
    const char *name;
    const char *caption;
    double left;  // mm
    double width; // mm
    Qt::Alignment alignment;
};

// The order here is the order of the values each table row passes: description first, rate last.
const Column kColumns[] = {
    {"Descrizione", "Descrizione", 0, 92, Qt::AlignLeft},
    {"Quantita", "Quantità", 92, 18, Qt::AlignRight},
    {"Prezzo", "Prezzo", 110, 24, Qt::AlignRight},
    {"Sconto", "Sc. %", 134, 12, Qt::AlignRight},
    {"Importo", "Importo", 146, 26, Qt::AlignRight},
    {"Iva", "IVA", 172, 18, Qt::AlignRight},
};

ReportFont font(double size, bool bold = false)
{
    ReportFont f;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// Formats a fixed-point value at its scale with at least minDecimals decimals, then swaps the
// point for the comma the printed page uses.
QString shown(Units value, int scale, int minDecimals)
{
    return Decimal::xmlText(value, scale, minDecimals).replace(u'.', u',');
}

QString amount(Units cents)
{
    return shown(cents, Invoice::AmountScale, 2);
}

// Exempt lines and summaries show their natura code in place of a percentage.
QString rateOf(Units rate, const QString &natura)
{
    return natura.isEmpty() ? shown(rate, Invoice::RateScale, 0) + u'%' : natura;
}

// Name, street and the town line are always present, even when empty, and a province is shown in
// brackets: cap "20100", town "Milano", province "MI" give "20100 Milano (MI)". The tax code line
// is left out when it equals the VAT number, so the same code is not printed twice.
QStringList partyLines(const Invoice::Party &p)
{
    QStringList lines{p.name, p.street,
        QStringLiteral("%1 %2%3").arg(
            p.cap, p.town, p.province.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.province))};
    if (!p.vat.isEmpty())
        lines << QStringLiteral("P. IVA %1").arg(p.vat);
    if (!p.taxCode.isEmpty() && p.taxCode != p.vat)
        lines << QStringLiteral("C.F. %1").arg(p.taxCode);
    return lines;
}

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The four codes InvoiceSettings::paymentMethods accepts read as words; any other code is shown as
// it stands.
QString methodText(const QString &code)
{
    if (code == u"MP01")
        return QStringLiteral("Contanti");
    if (code == u"MP05")
        return QStringLiteral("Bonifico");
    if (code == u"MP08")
        return QStringLiteral("Carta di pagamento");
    if (code == u"MP12")
        return QStringLiteral("RIBA");
    return code;
}

// Year first, then the invoice number, e.g. "Fattura_2026_41.pdf".
QString pdfFileName(const Invoice::Content &c)
{
    return QStringLiteral("Fattura_%1_%2.pdf").arg(c.date.year()).arg(c.number);
}

PdfSettings pdfSettings(const Invoice::Content &c)
{
    // A title such as "Fattura n. 41 del 30/11/2026"; the other three texts are fixed.
    const QString title = QStringLiteral("Fattura n. %1 del %2").arg(c.number, dateText(c.date));
    return {title, QStringLiteral("Copia di cortesia"), QStringLiteral("Bollavia"), QStringLiteral("Bollavia")};
}

ReportDefinition definition(const Invoice::Content &c, const QImage &logo, const QString &fileName)
{
    ReportDefinition d;
    d.name = QStringLiteral("Fattura");

    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.name = QStringLiteral("Intestazione");
    // Height in mm; the customer frame ends at 60 + 24 = 84, inside the 86 mm band.
    title.height = 86;
    ReportObject picture = ReportObject::makePicture(QStringLiteral("imgLogo"), {0, 0, 50, 31});
    picture.image = logo;
    title.objects.push_back(picture);
    title.objects.push_back(ReportObject::makeText(
        QStringLiteral("txtEmittente"), {60, 0, 130, 30}, font(10), partyLines(c.issuer).join(u'\n')));
    title.objects.push_back(ReportObject::makeText(QStringLiteral("txtTitolo"), {0, 36, Width, 8}, font(14, true),
        QStringLiteral("FATTURA DIFFERITA n. %1 del %2").arg(c.number, dateText(c.date))));
    ReportObject note = ReportObject::makeText(QStringLiteral("txtCortesia"), {0, 45, Width, 9}, font(7),
        QStringLiteral("Copia di cortesia. L'originale è il file elettronico %1 trasmesso tramite il Sistema di "
                       "Interscambio.")
            .arg(fileName));
    note.wordWrap = true;
    title.objects.push_back(note);
    title.objects.push_back(ReportObject::makeText(
        QStringLiteral("titCliente"), {100, 55, 90, 5}, font(8, true), QStringLiteral("Spett.le")));
    ReportObject customer = ReportObject::makeText(
        QStringLiteral("txtCliente"), {100, 60, 90, 24}, font(10), partyLines(c.customer).join(u'\n'));
    customer.frame = true;
    title.objects.push_back(customer);
    d.bands.push_back(title);

    // The table: a heading line per document (detailed), then its lines.
    std::vector<QStringList> cells(std::size(kColumns));
    // Appends one value per column and pads missing ones with empty strings. A heading row given
    // only a description therefore still adds a row to every column and keeps them aligned.
    const auto row = [&](const QStringList &values) {
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] << (i < size_t(values.size()) ? values[int(i)] : QString());
    };
    // Maps each document's first line number to that document, so its heading is printed just
    // before that line. A document with no lines gets no heading.
    std::map<int, const Invoice::DocumentRef *> firstLineOf;
    for (const Invoice::DocumentRef &doc : c.documents) {
        if (!doc.lines.empty())
            firstLineOf[doc.lines.front()] = &doc;
    }
    for (const Invoice::Line &l : c.lines) {
        const auto heading = firstLineOf.find(l.number);
        // A summarised invoice lists no per-document headings.
        if (!c.summarised && heading != firstLineOf.end())
            row({QStringLiteral("DDT n. %1 del %2").arg(heading->second->number, dateText(heading->second->date))});
        // Quantity only when the line has one; price when there is a quantity or the invoice is
        // summarised; discount only when nonzero; total and rate on every line.
        row({l.description, l.quantity ? shown(*l.quantity, Invoice::QuantityScale, 0) : QString(),
            l.quantity || c.summarised ? shown(l.price, Invoice::QuantityScale, 2) : QString(),
            l.discount != 0 ? shown(l.discount, Invoice::RateScale, 0) : QString(),
            shown(l.total, Invoice::LineScale, 2), rateOf(l.rate, l.natura)});
    }
    // row keeps every column at the same count, so the first column gives the row count.
    const int rows = cells.front().size();
    ReportBand table;
    table.kind = ReportBand::Kind::MasterData;
    table.name = QStringLiteral("Righe");
    table.canSplit = true;
    // 8 mm for the 6 mm heading and its gap, then the rows, then 2 mm below: 10 rows give 8 + 42 +
    // 2 = 52 mm.
    table.height = 8 + rows * RowHeight + 2;
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        const Column &col = kColumns[i];
        ReportObject head
            = ReportObject::makeText(QStringLiteral("tit") + QLatin1String(col.name), {col.left, 0, col.width, 6},
                font(8, true), QString::fromUtf8(col.caption), col.alignment | Qt::AlignVCenter);
        head.fill = QColor(220, 228, 240);
        table.objects.push_back(head);
        ReportObject text = ReportObject::makeText(QStringLiteral("txt") + QLatin1String(col.name),
            {col.left, 8, col.width, rows * RowHeight}, font(8), cells[i].join(u'\n'), col.alignment | Qt::AlignTop);
        text.lineHeight = RowHeight;
        table.objects.push_back(text);
    }
    d.bands.push_back(table);

    // Summary, total and payment.
    QStringList rates, taxable, tax;
    for (const Invoice::Summary &s : c.summaries) {
        // Taxed summaries read "IVA" and the rate. Exempt ones read "Esente" and the natura,
        // followed by " - " and the normative reference when there is one.
        rates << (s.natura.isEmpty()
                ? QStringLiteral("IVA %1").arg(rateOf(s.rate, s.natura))
                : QStringLiteral("Esente %1%2")
                      .arg(s.natura, s.reference.isEmpty() ? QString() : QStringLiteral(" - ") + s.reference));
        taxable << amount(s.taxable);
        tax << amount(s.tax);
    }
    ReportBand footer;
    footer.kind = ReportBand::Kind::Footer;
    footer.name = QStringLiteral("Riepilogo");
    const double summaryHeight = c.summaries.size() * RowHeight;
    // 8 mm of headings, one RowHeight per summary, and 40 mm for the total and payment: two
    // summaries give 8 + 8.4 + 40 = 56.4 mm.
    footer.height = 8 + summaryHeight + 40;
    footer.objects.push_back(ReportObject::makeText(
        QStringLiteral("titRiepilogo"), {0, 2, 110, 5}, font(8, true), QStringLiteral("Riepilogo IVA")));
    footer.objects.push_back(ReportObject::makeText(
        QStringLiteral("titImponibile"), {110, 2, 40, 5}, font(8, true), QStringLiteral("Imponibile"), Qt::AlignRight));
    footer.objects.push_back(ReportObject::makeText(
        QStringLiteral("titImposta"), {150, 2, 40, 5}, font(8, true), QStringLiteral("Imposta"), Qt::AlignRight));
    const auto column
        = [&](const QString &name, double left, double width, const QStringList &lines, Qt::Alignment alignment) {
              ReportObject o = ReportObject::makeText(
                  name, {left, 8, width, summaryHeight}, font(8), lines.join(u'\n'), alignment);
              o.lineHeight = RowHeight;
              footer.objects.push_back(o);
          };
    column(QStringLiteral("txtAliquote"), 0, 110, rates, Qt::AlignLeft);
    column(QStringLiteral("txtImponibili"), 110, 40, taxable, Qt::AlignRight);
    column(QStringLiteral("txtImposte"), 150, 40, tax, Qt::AlignRight);
    // The total box starts 3 mm under the last summary row, and the payment text starts 10 mm
    // below that.
    const double below = 8 + summaryHeight + 3;
    ReportObject total = ReportObject::makeText(QStringLiteral("txtTotale"), {100, below, 90, 8}, font(12, true),
        QStringLiteral("Totale documento EUR %1").arg(amount(c.total)), Qt::AlignRight | Qt::AlignVCenter);
    total.frame = true;
    footer.objects.push_back(total);
    QStringList payment{QStringLiteral("Pagamento: %1").arg(methodText(c.method))};
    if (!c.bank.isEmpty())
        payment << QStringLiteral("Banca: %1").arg(c.bank);
    if (!c.iban.isEmpty())
        payment << QStringLiteral("IBAN: %1").arg(c.iban);
    // The stamp line prints a fixed 2,00 and takes nothing from the Content amounts.
    if (c.stamp)
        payment << QStringLiteral("Imposta di bollo assolta in modo virtuale: EUR 2,00");
    footer.objects.push_back(ReportObject::makeText(
        QStringLiteral("txtPagamento"), {0, below + 10, Width, 20}, font(9), payment.join(u'\n')));
    d.bands.push_back(footer);
    return d;
}

} // namespace InvoicePage
