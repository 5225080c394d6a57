#pragma once

#include "storage/InputRule.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// The transport document record TSchedaDDT: 4957 bytes of FixedText fields in
// a fixed order, one record per document in the yearly archive "yyyy.ddt".
// The layout is one list from which the field ids, the record mappings, the
// document window and the archive scanners all come.
namespace DdtRecord {

constexpr int Size = 4957;
constexpr int LineCount = 30;

// How the document window shows a field.
enum class Control {
    Edit,   // edit box "txt" + name
    Combo,  // editable province combo box "txt" + name
    Label,  // computed amount or total, label "txt" + name
    Check,  // check box "chk" + name, stored as FlagText
    Holder, // hidden transport value "mem" + name, edited in TfrmDatiTrasporto
};

} // namespace DdtRecord

// The layout in record order: FIELD for a single field, LINES for a group of
// thirty line fields ("Quant01" to "Quant30"), stored group by group. Columns:
// name, capacity (the field takes capacity + 1 bytes), control, typing limit
// of the box (0 for labels and check boxes), input rule of the box.
#define BOLLAVIA_DDT_LAYOUT(FIELD, LINES)                                                                              \
    FIELD(NumFatt, 30, Edit, 10, UpperLettersDigits)                                                                   \
    FIELD(Data, 20, Edit, 10, Free)                                                                                    \
    FIELD(Ditta, 50, Edit, 50, Free)                                                                                   \
    FIELD(ViaDitta, 50, Edit, 50, Free)                                                                                \
    FIELD(CapDitta, 12, Edit, 12, Free)                                                                                \
    FIELD(CittaDitta, 50, Edit, 50, Free)                                                                              \
    FIELD(ProvDitta, 2, Combo, 2, Upper)                                                                               \
    FIELD(IvaDitta, 30, Edit, 30, DigitsOnly)                                                                          \
    FIELD(CodFiscDitta, 30, Edit, 30, Upper)                                                                           \
    FIELD(Libero01, 50, Edit, 50, Free)                                                                                \
    FIELD(Libero02, 50, Edit, 50, Free)                                                                                \
    FIELD(Cliente, 50, Edit, 50, Free)                                                                                 \
    FIELD(ViaCliente, 50, Edit, 50, Free)                                                                              \
    FIELD(CapCliente, 12, Edit, 12, Free)                                                                              \
    FIELD(CittaCliente, 50, Edit, 50, Free)                                                                            \
    FIELD(ProvCliente, 2, Combo, 2, Province)                                                                          \
    FIELD(IvaCliente, 30, Edit, 30, DigitsOnly)                                                                        \
    FIELD(CodFiscCliente, 30, Edit, 30, Upper)                                                                         \
    FIELD(Riferimenti, 50, Edit, 50, Free)                                                                             \
    FIELD(Pagamento, 50, Edit, 50, Free)                                                                               \
    FIELD(Banca, 50, Edit, 50, Free)                                                                                   \
    FIELD(Iban, 50, Edit, 50, Upper)                                                                                   \
    FIELD(Vettore, 50, Holder, 50, Free)                                                                               \
    FIELD(Destinazione, 50, Holder, 50, Free)                                                                          \
    FIELD(Causale, 50, Holder, 50, Free)                                                                               \
    FIELD(Aspetto, 50, Holder, 50, Free)                                                                               \
    FIELD(OraPartenza, 50, Holder, 50, Free)                                                                           \
    FIELD(OraConsegna, 50, Holder, 50, Free)                                                                           \
    FIELD(Porto, 30, Holder, 30, Free)                                                                                 \
    LINES(Quant, 6, Edit, 6, DigitsComma)                                                                              \
    LINES(Codice, 20, Edit, 20, Free)                                                                                  \
    LINES(Desc, 55, Edit, 55, Description)                                                                             \
    LINES(Prezzo, 10, Edit, 10, DigitsComma)                                                                           \
    LINES(PercSconto, 6, Edit, 6, DigitsComma)                                                                         \
    LINES(Importo, 10, Label, 0, Free)                                                                                 \
    LINES(Es, 2, Check, 0, Free)                                                                                       \
    FIELD(TotImponibile, 10, Label, 0, Free)                                                                           \
    FIELD(PercIva, 10, Edit, 10, DigitsComma)                                                                          \
    FIELD(TotImposta, 10, Label, 0, Free)                                                                              \
    FIELD(TotIva, 10, Label, 0, Free)                                                                                  \
    FIELD(TotEsente, 10, Label, 0, Free)                                                                               \
    FIELD(TotFattura, 10, Label, 0, Free)                                                                              \
    FIELD(Note, 250, Edit, 250, Free)                                                                                  \
    FIELD(Saldata, 2, Check, 0, Free)

#define BOLLAVIA_DDT_ENUMERATOR(name, ...) name,
#define BOLLAVIA_DDT_SKIP(...)
// The single fields of the record.
enum class DdtField { BOLLAVIA_DDT_LAYOUT(BOLLAVIA_DDT_ENUMERATOR, BOLLAVIA_DDT_SKIP) };
// The groups of thirty line fields.
enum class LineStem { BOLLAVIA_DDT_LAYOUT(BOLLAVIA_DDT_SKIP, BOLLAVIA_DDT_ENUMERATOR) };
#undef BOLLAVIA_DDT_ENUMERATOR
#undef BOLLAVIA_DDT_SKIP

