#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Pieces the two password windows share: the masked box with its focus
// rectangle, the caption bound to it, and the window frame.
namespace PasswordKit {
QLineEdit *addMaskedBox(
    QWidget *window, QBoxLayout *layout, const QString &labelName, const QString &caption, const QString &boxName);
void frameWindow(QWidget *window, const QString &caption);
QLabel *productBanner(QWidget *window);
// Calls onRelease after every key release in box; when onEnter is set, Enter
// calls it and goes no further.
void watchKeys(QLineEdit *box, std::function<void()> onRelease, std::function<void()> onEnter = {});
} // namespace PasswordKit
