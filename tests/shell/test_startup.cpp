/*
 * Drives the program's startup windows through a FakePlatform instead of real dialogs and a
 * browser. The Startup fixture writes a password file, builds and starts a WindowSet, and then
 * each test types into or clicks child widgets found by object name to move from the login to the
 * start menu, the app windows and the transport document card. The platform's messages,
 * modalTitles and opened lists record what the program showed, so tests can check them. The start
 * menu stays hidden until a login succeeds, so most tests call login() first. Renaming a widget in
 * a form breaks these lookups.
 */
#include "Drive.h"
#include "FakePlatform.h"
#include "ShowActive.h"
#include "app/WindowSet.h"
#include "ddt/DDT.h"
#include "ddt/MenuDDT.h"
#include "platform/Platform.h"
#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Password.h"
#include "shell/PasswordStore.h"
#include "storage/Commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The password file is written before the window set exists, so it is already in place
        // when start() runs. An ASSERT inside SetUp ends the test at once if the write fails.
        ASSERT_EQ(Password::writeStored(platform.programFile(Password::fileName()), QStringLiteral("RITORNELLOBUIO")),
            Password::Write::Done);
        // WindowSet is held through a unique_ptr so that it is built only after the password file
        // is written. A plain member would be constructed before SetUp runs.
        windows = std::make_unique<WindowSet>(platform);
        windows->start();
    }

    void login()
    {
        // No lookup is checked here. A missing txtPassword or cmdOK widget gives a null pointer,
        // and the test crashes instead of failing. The stored word is in capitals while the typed
        // one is in small letters, and every test that expects the start menu after login()
        // depends on that pair being accepted.
        auto *box = windows->login()->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        box->setText(QStringLiteral("ritornellobuio"));
        QTest::mouseClick(windows->login()->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }

    // The leading :: is needed because this member's name hides the free click from the driver
    // header.
    void click(QWidget *window, const char *name) { ::click(*window, name); }

    // The platform is declared before windows, which is built from it, so windows is destroyed
    // first.
    FakePlatform platform;
    std::unique_ptr<WindowSet> windows;
};

