/*
 * Declares the change-password window, which reports every close through closed.
 */
#pragma once

#include <QWidget>

class Platform;
class QLineEdit;
class QPushButton;

class TfrmCambiaPassword : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(Platform &platform, QWidget *parent = nullptr);

signals:
    // Whichever way the window closes; the login window comes back.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateOk();
    void change();

    // Used for files and messages; being a reference, the platform must outlive the window.
    Platform &m_platform;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
    QPushButton *m_ok;
};
