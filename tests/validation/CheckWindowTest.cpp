/*
 * Tests the four check windows (tax code, VAT number, credit card, IBAN) through a FakePlatform
 * whose recorded messages, modal titles and onModal hook the tests read. Each case builds a window
 * through a Factory on a fresh platform, presets or types a value, presses Controlla or Chiudi,
 * then compares the one recorded message's kind and exact text, the window's visibility and where
 * the focus went. Expected texts are kept as constants and two builders, so each case states only
 * its verdict. The last two tests go through the CheckWindows open functions and act on the dialog
 * from inside onModal while it is modal.
 */
#include "storage/FormKit.h"
#include "support/FakePlatform.h"
#include "validation/CheckWindows.h"
#include "validation/TfrmCarta.h"
#include "validation/TfrmCodFisc.h"
#include "validation/TfrmIban.h"
#include "validation/TfrmPartitaIva.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// gtest picks up this overload when a QString comparison fails, so the failure shows the text in
// quotes instead of a dump of the object's bytes.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Kind = Platform::MessageKind;

// What one press of Controlla must produce: the message kind, its exact text, and whether the
// window closes afterwards.
struct Outcome {
    Kind kind;
    QString text;
    bool closes;
};

// value goes into the window through preset, before it is shown, so no typing filter touches it.
struct Case {
    QString value; // preset by the caller
    Outcome outcome;
};

// The texts are compared whole, including the CRLF pairs inside the wrong VAT and card messages,
// so a single changed character in a window fails its cases.
const QString kCodFiscLength
    = QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCodFiscValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCodFiscWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kIvaLength = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kIvaWrong = QStringLiteral(
    "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
    "informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kCartaEmpty
    = QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCartaWrong = QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi "
                                           "possibile fornire informazioni relative al tipo di carta di credito.");
const QString kIbanLength = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

// The office name is joined as given and followed by a full stop, so an empty name gives
// "...Comune di ." as the case for office 110 expects.
QString ivaValid(const QString &office)
{
    return QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                          "dall'Ufficio IVA del Comune di ")
        + office + QLatin1Char('.');
}

// number is the value as the window reports it: for " 5555555555554444 " the message holds the
// number without the blanks.
QString cartaValid(const QString &number, const QString &type)
{
    return QStringLiteral("Il numero di carta di credito ") + number
        + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + type + QLatin1Char('.');
}

using Factory = std::function<std::unique_ptr<CheckWindow>(Platform &)>;

// Lets one table hold all four window types; each call builds a new window on the platform it is
// given, so no two cases share a window.
template <typename W> Factory make()
{
    return [](Platform &p) { return std::make_unique<W>(p); };
}

class CheckWindowTest : public ::testing::Test
{
protected:
    // Takes the first QLineEdit found, so it assumes each window has a single input box.
    QLineEdit *input(QWidget &w) { return w.findChild<QLineEdit *>(); }
    // Looks the button up by object name; the result is null when the name is missing, which
    // ControlsAndCaptions asserts against.
    QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(QLatin1String(name)); }

    // Shows the window with the caller's value, presses Controlla and checks
    // the one message and whether the window closed.
    void expectOutcomes(const Factory &factory, const std::vector<Case> &cases)
    {
        // Each case gets its own platform and window, so messages from earlier cases never reach
        // the count of one.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.value.toStdString());
            FakePlatform platform;
            std::unique_ptr<CheckWindow> w = factory(platform);
            w->preset(c.value);
            w->show();
            QTest::mouseClick(button(*w, "btnControlla"), Qt::LeftButton);
            // ASSERT stops the case here, so lastKind and lastText are never read when no message
            // or several were recorded.
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.lastKind(), c.outcome.kind);
            EXPECT_EQ(platform.lastText(), c.outcome.text);
            // A window that closes is hidden after the click; one that stays must still be
            // visible.
            EXPECT_EQ(w->isVisible(), !c.outcome.closes);
            // A window that stays must hand the focus back to the input, so the user can correct
            // the value at once; CorrectedAfterLengthWarning builds on this.
            if (!c.outcome.closes) {
                EXPECT_EQ(w->focusWidget(), input(*w));
            }
        }
    }
};

