/*
 * Builds the card page as fixed objects with no bands. definition() places the logo, the heading,
 * two separators, RowCount caption/value pairs and the footer. fill() later writes the rows,
 * footer and picture into those objects by name. Both functions build names through rowName, so
 * they agree on which object is which. pdfSettings supplies the metadata for the PDF copy.
 */
#include "report/CardPage.h"

namespace CardPage {

namespace {

const QColor kDarkOrange(255, 140, 0);
const QColor kTeal(0, 128, 128);

QString rowName(const char *prefix, int n)
{
    // Zero-padded to two digits: prefix "titCampo" with n 3 gives "titCampo03", and n 24 gives
    // "titCampo24".
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0'));
}

ReportObject whiteOn(
    const QString &name, const QRectF &mm, double pointSize, const QColor &fill, Qt::Alignment alignment)
{
    ReportObject o = ReportObject::makeText(name, mm, {QStringLiteral("Arial"), pointSize}, QString(), alignment);
    o.textColor = Qt::white;
    o.fill = fill;
    return o;
}

} // namespace

ReportDefinition definition(const QString &reportName, const QString &title)
{
    ReportDefinition d;
    d.name = reportName;
    d.objects.push_back(ReportObject::makePicture(QStringLiteral("imgLogo"), QRectF(3, 3, 17, 13)));
    ReportObject heading
        = whiteOn(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), 16, kDarkOrange, Qt::AlignCenter);
    heading.text = title;
    d.objects.push_back(heading);
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linSepara01"), QPointF(23, 16), 165, Qt::Horizontal));
    for (int n = 1; n <= RowCount; ++n) {
        // Rows are 10 mm apart from 24 mm. Row 24 starts at 24 + 230 = 254 and ends at 260, above
        // the bottom separator at 265.
        const double top = 24 + 10 * (n - 1);
        d.objects.push_back(
            whiteOn(rowName("titCampo", n), QRectF(3, top, 52, 6), 9, kTeal, Qt::AlignLeft | Qt::AlignVCenter));
        d.objects.push_back(ReportObject::makeText(rowName("txtCampo", n), QRectF(60, top, 128, 6),
            {QStringLiteral("Arial"), 10}, QString(), Qt::AlignLeft | Qt::AlignVCenter));
    }
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linSepara02"), QPointF(3, 265), 185, Qt::Horizontal));
    d.objects.push_back(whiteOn(QStringLiteral("txtCalce"), QRectF(3, 269, 185, 6), 10, kDarkOrange, Qt::AlignCenter));
    return d;
}

QString footer(const QDateTime &now)
{
    return QStringLiteral("Stampa eseguita in data ") + now.date().toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral(" alle ore ") + now.time().toString(QStringLiteral("hh:mm:ss"));
}

void fill(ReportDefinition &definition, const std::vector<Row> &rows, const QDateTime &now, const QImage &picture)
{
    // Only fill() sets the orientation, not definition().
    definition.page.orientation = QPageLayout::Portrait;
    // Rows beyond RowCount are ignored. With fewer rows, the later row objects keep their texts,
    // which are empty after definition().
    for (int n = 1; n <= RowCount && n <= int(rows.size()); ++n) {
        definition.setText(rowName("titCampo", n), rows[size_t(n - 1)].title);
        definition.setText(rowName("txtCampo", n), rows[size_t(n - 1)].value);
    }
    definition.setText(QStringLiteral("txtCalce"), footer(now));
    definition.setImage(QStringLiteral("imgLogo"), picture);
}

PdfSettings pdfSettings(const QString &reportName)
{
    return {reportName, reportName, QStringLiteral("Bollavia"), QStringLiteral("Bollavia")};
}

} // namespace CardPage
