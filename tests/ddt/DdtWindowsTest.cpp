/*
 * Drives the numbering-start, logo, transport-data and date-picker windows through a fake platform
 * that records messages and modal titles, supplies chosen file names and has a clock the test can
 * set. A test sets platform.onModal, which gets the dialog while it runs and acts for the user.
 * Results are read after the static open call returns: from the settings or logo file, from the
 * callback the window hands values to, and from the recorded messages. Windows built directly
 * instead of through openForDdt are in another mode, and the tests check that they then write
 * nothing.
 */
#include "Drive.h"
#include "Files.h"
#include "SmallDisk.h"
#include "ddt/Calendario.h"
#include "ddt/DatiTrasporto.h"
#include "ddt/DdtLogo.h"
#include "ddt/DdtSettings.h"
#include "ddt/Logo.h"
#include "ddt/Numerazione.h"
#include "support/FakePlatform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

// gtest calls this overload to print a QString in a failed expectation, so mismatches show
// readable quoted text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Sends a focus-out straight to the box so its leave handling runs and normalises the text,
// without moving focus to another control.
void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// The left half is red and the right half blue, split at w / 2: for w = 30, columns 0 to 14 are
// red. Two flat colours survive a BMP round trip exactly, so tests can compare images pixel for
// pixel.
QImage stripes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

// Every control the user reaches has a name for assistive tools.
void expectAccessibleNames(QWidget &w)
{
    for (QWidget *c : w.findChildren<QWidget *>()) {
        // A QLineEdit whose parent is a combo box is the combo's own editor and is reached through
        // the combo, so it is left out.
        const bool reachable = qobject_cast<QAbstractButton *>(c) || qobject_cast<QComboBox *>(c)
            || (qobject_cast<QLineEdit *>(c) && !qobject_cast<QComboBox *>(c->parent()))
            || qobject_cast<QCalendarWidget *>(c);
        if (reachable && !c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
        }
    }
}

} // namespace

// ---- start number window

class NumerazioneTest : public ::testing::Test
{
protected:
    // The settings file is resolved under the fake platform's program folder, which a test moves
    // by setting platform.folder.
    QString ini() const { return platform.programFile(QStringLiteral("Numerazione.ini")); }
    FakePlatform platform;
};