// Checks each window's static look: caption with its leading blank, no close or min/max buttons,
// title label and input names and fonts, typing limits of 16, 11, 30 and 27, accessible names,
// logo, focus and fixed size.
TEST_F(CheckWindowTest, ControlsAndCaptions)
{
    const struct {
        Factory factory;
        const char *caption;
        const char *title;
        const char *inputName;
        int maxLength;
    } windows[] = {
        {make<TfrmCodFisc>(), " Controllo codice fiscale",
            "Immettere il codice fiscale e premere il pulsante di controllo.", "txtCodFisc", 16},
        {make<TfrmPartitaIva>(), " Controllo partita IVA",
            "Immettere il numero di partita IVA e premere il pulsante di controllo.", "txtPartitaIva", 11},
        {make<TfrmCarta>(), " Controllo carta di credito",
            "Immettere il numero di carta di credito e premere il pulsante di controllo.", "txtNumero", 30},
        {make<TfrmIban>(), " Controllo IBAN", "Immettere l'IBAN e premere il pulsante di controllo.", "txtIban", 27},
    };
    for (const auto &win : windows) {
        SCOPED_TRACE(win.caption);
        FakePlatform platform;
        std::unique_ptr<CheckWindow> w = win.factory(platform);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(win.caption));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint);

        auto *title = w->findChild<QLabel *>(QStringLiteral("lblTitolo"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromUtf8(win.title));
        EXPECT_EQ(title->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(title->font().pointSize(), 12);

        auto *edit = w->findChild<QLineEdit *>(QLatin1String(win.inputName));
        ASSERT_NE(edit, nullptr);
        // The limit is read through FormKit rather than maxLength, so the test follows however
        // FormKit sets it.
        EXPECT_EQ(FormKit::typingLimit(edit), win.maxLength);
        EXPECT_EQ(edit->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(edit->font().pointSize(), 20);
        EXPECT_FALSE(edit->accessibleName().isEmpty());

        const struct {
            const char *name;
            const char *text;
        } buttons[] = {{"btnControlla", "Controlla"}, {"btnChiudi", "Chiudi"}};
        for (const auto &b : buttons) {
            QPushButton *pb = button(*w, b.name);
            ASSERT_NE(pb, nullptr) << b.name;
            EXPECT_EQ(pb->text(), QLatin1String(b.text));
            EXPECT_EQ(pb->accessibleName(), QLatin1String(b.text));
        }
        auto *logo = w->findChild<QLabel *>(QStringLiteral("imgLogo"));
        ASSERT_NE(logo, nullptr);
        EXPECT_FALSE(logo->pixmap().isNull());

        // The focus and size checks come after show, once the window has placed the focus and the
        // layout has fixed its size.
        w->show();
        EXPECT_EQ(w->focusWidget(), edit);
        EXPECT_EQ(w->layout()->sizeConstraint(), QLayout::SetFixedSize);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
    }
}

TEST_F(CheckWindowTest, ChiudiClosesWithoutMessage)
{
    // Chiudi is tried on every window type with the same preset.
    for (const Factory &factory : {make<TfrmCodFisc>(), make<TfrmPartitaIva>(), make<TfrmCarta>(), make<TfrmIban>()}) {
        FakePlatform platform;
        std::unique_ptr<CheckWindow> w = factory(platform);
        // A tax code preset into every window: Chiudi must close without judging it, so its kind
        // does not matter.
        w->preset(QStringLiteral("RSSMRA85T10A562S"));
        w->show();
        QTest::mouseClick(button(*w, "btnChiudi"), Qt::LeftButton);
        // Closing through Chiudi records no message, even for a value that a check would judge.
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(platform.messages.empty());
    }
}

// Enter in the box only moves to Controlla; Enter there runs the check.
TEST_F(CheckWindowTest, EnterMovesToControllaThenChecks)
{
    FakePlatform platform;
    TfrmIban w(platform);
    w.show();
    QTest::keyClicks(input(w), QStringLiteral("IT60X0542811101000000123456"));
    // Return in the box records nothing and leaves the window open; only the focus moves.
    QTest::keyClick(input(w), Qt::Key_Return);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), button(w, "btnControlla"));

    // With the focus on Controlla, Return runs the check just as a click would.
    QTest::keyClick(button(w, "btnControlla"), Qt::Key_Return);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastText(), kIbanValid);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(CheckWindowTest, CodFisc)
{
    // Valid and wrong codes both close the window after their message; only a length other than 16
    // keeps it open.
    expectOutcomes(make<TfrmCodFisc>(),
        {
            {QStringLiteral("RSSMRA85T10A562S"), {Kind::Information, kCodFiscValid, true}},
            {QStringLiteral("rssmra85t10a562s"), {Kind::Information, kCodFiscValid, true}},
            {QStringLiteral("MRTMTT25D09F205Z"), {Kind::Information, kCodFiscValid, true}},
            {QStringLiteral("RSSMRA85T10A562T"), {Kind::Warning, kCodFiscWrong, true}},
            {QStringLiteral("RSSMRA85T10:562S"), {Kind::Warning, kCodFiscWrong, true}},
            {QStringLiteral("RSSMRA85T10 562S"), {Kind::Warning, kCodFiscWrong, true}},
            {QStringLiteral("RSSMRA85T10A562"), {Kind::Warning, kCodFiscLength, false}},
            // A longer value from a caller is judged whole, not cut to 16.
            {QStringLiteral("RSSMRA85T10A562SX"), {Kind::Warning, kCodFiscLength, false}},
            {QString(), {Kind::Warning, kCodFiscLength, false}},
        });
}

