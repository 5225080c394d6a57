/*
 * Drives the three help windows (guide, information and splash) through FakePlatform. The fake
 * records modal titles, opened targets and messages, and onModal lets a test act inside a modal
 * window while it runs. make builds any of the three from a Window value, and pictureOf and
 * expectedTarget give the picture beside its link and the target a click on either must hand to
 * the platform. The tests cover showTopic and showModal, which parent the window to the opener,
 * run it modally and destroy it on return. They also cover the fixed controls and fonts,
 * accessible names, window flags, centring, and the link's press and release colours.
 */
#include "FakePlatform.h"
#include "shell/Guida.h"
#include "shell/GuideTopics.h"
#include "shell/Info.h"
#include "shell/LinkText.h"
#include "shell/Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Selects which help window make, pictureOf and expectedTarget deal with; kWindows lists all three
// for the loops below.
enum class Window { Guida, Info, Splash };

// Returns an owning pointer, so each loop iteration destroys its window when the pointer goes out
// of scope. The final nullptr is reached only with a value outside the enum.
std::unique_ptr<QDialog> make(Window which, Platform &platform, QWidget *parent = nullptr)
{
    switch (which) {
    case Window::Guida:
        return std::make_unique<TfrmGuida>(platform, parent);
    case Window::Info:
        return std::make_unique<TfrmInfo>(platform, parent);
    case Window::Splash:
        return std::make_unique<TfrmSplash>(platform, parent);
    }
    return nullptr;
}

// Object name of the picture that sits next to each window's link and opens the same target; the
// empty string is returned only for a value outside the enum.
const char *pictureOf(Window which)
{
    switch (which) {
    case Window::Guida:
        return "imgPDF";
    case Window::Info:
        return "imgEmail";
    case Window::Splash:
        return "imgWeb";
    }
    return "";
}

// The string each window must pass to the platform's open call. For the guide this is the PDF path
// in the program folder inside double quotes, so folder F gives "F/Guida.pdf" with the quotes. For
// information it is the quoted mail link, and for the splash the web address without quotes.
QString expectedTarget(Window which, const FakePlatform &platform)
{
    switch (which) {
    case Window::Guida:
        return QLatin1Char('"') + platform.programFolder() + QStringLiteral("/Guida.pdf\"");
    case Window::Info:
        return QStringLiteral("\"mailto:info@example.com?subject=Software Bollavia&body=Salve, desidererei avere le "
                              "seguenti informazioni sul software in oggetto:\"");
    case Window::Splash:
        return QStringLiteral("https://www.example.com");
    }
    return {};
}

// Loop order matters where a test pairs it with a parallel array, as the link texts test does.
const Window kWindows[] = {Window::Guida, Window::Info, Window::Splash};

