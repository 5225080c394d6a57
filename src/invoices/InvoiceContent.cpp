/*
 * Builds the content of one electronic invoice from a customer's chosen transport documents. The
 * issuer, customer, bank and IBAN come from the first document and are checked, and the recipient
 * comes from the request. Each document's lines then become invoice lines: one per line, or one
 * per VAT rate and natura when summarised. The line amounts are summed into per-rate summaries,
 * which give the total and the stamp flag. Every check throws the local Refused, which compose
 * catches at its end, so the first problem found is returned as the only message and no content is
 * returned with it.
 */
#include "invoices/InvoiceContent.h"

#include "storage/FixedText.h"
#include "validation/CodFisc.h"
#include "validation/Iban.h"
#include "validation/PartitaIva.h"

#include <QRegularExpression>

namespace Invoice {

namespace {

using Decimal::power10;

// Exempt lines above this amount carry the stamp duty (77,47 euro).
constexpr Units StampThreshold = 7747;
// Amounts keep to 11 integer digits in the format.
const Units AmountLimit = power10(11 + AmountScale);
// The limits are the first values past 11 integer digits at each scale. Amounts must stay strictly
// between the negative and positive limit.
const Units LineLimit = power10(11 + LineScale);

QString text(const DdtDocument &d, FieldId id)
{
    return FixedText::trimLow(d.text(id));
}

QString field(const DdtDocument &d, LineStem stem, int n)
{
    return text(d, DdtRecord::line(stem, n));
}

// True only for exactly count characters, each an ASCII digit. For example, "0012" fails a count
// of 5.
bool isDigits(const QString &t, int count)
{
    if (t.size() != count)
        return false;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Exactly two ASCII capital letters. Callers uppercase the province before checking it.
bool isProvince(const QString &t)
{
    return t.size() == 2 && t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
}

// A code that CodFisc::holdsVatNumber accepts is checked as a partita IVA. Any other code is
// checked as a codice fiscale.
bool isTaxCode(const QString &t)
{
    return CodFisc::holdsVatNumber(t) ? PartitaIva::isValid(t) : CodFisc::isValid(t);
}

// Gives "n. <number> del <date>" as stored, for naming a document in refusal messages.
QString documentName(const DdtDocument &d)
{
    return QStringLiteral("n. %1 del %2").arg(text(d, DdtField::NumFatt), text(d, DdtField::Data));
}

QString warn(const QString &message)
{
    return QStringLiteral("Attenzione: ") + message;
}

// Refusal of one composition; the first one found is reported.
struct Refused {
    QString message;
};

// Both parties uppercase the tax code and province, so a lower-case stored value still passes the
// letter checks.
Party issuerOf(const DdtDocument &d)
{
    return {text(d, DdtField::IvaDitta), FixedText::upperAscii(text(d, DdtField::CodFiscDitta)),
        text(d, DdtField::Ditta), text(d, DdtField::ViaDitta), text(d, DdtField::CapDitta),
        text(d, DdtField::CittaDitta), FixedText::upperAscii(text(d, DdtField::ProvDitta))};
}

Party customerOf(const DdtDocument &d)
{
    return {text(d, DdtField::IvaCliente), FixedText::upperAscii(text(d, DdtField::CodFiscCliente)),
        text(d, DdtField::Cliente), text(d, DdtField::ViaCliente), text(d, DdtField::CapCliente),
        text(d, DdtField::CittaCliente), FixedText::upperAscii(text(d, DdtField::ProvCliente))};
}

// The issuer needs a valid VAT number, a name, street and town, and a 5-digit CAP. The tax code
// and province are optional, but each is checked when present.
void checkIssuer(const Party &p, const DdtDocument &d)
{
    const QString doc = documentName(d);
    if (p.vat.isEmpty())
        throw Refused{warn(QStringLiteral("la ditta emittente del DDT %1 non ha la partita IVA.").arg(doc))};
    if (!PartitaIva::isValid(p.vat))
        throw Refused{warn(
            QStringLiteral("la partita IVA \"%1\" della ditta emittente del DDT %2 non è valida.").arg(p.vat, doc))};
    if (!p.taxCode.isEmpty() && !isTaxCode(p.taxCode))
        throw Refused{warn(QStringLiteral("il codice fiscale \"%1\" della ditta emittente del DDT %2 non è valido.")
                               .arg(p.taxCode, doc))};
    if (p.name.isEmpty() || p.street.isEmpty() || p.town.isEmpty())
        throw Refused{
            warn(QStringLiteral("mancano nome, indirizzo o comune della ditta emittente del DDT %1.").arg(doc))};
    if (!isDigits(p.cap, 5))
        throw Refused{
            warn(QStringLiteral("il CAP \"%1\" della ditta emittente del DDT %2 non è di 5 cifre.").arg(p.cap, doc))};
    if (!p.province.isEmpty() && !isProvince(p.province))
        throw Refused{warn(QStringLiteral("la provincia \"%1\" della ditta emittente del DDT %2 non è una sigla di 2 "
                                          "lettere.")
                               .arg(p.province, doc))};
}

// The customer needs a VAT number or a tax code. The tax code is validated only when there is no
// VAT number, so a bad tax code beside a valid VAT number is accepted.
void checkCustomer(const Party &p, const DdtDocument &d)
{
    const QString doc = documentName(d);
    // This name is used only in messages, so a nameless customer can still be named in the
    // refusal.
    const QString name = p.name.isEmpty() ? QStringLiteral("senza nome") : p.name;
    if (p.vat.isEmpty() && p.taxCode.isEmpty())
        throw Refused{warn(
            QStringLiteral("il cliente \"%1\" del DDT %2 non ha né partita IVA né codice fiscale.").arg(name, doc))};
    if (!p.vat.isEmpty() && !PartitaIva::isValid(p.vat))
        throw Refused{warn(QStringLiteral("la partita IVA \"%1\" del cliente \"%2\" non è valida.").arg(p.vat, name))};
    if (p.vat.isEmpty() && !isTaxCode(p.taxCode))
        throw Refused{
            warn(QStringLiteral("il codice fiscale \"%1\" del cliente \"%2\" non è valido.").arg(p.taxCode, name))};
    if (p.name.isEmpty() || p.street.isEmpty() || p.town.isEmpty())
        throw Refused{
            warn(QStringLiteral("mancano nome, indirizzo o comune del cliente \"%1\" nel DDT %2.").arg(name, doc))};
    if (!isDigits(p.cap, 5))
        throw Refused{warn(QStringLiteral("il CAP \"%1\" del cliente \"%2\" non è di 5 cifre.").arg(p.cap, name))};
    if (!p.province.isEmpty() && !isProvince(p.province))
        throw Refused{warn(QStringLiteral("la provincia \"%1\" del cliente \"%2\" non è una sigla di 2 lettere.")
                               .arg(p.province, name))};
}

// Empty code and PEC are both accepted here. Only a value that is present must have the right
// shape.
void checkRecipient(const Recipient &r, const QString &name)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9]{6,7}$"));
    static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!r.code.isEmpty() && !code.match(r.code).hasMatch())
        throw Refused{warn(QStringLiteral("il Codice Destinatario \"%1\" del cliente \"%2\" non è di 6 o 7 lettere "
                                          "maiuscole e cifre.")
                               .arg(r.code, name))};
    if (!r.pec.isEmpty() && !mail.match(r.pec).hasMatch())
        throw Refused{warn(QStringLiteral("l'indirizzo PEC \"%1\" del cliente \"%2\" non è valido.").arg(r.pec, name))};
}

