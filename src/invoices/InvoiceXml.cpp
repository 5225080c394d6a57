/*
 * Turns a composed invoice into FatturaPA XML bytes and writes them to disk. write() drives a
 * small Writer that appends to one UTF-8 buffer and tracks the indentation depth, so its open()
 * and close() calls must pair in nesting order. Helper functions format amounts, rates and dates,
 * and write the address, VAT id and name blocks shared by issuer and customer. Elements go out in
 * one fixed order, and optional ones are left out when their value is empty. save() first checks
 * through FileReplacement that the target may be replaced, then writes through QSaveFile, so the
 * old file is only swapped out on commit.
 */
#include "invoices/InvoiceXml.h"
#include "storage/FileReplacement.h"

#include <QSaveFile>

namespace InvoiceXml {

namespace {

using Decimal::xmlText;
using Invoice::Units;

// A minimal writer: indentation by depth, text escaped, nothing else.
class Writer
{
public:
    // Writes the start tag on its own line at the current depth, then deepens the depth so
    // children sit two spaces further in.
    void open(const char *tag)
    {
        indent();
        m_out += '<';
        m_out += tag;
        m_out += ">\n";
        ++m_depth;
    }
    // The depth drops before indenting, so the end tag lines up with the start tag written by the
    // matching open().
    void close(const char *tag)
    {
        --m_depth;
        indent();
        m_out += "</";
        m_out += tag;
        m_out += ">\n";
    }
    // A leaf element on one line: the text is escaped first, then encoded as UTF-8; for example
    // "A&B" becomes <Tag>A&amp;B</Tag>.
    void element(const char *tag, const QString &text)
    {
        indent();
        m_out += '<';
        m_out += tag;
        m_out += '>';
        m_out += escaped(text).toUtf8();
        m_out += "</";
        m_out += tag;
        m_out += ">\n";
    }
    // Appends bytes as given, with no indentation or escaping; write() uses it for the declaration
    // and for the root element, whose tag carries a namespace prefix and an attribute.
    void raw(const QByteArray &bytes) { m_out += bytes; }
    // Children of an element written with raw() are indented below it.
    void enter() { ++m_depth; }
    void leave() { --m_depth; }
    // Moves the buffer out instead of copying it, so it belongs at the very end, after the root
    // element is closed.
    QByteArray take() { return std::move(m_out); }

private:
    // Replaces each of the five XML special characters with its entity; every other character
    // passes through as it is.
    static QString escaped(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        for (QChar c : text) {
            switch (c.unicode()) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            case '\'':
                out += QStringLiteral("&apos;");
                break;
            default:
                out += c;
            }
        }
        return out;
    }
    // Two spaces per level: at depth 3, six spaces.
    void indent() { m_out.append(QByteArray(2 * m_depth, ' ')); }

    QByteArray m_out;
    int m_depth = 0;
};

// Amounts are integer Units at Invoice::AmountScale; xmlText turns them into the decimal text the
// schema expects.
QString amount(Units cents)
{
    return xmlText(cents, Invoice::AmountScale, 2);
}

QString rate(Units hundredths)
{
    return xmlText(hundredths, Invoice::RateScale, 2);
}

QString eightDecimals(Units value)
{
    return xmlText(value, Invoice::QuantityScale, 2);
}

// Year, month and day with zero padding, as the schema's date type requires.
QString isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Street and town go through latinText and are cut to 60 characters, Provincia is left out when
// empty, and the country is always IT.
void address(Writer &w, const Invoice::Party &p)
{
    w.open("Sede");
    w.element("Indirizzo", Invoice::latinText(p.street).left(60));
    w.element("CAP", p.cap);
    w.element("Comune", Invoice::latinText(p.town).left(60));
    if (!p.province.isEmpty())
        w.element("Provincia", p.province);
    w.element("Nazione", QStringLiteral("IT"));
    w.close("Sede");
}

// Always under country IT; used for the issuer and, when it has a VAT number, for the customer.
void vatId(Writer &w, const QString &vat)
{
    w.open("IdFiscaleIVA");
    w.element("IdPaese", QStringLiteral("IT"));
    w.element("IdCodice", vat);
    w.close("IdFiscaleIVA");
}

// Only Denominazione is written, in latin text cut to 80 characters.
void name(Writer &w, const Invoice::Party &p)
{
    w.open("Anagrafica");
    w.element("Denominazione", Invoice::latinText(p.name).left(80));
    w.close("Anagrafica");
}

} // namespace