// A fresh installation: the delivered password file, the word the guide gives.
TEST(FreshInstall, FirstLoginOpensTheStartMenu)
{
    FakePlatform platform;
    // QFile::copy refuses to overwrite an existing file, so this only succeeds because the
    // FakePlatform here is brand new.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DELIVERED_PASSWORD_FILE), platform.programFile(Password::fileName())));
    WindowSet windows(platform);
    windows.start();
    windows.login()->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(QStringLiteral("ritornellobuio"));
    QTest::mouseClick(windows.login()->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    // An empty message list means no error box was shown. On failure the last message text is
    // printed.
    EXPECT_TRUE(platform.messages.empty()) << platform.lastText().toStdString();
    EXPECT_FALSE(windows.login()->isVisible());
    EXPECT_TRUE(windows.startMenu()->isVisible());
}

TEST_F(Startup, LoginShowsTheStartMenuWithItsApps)
{
    EXPECT_TRUE(windows->login()->isVisible());
    EXPECT_FALSE(windows->startMenu()->isVisible());
    login();
    EXPECT_FALSE(windows->login()->isVisible());
    EXPECT_TRUE(windows->startMenu()->isVisible());
    for (TfrmAvvio::App app : {TfrmAvvio::App::Clienti, TfrmAvvio::App::Magazzino, TfrmAvvio::App::Inventario,
             TfrmAvvio::App::EmissioneDdt, TfrmAvvio::App::FattureDifferite})
        EXPECT_TRUE(windows->startMenu()->isAppAvailable(app));
}

TEST_F(Startup, CustomerAppRoundTrip)
{
    login();
    QWidget *customers = windows->appWindow(TfrmAvvio::App::Clienti);
    ASSERT_TRUE(customers);
    // The btn tile opens the window the first time and the img picture opens it the second time,
    // so both controls of card 01 get tested.
    click(windows->startMenu(), "btnApp01");
    EXPECT_TRUE(customers->isVisible());
    EXPECT_FALSE(windows->startMenu()->isVisible());
    EXPECT_EQ(customers->windowTitle(), QStringLiteral(" Bollavia - Anagrafica Clienti"));
    click(customers, "cmdEsci");
    EXPECT_FALSE(customers->isVisible());
    EXPECT_TRUE(windows->startMenu()->isVisible());
    click(windows->startMenu(), "imgApp01");
    // Comparing pointers shows that app windows are kept between openings rather than rebuilt.
    EXPECT_EQ(windows->appWindow(TfrmAvvio::App::Clienti), customers) << "the same window instance again";
    EXPECT_TRUE(customers->isVisible());
}

TEST_F(Startup, ProductInventoryAndInvoiceAppsRoundTrip)
{
    login();
    const struct {
        TfrmAvvio::App app;
        const char *button;
        const char *exit;
        const char *caption;
    } apps[] = {
        {TfrmAvvio::App::Magazzino, "btnApp02", "cmdEsci", " Bollavia - Magazzino Prodotti"},
        {TfrmAvvio::App::Inventario, "btnApp03", "imgEsci", " Bollavia - Inventario Merce"},
        {TfrmAvvio::App::FattureDifferite, "btnApp05", "imgEsci", " Bollavia - Fatture differite"},
    };
    // Each pass closes its window and returns to the start menu, which the next pass needs before
    // it can click its tile. The exit control's name differs between windows, so it comes from the
    // table.
    for (const auto &a : apps) {
        QWidget *window = windows->appWindow(a.app);
        ASSERT_TRUE(window) << a.caption;
        click(windows->startMenu(), a.button);
        EXPECT_TRUE(window->isVisible()) << a.caption;
        EXPECT_FALSE(windows->startMenu()->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(a.caption));
        click(window, a.exit);
        EXPECT_FALSE(window->isVisible()) << a.caption;
        EXPECT_TRUE(windows->startMenu()->isVisible());
    }
}

// The whole card of an app opens it, its description included.
TEST_F(Startup, AClickAnywhereOnAnAppCardOpensTheApp)
{
    login();
    QWidget *products = windows->appWindow(TfrmAvvio::App::Magazzino);
    click(windows->startMenu(), "icoApp02");
    EXPECT_TRUE(products->isVisible());
    EXPECT_FALSE(windows->startMenu()->isVisible());
    click(products, "cmdEsci");
    ASSERT_TRUE(windows->startMenu()->isVisible());

    // An app not available stays closed however its card is clicked.
    windows->startMenu()->setAppAvailable(TfrmAvvio::App::Magazzino, false);
    // Clicking the card's background after the app is made unavailable must leave it closed, just
    // as clicking the icon above opened it while it was available.
    click(windows->startMenu(), "bkgApp02");
    EXPECT_FALSE(products->isVisible());
    EXPECT_TRUE(windows->startMenu()->isVisible());
}

// Keys alone: Enter or Space on the focused tile opens the app, Esc leaves it;
// an app not available stays closed.
TEST_F(Startup, TheKeyboardOpensAnAppFromItsTileAndEscLeavesIt)
{
    login();
    const struct {
        TfrmAvvio::App app;
        const char *tile;
        Qt::Key key;
    } cases[] = {
        {TfrmAvvio::App::Clienti, "btnApp01", Qt::Key_Return},
        {TfrmAvvio::App::Magazzino, "btnApp02", Qt::Key_Enter},
        {TfrmAvvio::App::EmissioneDdt, "btnApp04", Qt::Key_Space},
    };
    for (const auto &c : cases) {
        // showActive is checked before any key is sent, so a window that cannot be shown and
        // activated fails here and not as a key that went nowhere.
        ASSERT_TRUE(showActive(windows->startMenu())) << c.tile;
        auto *tile = child<QToolButton>(*windows->startMenu(), c.tile);
        ASSERT_TRUE(tile);
        tile->setFocus();
        QTest::keyClick(tile, c.key);
        QWidget *window = windows->appWindow(c.app);
        ASSERT_TRUE(window->isVisible()) << c.tile;
        EXPECT_FALSE(windows->startMenu()->isVisible());
        ASSERT_TRUE(showActive(window));
        // Escape goes to the widget holding focus in the opened window. If no widget has focus, it
        // goes to the window itself.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << c.tile;
        EXPECT_TRUE(windows->startMenu()->isVisible()) << c.tile;
    }
    // The loop always ends with the start menu visible again, so the unavailable case starts from
    // the same place as the others.
    windows->startMenu()->setAppAvailable(TfrmAvvio::App::Magazzino, false);
    ASSERT_TRUE(showActive(windows->startMenu()));
    auto *tile = child<QToolButton>(*windows->startMenu(), "btnApp02");
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Return);
    EXPECT_FALSE(windows->appWindow(TfrmAvvio::App::Magazzino)->isVisible());
}