// Typing filters as it goes: the leading blank is dropped, letters turn upper case, and "xy" past
// the 16th character is refused, leaving a valid code.
TEST_F(CheckWindowTest, CodFiscTyping)
{
    FakePlatform platform;
    TfrmCodFisc w(platform);
    w.show();
    QTest::keyClicks(input(w), QStringLiteral(" rssmra85t10a562sxy"));
    EXPECT_EQ(w.text(), QStringLiteral("RSSMRA85T10A562S"));
    QTest::mouseClick(button(w, "btnControlla"), Qt::LeftButton);
    EXPECT_EQ(platform.lastText(), kCodFiscValid);
}

TEST_F(CheckWindowTest, PartitaIva)
{
    // A wrong check digit and a letter among the digits both get the verdict message and close;
    // only 10 or 12 characters keep the window open.
    expectOutcomes(make<TfrmPartitaIva>(),
        {
            {QStringLiteral("01234560587"), {Kind::Information, ivaValid(QStringLiteral("Roma 1")), true}},
            {QStringLiteral("12345671015"), {Kind::Information, ivaValid(QStringLiteral("Bologna 2")), true}},
            {QStringLiteral("12345671205"), {Kind::Information, ivaValid(QStringLiteral("Bologna 2")), true}},
            // Office 110 has no name: the full stop follows at once.
            {QStringLiteral("00000001107"),
                {Kind::Information,
                    QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato "
                                   "rilasciato dall'Ufficio IVA del Comune di ."),
                    true}},
            {QStringLiteral("01234560588"), {Kind::Warning, kIvaWrong, true}},
            {QStringLiteral("0123456058A"), {Kind::Warning, kIvaWrong, true}},
            {QStringLiteral("0123456058"), {Kind::Warning, kIvaLength, false}},
            {QStringLiteral("012345605870"), {Kind::Warning, kIvaLength, false}},
        });
}

// Of "01234a5 6058-7999" the letter, blank and dash are dropped and digits are taken until there
// are 11, so "999" is refused; Backspace then removes the last digit.
TEST_F(CheckWindowTest, PartitaIvaTakesDigitsOnly)
{
    FakePlatform platform;
    TfrmPartitaIva w(platform);
    w.show();
    QTest::keyClicks(input(w), QStringLiteral("01234a5 6058-7999"));
    EXPECT_EQ(w.text(), QStringLiteral("01234560587"));
    QTest::keyClick(input(w), Qt::Key_Backspace);
    EXPECT_EQ(w.text(), QStringLiteral("0123456058"));
}

