/*
 * Builds and links the program's long-lived windows. The constructor makes only the login window,
 * and createRemaining makes all the others in one pass, either after the login window's first
 * paint or when an accessor first needs them. The start menu opens an app window and hides itself,
 * and each app window's close brings the start menu back. The years window passes the chosen year
 * to the documents window before showing it.
 */
#include "WindowSet.h"

#include "customers/Clienti.h"
#include "ddt/DDT.h"
#include "ddt/Logo.h"
#include "ddt/MenuDDT.h"
#include "inventory/MenuRiepilogo.h"
#include "invoices/FattureDifferite.h"
#include "invoices/InvoiceBatch.h"
#include "output/CardOutputs.h"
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
#include "warehouse/Magazzino.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Null until createRemaining runs, and filled only there, so every use goes through an accessor
// that calls it first.
struct WindowSet::AppWindows {
    // Destroyed in the reverse order: documents before years.
    std::unique_ptr<TfrmClienti> customers;
    std::unique_ptr<TfrmMagazzino> products;
    std::unique_ptr<TfrmMenuRiepilogo> inventory;
    std::unique_ptr<TfrmMenuDDT> years;
    std::unique_ptr<TfrmDDT> documents;
    std::unique_ptr<TfrmFattureDifferite> invoices;
};

namespace {
// Calls a function once, after the first paint of the window it watches.
class AfterFirstPaint : public QObject
{
public:
    // Parented to the watched window, so the filter is deleted with it if no paint ever comes.
    AfterFirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first paint counts: the filter removes itself at once, so later paints never
        // call m_then again.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // A zero timer runs m_then from the event loop once this paint has finished, and the
            // call is dropped if the watched window is destroyed first.
            QTimer::singleShot(0, watched, m_then);
            // Deferred deletion, because this object is still inside its own eventFilter call.
            deleteLater();
        }
        // Returning false lets the paint go on as usual.
        return false;
    }

private:
    std::function<void()> m_then;
};
} // namespace

// Only the login window is built here. Accepting the password shows the start menu maximized,
// building the other windows first if they are not there yet.
WindowSet::WindowSet(Platform &platform)
    : m_platform(platform)
{
    m_login = std::make_unique<TfrmPassword>(platform);
    connect(m_login.get(), &TfrmPassword::accepted, this, [this] { FormKit::showMaximized(startMenu()); });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &WindowSet::quitRequested);
    connect(m_login.get(), &TfrmPassword::changePasswordRequested, this, [this] { changePassword()->show(); });
}