QByteArray write(const Invoice::Content &c)
{
    Writer w;
    // The declaration and the root element are written raw, so enter() below deepens the depth by
    // hand, and leave() at the end undoes it before the raw closing tag.
    w.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    w.raw(
        "<p:FatturaElettronica xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" versione=\"");
    // The format code becomes the versione attribute as Latin-1, without escaping; the same value
    // is written again as FormatoTrasmissione.
    w.raw(c.format.toLatin1());
    w.raw("\">\n");
    w.enter();
    w.open("FatturaElettronicaHeader");
    {
        w.open("DatiTrasmissione");
        w.open("IdTrasmittente");
        w.element("IdPaese", QStringLiteral("IT"));
        // The transmitter is identified by the issuer's own VAT number.
        w.element("IdCodice", c.issuer.vat);
        w.close("IdTrasmittente");
        w.element("ProgressivoInvio", c.transmission);
        w.element("FormatoTrasmissione", c.format);
        w.element("CodiceDestinatario", c.recipientCode);
        if (!c.pec.isEmpty())
            w.element("PECDestinatario", c.pec);
        w.close("DatiTrasmissione");

        w.open("CedentePrestatore");
        w.open("DatiAnagrafici");
        vatId(w, c.issuer.vat);
        if (!c.issuer.taxCode.isEmpty())
            w.element("CodiceFiscale", c.issuer.taxCode);
        name(w, c.issuer);
        w.element("RegimeFiscale", c.regime);
        w.close("DatiAnagrafici");
        address(w, c.issuer);
        w.close("CedentePrestatore");

        w.open("CessionarioCommittente");
        w.open("DatiAnagrafici");
        // The customer is identified by VAT number when it has one, otherwise by tax code alone,
        // never by both.
        if (!c.customer.vat.isEmpty())
            vatId(w, c.customer.vat);
        else
            w.element("CodiceFiscale", c.customer.taxCode);
        name(w, c.customer);
        w.close("DatiAnagrafici");
        address(w, c.customer);
        w.close("CessionarioCommittente");
    }
    w.close("FatturaElettronicaHeader");

    w.open("FatturaElettronicaBody");
    {
        w.open("DatiGenerali");
        w.open("DatiGeneraliDocumento");
        // The document type is TD24 for every invoice written here.
        w.element("TipoDocumento", QStringLiteral("TD24"));
        w.element("Divisa", QStringLiteral("EUR"));
        w.element("Data", isoDate(c.date));
        w.element("Numero", c.number);
        // When the stamp flag is set, a virtual stamp of a fixed 2.00 is declared.
        if (c.stamp) {
            w.open("DatiBollo");
            w.element("BolloVirtuale", QStringLiteral("SI"));
            w.element("ImportoBollo", QStringLiteral("2.00"));
            w.close("DatiBollo");
        }
        w.element("ImportoTotaleDocumento", amount(c.total));
        w.close("DatiGeneraliDocumento");
        // One DatiDDT for each covered document, listing the numbers of this invoice's lines that
        // come from it.
        for (const Invoice::DocumentRef &d : c.documents) {
            w.open("DatiDDT");
            w.element("NumeroDDT", d.number);
            w.element("DataDDT", isoDate(d.date));
            for (int line : d.lines)
                w.element("RiferimentoNumeroLinea", QString::number(line));
            w.close("DatiDDT");
        }
        w.close("DatiGenerali");

        w.open("DatiBeniServizi");
        for (const Invoice::Line &l : c.lines) {
            w.open("DettaglioLinee");
            w.element("NumeroLinea", QString::number(l.number));
            // CodiceArticolo, typed INTERNO, only for lines that have a code.
            if (!l.code.isEmpty()) {
                w.open("CodiceArticolo");
                w.element("CodiceTipo", QStringLiteral("INTERNO"));
                w.element("CodiceValore", l.code);
                w.close("CodiceArticolo");
            }
            w.element("Descrizione", l.description);
            // Quantity and unit appear together or not at all, and the unit is the invoice-wide
            // c.unit.
            if (l.quantity) {
                w.element("Quantita", eightDecimals(*l.quantity));
                w.element("UnitaMisura", c.unit);
            }
            w.element("PrezzoUnitario", eightDecimals(l.price));
            if (l.discount != 0) {
                w.open("ScontoMaggiorazione");
                w.element("Tipo", QStringLiteral("SC"));
                w.element("Percentuale", rate(l.discount));
                w.close("ScontoMaggiorazione");
            }
            // The line total is at Invoice::LineScale, not at the AmountScale used for the
            // summaries and the document total.
            w.element("PrezzoTotale", xmlText(l.total, Invoice::LineScale, 2));
            w.element("AliquotaIVA", rate(l.rate));
            if (!l.natura.isEmpty())
                w.element("Natura", l.natura);
            w.close("DettaglioLinee");
        }
        for (const Invoice::Summary &s : c.summaries) {
            w.open("DatiRiepilogo");
            w.element("AliquotaIVA", rate(s.rate));
            if (!s.natura.isEmpty())
                w.element("Natura", s.natura);
            w.element("ImponibileImporto", amount(s.taxable));
            w.element("Imposta", amount(s.tax));
            // Summaries without a natura are taxed and get EsigibilitaIVA I; exempt ones get
            // RiferimentoNormativo instead, and only when a reference is set.
            if (s.natura.isEmpty())
                w.element("EsigibilitaIVA", QStringLiteral("I"));
            else if (!s.reference.isEmpty())
                w.element("RiferimentoNormativo", s.reference);
            w.close("DatiRiepilogo");
        }
        w.close("DatiBeniServizi");

        w.open("DatiPagamento");
        // Payment is always declared as a single payment (TP02) of the whole document total.
        w.element("CondizioniPagamento", QStringLiteral("TP02"));
        w.open("DettaglioPagamento");
        w.element("ModalitaPagamento", c.method);
        w.element("ImportoPagamento", amount(c.total));
        if (!c.bank.isEmpty())
            w.element("IstitutoFinanziario", Invoice::latinText(c.bank).left(80));
        if (!c.iban.isEmpty())
            w.element("IBAN", c.iban);
        w.close("DettaglioPagamento");
        w.close("DatiPagamento");
    }
    w.close("FatturaElettronicaBody");
    w.leave();
    w.raw("</p:FatturaElettronica>\n");
    return w.take();
}

bool save(const QString &path, const QByteArray &bytes)
{
    // FileReplacement first decides whether path may be replaced; when it refuses, nothing is
    // written.
    const FileReplacement replacing(path);
    if (!replacing.mayWrite())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // After a short write or a failed flush, the temporary file is discarded, so path keeps its
    // old contents.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // commit() puts the finished temporary file in place of path and reports whether that worked.
    return file.commit();
}

} // namespace InvoiceXml
