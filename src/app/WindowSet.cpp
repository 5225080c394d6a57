#include "WindowSet.h"

#include "ddt/DDT.h"
#include "ddt/Logo.h"
#include "ddt/MenuDDT.h"
#include "output/DdtOutputs.h"
#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Guida.h"
#include "shell/Info.h"
#include "shell/Password.h"
#include "shell/Platform.h"
#include "shell/Splash.h"
#include "shell/Links.h"
#include "storage/FormKit.h"

struct WindowSet::DdtWindows {
    TfrmMenuDDT *years = nullptr;
    TfrmDDT *documents = nullptr;
};

WindowSet::WindowSet(Platform &platform)
    : m_platform(platform)
{
    m_login = new TfrmPassword(platform);
    m_startMenu = new TfrmAvvio;
    m_changePassword = new TfrmCambiaPassword(platform);
    m_ddt = std::make_unique<DdtWindows>();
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

    connect(m_login, &TfrmPassword::accepted, this, [this] { FormKit::showMaximized(m_startMenu); });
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
    delete m_ddt->documents;
    delete m_ddt->years;
    delete m_changePassword;
    delete m_startMenu;
    delete m_login;
}

void WindowSet::start()
{
    m_login->show();
    m_login->resetForLogin();
}

QWidget *WindowSet::appWindow(int app) const
{
    switch (app) {
    case TfrmAvvio::EmissioneDdt:
        return m_ddt->years;
    default:
        // The customer, product and inventory apps are not part of this build yet.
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
