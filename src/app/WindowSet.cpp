#include "WindowSet.h"

#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Guida.h"
#include "shell/Info.h"
#include "shell/Password.h"
#include "shell/Platform.h"
#include "shell/Splash.h"
#include "shell/Links.h"

struct WindowSet::DdtWindows {
};

WindowSet::WindowSet(Platform &platform)
    : m_platform(platform)
{
    m_login = new TfrmPassword(platform);
    m_startMenu = new TfrmAvvio;
    m_changePassword = new TfrmCambiaPassword(platform);
    m_ddt = std::make_unique<DdtWindows>();

    for (int app : {TfrmAvvio::Clienti, TfrmAvvio::Magazzino, TfrmAvvio::Inventario, TfrmAvvio::EmissioneDdt})
        m_startMenu->setAppAvailable(TfrmAvvio::App(app), appWindow(app) != nullptr);

    connect(m_login, &TfrmPassword::accepted, this, [this] { m_startMenu->showMaximized(); });
    connect(m_login, &TfrmPassword::exitRequested, this, &WindowSet::quitRequested);
    connect(m_login, &TfrmPassword::changePasswordRequested, this, [this] { m_changePassword->show(); });
    connect(m_changePassword, &TfrmCambiaPassword::closed, this, [this] {
        m_login->show();
        m_login->resetForLogin();
    });

    connect(m_startMenu, &TfrmAvvio::appRequested, this, &WindowSet::openApp);
    connect(m_startMenu, &TfrmAvvio::exitRequested, this, &WindowSet::quitRequested);
    connect(m_startMenu, &TfrmAvvio::infoRequested, this,
            [this] { TfrmInfo::showModal(m_platform, m_startMenu); });
    connect(m_startMenu, &TfrmAvvio::copyrightRequested, this,
            [this] { TfrmSplash::showModal(m_platform, m_startMenu); });
    connect(m_startMenu, &TfrmAvvio::guideRequested, this,
            [this] { TfrmGuida::showTopic(m_platform, m_startMenu, GuideTopics::Id::General); });
    connect(m_startMenu, &TfrmAvvio::siteRequested, this, [this] { m_platform.shellOpen(Links::makerWebAddress()); });
}

WindowSet::~WindowSet()
{
    delete m_changePassword;
    delete m_startMenu;
    delete m_login;
}

void WindowSet::start()
{
    m_login->show();
    m_login->resetForLogin();
}

QWidget *WindowSet::appWindow(int) const
{
    return nullptr;
}

void WindowSet::openApp(int app)
{
    QWidget *window = appWindow(app);
    if (!window)
        return;
    window->showMaximized();
    m_startMenu->hide();
}

void WindowSet::backToStartMenu()
{
    m_startMenu->showMaximized();
}
