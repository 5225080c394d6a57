/*
 * Describes the product record as a table of 32 fields and converts records to and from arrays of
 * texts through FieldTable. Each field has a byte range in the record, the label and typing limit
 * of its box on the card, how its number text is treated, and its band and Enter position.
 * fields() gives this table to other code, such as the stock and search code, which finds a field
 * by its offset and capacity. Every read and write overload passes the same table to FieldTable.
 * initialText uses the table's number kind to give a new card's default texts.
 */
#include "warehouse/ProductRecord.h"

#include "storage/FieldTable.h"

namespace ProductRecord {

namespace {

using N = Number;

// Offsets are written out, not summed, so that the table can be checked
// against the file layout it has to match.
const std::array<Field, FieldCount> kFields = {{
    {"txtCodice", 0, 30, "Codice articolo:", 30, N::None, 1, 1},
    {"txtTipologia", 31, 250, "Tipologia:", 250, N::None, 1, 2},
    {"txtMarca", 282, 250, "Marca:", 250, N::None, 1, 3},
    {"txtModello", 533, 250, "Modello:", 250, N::None, 1, 4},
    {"txtAccessori", 784, 250, "Accessori:", 250, N::None, 1, 6},
    {"txtDescrizione", 1035, 250, "Descrizione:", 250, N::None, 1, 5},
    {"txtFornitore", 1286, 250, "Fornitore:", 250, N::None, 2, 7},
    {"txtRecapiti", 1537, 50, "Recapito preferenziale:", 50, N::None, 2, 8},
    {"txtData", 1588, 50, "Data di acquisto:", 50, N::None, 2, 9},
    {"txtCosto", 1639, 15, "Costo:", 15, N::Amount, 3, 14},
    {"txtValore", 1655, 15, "Valore (costo x giacenza):", 15, N::Amount, 3, 15},
    {"txtDocumento", 1671, 250, "Estremi documento di acquisto:", 250, N::None, 2, 10},
    {"txtOrdine", 1922, 250, "Modalità di ordine merce:", 250, N::None, 2, 11},
    {"txtPrezzo", 2173, 15, "Prezzo:", 15, N::Amount, 3, 16},
    {"txtPercIva", 2189, 2, "Perc. IVA:", 2, N::Whole, 3, 17},
    {"txtPrezzo_con_Iva", 2192, 15, "Prezzo con IVA:", 15, N::Amount, 3, 18},
    {"txtCollocazione", 2208, 250, "Collocazione in magazzino:", 250, N::None, 4, 19},
    {"txtGiacenza", 2459, 15, "Giacenza:", 15, N::Stock, 3, 12},
    {"txtSottoscorta", 2475, 15, "Avviso sottoscorta n.", 15, N::Stock, 3, 13},
    {"memConsumo", 2491, 30, "Altezza:", 0, N::None, 0, 0},
    {"memAderenza", 2522, 30, "Larghezza:", 0, N::None, 0, 0},
    {"memRumore", 2553, 30, "Lunghezza:", 0, N::None, 0, 0},
    {"memOnde", 2584, 30, "Scadenza:", 0, N::None, 0, 0},
    {"txtNote", 2615, 250, "Note:", 250, N::None, 4, 20},
    {"lblFile01", 2866, 250, nullptr, 0, N::None, 0, 0},
    {"lblFile02", 3117, 250, nullptr, 0, N::None, 0, 0},
    {"lblFile03", 3368, 250, nullptr, 0, N::None, 0, 0},
    {"lblDesc01", 3619, 250, nullptr, 0, N::None, 0, 0},
    {"lblDesc02", 3870, 250, nullptr, 0, N::None, 0, 0},
    {"lblDesc03", 4121, 250, nullptr, 0, N::None, 0, 0},
    {"lblCartella", 4372, 250, nullptr, 0, N::None, 0, 0},
    {"lblCartellaDesc", 4623, 250, nullptr, 0, N::None, 0, 0},
}};

} // namespace

// The same static table is returned on every call. Each offset is the previous offset plus its
// capacity plus one: Codice at 0 with capacity 30 puts Tipologia at 31. The last field,
// CartellaDesc, starts at 4623 and takes 251 bytes, so it ends at 4874, which is Size. Table order
// is record order, while the entry column gives Enter order, so Descrizione (entry 5) is reached
// before Accessori (entry 6) even though it comes after it in the record.
const std::array<Field, FieldCount> &fields()
{
    return kFields;
}

QString initialText(Index field)
{
    // Index values follow table order, so the enum indexes the table directly; for example Prezzo
    // is index 13, its kind is Amount, and a new card shows "0,00".
    switch (kFields[size_t(field)].number) {
    case Number::Whole:
    case Number::Stock:
        return QStringLiteral("0");
    case Number::Amount:
        return QStringLiteral("0,00");
    // Plain text fields and hidden holders fall through the switch and start empty.
    case Number::None:
        break;
    }
    return QString();
}

void read(const char *record, Values &values)
{
    // The caller must supply Size bytes, because this pointer form has no length for FieldTable to
    // check. Passing in an existing Values lets a scan over many records reuse the same strings.
    FieldTable::read(kFields, record, values);
}

Values read(const char *record)
{
    Values values;
    read(record, values);
    return values;
}

Values read(const QByteArray &record)
{
    // Size is passed together with the array so FieldTable can tell how many of the record's bytes
    // are actually present.
    return FieldTable::read(kFields, Size, record);
}

void write(const Values &values, QByteArray &record)
{
    // Both write overloads end here with the same table; the returning form starts from an empty
    // array and leaves the sizing to FieldTable::write.
    FieldTable::write(kFields, Size, values, record);
}

QByteArray write(const Values &values)
{
    QByteArray record;
    write(values, record);
    return record;
}

} // namespace ProductRecord
