/*
 * Lays out one invoice archive record as fixed-capacity text fields and converts between the
 * record and Values. Index gives the disk order of the fields and kCapacity their capacities;
 * offsetOf derives each offset from both, so the two tables must change together, and the
 * static_assert pins the total. write stores every field through FixedText into a zero-filled
 * buffer and read loads them back. The covered documents are packed as "year/number" texts into
 * four 255-character fields, and fits uses a round trip to detect documents that were dropped or
 * do not read back.
 */
#include "invoices/InvoiceRecord.h"

#include "storage/FixedText.h"
#include "storage/FlagText.h"

#include <QStringList>

namespace InvoiceRecord {

namespace {

// Reordering or inserting members shifts the offset of every later field in records already on
// disk.
enum Index {
    Numero,
    Data,
    Chiave,
    Cliente,
    Documenti1,
    Documenti2,
    Documenti3,
    Documenti4,
    Imponibile,
    Imposta,
    Totale,
    FileXml,
    Progressivo,
    Regime,
    Natura,
    RifNormativo,
    Pagamento,
    UnitaMisura,
    Bollo,
    Riepilogo,
    CodiceDest,
    Pec,
    Count
};

// Capacities in record order; each field takes capacity + 1 bytes.
constexpr int kCapacity[Count] = {
    10,  // Numero
    10,  // Data
    16,  // Chiave
    50,  // Cliente
    255, // Documenti1: "2026/17 2026/18 ..."
    255, // Documenti2
    255, // Documenti3
    255, // Documenti4
    15,  // Imponibile
    15,  // Imposta
    15,  // Totale
    60,  // FileXml
    5,   // Progressivo
    4,   // Regime
    4,   // Natura
    100, // RifNormativo
    4,   // Pagamento
    10,  // UnitaMisura
    2,   // Bollo (FlagText)
    2,   // Riepilogo (FlagText)
    7,   // CodiceDest
    60,  // Pec
};

// Sums capacity + 1 over every earlier field: offsetOf(Chiave) is (10 + 1) + (10 + 1) = 22.
constexpr int offsetOf(int index)
{
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += kCapacity[i] + 1;
    return offset;
}

// 1409 bytes of capacity plus one extra byte for each of the 22 fields.
constexpr int kSize = offsetOf(Count);
static_assert(kSize == 1431, "the invoice archive layout on disk");
// "yyyy/nnnnnnn " for a document of an archive of up to ten million records.
constexpr int kPlaceWidth = 13;
// 256 / 13 = 19 places per field. Nineteen texts of up to 12 characters with 18 spaces between
// them take at most 246 of the 255, so documentCapacity is 76.
constexpr int kPlacesPerField = (255 + 1) / kPlaceWidth;

// The places packed into the four Documenti fields, as many in each as fit.
std::vector<QString> placesTexts(const std::vector<DocumentPlace> &places)
{
    // Each place goes into the current field unless a space and its text would pass 255
    // characters; packing then moves to the next field and never returns. For example, "2026/17"
    // then "2026/18" give "2026/17 2026/18", 15 characters. Places left after the fourth field is
    // full are dropped.
    std::vector<QString> texts(4);
    size_t field = 0;
    for (const DocumentPlace &p : places) {
        const QString part = QStringLiteral("%1/%2").arg(p.year).arg(p.number);
        while (field < texts.size() && texts[field].size() + (texts[field].isEmpty() ? 0 : 1) + part.size() > 255)
            ++field;
        if (field == texts.size())
            break; // the caller checks that everything fitted (see fits())
        if (!texts[field].isEmpty())
            texts[field] += u' ';
        texts[field] += part;
    }
    return texts;
}

// Keeps only parts with a year before the slash and a positive record number, skipping any other
// part rather than failing. Places are appended, so reading the four fields in order builds one
// list.
void readPlaces(const QString &text, std::vector<DocumentPlace> &out)
{
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype slash = part.indexOf(u'/');
        bool yearOk = false;
        bool numberOk = false;
        const int year = part.left(slash).toInt(&yearOk);
        const qint64 number = part.mid(slash + 1).toLongLong(&numberOk);
        if (slash > 0 && yearOk && numberOk && number > 0)
            out.push_back({year, number});
    }
}

} // namespace