TEST_F(CheckWindowTest, Carta)
{
    // Numbers passing the Luhn check with first digits that name no type (7, 2, 32, 39) still get
    // the wrong-number message, so the window judges by the type name, not the check alone.
    expectOutcomes(make<TfrmCarta>(),
        {
            {QStringLiteral("4111111111111111"),
                {Kind::Information, cartaValid(QStringLiteral("4111111111111111"), QStringLiteral("Visa")), true}},
            {QStringLiteral(" 5555555555554444 "),
                {Kind::Information, cartaValid(QStringLiteral("5555555555554444"), QStringLiteral("MasterCard")),
                    true}},
            {QStringLiteral("378282246310005"),
                {Kind::Information, cartaValid(QStringLiteral("378282246310005"), QStringLiteral("American Express")),
                    true}},
            {QStringLiteral("30569309025904"),
                {Kind::Information,
                    cartaValid(QStringLiteral("30569309025904"), QStringLiteral("Diner's Club / Carte Blanche")),
                    true}},
            {QStringLiteral("3530111333300000"),
                {Kind::Information, cartaValid(QStringLiteral("3530111333300000"), QStringLiteral("JCB")), true}},
            {QStringLiteral("6011111111111117"),
                {Kind::Information, cartaValid(QStringLiteral("6011111111111117"), QStringLiteral("Discover")), true}},
            {QStringLiteral("42"), {Kind::Information, cartaValid(QStringLiteral("42"), QStringLiteral("Visa")), true}},
            {QStringLiteral("4111111111111112"), {Kind::Warning, kCartaWrong, true}},
            {QStringLiteral("7111111111111114"), {Kind::Warning, kCartaWrong, true}},
            {QStringLiteral("2111111111111115"), {Kind::Warning, kCartaWrong, true}},
            {QStringLiteral("3212345678901239"), {Kind::Warning, kCartaWrong, true}},
            {QStringLiteral("3912345678901232"), {Kind::Warning, kCartaWrong, true}},
            {QString(), {Kind::Warning, kCartaEmpty, false}},
            {QStringLiteral("   "), {Kind::Warning, kCartaEmpty, false}},
        });
}

TEST_F(CheckWindowTest, CartaTakesDigitsOnly)
{
    FakePlatform platform;
    TfrmCarta w(platform);
    w.show();
    // Blanks, the dash and the letter are dropped, leaving the 16 digits.
    QTest::keyClicks(input(w), QStringLiteral("4111 1111-1111x1111"));
    EXPECT_EQ(w.text(), QStringLiteral("4111111111111111"));
}

TEST_F(CheckWindowTest, Iban)
{
    // Length is judged on the text with outer blanks trimmed, and the check then ignores inner
    // blanks: a 27-character text with a blank passes, while "GB82WEST12345698765432", a valid
    // IBAN of 22 characters, gets the length warning.
    expectOutcomes(make<TfrmIban>(),
        {
            {QStringLiteral("IT60X0542811101000000123456"), {Kind::Information, kIbanValid, true}},
            {QStringLiteral("it60x0542811101000000123456"), {Kind::Information, kIbanValid, true}},
            {QStringLiteral("  IT60X0542811101000000123456 "), {Kind::Information, kIbanValid, true}},
            // 26 characters and a blank: checked without the blank.
            {QStringLiteral("IS14 0159260076545510730339"), {Kind::Information, kIbanValid, true}},
            {QStringLiteral("IT60X0542811101000000123465"), {Kind::Warning, kIbanWrong, true}},
            {QStringLiteral("IT60X0542811101000000123 56"), {Kind::Warning, kIbanWrong, true}},
            {QStringLiteral("IT60X05428111010000001234È6"), {Kind::Warning, kIbanWrong, true}},
            {QStringLiteral("GB82WEST12345698765432"), {Kind::Warning, kIbanLength, false}},
            {QStringLiteral("IT60X05428111010000001234567"), {Kind::Warning, kIbanLength, false}},
            {QString(), {Kind::Warning, kIbanLength, false}},
        });
}

TEST_F(CheckWindowTest, IbanTypedInLowerCase)
{
    FakePlatform platform;
    TfrmIban w(platform);
    w.show();
    // Lower-case letters typed into the box are stored upper case.
    QTest::keyClicks(input(w), QStringLiteral("it60x0542811101000000123456"));
    EXPECT_EQ(w.text(), QStringLiteral("IT60X0542811101000000123456"));
}