// Parses t at the given scale and refuses on failure. The refusal names the line number and the
// document.
Units number(const QString &t, int scale, int line, const DdtDocument &d)
{
    const auto value = Decimal::parse(t, scale);
    if (!value)
        throw Refused{warn(QStringLiteral("la riga %1 del DDT %2 contiene \"%3\", che non è un numero.")
                               .arg(line)
                               .arg(documentName(d), t))};
    return *value;
}

// PrezzoTotale: quantity x price less the discount, rounded to four decimals
// as the document's own line amount, so the invoice's totals are the document's.
Units lineTotal(Units quantity, Units price, Units discount)
{
    // quantity and price at QuantityScale, discount at RateScale: 10000 is 100 %.
    const Units gross = quantity * price;
    // 10^(2+RateScale) is 100 % at the discount's scale. For example, a 10 % discount of 1000
    // leaves a factor of 9000, which is 0.9.
    const Units net = gross * (power10(2 + RateScale) - discount);
    // Net is at 2·QuantityScale plus RateScale plus the two digits of the percent. Dividing by the
    // power drops it to LineScale with rounding.
    return Decimal::divideRounded(net, power10(2 * QuantityScale + 2 + RateScale - LineScale));
}

// Key of a summary: a taxed rate, or an exempt natura with rate 0.
struct Group {
    Units rate = 0;
    QString natura;
    bool operator==(const Group &o) const { return rate == o.rate && natura == o.natura; }
};

} // namespace

