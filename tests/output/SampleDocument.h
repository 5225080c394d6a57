/*
 * Helpers shared by the output tests: a fully filled transport document, a pixel counter for
 * rendered pages, and the colour and paper position of the built-in logo. sampleDocument fills
 * every header and total field and every numbered line with distinct text, so a test can find any
 * one value in the output. The tests render a page with PdfProbe and pass it to pixelsNear
 * together with logoBoxOnPaper and a colour. This checks that a logo really landed in its box.
 */
#pragma once

#include "ddt/DdtRecord.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <cmath>

// A transport document with every field filled, each with text of its own,
// as the document window would show it after a computation.
inline DdtDocument sampleDocument()
{
    // Fields left unset here keep whatever a default-constructed DdtDocument holds.
    DdtDocument d;
    // Totals are stored as already formatted text with comma decimals. Nothing here recomputes
    // them, so they need not agree with the line amounts.
    d.setTexts({
        {DdtField::NumFatt, QStringLiteral("127")},
        {DdtField::Data, QStringLiteral("05/03/2026")},
        {DdtField::Ditta, QStringLiteral("Trasporti Verdi S.r.l.")},
        {DdtField::ViaDitta, QStringLiteral("Via Roma 1")},
        {DdtField::CapDitta, QStringLiteral("20100")},
        {DdtField::CittaDitta, QStringLiteral("Milano")},
        {DdtField::ProvDitta, QStringLiteral("MI")},
        {DdtField::IvaDitta, QStringLiteral("01234567890")},
        {DdtField::CodFiscDitta, QStringLiteral("VRDTRS80A01F205X")},
        {DdtField::Libero01, QStringLiteral("Tel. 02 1234567")},
        {DdtField::Libero02, QStringLiteral("info@verdi.it")},
        {DdtField::Cliente, QStringLiteral("Rossi Mario")},
        {DdtField::ViaCliente, QStringLiteral("Corso Italia 22")},
        {DdtField::CapCliente, QStringLiteral("00100")},
        {DdtField::CittaCliente, QStringLiteral("Roma")},
        {DdtField::ProvCliente, QStringLiteral("RM")},
        {DdtField::IvaCliente, QStringLiteral("09876543210")},
        {DdtField::CodFiscCliente, QStringLiteral("RSSMRA80A01H501U")},
        {DdtField::Riferimenti, QStringLiteral("Ordine 45 del 01/03/2026")},
        {DdtField::Pagamento, QStringLiteral("Bonifico 30 gg")},
        {DdtField::Banca, QStringLiteral("Banca Popolare")},
        {DdtField::Iban, QStringLiteral("IT60X0542811101000000123456")},
        {DdtField::Note, QStringLiteral("Consegna al piano")},
        {DdtField::Vettore, QStringLiteral("Corriere Rapido")},
        {DdtField::Destinazione, QStringLiteral("Magazzino di Roma")},
        {DdtField::Causale, QStringLiteral("Vendita")},
        {DdtField::Aspetto, QStringLiteral("Scatole")},
        {DdtField::OraPartenza, QStringLiteral("Ore 09:05 del 05/03/2026")},
        {DdtField::OraConsegna, QStringLiteral("Ore 15:00 del 06/03/2026")},
        {DdtField::Porto, QStringLiteral("Franco")},
        {DdtField::TotImponibile, QStringLiteral("1234,56")},
        {DdtField::PercIva, QStringLiteral("22")},
        {DdtField::TotImposta, QStringLiteral("271,60")},
        {DdtField::TotIva, QStringLiteral("1506,16")},
        {DdtField::TotEsente, QStringLiteral("0,00")},
        {DdtField::TotFattura, QStringLiteral("1506,16")},
    });
    // Lines run from 1 to LineCount inclusive, so the same numbering the record uses is covered
    // end to end.
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        const QString nn = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
        d.setText(DdtRecord::line(LineStem::Quant, line), QString::number(line));
        d.setText(DdtRecord::line(LineStem::Codice, line), QStringLiteral("ART-") + nn);
        d.setText(DdtRecord::line(LineStem::Desc, line), QStringLiteral("Articolo numero ") + nn);
        d.setText(DdtRecord::line(LineStem::Prezzo, line), QStringLiteral("12,") + nn);
        // The discount is the same "5" on every line, so a search for it cannot tell the lines
        // apart.
        d.setText(DdtRecord::line(LineStem::PercSconto, line), QStringLiteral("5"));
        d.setText(DdtRecord::line(LineStem::Importo, line), nn + QStringLiteral(",75"));
    }
    return d;
}

// Pixels (of an image rendered at dpi) within distance of colour inside mm,
// a rectangle from the paper's top-left corner.
inline int pixelsNear(const QImage &page, const QRectF &mm, const QColor &colour, int dpi, int distance = 60)
{
    // Pixels per millimetre. At 100 dpi this is 100 / 25.4 ≈ 3.937.
    const double px = dpi / 25.4;
    int count = 0;
    // Millimetre bounds are truncated to whole pixels, and the scan stops at the image edge. For
    // the logo box at 100 dpi, rows 55..203 and columns 51..353 are examined.
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px) && y < page.height(); ++y)
        for (int x = int(mm.left() * px); x < int(mm.right() * px) && x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Closeness is the sum of the three absolute channel differences. With the default
            // distance of 60, (20, 40, 0) away from the target still counts.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                <= distance)
                ++count;
        }
    // A count rather than a yes/no answer, so callers can require a minimum area of the colour.
    return count;
}

// Colour of the built-in logo's euro sign.
inline QColor logoBlue()
{
    // Compared against rendered pixels through pixelsNear's tolerance, not matched exactly.
    return QColor(0, 51, 153);
}

// Where the logo box lies on the paper (mm): the printable area starts 10 mm in.
inline QRectF logoBoxOnPaper()
{
    // 13 mm from the left and 14 mm from the top, 77 by 38 mm, so the box ends at 90 mm and 52 mm.
    return QRectF(13, 14, 77, 38);
}