TEST_F(Startup, TransportDocumentAppRoundTrip)
{
    login();
    QWidget *years = windows->appWindow(TfrmAvvio::App::EmissioneDdt);
    ASSERT_TRUE(years);
    click(windows->startMenu(), "btnApp04");
    EXPECT_TRUE(years->isVisible());
    EXPECT_FALSE(windows->startMenu()->isVisible());

    // Leaving the year window without a year goes back to the start menu.
    click(years, "imgEsci");
    EXPECT_FALSE(years->isVisible());
    EXPECT_TRUE(windows->startMenu()->isVisible());

    click(windows->startMenu(), "imgApp04");
    EXPECT_EQ(windows->appWindow(TfrmAvvio::App::EmissioneDdt), years) << "the same window instance again";
    years->findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi"))->setText(QStringLiteral("2025"));
    click(years, "btnApriPreventivi");
    // Every top-level TfrmDDT is scanned and the last one found is kept.
    TfrmDDT *ddt = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<TfrmDDT *>(w))
            ddt = d;
    }
    ASSERT_TRUE(ddt);
    EXPECT_TRUE(ddt->isVisible());
    EXPECT_FALSE(years->isVisible());
    EXPECT_EQ(ddt->windowTitle(), QStringLiteral(" Bollavia - Emissione DDT anno 2025"));
    // The year typed in the year window names the card's file: "2025" becomes 2025.ddt in the
    // program folder.
    EXPECT_EQ(ddt->yearFile(), platform.programFile(QStringLiteral("2025.ddt")));

    click(ddt, "cmdEsci");
    EXPECT_FALSE(ddt->isVisible());
    // Leaving the card returns straight to the start menu and skips the year window it came from.
    EXPECT_FALSE(years->isVisible()) << "the year window does not reappear";
    EXPECT_TRUE(windows->startMenu()->isVisible());
}

// Every command of every app window is live once the window set is built.
TEST_F(Startup, NoCommandOfTheAppsIsDisabled)
{
    login();
    QList<QWidget *> apps;
    for (TfrmAvvio::App app : {TfrmAvvio::App::Clienti, TfrmAvvio::App::Magazzino, TfrmAvvio::App::Inventario,
             TfrmAvvio::App::EmissioneDdt, TfrmAvvio::App::FattureDifferite})
        apps << windows->appWindow(app);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TfrmDDT *>(w))
            apps << w;
    }
    // Five app windows plus exactly one TfrmDDT make six, and that TfrmDDT already exists although
    // no year was ever opened in this test.
    ASSERT_EQ(apps.size(), 6);
    for (QWidget *app : apps) {
        ASSERT_TRUE(app);
        const QList<QAbstractButton *> buttons = app->findChildren<QAbstractButton *>();
        // A window with no buttons would let the loop below pass without checking anything, so
        // emptiness is a failure.
        EXPECT_FALSE(buttons.isEmpty()) << app->objectName().toStdString();
        for (QAbstractButton *b : buttons)
            EXPECT_TRUE(b->isEnabled()) << app->objectName().toStdString() << " " << b->objectName().toStdString();
    }
}