QString latinText(const QString &in)
{
    QString out;
    out.reserve(in.size());
    for (QChar c : in) {
        switch (c.unicode()) {
        case 0x20AC:
            out += QStringLiteral("EUR");
            break;
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2032:
            out += u'\'';
            break;
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x2033:
            out += u'"';
            break;
        case 0x2013:
        case 0x2014:
        case 0x2012:
        case 0x2015:
        case 0x2022:
            out += u'-';
            break;
        case 0x2026:
            out += QStringLiteral("...");
            break;
        case 0x2020:
        case 0x2021:
            out += u'+';
            break;
        case 0x2030:
            out += QStringLiteral("0/00");
            break;
        case 0x2039:
            out += u'<';
            break;
        case 0x203A:
            out += u'>';
            break;
        case 0x02C6:
            out += u'^';
            break;
        case 0x02DC:
            out += u'~';
            break;
        case 0x2122:
            out += QStringLiteral("TM");
            break;
        case 0x0160:
            out += u'S';
            break;
        case 0x0161:
            out += u's';
            break;
        case 0x017D:
            out += u'Z';
            break;
        case 0x017E:
            out += u'z';
            break;
        case 0x0152:
            out += QStringLiteral("OE");
            break;
        case 0x0153:
            out += QStringLiteral("oe");
            break;
        case 0x0178:
            out += u'Y';
            break;
        case 0x0192:
            out += u'f';
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F && (c.unicode() < 0x80 || c.unicode() >= 0xA0)) {
                if (c.unicode() <= 0xFF)
                    out += c;
                else
                    out += u'?';
            }
        }
    }
    return FixedText::trimLow(out);
}

QString asciiText(const QString &in)
{
    // Decomposition splits accented letters into a base letter plus combining marks. The loop then
    // drops the marks, so "è" becomes "e". Other non-ASCII characters become '?'.
    const QString decomposed = latinText(in).normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.unicode() < 0x80)
            out += c;
        else if (!c.isMark())
            out += u'?';
    }
    return out;
}

// The VAT number is used when present, otherwise the tax code, uppercased. This is how documents
// are matched to the same customer.
QString customerKey(const QString &vat, const QString &taxCode)
{
    const QString v = FixedText::trimLow(vat);
    return FixedText::upperAscii(v.isEmpty() ? FixedText::trimLow(taxCode) : v);
}

QString Content::fileName() const
{
    // For example, transmission "00042" gives "IT<issuer VAT>_00042.xml".
    return QStringLiteral("IT%1_%2.xml").arg(issuer.vat, transmission);
}

