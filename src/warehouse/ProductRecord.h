#pragma once

#include <QByteArray>
#include <QString>

#include <array>

#include "storage/InputRule.h"

// The product record TSchedaArticolo: 32 FixedText fields, 4874 bytes, one
// record per article in "Magazzino.pro". Numbers are kept as the texts the
// product window shows (decimal comma) and parsed again by every reader.
namespace ProductRecord {

constexpr int Size = 4874;

// Field positions in record order; each is named after the record field.
enum Index : int {
    Codice,
    Tipologia,
    Marca,
    Modello,
    Accessori,
    Descrizione,
    Fornitore,
    Recapiti,
    Data,
    Costo,
    Valore,
    Documento,
    Ordine,
    Prezzo,
    PercIva,
    Prezzo_con_Iva,
    Collocazione,
    Giacenza,
    Sottoscorta,
    Altezza,
    Larghezza,
    Lunghezza,
    Scadenza,
    Note,
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
    Cartella,
    CartellaDesc,
    FieldCount
};

// How the card window treats a box's text: typed keys and the text on leaving.
enum class Number {
    None,
    Whole,  // digits only; "0" when empty; rounded to a whole number on leaving
    Amount, // digits and ","; "0,00" when empty; at least two decimals on leaving
    Stock,  // digits and ","; "0" when empty; decimals kept (an import may take 2,5 kg)
};

struct Field {
    const char *control; // control holding the field: "txtCodice", "memConsumo"
    int offset;          // bytes from the start of the record
    int capacity;        // FixedText capacity; the field takes capacity + 1 bytes
    const char *label;   // caption shown for the field, UTF-8; nullptr for hidden holders
    int maxLength;       // typing limit of the card's box; 0 for hidden holders
    Number number;
    int band;  // band of the card window, 1 to 4; 0 for hidden holders
    int entry; // place in the order Enter moves through the boxes, from 1; 0 for hidden holders
};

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

// The text a new card shows in the field: "0", "0,00" or empty.
QString initialText(Index field);

using Values = std::array<QString, FieldCount>;

// Every field through FixedText::load. A record shorter than Size reads its
// missing bytes as empty fields.
Values read(const QByteArray &record);
Values read(const char *record); // record holds Size bytes
// As read, reusing the strings' storage for scans.
void read(const char *record, Values &values);

// Every field through FixedText::store into record, which is resized to Size;
// each text is trimmed and cut to its field, and unused bytes become zeros.
void write(const Values &values, QByteArray &record);
QByteArray write(const Values &values);

} // namespace ProductRecord
