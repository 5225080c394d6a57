/*
 * Tests the password handling: Password's encode and decode, which turn text into upper-case hex
 * and back, the stored value read, written and checked in an INI file under [Accesso]/Valore, and
 * the login and change-password windows built on them. Store tests write the file through
 * writeStored or raw bytes and check results and the exact bytes left behind. Window fixtures
 * store a known password, show the window, find its boxes and buttons by object name, and drive
 * them with QTest, reading outcomes from FakePlatform messages, QSignalSpy counts and the file.
 */
#include "FakePlatform.h"
#include "Files.h"
#include "ShowActive.h"
#include "shell/CambiaPassword.h"
#include "shell/Password.h"
#include "shell/PasswordStore.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shown when the stored value cannot be read while logging in.
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software.");
// Shown when the stored value cannot be read while changing the password.
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                            "della password. Si consiglia di reinstallare il software.");

// Every test keeps the password file in the platform's program folder under Password::fileName().
QString passwordFile(const Platform &platform)
{
    return platform.programFile(Password::fileName());
}

TEST(PasswordScramble, EncodeDecode)
{
    // Empty text encodes to empty hex, and empty hex decodes to empty text.
    EXPECT_EQ(Password::encode(QString()), QString());
    EXPECT_EQ(Password::decode(QString()), QString());
    // Worked by hand: key 9427 = 0x24D3, 'A' 0x41 ^ 0x24 = 0x65.
    EXPECT_TRUE(Password::encode(QStringLiteral("A")).startsWith(QStringLiteral("65")));
    const QString hex = Password::encode(QStringLiteral("RITORNELLOBUIO"));
    // Two hex digits per character: 14 characters give 28 digits, all upper case.
    EXPECT_EQ(hex.size(), 28);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(Password::decode(hex), QStringLiteral("RITORNELLOBUIO"));
    // decode accepts lower-case digits as well.
    EXPECT_EQ(Password::decode(hex.toLower()), QStringLiteral("RITORNELLOBUIO"));
    // An odd last digit is ignored.
    EXPECT_EQ(Password::decode(hex + QLatin1Char('7')), QStringLiteral("RITORNELLOBUIO"));
    // A pair that is not hex makes decode return no value rather than a partial text.
    EXPECT_FALSE(Password::decode(QStringLiteral("6G")).has_value());
    // One bad pair after valid ones still fails the whole string.
    EXPECT_FALSE(Password::decode(hex.left(4) + QStringLiteral("ZZ")).has_value());
}

// Fixed answers: a changed constant of the scrambler would lock out every
// existing installation, whose password file it could no longer read.
TEST(PasswordScramble, KnownAnswers)
{
    EXPECT_EQ(Password::encode(QStringLiteral("RITORNELLOBUIO")), QStringLiteral("767E9E4FC13787CA51643E7CF1E0"));
    EXPECT_EQ(Password::decode(QStringLiteral("767E9E4FC13787CA51643E7CF1E0")), QStringLiteral("RITORNELLOBUIO"));
    // The file named by DELIVERED_PASSWORD_FILE must still read back as this password.
    EXPECT_EQ(Password::readStored(QStringLiteral(DELIVERED_PASSWORD_FILE)), QStringLiteral("RITORNELLOBUIO"))
        << "the password file delivered with the program";
}

TEST(PasswordScramble, RoundTripOverEveryLatin1Code)
{
    // Codes are (i * 37 + length) % 256, always within Latin-1; for length 2 they are 2 and 39,
    // and for length 255 they include code 0 at i = 173.
    for (int length : {1, 2, 17, 255}) {
        QString p;
        for (int i = 0; i < length; ++i)
            p += QChar(char16_t((i * 37 + length) % 256));
        EXPECT_EQ(Password::decode(Password::encode(p)), p) << length;
    }
}

