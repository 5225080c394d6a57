#include "WindowSet.h"

#include "customers/Clienti.h"
#include "ddt/DDT.h"
#include "ddt/Logo.h"
#include "ddt/MenuDDT.h"
#include "output/DdtOutputs.h"
#include "platform/Platform.h"
#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Guida.h"
#include "shell/Info.h"
#include "shell/Links.h"
#include "shell/Password.h"
#include "shell/Splash.h"
#include "storage/FormKit.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

struct WindowSet::DdtWindows {
    TfrmMenuDDT *years = nullptr;
    TfrmDDT *documents = nullptr;
    TfrmClienti *customers = nullptr;
};

namespace {
// Calls a function once, after the first paint of the window it watches.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, m_then);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};
} // namespace

WindowSet::WindowSet(Platform &platform)
    : m_platform(platform)
{
    m_login = new TfrmPassword(platform);
    connect(m_login, &TfrmPassword::accepted, this, [this] { FormKit::showMaximized(startMenu()); });
    connect(m_login, &TfrmPassword::exitRequested, this, &WindowSet::quitRequested);
    connect(m_login, &TfrmPassword::changePasswordRequested, this, [this] { changePassword()->show(); });
}

void WindowSet::createRemaining()
{
    if (m_startMenu)
        return;
    Platform &platform = m_platform;
    m_startMenu = new TfrmAvvio;
    m_changePassword = new TfrmCambiaPassword(platform);
    m_ddt = std::make_unique<DdtWindows>();
    m_ddt->customers = new TfrmClienti(platform);
    connect(m_ddt->customers, &TfrmClienti::closed, this, &WindowSet::backToStartMenu);
    m_ddt->years = new TfrmMenuDDT(platform);
    m_ddt->documents = new TfrmDDT(platform);
    m_ddt->documents->setOpeners(ddtOutputOpeners(platform));
    m_ddt->years->setLogoOpener([this] { TfrmLogo::open(m_platform, m_ddt->years); });
    connect(m_ddt->years, &TfrmMenuDDT::yearOpened, this, [this](const QString &year) {
        m_ddt->documents->setYear(year);
        FormKit::showMaximized(m_ddt->documents);
    });
    connect(m_ddt->years, &TfrmMenuDDT::cancelled, this, &WindowSet::backToStartMenu);
    connect(m_ddt->documents, &TfrmDDT::closed, this, &WindowSet::backToStartMenu);

    for (int app : {TfrmAvvio::Clienti, TfrmAvvio::Magazzino, TfrmAvvio::Inventario, TfrmAvvio::EmissioneDdt})
        m_startMenu->setAppAvailable(TfrmAvvio::App(app), appWindow(app) != nullptr);

    connect(m_changePassword, &TfrmCambiaPassword::closed, this, [this] {
        m_login->show();
        m_login->resetForLogin();
    });

    connect(m_startMenu, &TfrmAvvio::appRequested, this, &WindowSet::openApp);
    connect(m_startMenu, &TfrmAvvio::exitRequested, this, &WindowSet::quitRequested);
    connect(m_startMenu, &TfrmAvvio::infoRequested, this, [this] { TfrmInfo::showModal(m_platform, m_startMenu); });
    connect(
        m_startMenu, &TfrmAvvio::copyrightRequested, this, [this] { TfrmSplash::showModal(m_platform, m_startMenu); });
    connect(m_startMenu, &TfrmAvvio::guideRequested, this,
        [this] { TfrmGuida::showTopic(m_platform, m_startMenu, GuideTopics::Id::General); });
    connect(m_startMenu, &TfrmAvvio::siteRequested, this, [this] { m_platform.shellOpen(Links::makerWebAddress()); });
}

WindowSet::~WindowSet()
{
    if (m_ddt) {
        delete m_ddt->customers;
        delete m_ddt->documents;
        delete m_ddt->years;
    }
    delete m_changePassword;
    delete m_startMenu;
    delete m_login;
}

void WindowSet::start()
{
    // The other windows are built as soon as the login window is on screen,
    // while the user types the password.
    if (!m_startMenu)
        new AfterFirstPaint(m_login, [this] { createRemaining(); });
    m_login->show();
    m_login->resetForLogin();
}

TfrmAvvio *WindowSet::startMenu()
{
    createRemaining();
    return m_startMenu;
}

TfrmCambiaPassword *WindowSet::changePassword()
{
    createRemaining();
    return m_changePassword;
}

QWidget *WindowSet::appWindow(int app)
{
    createRemaining();
    switch (app) {
    case TfrmAvvio::Clienti:
        return m_ddt->customers;
    case TfrmAvvio::EmissioneDdt:
        return m_ddt->years;
    default:
        // The product and inventory apps are not part of this build yet.
        return nullptr;
    }
}

void WindowSet::openApp(int app)
{
    QWidget *window = appWindow(app);
    if (!window)
        return;
    FormKit::showMaximized(window);
    m_startMenu->hide();
}

void WindowSet::backToStartMenu()
{
    FormKit::showMaximized(m_startMenu);
}
