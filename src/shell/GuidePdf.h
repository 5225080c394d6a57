#pragma once

#include "report/ReportEngine.h"
#include "shell/GuideTopics.h"

#include <QDateTime>
#include <QString>

#include <vector>

// Guida.pdf: the guide as a document, laid out by the report engine from the
// same topics the guide window shows, so the two never disagree.
namespace GuidePdf {

// A4 portrait: a title page, then one section per topic in the given order.
// A section is the title as a heading, kept on one page with the first lines
// of its text, then the paragraphs. Paragraphs are wrapped here into lines of
// the page's width, so that one beginning near the bottom of a page breaks
// between lines and continues on the next.
ReportDefinition definition(const std::vector<GuideTopic> &topics);

// Title "Guida all'utilizzo del software", subject "Guida", author and
// creator "Bollavia".
PdfSettings pdfSettings();

// Lays out the guide of topics and writes it to path; any earlier file there
// is replaced only once the new one is complete.
[[nodiscard]] ReportStatus write(const QString &path, const std::vector<GuideTopic> &topics, const QDateTime &created);

// The guide of every topic, GuideTopics::all().
[[nodiscard]] ReportStatus write(const QString &path, const QDateTime &created);

} // namespace GuidePdf
