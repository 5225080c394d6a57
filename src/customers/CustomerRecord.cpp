#include "customers/CustomerRecord.h"

#include "storage/FixedText.h"

#include <cstring>

namespace CustomerRecord {

namespace {

// Offsets are written out, not summed, so that the table can be checked
// against the file layout it has to match.
const std::array<Field, FieldCount> kFields = {{
    {"txtCognome", 0, 50, "Cognome:"},
    {"txtNome", 51, 50, "Nome:"},
    {"txtDitta", 102, 50, "Denominazione Ditta:"},
    {"txtSesso", 153, 1, "Sesso:"},
    {"txtRecapito", 155, 50, "Telefono preferenziale:"},
    {"txtIndirizzoRes", 206, 50, "Residente in Via / Piazza e numero civico:"},
    {"txtProvRes", 257, 2, "Prov."},
    {"txtComuneRes", 260, 50, "Comune di residenza:"},
    {"txtCapRes", 311, 5, "CAP:"},
    {"txtDataNasc", 317, 30, "Data di nascita:"},
    {"txtComuneNasc", 348, 50, "Comune di nascita:"},
    {"txtProvNasc", 399, 2, "Prov."},
    {"txtTelCasa", 402, 30, "Tel. casa:"},
    {"txtTelUff", 433, 30, "Tel. ufficio:"},
    {"txtTelCel", 464, 30, "Tel. cellulare:"},
    {"txtPec", 495, 60, "Indirizzo PEC:"},
    {"txtEmail", 556, 50, "E-mail:"},
    {"txtCodFisc", 607, 16, "Codice fiscale:"},
    {"txtCarta", 624, 30, "Carta di credito n."},
    {"txtScadeCarta", 655, 30, "Scadenza:"},
    {"txtPartitaIva", 686, 11, "Partita IVA:"},
    {"txtIban", 698, 27, "IBAN:"},
    {"txtTipoPat", 726, 30, "Tipo documento:"},
    {"txtNumPat", 757, 50, "Numero:"},
    {"txtEnteRil", 808, 50, "Ente di rilascio:"},
    {"txtDataRil", 859, 10, "Data di rilascio:"},
    {"txtDataSca", 870, 10, "Data di scadenza:"},
    {"txtConducente", 881, 250, "Prodotti e servizi di interesse:"},
    {"txtQuestioni", 1132, 250, "Questioni in sospeso:"},
    {"txtNote", 1383, 250, "Note:"},
    {"txtCodiceDest", 1634, 7, "Codice Destinatario (7 caratteri):"},
    {"chkRicontatta", 1642, 2, "Da ricontattare"},
    {"lblFile01", 1645, 250, nullptr},
    {"lblFile02", 1896, 250, nullptr},
    {"lblFile03", 2147, 250, nullptr},
    {"lblDesc01", 2398, 250, nullptr},
    {"lblDesc02", 2649, 250, nullptr},
    {"lblDesc03", 2900, 250, nullptr},
}};

// A short record with its missing bytes as zeros, which read as empty fields.
QByteArray wholeRecord(const QByteArray &record)
{
    QByteArray whole(Size, '\0');
    std::memcpy(whole.data(), record.constData(), size_t(record.size()));
    return whole;
}

} // namespace

const std::array<Field, FieldCount> &fields()
{
    return kFields;
}

void read(const char *record, Values &values)
{
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = kFields[size_t(i)];
        FixedText::loadInto(record + f.offset, f.capacity, values[size_t(i)]);
    }
}

void read(const QByteArray &record, Values &values)
{
    if (record.size() >= Size)
        read(record.constData(), values);
    else
        read(wholeRecord(record).constData(), values);
}

Values read(const char *record)
{
    Values values;
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = kFields[size_t(i)];
        values[size_t(i)] = FixedText::load(record + f.offset, f.capacity);
    }
    return values;
}

Values read(const QByteArray &record)
{
    if (record.size() >= Size)
        return read(record.constData());
    return read(wholeRecord(record).constData());
}

void write(const Values &values, QByteArray &record)
{
    record.resize(Size);
    for (int i = 0; i < FieldCount; ++i) {
        const Field &f = kFields[size_t(i)];
        FixedText::storeInto(record.data() + f.offset, values[size_t(i)], f.capacity);
    }
}

QByteArray write(const Values &values)
{
    QByteArray record;
    write(values, record);
    return record;
}

} // namespace CustomerRecord
