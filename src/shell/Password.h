#pragma once

#include <QWidget>

class Platform;
class QLineEdit;
class QPushButton;

// The login window, the program's main window: closing it ends the program.
class TfrmPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPassword(Platform &platform, QWidget *parent = nullptr);

    // Empties the password box and puts the focus in it (on return from the change window).
    void resetForLogin();

signals:
    void accepted();
    void changePasswordRequested();
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateOk();
    void tryLogin();

    Platform &m_platform;
    QLineEdit *m_password;
    QPushButton *m_ok;
};
