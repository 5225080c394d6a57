#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The transport document record TSchedaDDT: 4957 bytes of FixedText fields in
// a fixed order, one record per document in the yearly archive "yyyy.ddt".
// The layout is a table that the record mappings, the document window and the
// archive scanners all walk.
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

struct Field {
    QString name; // record field name: "NumFatt", "Quant07", "Saldata"
    int offset;   // bytes from the start of the record
    int capacity; // FixedText capacity; the field takes capacity + 1 bytes
    Control control;
    int maxLength; // typing limit of the control; 0 for labels and check boxes
    int line;      // 1 to 30 for article line fields, 0 otherwise
    QString stem;  // "Quant" for "Quant07"; the name itself outside the lines

    QString controlName() const;
    bool isFlag() const { return control == Control::Check; }
};

// Every field in record order.
const std::vector<Field> &fields();
// Position of the named field in fields(), or -1.
int indexOf(const QString &name);
// The named field; nullptr for a name the record does not have.
const Field *field(const QString &name);

// "Quant" and 7 give "Quant07".
QString lineName(const QString &stem, int line);

// FlagText: a check box stored as "Sì" (0x53 0xEC) or "No".
QString flagText(bool ticked);
// True for "Sì", false for "No"; any other content leaves the box as it was.
std::optional<bool> readFlag(const QString &text);

// Reads one field straight from record bytes, for the archive scanners; a
// record shorter than Size reads its missing bytes as empty fields.
QString fieldText(const QByteArray &record, const QString &name);

} // namespace DdtRecord

// Texts of one field set keyed by record field name ("Vettore", "PercIva").
using FieldValues = QHash<QString, QString>;

// The content of the document window without any widget: the text of every
// field and the state of the 31 check boxes (Es01 to Es30, Saldata). A flag
// without a state (std::nullopt) means "leave the box as it is".
class DdtDocument
{
public:
    DdtDocument();

    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text);
    QString text(int index) const { return m_texts.at(size_t(index)); }
    void setText(int index, const QString &text) { m_texts.at(size_t(index)) = text; }

    std::optional<bool> flag(const QString &name) const;
    void setFlag(const QString &name, std::optional<bool> ticked);

    // Sets the fields named in values; fields not named keep their texts.
    void setTexts(const FieldValues &values);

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
