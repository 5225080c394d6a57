#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// The issuer's logo: Logo.bmp in the program folder, or the built-in default
// whenever a picture cannot be had. No failure here is ever shown to the user.
namespace DdtLogo {

QString fileName(); // "Logo.bmp"

// 297 x 184 pixels, white, with a blue euro sign drawn by the program itself.
QImage defaultLogo();
// 2 x 2 white pixels: a document printed with it shows no logo.
QImage blankLogo();

// The picture in the file (bitmap or JPEG, recognised by content), or the
// default logo when the file is missing, unreadable or not a picture.
QImage loadOrDefault(const QString &path);
// As loadOrDefault, from an open device.
QImage readOrDefault(QIODevice &device);

// Writes picture in the bitmap format, replacing path in one step so that a
// failed save leaves the earlier file whole. False on any failure.
[[nodiscard]] bool save(const QImage &picture, const QString &path);

} // namespace DdtLogo