// A refused check keeps the window usable: correcting the value and checking
// again gives the verdict.
TEST_F(CheckWindowTest, CorrectedAfterLengthWarning)
{
    FakePlatform platform;
    TfrmPartitaIva w(platform);
    // Ten digits: the first press must give the length warning and keep the window open.
    w.preset(QStringLiteral("0123456058"));
    w.show();
    QTest::mouseClick(button(w, "btnControlla"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    // The box took the focus with its text selected; Right goes to its end.
    QTest::keyClick(input(w), Qt::Key_Right);
    // Without the Right key the 7 would replace the selected text instead of completing the number
    // to 01234560587.
    QTest::keyClick(input(w), Qt::Key_7);
    QTest::mouseClick(button(w, "btnControlla"), Qt::LeftButton);
    // Both presses are kept in order: the length warning first, then the verdict naming the
    // office.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].text, kIvaLength);
    EXPECT_EQ(platform.messages[1].text, ivaValid(QStringLiteral("Roma 1")));
    EXPECT_FALSE(w.isVisible());
}

// openTaxCode sends a value made of digits to the VAT window instead; every value reaches the box
// trimmed, and an empty one opens the tax-code window with an empty box.
TEST_F(CheckWindowTest, CallersOpenTheRightWindowPreset)
{
    const struct {
        std::function<void(Platform &, const QString &)> open;
        QString value;
        QString title;
        QString preset;
    } cases[] = {
        {[](Platform &p, const QString &v) { CheckWindows::openTaxCode(p, nullptr, v); },
            QStringLiteral(" RSSMRA85T10A562S "), QStringLiteral(" Controllo codice fiscale"),
            QStringLiteral("RSSMRA85T10A562S")},
        {[](Platform &p, const QString &v) { CheckWindows::openTaxCode(p, nullptr, v); }, QString(),
            QStringLiteral(" Controllo codice fiscale"), QString()},
        {[](Platform &p, const QString &v) { CheckWindows::openTaxCode(p, nullptr, v); },
            QStringLiteral(" 01234560587 "), QStringLiteral(" Controllo partita IVA"), QStringLiteral("01234560587")},
        {[](Platform &p, const QString &v) { CheckWindows::openVatNumber(p, nullptr, v); },
            QStringLiteral("01234560587 "), QStringLiteral(" Controllo partita IVA"), QStringLiteral("01234560587")},
        {[](Platform &p, const QString &v) { CheckWindows::openCard(p, nullptr, v); },
            QStringLiteral("4111111111111111"), QStringLiteral(" Controllo carta di credito"),
            QStringLiteral("4111111111111111")},
        {[](Platform &p, const QString &v) { CheckWindows::openIban(p, nullptr, v); },
            QStringLiteral("IT60X0542811101000000123456"), QStringLiteral(" Controllo IBAN"),
            QStringLiteral("IT60X0542811101000000123456")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        FakePlatform platform;
        QString shown;
        // onModal runs while the dialog is modal, so the box's text is read as the user would see
        // it.
        platform.onModal = [&shown](QDialog &d) {
            if (auto *edit = d.findChild<QLineEdit *>())
                shown = edit->text();
        };
        c.open(platform, c.value);
        // Each open call must show exactly one modal dialog, the one whose title is then compared.
        ASSERT_EQ(platform.modalTitles.size(), 1);
        EXPECT_EQ(platform.modalTitles.first(), c.title);
        EXPECT_EQ(shown, c.preset);
    }
}

// The whole road from a document's tax code box holding a VAT number.
TEST_F(CheckWindowTest, TaxCodeButtonWithVatNumberNamesTheOffice)
{
    FakePlatform platform;
    // Pressing Controlla inside onModal runs the check while the dialog is modal, with no user
    // involved.
    platform.onModal = [](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnControlla")), Qt::LeftButton);
    };
    // The digits make openTaxCode choose the VAT window, and office 096 of 07654320964 names Monza
    // (Milano 2) in the verdict.
    CheckWindows::openTaxCode(platform, nullptr, QStringLiteral("07654320964"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), ivaValid(QStringLiteral("Monza (Milano 2)")));
}

} // namespace
