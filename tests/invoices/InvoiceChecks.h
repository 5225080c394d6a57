#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The independent judges of an invoice file: a38 (the SdI checks), xmllint
// against the schema kept in this folder, and the SdI sum tolerances read
// back from the file itself.
namespace InvoiceChecks {

struct Outcome {
    int exitCode = -1;
    QString output; // stdout and stderr together
};

Outcome a38(const QString &xmlPath);
Outcome xmllint(const QString &xmlPath);

// One text per tolerance broken: PrezzoTotale against quantity x price less
// the discount (0,01), ImponibileImporto against its lines (1,00), Imposta
// against the rounded product (0,01), ImportoTotaleDocumento against the
// summaries (0,01), ImportoPagamento against the total. Empty when all hold.
QStringList sumFaults(const QByteArray &xml);

// The texts of every element named tag, in document order.
QStringList texts(const QByteArray &xml, const QString &tag);

} // namespace InvoiceChecks
