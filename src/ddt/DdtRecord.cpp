#include "ddt/DdtRecord.h"

#include "storage/FixedText.h"

namespace DdtRecord {

namespace {

struct Entry {
    const char *name;
    int capacity;
    Control control;
    int maxLength;
};

// Fields in record order; each group of thirty line fields is one entry that
// stands for all its lines, stored group by group (all quantities, then all
// codes, ...).
struct Part {
    Entry entry;
    bool lines;
};

const Part kLayout[] = {
    {{"NumFatt", 30, Control::Edit, 10}, false},
    {{"Data", 20, Control::Edit, 10}, false},
    {{"Ditta", 50, Control::Edit, 50}, false},
    {{"ViaDitta", 50, Control::Edit, 50}, false},
    {{"CapDitta", 12, Control::Edit, 12}, false},
    {{"CittaDitta", 50, Control::Edit, 50}, false},
    {{"ProvDitta", 2, Control::Combo, 2}, false},
    {{"IvaDitta", 30, Control::Edit, 30}, false},
    {{"CodFiscDitta", 30, Control::Edit, 30}, false},
    {{"Libero01", 50, Control::Edit, 50}, false},
    {{"Libero02", 50, Control::Edit, 50}, false},
    {{"Cliente", 50, Control::Edit, 50}, false},
    {{"ViaCliente", 50, Control::Edit, 50}, false},
    {{"CapCliente", 12, Control::Edit, 12}, false},
    {{"CittaCliente", 50, Control::Edit, 50}, false},
    {{"ProvCliente", 2, Control::Combo, 2}, false},
    {{"IvaCliente", 30, Control::Edit, 30}, false},
    {{"CodFiscCliente", 30, Control::Edit, 30}, false},
    {{"Riferimenti", 50, Control::Edit, 50}, false},
    {{"Pagamento", 50, Control::Edit, 50}, false},
    {{"Banca", 50, Control::Edit, 50}, false},
    {{"Iban", 50, Control::Edit, 50}, false},
    {{"Vettore", 50, Control::Holder, 50}, false},
    {{"Destinazione", 50, Control::Holder, 50}, false},
    {{"Causale", 50, Control::Holder, 50}, false},
    {{"Aspetto", 50, Control::Holder, 50}, false},
    {{"OraPartenza", 50, Control::Holder, 50}, false},
    {{"OraConsegna", 50, Control::Holder, 50}, false},
    {{"Porto", 30, Control::Holder, 30}, false},
    {{"Quant", 6, Control::Edit, 6}, true},
    {{"Codice", 20, Control::Edit, 20}, true},
    {{"Desc", 55, Control::Edit, 55}, true},
    {{"Prezzo", 10, Control::Edit, 10}, true},
    {{"PercSconto", 6, Control::Edit, 6}, true},
    {{"Importo", 10, Control::Label, 0}, true},
    {{"Es", 2, Control::Check, 0}, true},
    {{"TotImponibile", 10, Control::Label, 0}, false},
    {{"PercIva", 10, Control::Edit, 10}, false},
    {{"TotImposta", 10, Control::Label, 0}, false},
    {{"TotIva", 10, Control::Label, 0}, false},
    {{"TotEsente", 10, Control::Label, 0}, false},
    {{"TotFattura", 10, Control::Label, 0}, false},
    {{"Note", 250, Control::Edit, 250}, false},
    {{"Saldata", 2, Control::Check, 0}, false},
};

std::vector<Field> buildFields()
{
    std::vector<Field> out;
    int offset = 0;
    auto add = [&](const Entry &e, int line) {
        const QString stem = QString::fromLatin1(e.name);
        const QString name = line > 0 ? lineName(stem, line) : stem;
        out.push_back({name, offset, e.capacity, e.control, e.maxLength, line, stem});
        offset += e.capacity + 1;
    };
    for (const Part &p : kLayout) {
        if (!p.lines) {
            add(p.entry, 0);
            continue;
        }
        for (int line = 1; line <= LineCount; ++line)
            add(p.entry, line);
    }
    Q_ASSERT(offset == Size);
    return out;
}

const QHash<QString, int> &nameIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const std::vector<Field> &all = fields();
        for (int i = 0; i < int(all.size()); ++i)
            h.insert(all[size_t(i)].name, i);
        return h;
    }();
    return index;
}

