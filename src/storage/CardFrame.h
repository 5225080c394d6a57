#pragma once

#include <QList>

class QWidget;

namespace FormKit {

class StatusLine;

// The frame every card window shares: the product banner on top, the card's
// sections stacked beside the command column, and the status line at the
// bottom with its start text. Returns the status line, to be watched once the
// window's controls exist.
StatusLine *cardFrame(QWidget *window, const QList<QWidget *> &sections, QWidget *commandColumn);

} // namespace FormKit
