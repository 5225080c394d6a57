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
    DdtDocument d;
    d.setTexts({
        {QStringLiteral("NumFatt"), QStringLiteral("127")},
        {QStringLiteral("Data"), QStringLiteral("05/03/2026")},
        {QStringLiteral("Ditta"), QStringLiteral("Trasporti Verdi S.r.l.")},
        {QStringLiteral("ViaDitta"), QStringLiteral("Via Roma 1")},
        {QStringLiteral("CapDitta"), QStringLiteral("20100")},
        {QStringLiteral("CittaDitta"), QStringLiteral("Milano")},
        {QStringLiteral("ProvDitta"), QStringLiteral("MI")},
        {QStringLiteral("IvaDitta"), QStringLiteral("01234567890")},
        {QStringLiteral("CodFiscDitta"), QStringLiteral("VRDTRS80A01F205X")},
        {QStringLiteral("Libero01"), QStringLiteral("Tel. 02 1234567")},
        {QStringLiteral("Libero02"), QStringLiteral("info@verdi.it")},
        {QStringLiteral("Cliente"), QStringLiteral("Rossi Mario")},
        {QStringLiteral("ViaCliente"), QStringLiteral("Corso Italia 22")},
        {QStringLiteral("CapCliente"), QStringLiteral("00100")},
        {QStringLiteral("CittaCliente"), QStringLiteral("Roma")},
        {QStringLiteral("ProvCliente"), QStringLiteral("RM")},
        {QStringLiteral("IvaCliente"), QStringLiteral("09876543210")},
        {QStringLiteral("CodFiscCliente"), QStringLiteral("RSSMRA80A01H501U")},
        {QStringLiteral("Riferimenti"), QStringLiteral("Ordine 45 del 01/03/2026")},
        {QStringLiteral("Pagamento"), QStringLiteral("Bonifico 30 gg")},
        {QStringLiteral("Banca"), QStringLiteral("Banca Popolare")},
        {QStringLiteral("Iban"), QStringLiteral("IT60X0542811101000000123456")},
        {QStringLiteral("Note"), QStringLiteral("Consegna al piano")},
        {QStringLiteral("Vettore"), QStringLiteral("Corriere Rapido")},
        {QStringLiteral("Destinazione"), QStringLiteral("Magazzino di Roma")},
        {QStringLiteral("Causale"), QStringLiteral("Vendita")},
        {QStringLiteral("Aspetto"), QStringLiteral("Scatole")},
        {QStringLiteral("OraPartenza"), QStringLiteral("Ore 09:05 del 05/03/2026")},
        {QStringLiteral("OraConsegna"), QStringLiteral("Ore 15:00 del 06/03/2026")},
        {QStringLiteral("Porto"), QStringLiteral("Franco")},
        {QStringLiteral("TotImponibile"), QStringLiteral("1234,56")},
        {QStringLiteral("PercIva"), QStringLiteral("22")},
        {QStringLiteral("TotImposta"), QStringLiteral("271,60")},
        {QStringLiteral("TotIva"), QStringLiteral("1506,16")},
        {QStringLiteral("TotEsente"), QStringLiteral("0,00")},
        {QStringLiteral("TotFattura"), QStringLiteral("1506,16")},
    });
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        const QString nn = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
        d.setText(DdtRecord::lineName(QStringLiteral("Quant"), line), QString::number(line));
        d.setText(DdtRecord::lineName(QStringLiteral("Codice"), line), QStringLiteral("ART-") + nn);
        d.setText(DdtRecord::lineName(QStringLiteral("Desc"), line), QStringLiteral("Articolo numero ") + nn);
        d.setText(DdtRecord::lineName(QStringLiteral("Prezzo"), line), QStringLiteral("12,") + nn);
        d.setText(DdtRecord::lineName(QStringLiteral("PercSconto"), line), QStringLiteral("5"));
        d.setText(DdtRecord::lineName(QStringLiteral("Importo"), line), nn + QStringLiteral(",75"));
    }
    return d;
}

// Pixels (of an image rendered at dpi) within distance of colour inside mm,
// a rectangle from the paper's top-left corner.
inline int pixelsNear(const QImage &page, const QRectF &mm, const QColor &colour, int dpi, int distance = 60)
{
    const double px = dpi / 25.4;
    int count = 0;
    for (int y = int(mm.top() * px); y < int(mm.bottom() * px) && y < page.height(); ++y)
        for (int x = int(mm.left() * px); x < int(mm.right() * px) && x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                <= distance)
                ++count;
        }
    return count;
}

// Colour of the built-in logo's euro sign.
inline QColor logoBlue()
{
    return QColor(0, 51, 153);
}

// Where the logo box lies on the paper (mm): the printable area starts 10 mm in.
inline QRectF logoBoxOnPaper()
{
    return QRectF(13, 14, 77, 38);
}
