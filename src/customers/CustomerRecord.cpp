/*
 * Maps each customer record's fixed byte layout to a Values array of texts, using one table,
 * kFields, that gives every field its offset, capacity, card caption, typing limit, input rule and
 * card position in Index order. Every read and write is handed to FieldTable together with that
 * table, so card, lists and export share one layout. Each field takes capacity + 1 bytes, so the
 * next offset is the previous offset plus capacity plus one: Cognome at 0 with 50 puts Nome at 51,
 * and lblDesc03 at 2900 with 250 ends exactly at Size, 3151. Every operation has one overload that
 * fills caller-owned storage and one that returns a new object.
 */
#include "customers/CustomerRecord.h"

#include "storage/FieldTable.h"

namespace CustomerRecord {

namespace {

// Offsets are written out, not summed, so that the table can be checked
// against the file layout it has to match.
const std::array<Field, FieldCount> kFields = {{
    {"txtCognome", 0, 50, "Cognome:", 50, FormKit::InputRule::Excluded, 1, 1},
    {"txtNome", 51, 50, "Nome:", 50, FormKit::InputRule::Excluded, 1, 1},
    {"txtDitta", 102, 50, "Denominazione Ditta:", 50, FormKit::InputRule::Free, 1, 1},
    {"txtSesso", 153, 1, "Sesso:", 1, FormKit::InputRule::Raise, 1, 2},
    {"txtRecapito", 155, 50, "Telefono preferenziale:", 50, FormKit::InputRule::Excluded, 1, 2},
    {"txtIndirizzoRes", 206, 50, "Residente in Via / Piazza e numero civico:", 50, FormKit::InputRule::Excluded, 1, 2},
    {"txtProvRes", 257, 2, "Prov.", 2, FormKit::InputRule::ExcludedProvince, 1, 2},
    {"txtComuneRes", 260, 50, "Comune di residenza:", 50, FormKit::InputRule::Excluded, 1, 3},
    {"txtCapRes", 311, 5, "CAP:", 5, FormKit::InputRule::DigitsOnly, 1, 3},
    {"txtDataNasc", 317, 30, "Data di nascita:", 30, FormKit::InputRule::Free, 1, 3},
    {"txtComuneNasc", 348, 50, "Comune di nascita:", 50, FormKit::InputRule::Free, 1, 3},
    {"txtProvNasc", 399, 2, "Prov.", 2, FormKit::InputRule::Province, 1, 3},
    {"txtTelCasa", 402, 30, "Tel. casa:", 30, FormKit::InputRule::Free, 2, 1},
    {"txtTelUff", 433, 30, "Tel. ufficio:", 30, FormKit::InputRule::Free, 2, 1},
    {"txtTelCel", 464, 30, "Tel. cellulare:", 30, FormKit::InputRule::Free, 2, 1},
    {"txtPec", 495, 60, "Indirizzo PEC:", 60, FormKit::InputRule::ExcludedTrim, 2, 2},
    {"txtEmail", 556, 50, "E-mail:", 50, FormKit::InputRule::Trim, 2, 2},
    {"txtCodFisc", 607, 16, "Codice fiscale:", 16, FormKit::InputRule::ExcludedUpper, 3, 1},
    {"txtCarta", 624, 30, "Carta di credito n.", 30, FormKit::InputRule::DigitsOnly, 3, 1},
    {"txtScadeCarta", 655, 30, "Scadenza:", 30, FormKit::InputRule::Free, 3, 1},
    {"txtPartitaIva", 686, 11, "Partita IVA:", 11, FormKit::InputRule::DigitsOnly, 3, 2},
    {"txtIban", 698, 27, "IBAN:", 27, FormKit::InputRule::ExcludedUpper, 3, 2},
    {"txtTipoPat", 726, 30, "Tipo documento:", 30, FormKit::InputRule::Free, 4, 1},
    {"txtNumPat", 757, 50, "Numero:", 50, FormKit::InputRule::Free, 4, 1},
    {"txtEnteRil", 808, 50, "Ente di rilascio:", 50, FormKit::InputRule::Free, 4, 1},
    {"txtDataRil", 859, 10, "Data di rilascio:", 10, FormKit::InputRule::Free, 4, 2},
    {"txtDataSca", 870, 10, "Data di scadenza:", 10, FormKit::InputRule::Free, 4, 2},
    {"txtConducente", 881, 250, "Prodotti e servizi di interesse:", 250, FormKit::InputRule::Free, 4, 2},
    {"txtQuestioni", 1132, 250, "Questioni in sospeso:", 250, FormKit::InputRule::Free, 5, 1},
    {"txtNote", 1383, 250, "Note:", 250, FormKit::InputRule::Free, 5, 2},
    {"txtCodiceDest", 1634, 7, "Codice Destinatario (7 caratteri):", 7, FormKit::InputRule::ExcludedUpper, 5, 2},
    {"chkRicontatta", 1642, 2, "Da ricontattare", 0, FormKit::InputRule::Free, 5, 1},
    {"lblFile01", 1645, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
    {"lblFile02", 1896, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
    {"lblFile03", 2147, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
    {"lblDesc01", 2398, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
    {"lblDesc02", 2649, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
    {"lblDesc03", 2900, 250, nullptr, 0, FormKit::InputRule::Free, 0, 0},
}};

} // namespace

const std::array<Field, FieldCount> &fields()
{
    // A reference to the single static table, so callers index it by Index without copying 38
    // entries.
    return kFields;
}

void read(const char *record, Values &values)
{
    // No length travels with the pointer, so the caller must supply at least Size bytes.
    FieldTable::read(kFields, record, values);
}

Values read(const char *record)
{
    // A fresh array, so this overload gains nothing from storage reuse.
    Values values;
    read(record, values);
    return values;
}

Values read(const QByteArray &record)
{
    // Size goes with the table, which is how this overload learns where a short record ends.
    return FieldTable::read(kFields, Size, record);
}

void read(const QByteArray &record, Values &values)
{
    // Only a record of at least Size bytes may be read in place through the pointer. A shorter
    // one, say 3000 bytes, would make that read run past its end, so it takes the size-aware path,
    // and the result replaces values as a whole instead of reusing their storage.
    if (record.size() >= Size)
        read(record.constData(), values);
    else
        values = read(record);
}

void write(const Values &values, QByteArray &record)
{
    // Size tells FieldTable how long record must end up, whatever length it had before.
    FieldTable::write(kFields, Size, values, record);
}

QByteArray write(const Values &values)
{
    // Starts empty; the write gives it its Size bytes.
    QByteArray record;
    write(values, record);
    return record;
}

} // namespace CustomerRecord
