#pragma once

#include "report/ReportEngine.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

// Qt's PDF writer sets only the title and the creator of a document. This
// appends an incremental update (a new information dictionary, its
// cross-reference section and a trailer pointing back at the old one) that
// carries title, subject, author, creator, producer and creation date, which
// every PDF reader takes instead of the original dictionary.
// Returns nothing when pdf does not end in a classic trailer with startxref.
std::optional<QByteArray> withPdfInfo(const QByteArray &pdf, const PdfSettings &settings, const QDateTime &created);