void WindowSet::createRemaining()
{
    // m_startMenu is the flag for the whole pass: once it is set, nothing is built twice.
    if (m_startMenu)
        return;
    Platform &platform = m_platform;
    m_startMenu = std::make_unique<TfrmAvvio>();
    m_changePassword = std::make_unique<TfrmCambiaPassword>(platform);
    m_apps = std::make_unique<AppWindows>();
    m_apps->customers = std::make_unique<TfrmClienti>(platform);
    m_apps->customers->setOpeners(customerOutputOpeners(platform));
    // The customer card checks attachment name clashes against the customer and the product
    // archives, because both keep their copies in one folder.
    m_apps->customers->setAttachmentHolders({Attachments::customerHolder(), TfrmMagazzino::attachmentHolder()});
    connect(m_apps->customers.get(), &TfrmClienti::closed, this, &WindowSet::backToStartMenu);
    m_apps->products = std::make_unique<TfrmMagazzino>(platform);
    m_apps->products->setOpeners(productOutputOpeners(platform));
    connect(m_apps->products.get(), &TfrmMagazzino::closed, this, &WindowSet::backToStartMenu);
    m_apps->inventory = std::make_unique<TfrmMenuRiepilogo>(platform);
    connect(m_apps->inventory.get(), &TfrmMenuRiepilogo::closed, this, &WindowSet::backToStartMenu);
    m_apps->years = std::make_unique<TfrmMenuDDT>(platform);
    m_apps->documents = std::make_unique<TfrmDDT>(platform);
    m_apps->documents->setOpeners(ddtOutputOpeners(platform));
    m_apps->documents->setInvoiceNote(&InvoiceBatch::statusNote);
    // The logo window opens over the years window and uses the same platform.
    m_apps->years->setLogoOpener([this] { TfrmLogo::open(m_platform, m_apps->years.get()); });
    connect(m_apps->years.get(), &TfrmMenuDDT::yearOpened, this, [this](const QString &year) {
        // The year is set before the window is shown, so it never appears with the previous year's
        // documents.
        m_apps->documents->setYear(year);
        FormKit::showMaximized(m_apps->documents.get());
    });
    connect(m_apps->years.get(), &TfrmMenuDDT::cancelled, this, &WindowSet::backToStartMenu);
    connect(m_apps->documents.get(), &TfrmDDT::closed, this, &WindowSet::backToStartMenu);
    m_apps->invoices = std::make_unique<TfrmFattureDifferite>(platform);
    connect(m_apps->invoices.get(), &TfrmFattureDifferite::closed, this, &WindowSet::backToStartMenu);

    using App = TfrmAvvio::App;
    // An app is offered in the start menu only when appWindow has a window for it.
    for (const App app : {App::Clienti, App::Magazzino, App::Inventario, App::EmissioneDdt, App::FattureDifferite})
        m_startMenu->setAppAvailable(app, appWindow(app) != nullptr);

    // Closing the change-password window goes back to a fresh login, not to the start menu.
    connect(m_changePassword.get(), &TfrmCambiaPassword::closed, this, [this] {
        m_login->show();
        m_login->resetForLogin();
    });

    connect(m_startMenu.get(), &TfrmAvvio::appRequested, this, &WindowSet::openApp);
    connect(m_startMenu.get(), &TfrmAvvio::exitRequested, this, &WindowSet::quitRequested);
    connect(m_startMenu.get(), &TfrmAvvio::infoRequested, this,
        [this] { TfrmInfo::showModal(m_platform, m_startMenu.get()); });
    connect(m_startMenu.get(), &TfrmAvvio::copyrightRequested, this,
        [this] { TfrmSplash::showModal(m_platform, m_startMenu.get()); });
    connect(m_startMenu.get(), &TfrmAvvio::guideRequested, this,
        [this] { TfrmGuida::showTopic(m_platform, m_startMenu.get(), GuideTopics::Id::General); });
    connect(
        m_startMenu.get(), &TfrmAvvio::siteRequested, this, [this] { m_platform.shellOpen(Links::makerWebAddress()); });
}

WindowSet::~WindowSet() = default;

void WindowSet::start()
{
    // The other windows are built as soon as the login window is on screen,
    // while the user types the password.
    if (!m_startMenu)
        new AfterFirstPaint(m_login.get(), [this] { createRemaining(); });
    m_login->show();
    m_login->resetForLogin();
}

TfrmAvvio *WindowSet::startMenu()
{
    createRemaining();
    return m_startMenu.get();
}

TfrmCambiaPassword *WindowSet::changePassword()
{
    createRemaining();
    return m_changePassword.get();
}

// Builds the windows if needed, then maps each start-menu app to its window. Emissione DDT opens
// the years window, not the documents window.
QWidget *WindowSet::appWindow(TfrmAvvio::App app)
{
    createRemaining();
    switch (app) {
    case TfrmAvvio::App::EmissioneDdt:
        return m_apps->years.get();
    case TfrmAvvio::App::Clienti:
        return m_apps->customers.get();
    case TfrmAvvio::App::Magazzino:
        return m_apps->products.get();
    case TfrmAvvio::App::Inventario:
        return m_apps->inventory.get();
    case TfrmAvvio::App::FattureDifferite:
        return m_apps->invoices.get();
    }
    // Reached only for a value the switch does not list, and openApp then does nothing.
    return nullptr;
}

void WindowSet::openApp(TfrmAvvio::App app)
{
    QWidget *window = appWindow(app);
    if (!window)
        return;
    // The app window is shown before the start menu is hidden.
    FormKit::showMaximized(window);
    m_startMenu->hide();
}

// Only shows the start menu again. It is connected to each app window's closed signal and to the
// years window's cancel.
void WindowSet::backToStartMenu()
{
    FormKit::showMaximized(m_startMenu.get());
}