int size()
{
    return kSize;
}

int documentCapacity()
{
    return 4 * kPlacesPerField;
}

bool fits(const Values &values)
{
    // True only when the documents read back equal those given, in the same order. A place dropped
    // by placesTexts, or one numbered 0 or less, makes it false.
    return read(write(values)).documents == values.documents;
}

QByteArray write(const Values &v)
{
    QByteArray record(kSize, '\0');
    const auto put = [&](int index, const QString &text) {
        FixedText::storeInto(record.data() + offsetOf(index), text, kCapacity[index]);
    };
    put(Numero, v.number);
    put(Data, v.date);
    put(Chiave, v.key);
    put(Cliente, v.customer);
    const std::vector<QString> places = placesTexts(v.documents);
    for (int f = 0; f < 4; ++f)
        put(Documenti1 + f, places[size_t(f)]);
    put(Imponibile, v.taxable);
    put(Imposta, v.tax);
    put(Totale, v.total);
    put(FileXml, v.fileName);
    put(Progressivo, v.transmission);
    put(Regime, v.regime);
    put(Natura, v.natura);
    put(RifNormativo, v.normativeReference);
    put(Pagamento, v.paymentMethod);
    put(UnitaMisura, v.unit);
    put(Bollo, FlagText::text(v.virtualStamp));
    put(Riepilogo, FlagText::text(v.summarised));
    put(CodiceDest, v.recipientCode);
    put(Pec, v.pec);
    return record;
}

Values read(const QByteArray &record)
{
    // Pads a short record to kSize so the pointer overload, which reads up to kSize bytes, stays
    // inside the buffer.
    QByteArray full = record;
    if (full.size() < kSize)
        full.append(QByteArray(kSize - full.size(), '\0'));
    return read(full.constData());
}

Values read(const char *record)
{
    const auto get = [&](int index) { return FixedText::load(record + offsetOf(index), kCapacity[index]); };
    Values v;
    v.number = get(Numero);
    v.date = get(Data);
    v.key = get(Chiave);
    v.customer = get(Cliente);
    for (int f = 0; f < 4; ++f)
        readPlaces(get(Documenti1 + f), v.documents);
    v.taxable = get(Imponibile);
    v.tax = get(Imposta);
    v.total = get(Totale);
    v.fileName = get(FileXml);
    v.transmission = get(Progressivo);
    v.regime = get(Regime);
    v.natura = get(Natura);
    v.normativeReference = get(RifNormativo);
    v.paymentMethod = get(Pagamento);
    v.unit = get(UnitaMisura);
    // A Bollo or Riepilogo text that FlagText cannot read counts as false.
    v.virtualStamp = FlagText::read(get(Bollo)).value_or(false);
    v.summarised = FlagText::read(get(Riepilogo)).value_or(false);
    v.recipientCode = get(CodiceDest);
    v.pec = get(Pec);
    return v;
}

QString archiveName(int year)
{
    // The year is padded to four digits, e.g. 2026 gives "2026.fat".
    return QStringLiteral("%1.fat").arg(year, 4, 10, QLatin1Char('0'));
}

QString xmlFolder(int year)
{
    return QStringLiteral("Fatture elettroniche/%1").arg(year, 4, 10, QLatin1Char('0'));
}

// These give the offset and capacity of single fields, so callers can read them inside raw records
// without read().
Field numberField()
{
    return {offsetOf(Numero), kCapacity[Numero]};
}
Field dateField()
{
    return {offsetOf(Data), kCapacity[Data]};
}
Field customerField()
{
    return {offsetOf(Cliente), kCapacity[Cliente]};
}
Field keyField()
{
    return {offsetOf(Chiave), kCapacity[Chiave]};
}
Field totalField()
{
    return {offsetOf(Totale), kCapacity[Totale]};
}
Field taxableField()
{
    return {offsetOf(Imponibile), kCapacity[Imponibile]};
}
Field taxField()
{
    return {offsetOf(Imposta), kCapacity[Imposta]};
}
Field fileNameField()
{
    return {offsetOf(FileXml), kCapacity[FileXml]};
}

} // namespace InvoiceRecord