TEST_F(NumerazioneTest, ShowsTheStoredStartAndWritesTheNormalisedOne)
{
    struct Case {
        const char *stored; // nullptr: no settings file
        const char *shown;
        const char *typed; // replaces the box's text
        const char *written;
    };
    // Each row gives what the file holds, what the box shows on opening, what is typed, and what
    // both the box after leaving and the file end with. A missing or blank start shows 1, and an
    // unreadable one is shown as stored. Leaving strips leading zeros, so 007 becomes 7 and 00000
    // becomes 0, and an empty box becomes 1.
    const Case cases[] = {
        {nullptr, "1", "007", "7"},
        {"100", "100", "", "1"},
        {"  ", "1", "12", "12"},
        {"abc", "abc", "00000", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QFile::remove(ini());
        if (c.stored) {
            ASSERT_TRUE(DdtSettings::saveStart(ini(), QString::fromLatin1(c.stored)));
        }
        QString shown, afterLeaving;
        platform.onModal = [&](QDialog &d) {
            d.show();
            EXPECT_EQ(d.windowTitle(), QStringLiteral(" Impostazione inizio numerazione Documenti di Trasporto"));
            auto *box = child<QLineEdit>(d, "txtInizio");
            EXPECT_EQ(d.focusWidget(), box);
            shown = box->text();
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            leave(box);
            afterLeaving = box->text();
            click(d, "btnApplica");
        };
        TfrmNumerazione::openForDdt(platform, nullptr);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(afterLeaving, QString::fromLatin1(c.written));
        EXPECT_EQ(DdtSettings::loadStart(ini()), QString::fromLatin1(c.written));
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(NumerazioneTest, AStartThatCannotBeWrittenIsReportedAndTheWindowStays)
{
    // A tiny mounted disk: once the start is saved, a filler of 16 * 1024 bytes leaves no room, so
    // writing the new start has to fail.
    SmallDisk disk(16);
    ASSERT_TRUE(disk.mounted());
    platform.folder = disk.path();
    ASSERT_TRUE(DdtSettings::saveStart(ini(), QStringLiteral("5")));
    // These bytes are taken before the failure: the failed write must leave the old file exactly
    // as it was.
    const QByteArray before = fileBytes(ini());
    writeBytes(disk.path() + QStringLiteral("/riempitivo"), QByteArray(16 * 1024, 'x'));
    int result = -1;
    platform.onModal = [&](QDialog &d) {
        d.show();
        auto *box = child<QLineEdit>(d, "txtInizio");
        box->setText(QStringLiteral("123"));
        click(d, "btnApplica");
        EXPECT_TRUE(d.isVisible()) << "the window stays open";
        result = d.result();
    };
    TfrmNumerazione::openForDdt(platform, nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Platform::MessageKind::Warning);
    EXPECT_EQ(platform.lastText(), TfrmNumerazione::startNotSavedMessage());
    EXPECT_NE(result, QDialog::Accepted);
    EXPECT_EQ(fileBytes(ini()), before);
    platform.folder.clear();
}

TEST_F(NumerazioneTest, EmptyBoxAppliedWritesOne)
{
    // Clearing the box and pressing Applica without leaving it first still writes 1, so the
    // normalisation does not depend on a focus change.
    platform.onModal = [&](QDialog &d) {
        d.show();
        child<QLineEdit>(d, "txtInizio")->clear();
        click(d, "btnApplica");
    };
    TfrmNumerazione::openForDdt(platform, nullptr);
    EXPECT_EQ(DdtSettings::loadStart(ini()), QStringLiteral("1"));
}

TEST_F(NumerazioneTest, KeysEnterAndCancel)
{
    ASSERT_TRUE(DdtSettings::saveStart(ini(), QStringLiteral("5")));
    const QByteArray before = fileBytes(ini());
    int result = -1;
    platform.onModal = [&](QDialog &d) {
        d.show();
        auto *box = child<QLineEdit>(d, "txtInizio");
        box->clear();
        // Only digits are accepted, and at most five: from a1-b2 34567 the box keeps 1, 2, 3, 4
        // and 5 and refuses the 6 and 7.
        QTest::keyClicks(box, QStringLiteral("a1-b2 34567"));
        EXPECT_EQ(box->text(), QStringLiteral("12345"));
        // Enter in the box does not apply; it moves the focus to Applica.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), child(d, "btnApplica"));
        expectAccessibleNames(d);
        click(d, "btnAnnulla");
        result = d.result();
    };
    TfrmNumerazione::openForDdt(platform, nullptr);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(fileBytes(ini()), before);
}

TEST_F(NumerazioneTest, OtherModesLeaveTheSettingsAlone)
{
    ASSERT_TRUE(DdtSettings::saveStart(ini(), QStringLiteral("100")));
    const QByteArray before = fileBytes(ini());
    // Built directly rather than through openForDdt, the window ignores the stored 100, shows 1,
    // and accepts Applica without writing.
    TfrmNumerazione window(platform);
    window.show();
    auto *box = child<QLineEdit>(window, "txtInizio");
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    box->setText(QStringLiteral("42"));
    click(window, "btnApplica");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(fileBytes(ini()), before);
}

// ---- logo window

class LogoTest : public ::testing::Test
{
protected:
    QString logo() const { return platform.programFile(QStringLiteral("Logo.bmp")); }

    // Runs the window; act gets it after it is shown.
    QImage run(const std::function<void(TfrmLogo &)> &act)
    {
        // The picture is read inside the handler, while the dialog still exists, and is returned
        // after the modal run ends.
        QImage picture;
        platform.onModal = [&](QDialog &d) {
            d.show();
            auto &w = static_cast<TfrmLogo &>(d);
            act(w);
            picture = w.picture();
        };
        TfrmLogo::open(platform, nullptr);
        return picture;
    }

    FakePlatform platform;
};

TEST_F(LogoTest, ShowsTheSavedLogoOrTheDefault)
{
    EXPECT_EQ(run([](TfrmLogo &) {}), DdtLogo::defaultLogo());

    ASSERT_TRUE(stripes(30, 10).save(logo(), "BMP"));
    // The image is converted first because the loaded BMP need not come back in the RGB32 format
    // the stripes were drawn in.
    EXPECT_EQ(run([](TfrmLogo &) {}).convertToFormat(QImage::Format_RGB32), stripes(30, 10));

    // A file that is no picture falls back to the default silently: no message is recorded.
    writeBytes(logo(), "not a picture");
    EXPECT_EQ(run([](TfrmLogo &) {}), DdtLogo::defaultLogo());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LogoTest, ChosenJpegIsSavedAsBitmap)
{
    QTemporaryDir pictures;
    const QString jpeg = pictures.filePath(QStringLiteral("logo ditta.jpg"));
    ASSERT_TRUE(stripes(80, 40).save(jpeg, "JPG"));
    // The platform's file dialog answers with this name when the window browses; the filters it
    // was offered are kept in fileFilters.
    platform.fileNames = {jpeg};
    int result = -1;
    const QImage shown = run([&](TfrmLogo &w) {
        click(w, "btnSfoglia");
        click(w, "btnApplica");
        result = w.result();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The first filter shows both kinds of picture at once.
    ASSERT_EQ(platform.fileFilters.size(), 1);
    const QString first = platform.fileFilters.front().split(QStringLiteral(";;")).front();
    EXPECT_TRUE(first.contains(QStringLiteral("*.jpg")) && first.contains(QStringLiteral("*.bmp")))
        << first.toStdString();
    EXPECT_EQ(shown.size(), QSize(80, 40));
    const QByteArray bytes = fileBytes(logo());
    // Every BMP file starts with BM, so the JPEG was stored as a bitmap and not copied.
    EXPECT_TRUE(bytes.startsWith("BM"));
    const QImage saved(logo(), "BMP");
    // The saved file is compared with the picture shown rather than with the stripes because JPEG
    // is lossy; what was shown is what must be saved.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(LogoTest, BrowseCancelledOrUnreadable)
{
    ASSERT_TRUE(stripes(30, 10).save(logo(), "BMP"));
    // no file chosen: nothing changes
    EXPECT_EQ(run([](TfrmLogo &w) { click(w, "btnSfoglia"); }).convertToFormat(QImage::Format_RGB32), stripes(30, 10));

    QTemporaryDir pictures;
    const QString broken = pictures.filePath(QStringLiteral("rotto.jpg"));
    // The file has a .jpg name but content that cannot be read as a picture: the window shows the
    // default logo and raises no message.
    writeBytes(broken, "\xFF\xD8\xFF broken");
    platform.fileNames = {broken};
    EXPECT_EQ(run([](TfrmLogo &w) { click(w, "btnSfoglia"); }), DdtLogo::defaultLogo());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LogoTest, BlankDefaultAndCancel)
{
    ASSERT_TRUE(stripes(30, 10).save(logo(), "BMP"));
    const QByteArray before = fileBytes(logo());

    EXPECT_EQ(run([](TfrmLogo &w) {
        // Cancella sets the blank logo; a click on imgEuro then puts the default logo back, and
        // that is the picture read when Annulla closes.
        click(w, "btnCancLogo");
        EXPECT_EQ(w.picture(), DdtLogo::blankLogo());
        click(w, "imgEuro");
        expectAccessibleNames(w);
        click(w, "btnAnnulla");
    }),
        DdtLogo::defaultLogo());
    EXPECT_EQ(fileBytes(logo()), before);

    run([](TfrmLogo &w) {
        click(w, "btnCancLogo");
        click(w, "btnApplica");
    });
    const QImage saved(logo(), "BMP");
    // The blank logo is saved as a 2 by 2 white bitmap.
    EXPECT_EQ(saved.size(), QSize(2, 2));
    EXPECT_EQ(saved.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(LogoTest, FailedSaveFallsBackSilently)
{
    // A folder in the way of Logo.bmp makes the save fail.
    ASSERT_TRUE(QDir().mkdir(logo()));
    int result = -1;
    const QImage shown = run([&](TfrmLogo &w) {
        click(w, "btnCancLogo");
        click(w, "btnApplica");
        result = w.result();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The failed save is swallowed: Applica still accepts, the shown picture drops back to the
    // default rather than the blank one, and no message appears.
    EXPECT_EQ(shown, DdtLogo::defaultLogo());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(QFileInfo(logo()).isDir());
}

// ---- transport data window

class DatiTrasportoTest : public ::testing::Test
{
protected:
    FakePlatform platform;
};

TEST_F(DatiTrasportoTest, EditsAndHandsBackTrimmedValues)
{
    // Only two of the seven holders are given, and Vettore has outer blanks that must be gone when
    // the box shows it.
    const FieldValues holders = {
        {QStringLiteral("Vettore"), QStringLiteral("  Corriere Rapido ")},
        {QStringLiteral("Porto"), QStringLiteral("Franco")},
    };
    std::optional<FieldValues> applied;
    platform.onModal = [&](QDialog &d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Dati trasporto"));
        auto *vettore = child<QLineEdit>(d, "txtVettore");
        auto *porto = child<QComboBox>(d, "txtPorto");
        EXPECT_EQ(d.focusWidget(), vettore);
        EXPECT_EQ(vettore->text(), QStringLiteral("Corriere Rapido"));
        EXPECT_EQ(child<QLineEdit>(d, "txtCausale")->text(), QString());
        EXPECT_EQ(porto->currentText(), QStringLiteral("Franco"));
        // Franco comes from the holders as edit text, not as an item of the list, so no index is
        // current.
        EXPECT_EQ(porto->currentIndex(), -1);

        vettore->clear();
        // Sixty characters are typed into a box that stops at fifty: the applied Vettore is
        // exactly fifty V.
        QTest::keyClicks(vettore, QString(60, QLatin1Char('V')));
        QTest::keyClicks(child<QLineEdit>(d, "txtDestinazione"), QStringLiteral("  Magazzino Nord  "));
        porto->setEditText(QStringLiteral("Porto franco"));
        // Porto franco is twelve characters; the forty p typed after it are cut where the combo's
        // editor stops, at thirty characters in all.
        QTest::keyClicks(porto->lineEdit(), QString(40, QLatin1Char('p')));
        click(d, "btnApplica");
    };
    TfrmDatiTrasporto::openForDdt(platform, nullptr, holders, [&](const FieldValues &v) { applied = v; });
    ASSERT_TRUE(applied.has_value());
    // All seven transport fields come back, the untouched ones as empty texts.
    EXPECT_EQ(applied->size(), 7);
    EXPECT_EQ(applied->value(QStringLiteral("Vettore")), QString(50, QLatin1Char('V')));
    EXPECT_EQ(applied->value(QStringLiteral("Destinazione")), QStringLiteral("Magazzino Nord"));
    EXPECT_EQ(applied->value(QStringLiteral("Porto")).size(), 30);
    EXPECT_TRUE(applied->value(QStringLiteral("Porto")).startsWith(QLatin1String("Porto franco")));
    EXPECT_EQ(applied->value(QStringLiteral("Aspetto")), QString());
}

TEST_F(DatiTrasportoTest, CancelOrOtherModeHandsNothingBack)
{
    bool called = false;
    platform.onModal = [&](QDialog &d) {
        d.show();
        child<QLineEdit>(d, "txtVettore")->setText(QStringLiteral("Altro"));
        click(d, "btnAnnulla");
    };
    TfrmDatiTrasporto::openForDdt(platform, nullptr, {}, [&](const FieldValues &) { called = true; });
    EXPECT_FALSE(called);

    // A window built without openForDdt closes on Applica but does not hand values to the target
    // given by setApplyTarget.
    TfrmDatiTrasporto window(platform);
    window.setApplyTarget([&](const FieldValues &) { called = true; });
    window.show();
    click(window, "btnApplica");
    EXPECT_FALSE(called);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(DatiTrasportoTest, TimeButtonsAndEnterRing)
{
    // The fake clock gives the time buttons a known text; changing m_now between clicks shows that
    // each button reads the time when it is pressed.
    platform.m_today = QDate(2024, 3, 14);
    platform.m_now = QTime(9, 5, 42);
    TfrmDatiTrasporto window(platform);
    // The mode is set by hand because this window is not opened through openForDdt.
    window.setMode(QStringLiteral("ddt"));
    // OraConsegna starts with free text, and the button replaces it rather than appending to it.
    window.setValues({{QStringLiteral("OraConsegna"), QStringLiteral("domani")}});
    window.show();
    click(window, "impOraPartenza");
    EXPECT_EQ(child<QLineEdit>(window, "txtOraPartenza")->text(), QStringLiteral("Ore 09:05 del 14/03/2024"));
    platform.m_now = QTime(17, 30);
    click(window, "impOraConsegna");
    EXPECT_EQ(child<QLineEdit>(window, "txtOraConsegna")->text(), QStringLiteral("Ore 17:30 del 14/03/2024"));

    // Enter walks the seven boxes in this order and wraps from Porto back to Vettore; eight
    // entries give seven steps.
    const char *ring[] = {"txtVettore", "txtDestinazione", "txtCausale", "txtAspetto", "txtOraPartenza",
        "txtOraConsegna", "txtPorto", "txtVettore"};
    for (int i = 0; i + 1 < 8; ++i) {
        SCOPED_TRACE(ring[i]);
        QWidget *from = child(window, ring[i]);
        QWidget *target = from;
        if (auto *combo = qobject_cast<QComboBox *>(from))
            target = combo->lineEdit();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QWidget *to = child(window, ring[i + 1]);
        QWidget *focused = window.focusWidget();
        EXPECT_TRUE(focused == to || focused->parent() == to) << focused->objectName().toStdString();
    }
    expectAccessibleNames(window);
}

// ---- date picker

class CalendarioTest : public ::testing::Test
{
protected:
    FakePlatform platform;
};

TEST_F(CalendarioTest, ImportsTheChosenDate)
{
    // The calendar opens on the platform's today, both selected and with its month shown.
    platform.m_today = QDate(2024, 3, 14);
    std::optional<QString> written;
    platform.onModal = [&](QDialog &d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Importazione data"));
        auto *calendar = child<QCalendarWidget>(d, "calAppuntamenti");
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 14));
        EXPECT_EQ(calendar->monthShown(), 3);
        calendar->setSelectedDate(QDate(2024, 5, 1));
        click(d, "btnImportaData");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    };
    TfrmCalendario::openForDdt(platform, nullptr, [&](const QString &date) { written = date; });
    // Importa hands the chosen day to the callback as dd/MM/yyyy, with a two-digit day and month.
    EXPECT_EQ(written, QStringLiteral("01/05/2024"));
}

TEST_F(CalendarioTest, DoubleClickOrEnterOnADayImportsIt)
{
    for (const bool doubleClick : {true, false}) {
        // Each pass uses a fresh optional, so a value left from the double-click pass cannot
        // satisfy the Enter pass.
        std::optional<QString> written;
        platform.onModal = [&](QDialog &d) {
            d.show();
            auto *calendar = child<QCalendarWidget>(d, "calAppuntamenti");
            calendar->setSelectedDate(QDate(2026, 12, 3));
            // The day grid inside QCalendarWidget is an item view found as a child; the
            // double-click or Enter must reach it, not the outer widget.
            auto *days = calendar->findChild<QAbstractItemView *>();
            ASSERT_NE(days, nullptr);
            days->setFocus();
            if (doubleClick) {
                const QModelIndex day = days->currentIndex();
                const QPoint at = days->visualRect(day).center();
                QTest::mouseDClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            } else {
                QTest::keyClick(days, Qt::Key_Return);
            }
            EXPECT_EQ(d.result(), QDialog::Accepted) << doubleClick;
        };
        TfrmCalendario::openForDdt(platform, nullptr, [&](const QString &date) { written = date; });
        EXPECT_EQ(written, QStringLiteral("03/12/2026")) << (doubleClick ? "double-click" : "Enter");
    }
}

TEST_F(CalendarioTest, CancelOrOtherModeWriteNothing)
{
    std::optional<QString> written;
    platform.onModal = [&](QDialog &d) {
        d.show();
        click(d, "btnAnnulla");
    };
    TfrmCalendario::openForDdt(platform, nullptr, [&](const QString &date) { written = date; });
    EXPECT_FALSE(written.has_value());

    // Built directly, the calendar is in no import mode: Importa writes nothing and leaves the
    // window shown.
    TfrmCalendario window(platform);
    window.setImportTarget([&](const QString &date) { written = date; });
    window.show();
    click(window, "btnImportaData");
    EXPECT_FALSE(written.has_value());
    EXPECT_TRUE(window.isVisible());
    expectAccessibleNames(window);
}
