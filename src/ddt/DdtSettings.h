#pragma once

#include "ddt/DdtRecord.h"

#include <QString>

#include <optional>
#include <vector>

// Numerazione.ini: the issuing firm's data shown in every new document and the
// start number of the document numbering (one setting for all years).
namespace DdtSettings {

QString fileName(); // "Numerazione.ini", in the program folder

struct IssuerKey {
    QString key;   // key in the section "Ditta Emittente"
    FieldId field; // the record field and box holding the value
};
// The thirteen issuer keys in the order they are written.
const std::vector<IssuerKey> &issuerKeys();

// The thirteen issuer values (Ditta, ViaDitta, ..., PercIva); a missing file,
// section or key reads as the empty text, and so does an unreadable file.
FieldTexts loadIssuer(const QString &iniPath);

// Writes every issuer key, empty ones included, trimmed and in table order;
// fields missing from values are written empty. Other sections and keys stay.
// The file is replaced in one step; false when it could not be, or when an
// existing file could not be read (it is then left untouched).
[[nodiscard]] bool saveIssuer(const QString &iniPath, const FieldTexts &values);

// "Inizio" of "Numerazione Documenti di Trasporto" as stored, empty when absent.
QString loadStart(const QString &iniPath);
// Writes text, trimmed, as "Inizio"; same guarantees as saveIssuer.
[[nodiscard]] bool saveStart(const QString &iniPath, const QString &text);

// The start number box on leaving: empty or not a number gives "1", a number
// is rounded to a whole number without leading zeros ("007" gives "7").
QString normalizedStart(const QString &text);

// Start number plus the documents already in the year's archive, as decimal
// text; a blank start counts as 1. Nothing when the start is not a whole number.
std::optional<QString> proposedNumber(const QString &startText, qint64 count);

struct Proposal {
    enum class Status {
        Ok,
        ArchiveFailed, // the year's archive could not be opened, created or counted
        BadStart,      // the start number in the settings is not a whole number
    };
    Status status;
    QString number; // the proposal when Ok
};

// New's numbering: reads the start number, opens or creates the year's archive
// (so the file exists afterwards) and counts its documents.
Proposal proposeNumber(const QString &iniPath, const QString &yearFile);

} // namespace DdtSettings