TEST(PasswordStore, CheckAgainstStoredFile)
{
    FakePlatform platform;
    const QString path = passwordFile(platform);
    // A missing file is the empty password: every typed password is refused.
    EXPECT_EQ(Password::check(path, QStringLiteral("x")), Password::Check::Refused);

    ASSERT_EQ(Password::writeStored(path, QStringLiteral("RITORNELLOBUIO")), Password::Write::Done);
    struct Case {
        const char *typed;
        // Surrounding blanks and ASCII case are ignored; inner spaces and a different accented
        // letter are not.
        Password::Check expected;
    } cases[] = {
        {"ritornellobuio", Password::Check::Accepted},
        {"  RitornelloBuio  ", Password::Check::Accepted},
        {"RITORNELLOBUIO", Password::Check::Accepted},
        {"ritornello buio", Password::Check::Refused},
        {"ritornellobuiò", Password::Check::Refused},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Password::check(path, QString::fromUtf8(c.typed)), c.expected) << c.typed;

    // The stored value here is "CAFFÈ"; È must be typed as È, while the plain letters match in any
    // case.
    ASSERT_EQ(Password::writeStored(path, QStringLiteral("CAFFÈ")), Password::Write::Done);
    EXPECT_EQ(Password::check(path, QStringLiteral("caffÈ")), Password::Check::Accepted);
    EXPECT_EQ(Password::check(path, QStringLiteral("caffè")), Password::Check::Refused)
        << "accented letters keep their case";

    // A stored value that is not valid hex makes check return Failed, kept apart from a wrong
    // password.
    writeBytes(passwordFile(platform), "[Accesso]\r\nValore=12XY\r\n");
    EXPECT_EQ(Password::check(path, QStringLiteral("x")), Password::Check::Failed);
}

TEST(PasswordStore, ByteOrderMarkBeforeTheSectionIsSkipped)
{
    FakePlatform platform;
    const QString path = passwordFile(platform);
    // A UTF-8 byte order mark before the section header must not hide the stored value.
    writeBytes(path, "\xEF\xBB\xBF[Accesso]\r\nValore=767E9E4FC13787CA51643E7CF1E0\r\n");
    EXPECT_EQ(Password::check(path, QStringLiteral("ritornellobuio")), Password::Check::Accepted);
}

TEST(PasswordStore, WriteKeepsOtherSectionsAndRefusesWhatCannotBeStored)
{
    FakePlatform platform;
    const QString path = passwordFile(platform);
    // Mixed-case section and key names, next to another section, are written over while that other
    // section's Lang survives.
    writeBytes(passwordFile(platform), "[Setup]\r\nLang=it\r\n[accesso]\r\nVALORE=00\r\n");
    ASSERT_EQ(Password::writeStored(path, QStringLiteral("NUOVA")), Password::Write::Done);
    IniFile ini;
    ASSERT_EQ(IniFile::load(passwordFile(platform), ini), IniFile::Status::Ok);
    EXPECT_EQ(ini.value(QStringLiteral("Setup"), QStringLiteral("Lang")), QStringLiteral("it"));
    EXPECT_EQ(Password::readStored(path), QStringLiteral("NUOVA"));

    // Each refused write below must leave the file byte for byte as it was.
    const QByteArray before = fileBytes(passwordFile(platform));
    EXPECT_EQ(Password::writeStored(path, QString(256, QLatin1Char('A'))), Password::Write::TooLong);
    // "€" is outside Latin-1, and storage is limited to Latin-1 codes.
    EXPECT_EQ(Password::writeStored(path, QStringLiteral("EURO€")), Password::Write::Unstorable);
    EXPECT_EQ(Password::writeStored(path, QString()), Password::Write::Empty);
    EXPECT_EQ(fileBytes(passwordFile(platform)), before);
    // 255 characters is the longest value that can be stored.
    EXPECT_EQ(Password::writeStored(path, QString(255, QLatin1Char('A'))), Password::Write::Done);
}