Composed compose(const Request &request)
{
    try {
        // An empty request is refused rather than producing an invoice with no lines.
        if (request.documents.empty())
            throw Refused{warn(QStringLiteral("nessun DDT scelto per la fattura."))};
        const DdtDocument &first = request.documents.front();
        Content c;
        c.issuer = issuerOf(first);
        checkIssuer(c.issuer, first);
        c.customer = customerOf(first);
        checkCustomer(c.customer, first);
        c.regime = request.settings.regime;
        c.number = request.number;
        c.date = request.date;
        c.summarised = request.summarised;
        // The unit is limited to 10 ASCII characters, and "PZ" is used when it is empty.
        c.unit = asciiText(request.settings.unit).left(10);
        if (c.unit.isEmpty())
            c.unit = QStringLiteral("PZ");
        // Zero-padded to five digits: 42 becomes "00042".
        c.transmission = QStringLiteral("%1").arg(request.transmission, 5, 10, QLatin1Char('0'));

        const Recipient &r = request.recipient;
        checkRecipient(r, c.customer.name);
        // A Codice Destinatario takes precedence, and the PEC is then left out. Without a code,
        // the seven-zero code is sent together with the PEC, which may itself be empty.
        if (!r.code.isEmpty()) {
            c.recipientCode = r.code;
        } else {
            c.recipientCode = QStringLiteral("0000000");
            c.pec = r.pec;
        }
        // A six-character code selects FPA12. A seven-character code and the "0000000" default
        // select FPR12.
        c.format = c.recipientCode.size() == 6 ? QStringLiteral("FPA12") : QStringLiteral("FPR12");

        c.bank = text(first, DdtField::Banca);
        c.iban = FixedText::upperAscii(text(first, DdtField::Iban)).remove(u' ');
        static const QRegularExpression ibanShape(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
        // The IBAN needs both the shape and the Iban::isValid check. An empty IBAN skips both.
        if (!c.iban.isEmpty() && (!ibanShape.match(c.iban).hasMatch() || !Iban::isValid(c.iban)))
            throw Refused{warn(QStringLiteral("l'IBAN \"%1\" della ditta emittente del DDT %2 non è valido.")
                                   .arg(c.iban, documentName(first)))};
        c.method = InvoiceSettings::effectiveMethod(request.settings, c.iban);

        std::vector<Group> groups;
        std::vector<Units> taxable;
        // Finds the (rate, natura) group or appends it, together with a zero taxable sum at the
        // same index. Summaries therefore follow the order in which the groups first appear.
        const auto groupIndex = [&](const Group &g) {
            for (size_t i = 0; i < groups.size(); ++i) {
                if (groups[i] == g)
                    return i;
            }
            groups.push_back(g);
            taxable.push_back(0);
            return groups.size() - 1;
        };

        for (const DdtDocument &d : request.documents) {
            const QString doc = documentName(d);
            const QString docNumber = text(d, DdtField::NumFatt);
            if (docNumber.size() > 20)
                throw Refused{warn(QStringLiteral("il numero del DDT \"%1\" del %2 supera i 20 caratteri ammessi nella "
                                                  "fattura elettronica.")
                                       .arg(docNumber, text(d, DdtField::Data)))};
            // The number must keep at least one character after conversion to ASCII, since that
            // form goes into the document reference.
            if (asciiText(docNumber).isEmpty())
                throw Refused{warn(QStringLiteral("il DDT del %1 non ha un numero.").arg(text(d, DdtField::Data)))};
            const QDate docDate = QDate::fromString(text(d, DdtField::Data), QStringLiteral("dd/MM/yyyy"));
            if (!docDate.isValid())
                throw Refused{warn(QStringLiteral("la data del DDT %1 non è valida.").arg(doc))};
            const Party customer = customerOf(d);
            // Every document must share the first document's customer key. Mixing customers in one
            // invoice is refused.
            if (customerKey(customer.vat, customer.taxCode) != customerKey(c.customer.vat, c.customer.taxCode))
                throw Refused{warn(QStringLiteral("il DDT %1 è intestato a un altro cliente.").arg(doc))};
            const QString rateText = text(d, DdtField::PercIva);
            // An empty rate counts as 0 and makes the document's lines exempt. A rate must be at
            // least 0 % and below 1000 %.
            const auto docRate = Decimal::parse(rateText.isEmpty() ? QStringLiteral("0") : rateText, RateScale);
            if (!docRate || *docRate < 0 || *docRate >= power10(3 + RateScale))
                throw Refused{
                    warn(QStringLiteral("l'aliquota IVA \"%1\" del DDT %2 non è valida.").arg(rateText, doc))};

            DocumentRef ref{asciiText(docNumber), docDate, {}};
            std::vector<Line> docLines;
            for (int n = 1; n <= DdtRecord::LineCount; ++n) {
                const QString code = field(d, LineStem::Codice, n);
                const QString description = field(d, LineStem::Desc, n);
                const QString quantityText = field(d, LineStem::Quant, n);
                const QString priceText = field(d, LineStem::Prezzo, n);
                const QString discountText = field(d, LineStem::PercSconto, n);
                // A price text that does not parse is refused here, even on a line that would
                // later be skipped.
                const bool hasPrice = !priceText.isEmpty() && number(priceText, QuantityScale, n, d) != 0;
                if (hasPrice && latinText(description).isEmpty())
                    throw Refused{warn(
                        QStringLiteral("la riga %1 del DDT %2 ha un prezzo ma nessuna descrizione.").arg(n).arg(doc))};
                // A line with neither code nor description is skipped, whatever its quantity or
                // price.
                if (latinText(code).isEmpty() && latinText(description).isEmpty())
                    continue;
                Line line;
                line.code = asciiText(code).left(35);
                line.description = latinText(description);
                if (line.description.isEmpty())
                    line.description = latinText(code);
                // Without quantity and price text, the quantity stays unset and the line total is
                // 0. A price with no quantity counts as a quantity of 1.
                if (!quantityText.isEmpty() || !priceText.isEmpty()) {
                    line.quantity
                        = quantityText.isEmpty() ? power10(QuantityScale) : number(quantityText, QuantityScale, n, d);
                    line.price = priceText.isEmpty() ? 0 : number(priceText, QuantityScale, n, d);
                }
                if (!discountText.isEmpty())
                    line.discount = number(discountText, RateScale, n, d);
                // Above 100 % a discount would turn the line into a credit, which
                // a deferred invoice does not carry.
                if (line.discount > 100 * power10(RateScale))
                    throw Refused{
                        warn(QStringLiteral("la riga %1 del DDT %2 ha uno sconto oltre il 100%.").arg(n).arg(doc))};
                if (line.quantity && *line.quantity < 0)
                    throw Refused{
                        warn(QStringLiteral("la riga %1 del DDT %2 ha una quantità negativa.").arg(n).arg(doc))};
                line.total = line.quantity ? lineTotal(*line.quantity, line.price, line.discount) : 0;
                const bool exempt = d.flag(DdtRecord::line(LineStem::Es, n)).value_or(false);
                // An exempt flag, or a document rate of 0, gives the settings' natura and leaves
                // the line's rate at 0.
                if (exempt || *docRate == 0) {
                    line.natura = request.settings.natura;
                } else {
                    line.rate = *docRate;
                }
                if (line.total >= LineLimit || line.total <= -LineLimit || line.price >= power10(11 + QuantityScale))
                    throw Refused{warn(QStringLiteral("un importo della riga %1 del DDT %2 supera le cifre ammesse.")
                                           .arg(n)
                                           .arg(doc))};
                docLines.push_back(line);
            }
            if (docLines.empty())
                throw Refused{warn(QStringLiteral("il DDT %1 non ha righe da fatturare.").arg(doc))};

            // In itemised mode, lines are numbered consecutively across the whole invoice, and
            // each document reference lists the numbers of its own lines.
            if (!request.summarised) {
                for (Line &line : docLines) {
                    line.number = int(c.lines.size()) + 1;
                    ref.lines.push_back(line.number);
                    taxable[groupIndex({line.rate, line.natura})] += line.total;
                    c.lines.push_back(line);
                }
            } else {
                // One line per rate of the document, in the order the rates first appear.
                std::vector<Line> perRate;
                for (const Line &line : docLines) {
                    auto it = std::find_if(perRate.begin(), perRate.end(),
                        [&](const Line &s) { return s.rate == line.rate && s.natura == line.natura; });
                    if (it == perRate.end()) {
                        Line s;
                        s.rate = line.rate;
                        s.natura = line.natura;
                        // The description uses the ASCII form of the document number, with the
                        // date as stored.
                        s.description = QStringLiteral("DDT n. %1 del %2").arg(ref.number, text(d, DdtField::Data));
                        perRate.push_back(s);
                        it = perRate.end() - 1;
                    }
                    it->total += line.total;
                }
                for (Line &s : perRate) {
                    s.price = Decimal::rescale(s.total, LineScale, QuantityScale);
                    s.number = int(c.lines.size()) + 1;
                    ref.lines.push_back(s.number);
                    taxable[groupIndex({s.rate, s.natura})] += s.total;
                    c.lines.push_back(s);
                }
            }
            c.documents.push_back(ref);
        }

        Units exempt = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            Summary s;
            s.rate = groups[i].rate;
            s.natura = groups[i].natura;
            // The sum of the lines' four-decimal amounts, rounded once to cents.
            s.taxable = Decimal::rescale(taxable[i], LineScale, AmountScale);
            // taxable in cents times the rate in hundredths of a percent.
            s.tax = Decimal::divideRounded(s.taxable * s.rate, power10(2 + RateScale));
            if (!s.natura.isEmpty()) {
                s.reference = latinText(request.settings.normativeReference).left(100);
                // The exempt sum is in cents, because it adds the rounded summary taxable amounts.
                exempt += s.taxable;
            }
            if (s.taxable >= AmountLimit || s.taxable <= -AmountLimit)
                throw Refused{warn(QStringLiteral("gli importi della fattura per il cliente \"%1\" superano le cifre "
                                                  "ammesse.")
                                       .arg(c.customer.name))};
            c.total += s.taxable + s.tax;
            c.summaries.push_back(s);
        }
        // The comparison is strict, so exactly 7747 cents of exempt taxable carries no stamp.
        c.stamp = request.settings.virtualStamp && exempt > StampThreshold;
        return {std::move(c), QString()};
    } catch (const Refused &refused) {
        // No content is returned on refusal, only the first message raised.
        return {std::nullopt, refused.message};
    }
}

} // namespace Invoice
