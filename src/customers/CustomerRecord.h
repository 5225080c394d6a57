#pragma once

#include <QByteArray>
#include <QString>

#include <array>

#include "storage/InputRule.h"

// The customer record TSchedaCliente: 38 FixedText fields, 3151 bytes, one
// record per customer in "Clienti.pro". The layout is one table that the card
// window, the lists, the searches and the export all walk.
namespace CustomerRecord {

constexpr int Size = 3151;

// Field positions in record order; each is named after its control without the prefix.
enum Index : int {
    Cognome,
    Nome,
    Ditta,
    Sesso,
    Recapito,
    IndirizzoRes,
    ProvRes,
    ComuneRes,
    CapRes,
    DataNasc,
    ComuneNasc,
    ProvNasc,
    TelCasa,
    TelUff,
    TelCel,
    Pec,
    Email,
    CodFisc,
    Carta,
    ScadeCarta,
    PartitaIva,
    Iban,
    TipoPat,
    NumPat,
    EnteRil,
    DataRil,
    DataSca,
    Conducente,
    Questioni,
    Note,
    CodiceDest,
    Ricontatta, // FlagText: "Sì" or "No"
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
    FieldCount
};

struct Field {
    const char *control; // control of the card window showing the field: "txtCognome"
    int offset;          // bytes from the start of the record
    int capacity;        // FixedText capacity; the field takes capacity + 1 bytes
    const char *label;   // caption above the control, UTF-8; nullptr for hidden holders
    int maxLength;       // typing limit of the card's box; 0 for the check box and hidden holders
    FormKit::InputRule rule;
    int section; // grey section of the card, 1 to 5; 0 for hidden holders
    int row;     // row within the section, from 1
};

// The fields holding the attached files and their descriptions, slot by slot.
constexpr int AttachmentSlots = 3;
constexpr Index fileField(int slot) // slot 1 to 3
{
    return Index(File01 + slot - 1);
}
constexpr Index descriptionField(int slot)
{
    return Index(Desc01 + slot - 1);
}

// Every field, indexed by Index.
const std::array<Field, FieldCount> &fields();

// The text of every field, indexed by Index.
using Values = std::array<QString, FieldCount>;

// Every field through FixedText::load. A record shorter than Size reads its
// missing bytes as empty fields.
Values read(const QByteArray &record);
// record holds Size bytes.
Values read(const char *record);
// As read, into values, reusing their strings' storage: a scan that reads
// record after record into one Values allocates nothing once it is warm.
void read(const QByteArray &record, Values &values);
void read(const char *record, Values &values);

// Every field through FixedText::store into record, which is resized to Size;
// each text is trimmed and cut to its field, and unused bytes become zeros.
void write(const Values &values, QByteArray &record);
QByteArray write(const Values &values);

} // namespace CustomerRecord