const QString kYes = QStringLiteral("S\u00EC");
const QString kNo = QStringLiteral("No");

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

int indexOf(const QString &name)
{
    return nameIndex().value(name, -1);
}

const Field *field(const QString &name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &fields()[size_t(i)];
}

QString lineName(const QString &stem, int line)
{
    return stem + QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
}

QString flagText(bool ticked)
{
    return ticked ? kYes : kNo;
}

std::optional<bool> readFlag(const QString &text)
{
    if (text == kYes)
        return true;
    if (text == kNo)
        return false;
    return std::nullopt;
}

namespace {

// The bytes of field f, zeros where the record is too short to hold them.
QByteArray fieldBytes(const QByteArray &record, const Field &f)
{
    QByteArray bytes = record.mid(f.offset, f.capacity + 1);
    if (bytes.size() < f.capacity + 1)
        bytes.append(QByteArray(f.capacity + 1 - bytes.size(), '\0'));
    return bytes;
}

} // namespace

QString fieldText(const QByteArray &record, const QString &name)
{
    const Field *f = field(name);
    Q_ASSERT_X(f, "DdtRecord::fieldText", "unknown field");
    if (!f)
        return QString();
    return FixedText::load(fieldBytes(record, *f).constData(), f->capacity);
}

QByteArray toRecord(const DdtDocument &document)
{
    QByteArray record(Size, '\0');
    const std::vector<Field> &all = fields();
    for (int i = 0; i < int(all.size()); ++i) {
        const Field &f = all[size_t(i)];
        const QString text = f.isFlag() ? flagText(document.flag(f.name).value_or(false)) : document.text(i);
        FixedText::storeInto(record.data() + f.offset, text, f.capacity);
    }
    return record;
}

DdtDocument fromRecord(const QByteArray &record)
{
    DdtDocument document;
    const std::vector<Field> &all = fields();
    for (int i = 0; i < int(all.size()); ++i) {
        const Field &f = all[size_t(i)];
        const QString text = FixedText::load(fieldBytes(record, f).constData(), f.capacity);
        if (f.isFlag())
            document.setFlag(f.name, readFlag(text));
        else
            document.setText(i, text);
    }
    return document;
}

} // namespace DdtRecord

DdtDocument::DdtDocument()
    : m_texts(DdtRecord::fields().size())
    , m_flags(DdtRecord::fields().size())
{
}

QString DdtDocument::text(const QString &name) const
{
    const int i = DdtRecord::indexOf(name);
    Q_ASSERT_X(i >= 0, "DdtDocument::text", "unknown field");
    return i < 0 ? QString() : m_texts[size_t(i)];
}

void DdtDocument::setText(const QString &name, const QString &text)
{
    const int i = DdtRecord::indexOf(name);
    Q_ASSERT_X(i >= 0, "DdtDocument::setText", "unknown field");
    if (i >= 0)
        m_texts[size_t(i)] = text;
}

std::optional<bool> DdtDocument::flag(const QString &name) const
{
    const int i = DdtRecord::indexOf(name);
    Q_ASSERT_X(i >= 0, "DdtDocument::flag", "unknown field");
    return i < 0 ? std::nullopt : m_flags[size_t(i)];
}

void DdtDocument::setFlag(const QString &name, std::optional<bool> ticked)
{
    const int i = DdtRecord::indexOf(name);
    Q_ASSERT_X(i >= 0, "DdtDocument::setFlag", "unknown field");
    if (i >= 0)
        m_flags[size_t(i)] = ticked;
}

void DdtDocument::setTexts(const FieldValues &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setText(it.key(), it.value());
}

bool DdtDocument::operator==(const DdtDocument &other) const
{
    return m_texts == other.m_texts && m_flags == other.m_flags;
}
