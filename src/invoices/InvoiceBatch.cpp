/*
 * Finds which DDT records of a year are still uninvoiced, composes deferred invoices for chosen
 * ones, and rebuilds invoices from their stored records. Each invoice record lists the
 * DocumentPlaces (DDT year and record number) it covers. covered() gathers these from the invoice
 * archives of the DDT year and the next year, and pending() leaves them out of the month's
 * listing. create() checks them again under a shared lock, composes every invoice first, reserves
 * the transmission numbers, then writes the XML files and appends the records. content() and
 * recreate() rebuild an invoice by reading its DDT again with the values stored in its record,
 * while invoices(), invoiceOf() and statusNote() read the archives back.
 */
#include "invoices/InvoiceBatch.h"

#include "customers/CustomerRecord.h"
#include "invoices/InvoiceXml.h"
#include "storage/ArchiveScan.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"
#include "storage/SharedLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace InvoiceBatch {

namespace {

QString pathIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

QString ddtArchive(const QString &folder, int year)
{
    // The year is zero-padded to four digits, so year 987 gives "0987.ddt".
    return pathIn(folder, QStringLiteral("%1.ddt").arg(year, 4, 10, QLatin1Char('0')));
}

QString fieldOf(const char *record, FieldId id)
{
    const DdtRecord::Field &f = DdtRecord::field(id);
    return FixedText::load(record + f.offset, f.capacity);
}

// Reads the documents at the given places; false on any failure.
bool readDocuments(const QString &folder, const std::vector<DocumentPlace> &places, std::vector<DdtDocument> &out)
{
    // Keyed by year, each archive is opened on the first place of that year and reused for the
    // later places of the same year.
    std::map<int, std::unique_ptr<RecordFile>> files;
    for (const DocumentPlace &p : places) {
        auto &file = files[p.year];
        if (!file) {
            // A missing archive counts as a failure here instead of being created empty by
            // openOrCreate.
            if (!QFile::exists(ddtArchive(folder, p.year)))
                return false;
            file = std::make_unique<RecordFile>(ddtArchive(folder, p.year), DdtRecord::Size);
            if (!file->openOrCreate())
                return false;
        }
        QByteArray bytes;
        // Record numbers count from 1 and seek counts from 0, so record 1 is read at position 0.
        if (!file->seek(p.number - 1) || !file->read(bytes))
            return false;
        out.push_back(DdtRecord::fromRecord(bytes));
    }
    // Each opened archive must close cleanly; a failed close fails the whole read even though the
    // records were already collected.
    for (auto &entry : files) {
        if (!entry.second->close())
            return false;
    }
    return true;
}

// Every value comes from the stored record, not from the current settings, so a rebuilt invoice
// matches the one that was issued.
Invoice::Request requestOf(const InvoiceRecord::Values &r)
{
    Invoice::Request request;
    request.number = r.number;
    request.date = QDate::fromString(r.date, QStringLiteral("dd/MM/yyyy"));
    request.transmission = r.transmission.toInt();
    request.summarised = r.summarised;
    request.settings.regime = r.regime;
    request.settings.natura = r.natura;
    request.settings.normativeReference = r.normativeReference;
    request.settings.paymentMethod = r.paymentMethod;
    request.settings.unit = r.unit;
    request.settings.virtualStamp = r.virtualStamp;
    request.recipient = {r.recipientCode, r.pec};
    return request;
}

QString documentLabel(const DdtDocument &d)
{
    // Used in refusal messages to name the DDT by its own number and date.
    return QStringLiteral("n. %1 del %2")
        .arg(FixedText::trimLow(d.text(DdtField::NumFatt)), FixedText::trimLow(d.text(DdtField::Data)));
}

} // namespace

