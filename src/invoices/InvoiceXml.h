#pragma once

#include "invoices/InvoiceContent.h"

#include <QByteArray>
#include <QString>

// The FatturaPA 1.2 file of a composed invoice: UTF-8, elements in the
// schema's order, the same content always giving the same bytes.
namespace InvoiceXml {

QByteArray write(const Invoice::Content &content);

// Writes bytes to path through a temporary file beside it, flushed and synced,
// then renamed over it; false (and path untouched) when any step fails.
[[nodiscard]] bool save(const QString &path, const QByteArray &bytes);

} // namespace InvoiceXml
