/*
 * Builds the list printout. The definition is landscape A4 with three bands. prepareListPrintout
 * fills the title and lines by object name, resizes the text object and its band to the number of
 * lines, and only then calls prepare with the date.
 */
#include "report/ListPrintout.h"

namespace {

const QColor slateGrey(0x70, 0x80, 0x90);

ReportObject whiteOnGrey(const QString &name, const QRectF &mm, double pointSize, const QString &text)
{
    ReportObject o = ReportObject::makeText(
        name, mm, ReportFont{QStringLiteral("Verdana"), pointSize, true}, text, Qt::AlignCenter);
    o.textColor = Qt::white;
    o.fill = slateGrey;
    return o;
}

} // namespace

ReportDefinition listPrintoutDefinition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Riepilogo dati");
    // The size is given portrait. Landscape makes paperSize 297×210, so the printable width is 297
    // - 20 = 277 mm.
    d.page.size = QSizeF(210, 297);
    d.page.orientation = QPageLayout::Landscape;
    d.page.margins = QMarginsF(10, 10, 10, 10);

    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.name = QStringLiteral("bndTitolo");
    title.height = 8;
    // 2 + 273 = 275 mm keeps the title inside the 277 mm printable width.
    title.objects.push_back(whiteOnGrey(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), 9, QString()));

    ReportBand data;
    data.kind = ReportBand::Kind::MasterData;
    data.name = QStringLiteral("bndRiepilogo");
    data.canSplit = true;
    data.height = listPrintoutBandSpace;
    ReportObject lines = ReportObject::makeText(
        QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 0), ReportFont{QStringLiteral("Courier New"), 8});
    lines.lineHeight = listPrintoutLineHeight;
    data.objects.push_back(lines);

    ReportBand footer;
    footer.kind = ReportBand::Kind::Footer;
    footer.name = QStringLiteral("bndPagina");
    footer.height = 8;
    ReportObject date = whiteOnGrey(
        QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), 8, QStringLiteral("Stampa eseguita in data [DATE]"));
    // On, so "[DATE]" in the footer becomes the date passed to prepare.
    date.expandDate = true;
    footer.objects.push_back(date);

    d.bands = {title, data, footer};
    return d;
}

Report prepareListPrintout(const QString &title, const QStringList &lines, const QDate &today)
{
    Report report(listPrintoutDefinition());
    ReportDefinition &d = report.definition();
    d.setText(QStringLiteral("txtTitolo"), title);
    // wordWrap stays off, so each joined line prints as one line cut at the box edge.
    d.setText(QStringLiteral("txtRiepilogo"), lines.join(QLatin1Char('\n')));
    // For 10 lines: 10 × 3.392 mm = 33.92 mm of text, and a band of 33.92 + 2.65 = 36.57 mm. An
    // empty list gives text height 0 and a band of 2.65 mm.
    const double height = listPrintoutLineHeight * lines.size();
    d.setHeight(QStringLiteral("txtRiepilogo"), height);
    d.setHeight(QStringLiteral("bndRiepilogo"), height + listPrintoutBandSpace);
    report.prepare(today);
    return report;
}