QDate defaultDate(int year, int month)
{
    // Adding daysInMonth - 1 to the first day gives the last day: a February in a leap year ends
    // on day 29.
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

QDate latestDate(int year, int month)
{
    // The 15th of the following month; month 12 rolls over to January of the next year.
    return QDate(year, month, 15).addMonths(1);
}

std::set<DocumentPlace> covered(const QString &folder, int year, bool *complete)
{
    std::set<DocumentPlace> out;
    bool ok = true;
    // A year's DDT can be invoiced in that year or the next, for example a December DDT invoiced
    // in January, so both invoice archives are scanned. A missing archive is skipped and does not
    // count as a failure.
    for (int y : {year, year + 1}) {
        const QString path = pathIn(folder, InvoiceRecord::archiveName(y));
        if (!QFile::exists(path))
            continue;
        // The scan is written before "&& ok" so it still runs after an earlier failure.
        ok = ArchiveScan::scan(path, InvoiceRecord::size(), [&](const char *record, qint64) {
            for (const DocumentPlace &p : InvoiceRecord::read(record).documents)
                out.insert(p);
        }) && ok;
    }
    if (complete)
        *complete = ok;
    return out;
}

Listing pending(const QString &folder, int year, int month)
{
    Listing listing;
    bool coveredComplete = false;
    const std::set<DocumentPlace> done = covered(folder, year, &coveredComplete);
    const QString archive = ddtArchive(folder, year);
    // Without a DDT archive the listing is empty, and it counts as complete only if the invoice
    // archives were read.
    if (!QFile::exists(archive)) {
        listing.complete = coveredComplete;
        return listing;
    }
    // The stored date "dd/mm/yyyy" ends with these bytes.
    const QByteArray monthYear = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year).toLatin1();
    const DdtRecord::Field &dateField = DdtRecord::field(DdtField::Data);
    std::map<QString, size_t> groupOf;
    const bool read = ArchiveScan::scan(archive, DdtRecord::Size, [&](const char *record, qint64 number) {
        const auto [text, length] = FixedText::trimmedBytes(record + dateField.offset, dateField.capacity);
        // For "03/" plus the year (7 bytes), the text must have at least 9 bytes and a '/' just
        // before those 7 bytes, so a day must precede the month.
        if (length < monthYear.size() + 2 || text[length - monthYear.size() - 1] != '/'
            || std::memcmp(text + length - monthYear.size(), monthYear.constData(), size_t(monthYear.size())) != 0)
            return;
        // Documents already covered by an invoice of this year or the next are left out.
        if (done.count({year, number}))
            return;
        const QString key
            = Invoice::customerKey(fieldOf(record, DdtField::IvaCliente), fieldOf(record, DdtField::CodFiscCliente));
        const QString name = fieldOf(record, DdtField::Cliente);
        // A customer with neither number is listed under its name, so that
        // invoicing it meets the refusal that names it.
        if (key.isEmpty())
            ++listing.withoutKey;
        // Keyless customers are grouped by name under a map key that starts with a newline, while
        // their CustomerGroup keeps the empty key.
        auto it = groupOf.find(key.isEmpty() ? u'\n' + name : key);
        if (it == groupOf.end()) {
            it = groupOf.emplace(key.isEmpty() ? u'\n' + name : key, listing.customers.size()).first;
            listing.customers.push_back({key, name, {}});
        }
        // groupOf stores positions in listing.customers, which stay valid because sorting happens
        // only after the scan.
        listing.customers[it->second].documents.push_back({number, fieldOf(record, DdtField::NumFatt),
            fieldOf(record, DdtField::Data), fieldOf(record, DdtField::TotFattura)});
    });
    // Customers are sorted by name without regard to case, and the key breaks ties between equal
    // names.
    std::sort(listing.customers.begin(), listing.customers.end(), [](const CustomerGroup &a, const CustomerGroup &b) {
        const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.key < b.key;
    });
    // The listing is complete only when both the DDT archive and the invoice archives were read in
    // full.
    listing.complete = read && coveredComplete;
    return listing;
}

QString statusNote(const QString &yearFile, qint64 number)
{
    // The file's base name must be a year: "0987.ddt" gives year 987, and any other name gives an
    // empty note.
    const QFileInfo info(yearFile);
    bool ok = false;
    const int year = info.completeBaseName().toInt(&ok);
    if (!ok)
        return {};
    const auto invoice = invoiceOf(info.absolutePath(), year, number);
    if (!invoice)
        return {};
    return QStringLiteral("Fatturato con fattura n. %1 del %2").arg(invoice->number, invoice->date);
}

