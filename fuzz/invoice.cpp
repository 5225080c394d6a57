// A deferred invoice composed from any document record whose issuer and
// customer are sound: either refused with a message, or a well-formed file in
// the format's character set whose totals add up; and the invoice archive
// record read from any bytes writes back the same documents.
#include "Check.h"
#include "invoices/InvoiceContent.h"
#include "invoices/InvoiceRecord.h"
#include "invoices/InvoiceXml.h"

#include <QXmlStreamReader>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const InvoiceRecord::Values stored = InvoiceRecord::read(bytes);
    FUZZ_CHECK(InvoiceRecord::read(InvoiceRecord::write(stored)).documents == stored.documents);

    DdtDocument d = DdtRecord::fromRecord(bytes);
    d.setTexts({{DdtField::NumFatt, QStringLiteral("12")}, {DdtField::Data, QStringLiteral("03/11/2026")},
        {DdtField::Ditta, QStringLiteral("Ditta")}, {DdtField::ViaDitta, QStringLiteral("Via Roma 1")},
        {DdtField::CapDitta, QStringLiteral("20100")}, {DdtField::CittaDitta, QStringLiteral("Milano")},
        {DdtField::ProvDitta, QStringLiteral("MI")}, {DdtField::IvaDitta, QStringLiteral("01234567897")},
        {DdtField::CodFiscDitta, QString()}, {DdtField::Iban, QString()},
        {DdtField::Cliente, QStringLiteral("Cliente")}, {DdtField::ViaCliente, QStringLiteral("Corso Italia 2")},
        {DdtField::CapCliente, QStringLiteral("10121")}, {DdtField::CittaCliente, QStringLiteral("Torino")},
        {DdtField::ProvCliente, QStringLiteral("TO")}, {DdtField::IvaCliente, QStringLiteral("09876543217")}});
    Invoice::Request request;
    request.number = QStringLiteral("1");
    request.date = QDate(2026, 11, 30);
    request.summarised = size % 2 == 1;
    request.documents = {d};
    const Invoice::Composed composed = Invoice::compose(request);
    FUZZ_CHECK(composed.content.has_value() != !composed.refusal.isEmpty());
    if (!composed.content)
        return 0;
    const Invoice::Content &c = *composed.content;
    Invoice::Units total = 0;
    for (const Invoice::Summary &s : c.summaries)
        total += s.taxable + s.tax;
    FUZZ_CHECK(total == c.total);

    const QByteArray xml = InvoiceXml::write(c);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters) {
            for (QChar ch : reader.text())
                FUZZ_CHECK(ch.unicode() <= 0xFF && (ch.unicode() >= 0x20 || ch == u'\n'));
        }
    }
    FUZZ_CHECK(!reader.hasError());
    return 0;
}
