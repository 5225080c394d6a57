/*
 * Helpers for the invoice tests. They run the external validators on a created XML file, collect
 * the text of one element from XML, and add up an invoice's amounts again to list every place
 * where they disagree. run waits up to a minute for each tool and returns its exit code with its
 * output, so a failing check can print why. sumFaults reads the line details and the VAT summaries
 * in one streaming pass. It then checks each line, each summary against its lines, and the
 * document total and payment against the summaries.
 */
#include "InvoiceChecks.h"

#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

#include <cmath>

namespace InvoiceChecks {

namespace {

// Standard output and errors are merged, so the failure text shows both. A tool that does not
// finish within 60 seconds, or that crashes, reports -1.
Outcome run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return {-1, QStringLiteral("%1 did not run: %2").arg(program, p.errorString())};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

} // namespace

Outcome a38(const QString &xmlPath)
{
    return run(QStringLiteral("a38tool"), {QStringLiteral("validate"), xmlPath});
}

Outcome xmllint(const QString &xmlPath)
{
    // Validates against the schema file whose path the build supplies as BOLLAVIA_INVOICE_XSD.
    return run(QStringLiteral("xmllint"),
        {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(BOLLAVIA_INVOICE_XSD), xmlPath});
}

// Collects the text of every element with this name, at any depth, in document order.
QStringList texts(const QByteArray &xml, const QString &tag)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == tag)
            out << r.readElementText();
    }
    return out;
}

QStringList sumFaults(const QByteArray &xml)
{
    struct Line {
        double quantity = 1, price = 0, discount = 0, total = 0;
        QString rate, natura;
    };
    struct Summary {
        QString rate, natura;
        double taxable = 0, tax = 0;
    };
    std::vector<Line> lines;
    std::vector<Summary> summaries;
    // Both stay NaN until they are seen, so a missing total or payment is itself a fault.
    double total = NAN, payment = NAN;
    QXmlStreamReader r(xml);
    // Holds the last section opened. Child elements go to the newest line or summary, and any
    // other element is matched against whichever of the two sections came last.
    QString section;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = r.name().toString();
        if (name == u"DettaglioLinee") {
            lines.emplace_back();
            section = name;
        } else if (name == u"DatiRiepilogo") {
            summaries.emplace_back();
            section = name;
        } else if (name == u"ImportoTotaleDocumento") {
            total = r.readElementText().toDouble();
        } else if (name == u"ImportoPagamento") {
            payment = r.readElementText().toDouble();
        } else if (section == u"DettaglioLinee") {
            Line &l = lines.back();
            if (name == u"Quantita")
                l.quantity = r.readElementText().toDouble();
            else if (name == u"PrezzoUnitario")
                l.price = r.readElementText().toDouble();
            else if (name == u"Percentuale")
                l.discount = r.readElementText().toDouble();
            else if (name == u"PrezzoTotale")
                l.total = r.readElementText().toDouble();
            else if (name == u"AliquotaIVA")
                l.rate = r.readElementText();
            else if (name == u"Natura")
                l.natura = r.readElementText();
        } else if (section == u"DatiRiepilogo") {
            Summary &s = summaries.back();
            if (name == u"AliquotaIVA")
                s.rate = r.readElementText();
            else if (name == u"Natura")
                s.natura = r.readElementText();
            else if (name == u"ImponibileImporto")
                s.taxable = r.readElementText().toDouble();
            else if (name == u"Imposta")
                s.tax = r.readElementText().toDouble();
        }
    }
    QStringList faults;
    if (r.hasError())
        faults << QStringLiteral("unreadable XML: %1").arg(r.errorString());
    QMap<QString, double> byGroup;
    int number = 0;
    for (const Line &l : lines) {
        ++number;
        // A line with quantity 2 at 15,00 and no discount expects 30,00. Quantity stays 1 when the
        // element is absent.
        const double expected = l.quantity * l.price * (1 - l.discount / 100);
        // Amounts are checked to the cent; the extra 1e-9 stops a difference of exactly 0,01 from
        // failing through binary rounding.
        if (std::fabs(expected - l.total) > 0.01 + 1e-9)
            faults << QStringLiteral("line %1: PrezzoTotale %2, expected %3").arg(number).arg(l.total).arg(expected);
        // Line totals are summed per rate and natura, so that each summary can be matched to its
        // lines.
        byGroup[l.rate + u'/' + l.natura] += l.total;
    }
    double sum = 0;
    for (const Summary &s : summaries) {
        const QString key = s.rate + u'/' + s.natura;
        if (!byGroup.contains(key))
            faults << QStringLiteral("summary %1 without lines").arg(key);
        else if (std::fabs(byGroup.take(key) - s.taxable) > 1.0 + 1e-9)
            faults << QStringLiteral("summary %1: ImponibileImporto %2 off its lines").arg(key).arg(s.taxable);
        // Tax is the taxable times the percent rate, rounded to the cent: 30,00 at rate 22.00
        // gives round(660) / 100 = 6,60.
        const double tax = std::round(s.taxable * s.rate.toDouble()) / 100;
        if (std::fabs(tax - s.tax) > 0.01 + 1e-9)
            faults << QStringLiteral("summary %1: Imposta %2, expected %3").arg(key).arg(s.tax).arg(tax);
        sum += s.taxable + s.tax;
    }
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
        faults << QStringLiteral("lines of %1 without a summary").arg(it.key());
    // The document total must equal the taxable amounts plus taxes of all summaries, to the cent.
    if (std::isnan(total) || std::fabs(total - sum) > 0.01 + 1e-9)
        faults << QStringLiteral("ImportoTotaleDocumento %1, summaries give %2").arg(total).arg(sum);
    // The payment must match the total exactly, apart from floating-point noise.
    if (std::isnan(payment) || std::fabs(payment - total) > 1e-9)
        faults << QStringLiteral("ImportoPagamento %1 differs from the total %2").arg(payment).arg(total);
    return faults;
}

} // namespace InvoiceChecks