namespace DdtRecord::Layout {

// One entry of the layout list; a group of lines stands for all its thirty fields.
struct Part {
    const char *name;
    int capacity;
    Control control;
    int maxLength;
    FormKit::InputRule rule;
    bool lines;
};

#define BOLLAVIA_DDT_FIELD_PART(name, capacity, control, maxLength, rule)                                              \
    {#name, capacity, Control::control, maxLength, FormKit::InputRule::rule, false},
#define BOLLAVIA_DDT_LINES_PART(name, capacity, control, maxLength, rule)                                              \
    {#name, capacity, Control::control, maxLength, FormKit::InputRule::rule, true},
inline constexpr Part kParts[] = {BOLLAVIA_DDT_LAYOUT(BOLLAVIA_DDT_FIELD_PART, BOLLAVIA_DDT_LINES_PART)};
#undef BOLLAVIA_DDT_FIELD_PART
#undef BOLLAVIA_DDT_LINES_PART

inline constexpr int kPartCount = int(sizeof(kParts) / sizeof(kParts[0]));

// Fields before part p.
constexpr int firstIndex(int part)
{
    int index = 0;
    for (int p = 0; p < part; ++p)
        index += kParts[p].lines ? LineCount : 1;
    return index;
}

// The part of the nth single field (lines false) or the nth group (lines true).
constexpr int partOf(bool lines, int nth)
{
    for (int p = 0; p < kPartCount; ++p) {
        if (kParts[p].lines == lines && nth-- == 0)
            return p;
    }
    return -1;
}

inline constexpr int kFieldCount = firstIndex(kPartCount);

constexpr int groupCount()
{
    int count = 0;
    for (const Part &p : kParts)
        count += p.lines ? 1 : 0;
    return count;
}

} // namespace DdtRecord::Layout

namespace DdtRecord {
// How many LineStem values there are.
inline constexpr int LineStemCount = Layout::groupCount();
} // namespace DdtRecord

// One field of the record: a single field (DdtField::NumFatt converts to it)
// or a line field from DdtRecord::line(LineStem::Quant, 7).
class FieldId
{
public:
    constexpr FieldId(DdtField field)
        : m_index(DdtRecord::Layout::firstIndex(DdtRecord::Layout::partOf(false, int(field))))
    {
    }

    // Position in DdtRecord::fields(), 0 to fieldCount - 1.
    constexpr int index() const { return m_index; }
    static constexpr FieldId fromIndex(int index) { return FieldId(index); }

    friend constexpr bool operator==(FieldId a, FieldId b) { return a.m_index == b.m_index; }
    friend constexpr bool operator!=(FieldId a, FieldId b) { return a.m_index != b.m_index; }
    friend constexpr bool operator<(FieldId a, FieldId b) { return a.m_index < b.m_index; }

private:
    explicit constexpr FieldId(int index)
        : m_index(index)
    {
    }

    int m_index;
};

namespace DdtRecord {

// Line n (1 to LineCount) of the group stem.
constexpr FieldId line(LineStem stem, int n)
{
    Q_ASSERT_X(n >= 1 && n <= LineCount, "DdtRecord::line", "line out of range");
    return FieldId::fromIndex(Layout::firstIndex(Layout::partOf(true, int(stem))) + n - 1);
}

struct Field {
    FieldId id;
    QString name; // record field name: "NumFatt", "Quant07", "Saldata"
    int offset;   // bytes from the start of the record
    int capacity; // FixedText capacity; the field takes capacity + 1 bytes
    Control control;
    int maxLength;                // typing limit of the box; 0 for labels and check boxes
    FormKit::InputRule rule;      // what the box accepts from the user
    int line;                     // 1 to 30 for article line fields, 0 otherwise
    std::optional<LineStem> stem; // the group of a line field

    QString controlName() const;
    bool isFlag() const { return control == Control::Check; }
};

// Every field in record order; fields()[id.index()] is the field id.
const std::vector<Field> &fields();
const Field &field(FieldId id);
// The field of a record field name read as data ("Quant07"); nothing for a
// name the record does not have.
std::optional<FieldId> find(const QString &name);

// Reads one field straight from record bytes, for the archive scanners; a
// record shorter than Size reads its missing bytes as empty fields.
QString fieldText(const QByteArray &record, FieldId id);

} // namespace DdtRecord

// Texts of some fields of a document.
using FieldTexts = std::map<FieldId, QString>;

// Texts keyed by record field name ("Vettore"), as the transport data window
// exchanges them.
using FieldValues = QHash<QString, QString>;

// The content of the document window without any widget: the text of every
// field and the state of the 31 check boxes (Es01 to Es30, Saldata). A flag
// without a state (std::nullopt) means "leave the box as it is".
class DdtDocument
{
public:
    DdtDocument();

    QString text(FieldId id) const;
    void setText(FieldId id, const QString &text);

    std::optional<bool> flag(FieldId id) const;
    void setFlag(FieldId id, std::optional<bool> ticked);

    // Sets the fields given; other fields keep their texts.
    void setTexts(const FieldTexts &texts);

    bool operator==(const DdtDocument &other) const;

private:
    std::vector<QString> m_texts;             // by field index; empty for flags
    std::vector<std::optional<bool>> m_flags; // by field index; used by flags only
};

namespace DdtRecord {

// copy-to-record: every text trimmed and cut to its field, every flag as
// FlagText (a flag without a state is stored as "No"); unused bytes are zeros.
QByteArray toRecord(const DdtDocument &document);

// fill-from-record: every text from its field; a flag field holding neither
// "Sì" nor "No" gives a flag without a state. A short record reads its missing
// bytes as empty fields.
DdtDocument fromRecord(const QByteArray &record);

} // namespace DdtRecord
