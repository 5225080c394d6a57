/*
 * Defines the fixed-width record layout. fields() expands Layout::kParts into one Field for each
 * plain part and LineCount numbered fields for each line part, each with a byte offset from
 * offsetOf. toRecord and fromRecord convert a DdtDocument to and from a record of Size bytes
 * through FixedText, with check boxes stored as FlagText. DdtDocument holds one text and one
 * optional flag per field, indexed by FieldId::index(), so its vectors follow the same order as
 * fields().
 */
#include "ddt/DdtRecord.h"

#include "storage/FixedText.h"
#include "storage/FlagText.h"

namespace DdtRecord {

namespace {

using Layout::kPartCount;
using Layout::kParts;

// Counts fields in layout order, where each field takes capacity plus one bytes, so a field's
// offset is the sum of those sizes for all earlier fields. With capacities 10 and 5 for the first
// two fields, the third starts at 17. An index past the last field gives the total length.
constexpr int offsetOf(FieldId id)
{
    int offset = 0;
    int index = 0;
    for (int p = 0; p < kPartCount; ++p) {
        const int count = kParts[p].lines ? LineCount : 1;
        for (int i = 0; i < count; ++i, ++index) {
            if (index == id.index())
                return offset;
            offset += kParts[p].capacity + 1;
        }
    }
    return offset;
}

// The archives on disk hold records of exactly this layout.
static_assert(Layout::kFieldCount == 37 + 7 * LineCount);
// As constexpr checks these run at compile time, so any change to a part's capacity, order or
// count that moves these offsets stops the build.
static_assert(offsetOf(FieldId::fromIndex(Layout::kFieldCount)) == Size);
static_assert(offsetOf(DdtField::Porto) == 1126);
static_assert(offsetOf(line(LineStem::Quant, 1)) == 1157);
static_assert(offsetOf(line(LineStem::Es, 30)) == 4634);
static_assert(offsetOf(DdtField::Saldata) == 4954);

QString lineName(const char *stem, int n)
{
    // Two digits, zero-padded: stem "Quant" with n 7 gives "Quant07".
    return QLatin1String(stem) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::vector<Field> buildFields()
{
    std::vector<Field> out;
    out.reserve(size_t(Layout::kFieldCount));
    // Counts only the line parts, so the n-th line part in kParts gets LineStem value n-1.
    int stem = 0;
    for (const Layout::Part &p : kParts) {
        if (!p.lines) {
            // The id is the position in out, which is the same index offsetOf counts.
            const FieldId id = FieldId::fromIndex(int(out.size()));
            out.push_back(
                {id, QLatin1String(p.name), offsetOf(id), p.capacity, p.control, p.maxLength, p.rule, 0, std::nullopt});
            continue;
        }
        for (int n = 1; n <= LineCount; ++n) {
            const FieldId id = FieldId::fromIndex(int(out.size()));
            out.push_back(
                {id, lineName(p.name, n), offsetOf(id), p.capacity, p.control, p.maxLength, p.rule, n, LineStem(stem)});
        }
        ++stem;
    }
    return out;
}

const QHash<QString, int> &nameIndex()
{
    // Built once, on the first call. A repeated name would keep only the index inserted last.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (const Field &f : fields())
            h.insert(f.name, f.id.index());
        return h;
    }();
    return index;
}

} // namespace

QString Field::controlName() const
{
    switch (control) {
    case Control::Check:
        return QStringLiteral("chk") + name;
    case Control::Holder:
        return QStringLiteral("mem") + name;
    default:
        return QStringLiteral("txt") + name;
    }
}

const std::vector<Field> &fields()
{
    static const std::vector<Field> all = buildFields();
    return all;
}

const Field &field(FieldId id)
{
    // vector::at throws for an index outside the field list.
    return fields().at(size_t(id.index()));
}

std::optional<FieldId> find(const QString &name)
{
    const int i = nameIndex().value(name, -1);
    if (i < 0)
        return std::nullopt;
    return FieldId::fromIndex(i);
}

namespace {

// The bytes of field f, zeros where the record is too short to hold them.
QByteArray fieldBytes(const QByteArray &record, const Field &f)
{
    // mid returns fewer bytes, or none, when the record ends early. The padding ensures
    // FixedText::load always gets capacity plus one bytes.
    QByteArray bytes = record.mid(f.offset, f.capacity + 1);
    if (bytes.size() < f.capacity + 1)
        bytes.append(QByteArray(f.capacity + 1 - bytes.size(), '\0'));
    return bytes;
}

} // namespace

QString fieldText(const QByteArray &record, FieldId id)
{
    const Field &f = field(id);
    return FixedText::load(fieldBytes(record, f).constData(), f.capacity);
}

QByteArray toRecord(const DdtDocument &document)
{
    // The record starts zero-filled, and every field is then written at its own offset. A flag
    // with no state is stored as false.
    QByteArray record(Size, '\0');
    for (const Field &f : fields()) {
        const QString text = f.isFlag() ? FlagText::text(document.flag(f.id).value_or(false)) : document.text(f.id);
        FixedText::storeInto(record.data() + f.offset, text, f.capacity);
    }
    return record;
}

DdtDocument fromRecord(const QByteArray &record)
{
    DdtDocument document;
    for (const Field &f : fields()) {
        const QString text = FixedText::load(fieldBytes(record, f).constData(), f.capacity);
        if (f.isFlag())
            document.setFlag(f.id, FlagText::read(text));
        else
            document.setText(f.id, text);
    }
    return document;
}

} // namespace DdtRecord

DdtDocument::DdtDocument()
    : m_texts(DdtRecord::fields().size())
    , m_flags(DdtRecord::fields().size())
{
}

QString DdtDocument::text(FieldId id) const
{
    return m_texts.at(size_t(id.index()));
}

void DdtDocument::setText(FieldId id, const QString &text)
{
    m_texts.at(size_t(id.index())) = text;
}

std::optional<bool> DdtDocument::flag(FieldId id) const
{
    // Q_ASSERT_X checks only in debug builds; in others any field index within range is accepted.
    Q_ASSERT_X(DdtRecord::field(id).isFlag(), "DdtDocument::flag", "not a check box");
    return m_flags.at(size_t(id.index()));
}

void DdtDocument::setFlag(FieldId id, std::optional<bool> ticked)
{
    Q_ASSERT_X(DdtRecord::field(id).isFlag(), "DdtDocument::setFlag", "not a check box");
    m_flags.at(size_t(id.index())) = ticked;
}

void DdtDocument::setTexts(const FieldTexts &texts)
{
    for (const auto &[id, text] : texts)
        setText(id, text);
}

bool DdtDocument::operator==(const DdtDocument &other) const
{
    // A flag with no state differs from one that is false, so two documents that would store the
    // same record can still compare unequal.
    return m_texts == other.m_texts && m_flags == other.m_flags;
}
