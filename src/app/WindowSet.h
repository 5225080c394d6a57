#pragma once

#include "shell/Avvio.h"

#include <QObject>

#include <memory>

class Platform;
class TfrmCambiaPassword;
class TfrmPassword;
class QWidget;

// The program's long-lived windows, created once at start-up in a fixed order
// and then only shown and hidden, so each keeps its state between two uses.
// Small dialogs (guide, information, checks ...) are created for each use.
class WindowSet : public QObject
{
    Q_OBJECT
public:
    explicit WindowSet(Platform &platform);
    ~WindowSet() override;

    // Shows the login window with the focus in the password box.
    void start();

    TfrmPassword *login() const { return m_login.get(); }
    // The other windows come into being, in their fixed order, right after the
    // login window is first painted, or at the first call that needs them.
    TfrmAvvio *startMenu();
    TfrmCambiaPassword *changePassword();
    QWidget *appWindow(TfrmAvvio::App app);

signals:
    // The program should end (exit commands, or closing the login window or the start menu).
    void quitRequested();

private:
    void createRemaining();
    void openApp(TfrmAvvio::App app);
    void backToStartMenu();

    Platform &m_platform;
    // Destroyed in the reverse order: the document windows first, the login window last.
    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmAvvio> m_startMenu;
    std::unique_ptr<TfrmCambiaPassword> m_changePassword;
    struct AppWindows;
    std::unique_ptr<AppWindows> m_apps;
};
