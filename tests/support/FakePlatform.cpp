/*
 * Scripted desktop answers that record each request: message boxes, file dialogs, opening targets,
 * print dialogs and modal dialogs.
 */
#include "FakePlatform.h"

FakePlatform::FakePlatform() = default;

Platform::Button FakePlatform::message(QWidget *, MessageKind kind, const QString &text)
{
    messages.push_back({kind, text});
    // Only questions read the answers queue; other kinds are answered Ok.
    if (kind != MessageKind::Question && kind != MessageKind::QuestionCancel)
        return Button::Ok;
    // Once the queue is empty every question gets Yes.
    if (answers.empty())
        return Button::Yes;
    const Button b = answers.front();
    answers.pop_front();
    return b;
}

QString FakePlatform::openFileName(QWidget *, const QString &, const QString &filter)
{
    fileFilters << filter;
    if (fileNames.empty())
        return QString();
    QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

bool FakePlatform::shellOpen(const QString &target)
{
    opened << target;
    return openSucceeds;
}

bool FakePlatform::printDialog(QWidget *, QPrinter &)
{
    ++printDialogs;
    return printAccepted;
}

int FakePlatform::runModal(QDialog &dialog)
{
    modalTitles << dialog.windowTitle();
    // The result starts as Rejected, so a dialog that onModal leaves alone, or with no onModal
    // set, returns rejected.
    dialog.setResult(QDialog::Rejected);
    if (onModal)
        onModal(dialog);
    return dialog.result();
}