std::map<QString, Invoice::Recipient> recipients(const QString &folder)
{
    std::map<QString, Invoice::Recipient> out;
    const QString path = pathIn(folder, QStringLiteral("Clienti.pro"));
    if (!QFile::exists(path))
        return out;
    CustomerRecord::Values values;
    static_cast<void>(ArchiveScan::scan(path, CustomerRecord::Size, [&](const char *record, qint64) {
        // values is reused for every record, so read must fill each field that is used below.
        CustomerRecord::read(record, values);
        const Invoice::Recipient r{FixedText::upperAscii(FixedText::trimLow(values[CustomerRecord::CodiceDest])),
            FixedText::trimLow(values[CustomerRecord::Pec])};
        // The same recipient is filed under both the VAT number and the upper-cased tax code;
        // emplace keeps the first card when two customers share a key. An empty key is skipped.
        for (const QString &key : {FixedText::trimLow(values[CustomerRecord::PartitaIva]),
                 FixedText::upperAscii(FixedText::trimLow(values[CustomerRecord::CodFisc]))}) {
            if (!key.isEmpty())
                out.emplace(key, r);
        }
    }));
    return out;
}

// Nothing is written unless every chosen customer composes and every file name is free. Only after
// that are the transmission numbers saved and the files and records written, one invoice after
// another.
Outcome create(const QString &folder, int year, const std::vector<Choice> &choices, const QDate &date, bool summarised)
{
    using Status = Outcome::Status;
    Outcome outcome;
    // One run at a time over the whole shared folder: the numbers are counted,
    // the transmission numbers reserved and the files written under this lock,
    // so two workstations creating invoices together never give one number twice.
    const SharedLock run(pathIn(folder, InvoiceRecord::archiveName(date.year())) + QStringLiteral(".creazione"));
    if (!run.mayWrite()) {
        const QString who = run.holder().isEmpty() ? QStringLiteral("un'altra postazione")
                                                   : QStringLiteral("la postazione %1").arg(run.holder());
        return {Status::Refused,
            QStringLiteral("Attenzione: %1 sta creando le fatture in questo momento.\r\n\r\n"
                           "Nessuna fattura \u00E8 stata creata: riprovare tra qualche istante.")
                .arg(who),
            {}};
    }
    const QString iniPath = pathIn(folder, InvoiceSettings::fileName());
    InvoiceSettings::Settings settings = InvoiceSettings::load(iniPath, date.year());
    // A missing or invalid number falls back to 1, for both the transmission number and the
    // starting number.
    const int transmission = InvoiceSettings::wholeNumber(settings.transmission).value_or(1);
    const int start = InvoiceSettings::wholeNumber(settings.start).value_or(1);
    // Transmission 99998 with 3 choices would reach 100000, so the run is refused before any
    // reading.
    if (transmission + int(choices.size()) - 1 > 99999)
        return {Status::Refused,
            QStringLiteral("Attenzione: il progressivo di invio supererebbe 99999; correggerlo nelle impostazioni "
                           "delle fatture."),
            {}};

    bool coveredComplete = false;
    // covered() uses the DDT year, while the record count comes from the invoice-date year's
    // archive that receives the new records.
    const std::set<DocumentPlace> done = covered(folder, year, &coveredComplete);
    const QString archive = pathIn(folder, InvoiceRecord::archiveName(date.year()));
    qint64 count = 0;
    {
        RecordFile file(archive, InvoiceRecord::size());
        // An incomplete covered set fails the run here, because the duplicate check later would
        // not be reliable.
        const bool opened = coveredComplete && file.openOrCreate();
        const auto counted = opened ? file.count() : std::nullopt;
        if (!counted || !file.close())
            return {Status::ArchiveFailed, archive, {}};
        count = *counted;
    }
    const std::map<QString, Invoice::Recipient> cards = recipients(folder);

    // Everything is composed before anything is written.
    struct Prepared {
        Invoice::Content content;
        InvoiceRecord::Values record;
    };
    std::vector<Prepared> prepared;
    for (size_t i = 0; i < choices.size(); ++i) {
        const Choice &choice = choices[i];
        // The capacity is checked before any DDT is read, and one oversized choice refuses the
        // whole run.
        if (int(choice.documents.size()) > InvoiceRecord::documentCapacity())
            return {Status::TooManyDocuments,
                QStringLiteral("Attenzione: una fattura può coprire al massimo %1 DDT; il cliente %2 ne ha %3 "
                               "scelti.")
                    .arg(InvoiceRecord::documentCapacity())
                    .arg(choice.key)
                    .arg(choice.documents.size()),
                {}};
        std::vector<DocumentPlace> places;
        for (qint64 n : choice.documents)
            places.push_back({year, n});
        std::vector<DdtDocument> documents;
        if (!readDocuments(folder, places, documents))
            return {Status::ArchiveFailed, ddtArchive(folder, year), {}};
        // Invoice order: by date, then as stored.
        std::vector<size_t> order(places.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        const auto dateOf = [&](size_t k) {
            return QDate::fromString(
                FixedText::trimLow(documents[k].text(DdtField::Data)), QStringLiteral("dd/MM/yyyy"));
        };
        // stable_sort keeps DDT that share a date in the order they were chosen.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dateOf(a) < dateOf(b); });

        Invoice::Request request;
        // Example: start 1, 4 invoices already in the archive, and the second choice (i = 1) gives
        // number 6.
        request.number = QString::number(start + count + qint64(i));
        request.date = date;
        request.transmission = transmission + int(i);
        request.summarised = summarised;
        request.settings = settings;
        InvoiceRecord::Values record;
        for (size_t k : order) {
            // A DDT invoiced since the listing was made refuses the whole run, and nothing is
            // written.
            if (done.count(places[k]))
                return {Status::Refused,
                    QStringLiteral("Attenzione: il DDT %1 è già coperto da una fattura.")
                        .arg(documentLabel(documents[k])),
                    {}};
            request.documents.push_back(documents[k]);
            record.documents.push_back(places[k]);
        }
        // The recipient is looked up by the first document's customer key; without a matching card
        // the request keeps its default recipient.
        if (!request.documents.empty()) {
            const DdtDocument &first = request.documents.front();
            const QString key
                = Invoice::customerKey(first.text(DdtField::IvaCliente), first.text(DdtField::CodFiscCliente));
            const auto card = cards.find(key);
            if (card != cards.end())
                request.recipient = card->second;
        }
        Invoice::Composed composed = Invoice::compose(request);
        // A refusal from compose stops the run before anything is written.
        if (!composed.content)
            return {Status::Refused, composed.refusal, {}};
        const Invoice::Content &c = *composed.content;
        record.number = c.number;
        record.date = date.toString(QStringLiteral("dd/MM/yyyy"));
        record.key = Invoice::customerKey(c.customer.vat, c.customer.taxCode);
        record.customer = c.customer.name;
        Invoice::Units taxable = 0;
        Invoice::Units tax = 0;
        for (const Invoice::Summary &s : c.summaries) {
            taxable += s.taxable;
            tax += s.tax;
        }
        record.taxable = Decimal::amountText(taxable, Invoice::AmountScale);
        record.tax = Decimal::amountText(tax, Invoice::AmountScale);
        record.total = Decimal::amountText(c.total, Invoice::AmountScale);
        record.fileName = c.fileName();
        record.transmission = QString::number(request.transmission);
        record.regime = settings.regime;
        record.natura = settings.natura;
        record.normativeReference = settings.normativeReference;
        record.paymentMethod = settings.paymentMethod;
        record.unit = settings.unit;
        record.virtualStamp = settings.virtualStamp;
        record.summarised = summarised;
        record.recipientCode = request.recipient.code;
        record.pec = request.recipient.pec;
        // fits checks the record against its fixed size after all fields are set.
        if (!InvoiceRecord::fits(record))
            return {Status::TooManyDocuments,
                QStringLiteral("Attenzione: i DDT scelti per il cliente \"%1\" sono troppi per una sola fattura.")
                    .arg(record.customer),
                {}};
        prepared.push_back({std::move(*composed.content), std::move(record)});
    }
    // With no choices the run returns Ok with nothing created.
    if (prepared.empty())
        return outcome;
    // An earlier invoice's file is never replaced (a transmission number set
    // back in the settings would otherwise overwrite it).
    const QString xmlDir = pathIn(folder, InvoiceRecord::xmlFolder(date.year()));
    for (const Prepared &p : prepared) {
        // Every file name is checked before the first write, so a clash leaves nothing half
        // created.
        if (QFile::exists(QDir(xmlDir).filePath(p.record.fileName)))
            return {Status::Refused,
                QStringLiteral("Attenzione: il file %1 esiste già; aumentare il progressivo di invio nelle "
                               "impostazioni delle fatture.")
                    .arg(p.record.fileName),
                {}};
    }

    // The transmission numbers are taken before any file bears them, so a
    // crash part way leaves a gap, never a number used twice.
    settings.transmission = QString::number(transmission + int(prepared.size()));
    if (!InvoiceSettings::save(iniPath, settings))
        return {Status::SettingsFailed, iniPath, {}};

    if (!QDir().mkpath(xmlDir))
        return {Status::FileFailed, xmlDir, {}};
    RecordFile file(archive, InvoiceRecord::size());
    if (!file.openOrCreate())
        return {Status::ArchiveFailed, archive, {}};
    // Each invoice is written as its XML file first and then its record. On a failure the loop
    // stops, and the invoices written before it stay in created.
    for (const Prepared &p : prepared) {
        const QString xmlPath = QDir(xmlDir).filePath(p.record.fileName);
        if (!InvoiceXml::save(xmlPath, InvoiceXml::write(p.content))) {
            outcome.status = Status::FileFailed;
            outcome.message = xmlPath;
            break;
        }
        if (!file.append(InvoiceRecord::write(p.record))) {
            // A file without its record would be offered again and invoiced twice.
            QFile::remove(xmlPath);
            outcome.status = Status::ArchiveFailed;
            outcome.message = archive;
            break;
        }
        outcome.created.push_back({p.record, xmlPath});
    }
    // A failed close overrides only an Ok result, so an earlier failure's message is kept.
    if (!file.close() && outcome.status == Status::Ok) {
        outcome.status = Status::ArchiveFailed;
        outcome.message = archive;
    }
    return outcome;
}

std::optional<Invoice::Content> content(const QString &folder, const InvoiceRecord::Values &record, QString *message)
{
    Invoice::Request request = requestOf(record);
    // A DDT that can no longer be read stops the rebuild with a message naming the invoice.
    if (!readDocuments(folder, record.documents, request.documents)) {
        if (message)
            *message
                = QStringLiteral("Attenzione: i DDT della fattura n. %1 non si possono leggere.").arg(record.number);
        return std::nullopt;
    }
    Invoice::Composed composed = Invoice::compose(request);
    // message receives the composer's refusal text even when content is returned.
    if (message)
        *message = composed.refusal;
    return std::move(composed.content);
}

Recreated recreate(const QString &folder, const InvoiceRecord::Values &record)
{
    Recreated out;
    // ok stays false and the message comes from content() when the invoice cannot be rebuilt.
    const auto c = content(folder, record, &out.message);
    if (!c)
        return out;
    out.ok = true;
    out.xml = InvoiceXml::write(*c);
    return out;
}

std::optional<std::vector<InvoiceRecord::Values>> invoices(const QString &folder, int year)
{
    std::vector<InvoiceRecord::Values> out;
    const QString path = pathIn(folder, InvoiceRecord::archiveName(year));
    // A missing archive gives an empty list, while an unreadable one gives nullopt.
    if (!QFile::exists(path))
        return out;
    if (!ArchiveScan::scan(path, InvoiceRecord::size(),
            [&](const char *record, qint64) { out.push_back(InvoiceRecord::read(record)); }))
        return std::nullopt;
    return out;
}

std::optional<InvoiceRecord::Values> invoiceOf(const QString &folder, int year, qint64 number)
{
    // The invoice may be in the DDT's own year or the next one. An unreadable archive is skipped,
    // and the first invoice listing this exact year and record number is returned.
    for (int y : {year, year + 1}) {
        const auto list = invoices(folder, y);
        if (!list)
            continue;
        for (const InvoiceRecord::Values &v : *list) {
            for (const DocumentPlace &p : v.documents) {
                if (p.year == year && p.number == number)
                    return v;
            }
        }
    }
    return std::nullopt;
}

} // namespace InvoiceBatch
