#pragma once

#include "platform/Platform.h"

#include <QDialog>

class QLineEdit;

// The frame the four check windows share: a title line, one entry box, the
// buttons Controlla and Chiudi and a picture. The caller creates the window,
// presets the box, runs it modally and destroys it; nothing flows back.
class CheckWindow : public QDialog
{
    Q_OBJECT
public:
    // Puts the caller's value in the box as it is. A value longer than the
    // box's typing limit stays whole, so that the check judges the caller's
    // value and not a cut copy of it.
    void preset(const QString &text);
    QString text() const;

protected:
    CheckWindow(Platform &platform, const QString &caption, const QString &title, const QString &inputName,
        const QString &inputCaption, int maxLength, QWidget *parent);

    QLineEdit *input() const { return m_input; }
    // How many characters the user may type in the box.
    int typingLimit() const { return m_maxLength; }

    // Runs when Controlla is pressed.
    virtual void check() = 0;
    // The value cannot be checked yet: warning, focus back in the box, the window stays.
    void refuse(const QString &warning);
    // The verdict; the window closes after it.
    void conclude(Platform::MessageKind kind, const QString &text);

    void showEvent(QShowEvent *event) override;

private:
    Platform &m_platform;
    QLineEdit *m_input;
    int m_maxLength;
};