class LoginWindow : public ::testing::Test
{
protected:
    // Stores a known password before the window is built and shown, then focuses the box so typed
    // keys reach it.
    void SetUp() override
    {
        ASSERT_EQ(
            Password::writeStored(passwordFile(platform), QStringLiteral("RITORNELLOBUIO")), Password::Write::Done);
        window = std::make_unique<TfrmPassword>(platform);
        ASSERT_TRUE(showActive(window.get()));
        box = window->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(box && ok);
        box->setFocus();
    }

    FakePlatform platform;
    std::unique_ptr<TfrmPassword> window;
    QLineEdit *box = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(LoginWindow, ControlsAndCaption)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Bollavia - Autenticazione"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ok->isEnabled());
    for (const char *name :
        {"lblRigo05", "txtPassword", "effPassword", "cmdOK", "cmdEsci", "btnCambiaPassword", "imgLogo"})
        EXPECT_TRUE(window->findChild<QWidget *>(QLatin1String(name))) << name;
    // Every widget that can take focus must carry an accessible name.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(LoginWindow, OkFollowsTheTrimmedText)
{
    // OK stays off while the box holds only blanks, and Enter then neither submits nor shows a
    // message.
    QTest::keyClicks(box, QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
    QSignalSpy accepted(window.get(), &TfrmPassword::accepted);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(platform.messages.empty()) << "Enter on blanks does nothing";
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(LoginWindow, AcceptedRefusedAndFailed)
{
    QSignalSpy accepted(window.get(), &TfrmPassword::accepted);
    QTest::keyClicks(box, QStringLiteral("sbagliata"));
    // A wrong password shows one plain message, empties the box and keeps focus there.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Plain);
    EXPECT_EQ(platform.lastText(), QStringLiteral("Attenzione: password errata."));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(accepted.count(), 0);

    // Surrounding blanks and case are ignored; acceptance emits accepted once and hides the
    // window.
    QTest::keyClicks(box, QStringLiteral(" RitornelloBuio "));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(window->isHidden());

    window->show();
    // Replaces the stored value with one that is not hex, so the next check fails to read.
    writeBytes(passwordFile(platform), "[Accesso]\r\nValore=QQ\r\n");
    box->setText(QStringLiteral("ritornellobuio"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(platform.lastText(), kReadError);
    // A read failure shows the read error and leaves the typed text and the accepted count as they
    // were.
    EXPECT_EQ(box->text(), QStringLiteral("ritornellobuio")) << "the window stays as it is";
    EXPECT_EQ(accepted.count(), 1);
}

class ChangeWindow : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_EQ(Password::writeStored(passwordFile(platform), QStringLiteral("VECCHIA")), Password::Write::Done);
        window = std::make_unique<TfrmCambiaPassword>(platform);
        ASSERT_TRUE(showActive(window.get()));
        oldBox = window->findChild<QLineEdit *>(QStringLiteral("txtPasswordOld"));
        newBox = window->findChild<QLineEdit *>(QStringLiteral("txtPasswordNew"));
        confirm = window->findChild<QLineEdit *>(QStringLiteral("txtConferma"));
        ok = window->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        ASSERT_TRUE(oldBox && newBox && confirm && ok);
    }

    // Sets the texts directly, without key events, so Enter handling is not involved.
    void fill(const QString &o, const QString &n, const QString &c)
    {
        oldBox->setText(o);
        newBox->setText(n);
        confirm->setText(c);
    }

protected:
    FakePlatform platform;
    std::unique_ptr<TfrmCambiaPassword> window;

public:
    QLineEdit *oldBox = nullptr;
    QLineEdit *newBox = nullptr;
    QLineEdit *confirm = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(ChangeWindow, EnterMovesAroundAndOkNeedsAllThree)
{
    // Enter moves focus old, new, confirm, then back to old, never submitting.
    oldBox->setFocus();
    QTest::keyClicks(oldBox, QStringLiteral("a"));
    QTest::keyClick(oldBox, Qt::Key_Return);
    EXPECT_TRUE(newBox->hasFocus());
    QTest::keyClicks(newBox, QStringLiteral("b"));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(newBox, Qt::Key_Return);
    EXPECT_TRUE(confirm->hasFocus());
    // A confirm box holding only a blank keeps OK off; all three boxes need text.
    QTest::keyClicks(confirm, QStringLiteral(" "));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(confirm, QStringLiteral("b"));
    EXPECT_TRUE(ok->isEnabled());
    QTest::keyClick(confirm, Qt::Key_Return);
    EXPECT_TRUE(oldBox->hasFocus());
    EXPECT_TRUE(platform.messages.empty()) << "Enter never changes the password";
}

TEST_F(ChangeWindow, RefusalsLeaveTheFileAsItWas)
{
    const QByteArray before = fileBytes(passwordFile(platform));
    struct Case {
        QString oldText, newText, confirmText, message;
        // The box that must be emptied and focused after the refusal, or null when the case does
        // not check this.
        QLineEdit *ChangeWindow::*focus;
    } cases[] = {
        {QStringLiteral("sbagliata"), QStringLiteral("x"), QStringLiteral("x"),
            QStringLiteral("Attenzione: vecchia password errata."), &ChangeWindow::oldBox},
        {QStringLiteral("vecchia"), QStringLiteral("abc"), QStringLiteral("ABC"),
            QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
                           "reinserire entrambi i valori."),
            &ChangeWindow::newBox},
        // Refusals the user can mend say why, instead of advising a reinstallation.
        {QStringLiteral("vecchia"), QString(256, QLatin1Char('z')), QString(256, QLatin1Char('z')),
            QStringLiteral("Attenzione: la nuova password è troppo lunga. Può contenere al massimo 255 caratteri."),
            nullptr},
        {QStringLiteral("vecchia"), QStringLiteral("π"), QStringLiteral("π"),
            QStringLiteral("Attenzione: la nuova password contiene caratteri che non possono essere memorizzati "
                           "(ad esempio €). Scegliere una password diversa."),
            nullptr},
    };
    for (const Case &c : cases) {
        // Each case starts from the same stored password, since no refusal changes the file.
        fill(c.oldText, c.newText, c.confirmText);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Plain);
        EXPECT_EQ(platform.lastText(), c.message);
        if (c.focus) {
            EXPECT_TRUE((this->*c.focus)->hasFocus());
            EXPECT_TRUE((this->*c.focus)->text().isEmpty());
        }
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
        EXPECT_EQ(fileBytes(passwordFile(platform)), before);
    }
}

TEST_F(ChangeWindow, SuccessStoresUpperCaseAndCloses)
{
    QSignalSpy closed(window.get(), &TfrmCambiaPassword::closed);
    // Blanks are trimmed from all three, so " nuova " is confirmed by "nuova", and the new value
    // is stored in upper case.
    fill(QStringLiteral("  Vecchia "), QStringLiteral(" nuova "), QStringLiteral("nuova"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(platform.lastText(), QStringLiteral("Modifica della password completata con successo."));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Password::readStored(passwordFile(platform)), QStringLiteral("NUOVA"));
    EXPECT_EQ(Password::check(passwordFile(platform), QStringLiteral("NuOvA")), Password::Check::Accepted);

    // Shown again: the boxes are empty.
    window->show();
    EXPECT_TRUE(oldBox->text().isEmpty());
    EXPECT_TRUE(newBox->text().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(ChangeWindow, UnreadableStoredValueIsAChangeFailure)
{
    // A stored value that is not hex turns the change into the change error, without rewriting the
    // file.
    writeBytes(passwordFile(platform), "[Accesso]\r\nValore=XYZW\r\n");
    fill(QStringLiteral("vecchia"), QStringLiteral("n"), QStringLiteral("n"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(platform.lastText(), kChangeError);
    EXPECT_EQ(fileBytes(passwordFile(platform)), QByteArray("[Accesso]\r\nValore=XYZW\r\n"));
}

} // namespace
