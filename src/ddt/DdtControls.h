#pragma once

#include "ddt/DdtRecord.h"

#include <QEvent>
#include <QString>

#include <functional>

class QObject;
class QWidget;

// The controls of the document window's record fields, shared by the window
// and its article lines.
namespace DdtControls {

// The field's control (edit box, province combo box, label, check box or
// hidden holder), named, ruled and limited as the record layout says.
QWidget *create(const DdtRecord::Field &field, QWidget *parent);
// Edit and combo boxes sit in a focus frame host, which takes their place in
// a layout; nullptr for the other controls.
QWidget *focusHost(const DdtRecord::Field &field, QWidget *control);

// The text a control shows; empty for check boxes.
QString text(const QWidget *control);
void setText(QWidget *control, const QString &text);

// Runs handler on every event of type sent to watched, before watched and
// before the filters installed earlier; a handler returning true stops the event.
void onEvent(QObject *watched, QEvent::Type type, std::function<bool(QEvent *)> handler);

} // namespace DdtControls
