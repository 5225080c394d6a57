#include "ddt/DdtLogo.h"
#include "storage/FileReplacement.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

namespace DdtLogo {

QString fileName()
{
    return QStringLiteral("Logo.bmp");
}

QImage defaultLogo()
{
    QImage image(297, 184, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 51, 153);

    // Drawn as shapes rather than a font glyph, so it looks the same on every system.
    const QPointF centre(160, 92);
    const qreal radius = 62;
    QPen pen(blue, 20, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.drawArc(circle, 45 * 16, 270 * 16);

    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    const qreal barLeft = centre.x() - radius - 38;
    const qreal barRight = centre.x() + 22;
    p.drawRect(QRectF(barLeft, centre.y() - 26, barRight - barLeft, 12));
    p.drawRect(QRectF(barLeft, centre.y() + 14, barRight - barLeft - 8, 12));
    p.end();
    return image;
}

QImage blankLogo()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage loadOrDefault(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultLogo();
    return readOrDefault(file);
}

QImage readOrDefault(QIODevice &device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return defaultLogo();
    return image;
}

bool save(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return false;
    const FileReplacement replacing(path);
    if (!replacing.mayWrite())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "bmp");
    // commit() does not report an error of the final buffer flush (a full disk)
    // and would put an empty file in place of the earlier one: flush first.
    if (!writer.write(picture) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace DdtLogo