// showTopic must create the guide with the opener as parent, run it through the platform's modal
// call with the topic's title and text filled in, and delete it before returning. The checks
// inside onModal run while the dialog still exists.
TEST(GuideWindow, ShowTopicRunsAModalWindowOverTheOpenerAndDestroysIt)
{
    FakePlatform platform;
    QWidget opener;
    const GuideTopic topic = GuideTopics::topic(GuideTopics::Id::Documents);
    // QPointer becomes null when the dialog is deleted, so seen being null afterwards shows that
    // showTopic destroyed the window.
    QPointer<QDialog> seen;
    QString title, text;
    platform.onModal = [&](QDialog &dialog) {
        seen = &dialog;
        EXPECT_EQ(dialog.parentWidget(), &opener);
        title = dialog.findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
        text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
    };

    TfrmGuida::showTopic(platform, &opener, GuideTopics::Id::Documents);

    EXPECT_EQ(platform.modalTitles, QStringList{QStringLiteral(" Guida all'utilizzo del software")});
    EXPECT_EQ(title, QStringLiteral("App Emissione DDT"));
    // The text box shows each paragraph break as one empty line.
    EXPECT_EQ(text, QString(topic.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Documents has 7 paragraphs and so 6 breaks; each break is now an empty line between two LFs.
    EXPECT_EQ(text.count(QStringLiteral("\n\n")), 6);
    EXPECT_TRUE(seen.isNull());
    // Only showing a topic must open nothing and raise no message box.
    EXPECT_TRUE(platform.opened.isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

// The overload taking a free title and text applies the same CR LF to LF conversion as the Id
// form, and it accepts a null parent.
TEST(GuideWindow, ShowTopicTakesAnyTitleAndText)
{
    FakePlatform platform;
    QString title, text;
    platform.onModal = [&](QDialog &dialog) {
        title = dialog.findChild<QLabel *>(QStringLiteral("lblTitolo"))->text();
        text = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"))->toPlainText();
    };
    TfrmGuida::showTopic(platform, nullptr, QStringLiteral("Titolo"), QStringLiteral("Primo\r\n\r\nSecondo"));
    EXPECT_EQ(title, QStringLiteral("Titolo"));
    EXPECT_EQ(text, QStringLiteral("Primo\n\nSecondo"));
}

// Before any topic is set, the title label shows a placeholder. Fonts, colour and read-only
// wrapping are checked on the freshly built window.
TEST(GuideWindow, NewWindowShowsItsControlsAsDescribed)
{
    FakePlatform platform;
    TfrmGuida window(platform, nullptr);

    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    auto *lblTitolo = window.findChild<QLabel *>(QStringLiteral("lblTitolo"));
    auto *txtGuida = window.findChild<QPlainTextEdit *>(QStringLiteral("txtGuida"));
    auto *lnkWeb = window.findChild<LinkText *>(QStringLiteral("lnkWeb"));
    auto *btnChiudi = window.findChild<QPushButton *>(QStringLiteral("btnChiudi"));
    // ASSERT so the property checks below never dereference a control that was not found.
    ASSERT_TRUE(lblTitolo && txtGuida && lnkWeb && btnChiudi);
    ASSERT_TRUE(window.findChild<QLabel *>(QStringLiteral("imgLogo")));
    ASSERT_TRUE(window.findChild<QLabel *>(QStringLiteral("imgPDF")));

    EXPECT_EQ(lblTitolo->text(), QStringLiteral("Argomento della guida."));
    EXPECT_EQ(lblTitolo->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(lblTitolo->font().pointSize(), 16);
    EXPECT_TRUE(lblTitolo->font().bold());
    EXPECT_EQ(lblTitolo->palette().color(QPalette::WindowText), QColor(220, 20, 60));

    EXPECT_TRUE(txtGuida->isReadOnly());
    EXPECT_EQ(txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(txtGuida->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(txtGuida->font().pointSize(), 12);
    EXPECT_TRUE(txtGuida->font().bold());

    EXPECT_EQ(lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
    EXPECT_EQ(btnChiudi->text(), QStringLiteral("Chiudi"));
}

// Each window's link text, in kWindows order, and the shared link look: underlined 14-point Tahoma
// in dark blue. The colour is read through LinkText::colour, not the palette.
TEST(HelpWindows, LinkTextsUseTheLinkLookAndCarryTheirAddresses)
{
    FakePlatform platform;
    const QString texts[] = {QStringLiteral("Visualizza guida in formato PDF"), QStringLiteral("info@example.com"),
        QStringLiteral("https://www.example.com")};
    int i = 0;
    for (Window which : kWindows) {
        auto window = make(which, platform);
        auto *lnkWeb = window->findChild<LinkText *>(QStringLiteral("lnkWeb"));
        ASSERT_TRUE(lnkWeb);
        EXPECT_EQ(lnkWeb->text(), texts[i++]);
        EXPECT_EQ(lnkWeb->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(lnkWeb->font().pointSize(), 14);
        EXPECT_TRUE(lnkWeb->font().underline());
        EXPECT_EQ(lnkWeb->colour(), QColor(0, 0, 128));
    }
}

// Every child given an object name, apart from Qt's internal qt_-prefixed ones, must carry an
// accessible name for screen readers. Requiring at least four such controls per window keeps the
// loop from passing on a window with no named controls.
TEST(HelpWindows, EveryNamedControlHasAnAccessibleName)
{
    FakePlatform platform;
    for (Window which : kWindows) {
        auto window = make(which, platform);
        int named = 0;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            ++named;
            EXPECT_FALSE(w->accessibleName().isEmpty()) << name.toStdString();
        }
        EXPECT_GE(named, 4);
    }
}

// Checked after show() so the flags are the ones in force on a visible window. Equal minimum and
// maximum sizes mean the user cannot resize it.
TEST(HelpWindows, WindowsHaveNoTitleBarButtonsAndAFixedSize)
{
    FakePlatform platform;
    for (Window which : kWindows) {
        auto window = make(which, platform);
        window->show();
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
        EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
    }
}

// The centre of the window's own rectangle may lie at most 2 pixels, by Manhattan distance, from
// the centre of the primary screen's available area. This allows for rounding when a size is odd.
TEST(HelpWindows, GuideAndInfoAreCentredOnTheScreen)
{
    FakePlatform platform;
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (Window which : {Window::Guida, Window::Info}) {
        auto window = make(which, platform);
        const QPoint shown = QRect(window->pos(), window->size()).center();
        EXPECT_LE((shown - centre).manhattanLength(), 2);
    }
}

// Clicking the link text or the picture beside it hands the window's target to
// the shell, once, and shows nothing of the program's own.
TEST(HelpWindows, LinkAndPictureOpenTheirTargetThroughTheShell)
{
    // A fresh platform for each control, so opened holds only this click's target. The window must
    // still be visible after the click.
    for (Window which : kWindows) {
        for (const char *name : {"lnkWeb", pictureOf(which)}) {
            SCOPED_TRACE(name);
            FakePlatform platform;
            auto window = make(which, platform);
            window->show();
            auto *control = window->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_TRUE(control);
            QTest::mouseClick(control, Qt::LeftButton);
            EXPECT_EQ(platform.opened, QStringList{expectedTarget(which, platform)});
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_TRUE(window->isVisible());
        }
    }
}

// The two static showModal functions are held as std::function so one loop runs both. Inside
// onModal the link is clicked while the dialog is alive; afterwards the dialog must be destroyed
// and the target opened exactly once.
TEST(HelpWindows, ShowModalRunsAndDestroysInfoAndSplash)
{
    struct Case {
        std::function<void(Platform &, QWidget *)> show;
        QString title;
        QString target;
    };
    const Case cases[] = {
        {&TfrmInfo::showModal, QStringLiteral(" Informazioni su Bollavia"),
            expectedTarget(Window::Info, FakePlatform())},
        {&TfrmSplash::showModal, QStringLiteral(" Bollavia"), QStringLiteral("https://www.example.com")},
    };
    for (const Case &c : cases) {
        FakePlatform platform;
        QWidget opener;
        QPointer<QDialog> seen;
        platform.onModal = [&](QDialog &dialog) {
            seen = &dialog;
            EXPECT_EQ(dialog.parentWidget(), &opener);
            dialog.show();
            QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("lnkWeb")), Qt::LeftButton);
        };
        c.show(platform, &opener);
        EXPECT_EQ(platform.modalTitles, QStringList{c.title});
        EXPECT_EQ(platform.opened, QStringList{c.target});
        EXPECT_TRUE(seen.isNull());
    }
}

// Chiudi hides the window with result Accepted and opens nothing. One platform serves all three
// windows, so opened staying empty covers them all.
TEST(HelpWindows, ChiudiClosesTheWindow)
{
    FakePlatform platform;
    for (Window which : kWindows) {
        auto window = make(which, platform);
        window->show();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnChiudi")), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_TRUE(platform.opened.isEmpty());
    }
}

// Clicking the PDF picture while the guide runs through showTopic opens the PDF, so the link works
// on the modal path and not only on a window built directly.
TEST(HelpWindows, GuideLinkFromInsideTheModalWindowOpensThePdf)
{
    FakePlatform platform;
    platform.onModal = [&](QDialog &dialog) {
        dialog.show();
        QTest::mouseClick(dialog.findChild<QWidget *>(QStringLiteral("imgPDF")), Qt::LeftButton);
    };
    TfrmGuida::showTopic(platform, nullptr, GuideTopics::topic(GuideTopics::Id::General));
    EXPECT_EQ(platform.opened, QStringList{expectedTarget(Window::Guida, platform)});
}

// While the button is held on the link, or on the picture beside it, the link
// text is orange; releasing it makes the text dark blue again.
TEST(LinkColours, PressTurnsOrangeAndReleaseTurnsDarkBlue)
{
    const QColor orange(255, 128, 0);
    const QColor darkBlue(0, 0, 128);
    for (Window which : kWindows) {
        for (const char *name : {"lnkWeb", pictureOf(which)}) {
            SCOPED_TRACE(name);
            FakePlatform platform;
            auto window = make(which, platform);
            window->show();
            auto *lnkWeb = window->findChild<LinkText *>(QStringLiteral("lnkWeb"));
            auto *control = window->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_TRUE(lnkWeb && control);

            // A press alone only changes the colour; the target is opened on release.
            QTest::mousePress(control, Qt::LeftButton);
            EXPECT_EQ(lnkWeb->colour(), orange);
            EXPECT_TRUE(platform.opened.isEmpty());
            QTest::mouseRelease(control, Qt::LeftButton);
            EXPECT_EQ(lnkWeb->colour(), darkBlue);
            EXPECT_EQ(platform.opened.size(), 1);

            // A second click behaves like the first.
            QTest::mousePress(control, Qt::LeftButton);
            EXPECT_EQ(lnkWeb->colour(), orange);
            QTest::mouseRelease(control, Qt::LeftButton);
            EXPECT_EQ(lnkWeb->colour(), darkBlue);
            EXPECT_EQ(platform.opened.size(), 2);
        }
    }
}

// A left press dragged 40 pixels past the bottom-right corner, and a right-button press and
// release inside the link, must each restore dark blue without opening anything.
TEST(LinkColours, ReleasingOffTheLinkOrWithAnotherButtonRestoresTheColourWithoutOpening)
{
    struct Case {
        const char *what;
        Qt::MouseButton button;
        QPoint releaseOffset; // from the control's bottom-right corner
    };
    const Case cases[] = {
        {"dragged off", Qt::LeftButton, QPoint(40, 40)},
        {"right button", Qt::RightButton, QPoint(-2, -2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        TfrmInfo window(platform, nullptr);
        window.show();
        auto *lnkWeb = window.findChild<LinkText *>(QStringLiteral("lnkWeb"));
        // The press lands at (2, 2) inside the link, so only the release point differs between the
        // two cases.
        QTest::mousePress(lnkWeb, c.button, {}, QPoint(2, 2));
        EXPECT_EQ(lnkWeb->colour(), QColor(255, 128, 0));
        QTest::mouseRelease(lnkWeb, c.button, {}, lnkWeb->rect().bottomRight() + c.releaseOffset);
        EXPECT_EQ(lnkWeb->colour(), QColor(0, 0, 128));
        EXPECT_TRUE(platform.opened.isEmpty());
    }
}

} // namespace