// Every command of a card window is one action: its shortcut is the one users
// expect, shown in its button's tip; no key serves two commands of a window
// (Qt would then run neither); a key reaches its command from a typing box.
TEST_F(Startup, EveryCardCommandHasItsShortcutShownAndNoKeyServesTwo)
{
    login();
    click(windows->startMenu(), "btnApp04");
    QWidget *years = windows->appWindow(TfrmAvvio::App::EmissioneDdt);
    years->findChild<QLineEdit *>(QStringLiteral("txtAnnoPreventivi"))->setText(QStringLiteral("2025"));
    click(years, "btnApriPreventivi");
    QWidget *ddt = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TfrmDDT *>(w))
            ddt = w;
    }
    ASSERT_TRUE(ddt);
    const QList<QWidget *> cards
        = {windows->appWindow(TfrmAvvio::App::Clienti), windows->appWindow(TfrmAvvio::App::Magazzino), ddt};

    // This map lists the commands that every card must have, with their required shortcuts.
    const std::map<QString, QKeySequence> expected = {
        {QStringLiteral("cmdNuovo"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {QStringLiteral("cmdSalva"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {QStringLiteral("cmdTrova"), QKeySequence(Qt::CTRL | Qt::Key_F)},
        {QStringLiteral("cmdStampa"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("cmdPrimo"), QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {QStringLiteral("cmdIndietro"), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {QStringLiteral("cmdAvanti"), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {QStringLiteral("cmdUltimo"), QKeySequence(Qt::CTRL | Qt::Key_End)},
        {QStringLiteral("cmdGuida"), QKeySequence(Qt::Key_F1)},
        {QStringLiteral("cmdEsci"), QKeySequence(Qt::Key_Escape)},
    };
    for (QWidget *card : cards) {
        const std::string window = card->objectName().toStdString();
        // The map is rebuilt for each card, so the same key may serve commands in different
        // windows but never two commands in one window.
        std::map<QString, QString> byKey; // shortcut text -> command
        std::set<QString> found;
        for (QAction *a : card->actions()) {
            const QString name = a->objectName();
            const std::string where = window + " " + name.toStdString();
            // An action with no shortcut stops the test, because everything below uses its
            // shortcut.
            ASSERT_FALSE(a->shortcuts().isEmpty()) << where;
            EXPECT_TRUE(a->isEnabled()) << where;
            for (const QKeySequence &key : a->shortcuts()) {
                const QString text = key.toString();
                EXPECT_EQ(byKey.count(text), 0u) << where << " shares " << text.toStdString();
                byKey[text] = name;
            }
            // Only the names in expected have their shortcut compared. Other actions, such as F4
            // on an article line, are only checked for uniqueness.
            if (const auto e = expected.find(name); e != expected.end()) {
                EXPECT_EQ(a->shortcut(), e->second) << where;
                found.insert(name);
            }
            // Buttons with no picture of their own (F4 on an article line) have none.
            auto *button = card->findChild<QAbstractButton *>(name);
            if (!button)
                continue;
            EXPECT_TRUE(button->isEnabled()) << where;
            // The tip must end with the shortcut in native text inside brackets. For example,
            // cmdSalva's tip ends in " (Ctrl+S)" where Ctrl+S is written that way.
            EXPECT_TRUE(button->toolTip().endsWith(
                QStringLiteral(" (%1)").arg(a->shortcut().toString(QKeySequence::NativeText))))
                << where << " " << button->toolTip().toStdString();
            auto *tool = qobject_cast<QToolButton *>(button);
            // A button counts as tied to the action either as a tool button whose default action
            // it is, or through FormKit::boundCommand.
            EXPECT_TRUE((tool && tool->defaultAction() == a) || FormKit::boundCommand(button) == a) << where;
        }
        // Ten names are found only if the card has every command in the map.
        EXPECT_EQ(found.size(), expected.size()) << window;

        // F1 from a typing box opens the window's guide page.
        card->show();
        ASSERT_TRUE(showActive(card)) << window;
        QLineEdit *box = card->findChild<QLineEdit *>();
        ASSERT_TRUE(box);
        box->setFocus();
        // Each guide page adds one entry to modalTitles, so F1 from the line edit must raise the
        // count by exactly one.
        const qsizetype guides = platform.modalTitles.size();
        QTest::keyClick(box, Qt::Key_F1);
        EXPECT_EQ(platform.modalTitles.size(), guides + 1) << window;
        card->hide();
    }
}

TEST_F(Startup, ChangePasswordReturnsToAnEmptyLogin)
{
    auto *box = windows->login()->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    box->setText(QStringLiteral("qualcosa"));
    // The text typed before this click must be gone when the login returns, as the last check
    // shows.
    click(windows->login(), "btnCambiaPassword");
    EXPECT_FALSE(windows->login()->isVisible());
    EXPECT_TRUE(windows->changePassword()->isVisible());
    click(windows->changePassword(), "cmdEsci");
    EXPECT_TRUE(windows->login()->isVisible());
    EXPECT_TRUE(box->text().isEmpty());
}

TEST_F(Startup, ClosingTheLoginOrTheStartMenuEndsTheProgram)
{
    // The spy counts quitRequested emissions, and each of the three ways out must add exactly one.
    QSignalSpy quit(windows.get(), &WindowSet::quitRequested);
    click(windows->login(), "cmdEsci");
    EXPECT_EQ(quit.count(), 1);

    // start() on the same window set shows the login again after the first quit request, so the
    // count keeps rising on one spy.
    windows->start();
    login();
    // Closing the start menu requests the quit even though the login window still exists, hidden.
    windows->startMenu()->close(); // the close box, with the login window still there hidden
    EXPECT_EQ(quit.count(), 2);
    click(windows->startMenu(), "imgEsci");
    EXPECT_EQ(quit.count(), 3);
}

TEST_F(Startup, StartMenuPicturesOpenInformationGuideAndSite)
{
    login();
    click(windows->startMenu(), "imgInfo");
    click(windows->startMenu(), "imgGuida");
    click(windows->startMenu(), "imgCopyright");
    // modalTitles keeps the order of the clicks, so a swapped title or picture fails here.
    EXPECT_EQ(platform.modalTitles,
        (QStringList{QStringLiteral(" Informazioni su Bollavia"), QStringLiteral(" Guida all'utilizzo del software"),
            QStringLiteral(" Bollavia")}));
    click(windows->startMenu(), "icoSito");
    // The site picture calls the platform's open, recorded in opened, and no browser is launched.
    EXPECT_EQ(platform.opened, QStringList{QStringLiteral("https://www.example.com")});
}

// Qt's own buttons and dialogs speak the program's language.
TEST(QtTranslations, StandardButtonsAreItalian)
{
    // Without the translations every check below would compare English texts, so the test stops
    // here.
    ASSERT_TRUE(installQtTranslations()) << "Debian's Qt translations are installed by the set-up script";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    // Button texts can carry '&' mnemonic markers, so they are removed before comparing.
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annulla"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sì"));
    QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Chiudi"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Apri"));
}

} // namespace
