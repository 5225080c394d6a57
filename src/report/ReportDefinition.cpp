/*
 * Provides the plain-data side of reports. Each factory sets one kind of ReportObject and leaves
 * the other fields at their defaults. ReportPage derives the paper and printable sizes from
 * orientation and margins. The setters find an object by name through findObject, check its kind
 * and write one field. setHeight falls back to bands when no object has the name.
 */
#include "report/ReportDefinition.h"

ReportObject ReportObject::makeText(
    const QString &name, const QRectF &mm, const ReportFont &font, const QString &text, Qt::Alignment alignment)
{
    ReportObject o;
    o.kind = Kind::Text;
    o.name = name;
    o.geometry = mm;
    o.font = font;
    o.text = text;
    o.alignment = alignment;
    return o;
}

ReportObject ReportObject::makeRectangle(const QString &name, const QRectF &mm, const QColor &fill)
{
    ReportObject o;
    o.kind = Kind::Rectangle;
    o.name = name;
    o.geometry = mm;
    o.fill = fill;
    return o;
}

ReportObject ReportObject::makeLine(
    const QString &name, const QPointF &from, double length, Qt::Orientation orientation)
{
    ReportObject o;
    o.kind = Kind::Line;
    o.name = name;
    // Horizontal puts the length in the width: from (23,16) with length 165 spans to (188,16).
    o.geometry = orientation == Qt::Horizontal ? QRectF(from, QSizeF(length, 0)) : QRectF(from, QSizeF(0, length));
    return o;
}

ReportObject ReportObject::makePicture(const QString &name, const QRectF &mm)
{
    ReportObject o;
    o.kind = Kind::Picture;
    o.name = name;
    o.geometry = mm;
    return o;
}

QSizeF ReportPage::paperSize() const
{
    // A4 in landscape: 210×297 becomes 297×210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QRectF ReportPage::printableArea() const
{
    const QSizeF paper = paperSize();
    // With 10 mm margins: 190×277 in portrait, 277×190 in landscape.
    return QRectF(margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
        paper.height() - margins.top() - margins.bottom());
}

ReportObject *ReportDefinition::findObject(const QString &objectName)
{
    // Delegates to the const search so there is one lookup. Casting the constness away is sound
    // because this object is non-const here.
    return const_cast<ReportObject *>(static_cast<const ReportDefinition *>(this)->findObject(objectName));
}

const ReportObject *ReportDefinition::findObject(const QString &objectName) const
{
    // The first match wins: fixed objects first, then bands in order. A repeated name further on
    // is never found.
    for (const ReportObject &o : objects)
        if (o.name == objectName)
            return &o;
    for (const ReportBand &band : bands)
        for (const ReportObject &o : band.objects)
            if (o.name == objectName)
                return &o;
    return nullptr;
}

ReportBand *ReportDefinition::findBand(const QString &objectName)
{
    for (ReportBand &band : bands)
        if (band.name == objectName)
            return &band;
    return nullptr;
}

bool ReportDefinition::setText(const QString &objectName, const QString &text)
{
    ReportObject *o = findObject(objectName);
    // A name that belongs to a non-text object also returns false.
    if (!o || o->kind != ReportObject::Kind::Text)
        return false;
    o->text = text;
    return true;
}

bool ReportDefinition::setHeight(const QString &objectName, double mm)
{
    // Negative heights are refused before any lookup, so nothing changes.
    if (mm < 0)
        return false;
    // Objects are searched before bands. If an object and a band share a name, only the object's
    // height changes.
    if (ReportObject *o = findObject(objectName)) {
        o->geometry.setHeight(mm);
        return true;
    }
    if (ReportBand *band = findBand(objectName)) {
        band->height = mm;
        return true;
    }
    return false;
}

bool ReportDefinition::setImage(const QString &objectName, const QImage &image)
{
    ReportObject *o = findObject(objectName);
    if (!o || o->kind != ReportObject::Kind::Picture)
        return false;
    o->image = image;
    return true;
}
