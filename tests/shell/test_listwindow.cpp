/*
 * Drives a ListWindow subclass, TownList, over a tiny archive of fixed-size name and town records,
 * and lists only records whose town is not empty. Each fixture test writes the archive to the
 * FakePlatform program file, shows the window, and works its controls by object name through
 * QTest. Results are read back from the list view's model, the messages the platform recorded, and
 * the records TownList was asked to open or found missing. The tests cover reloading on every
 * show, failed or cut-short reads, progress and cancel, find, opening, resizing, file order and
 * printing to a PDF read back by PdfProbe; ListModel's ordering is checked on its own.
 */
#include "Files.h"
#include "PdfProbe.h"
#include "PrintToFile.h"
#include "shell/ListModel.h"
#include "shell/ListWindow.h"
#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "support/ShowActive.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <utility>
#include <vector>

// googletest picks up this overload to show QString values in failed expectations as quoted UTF-8
// text.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Kind = Platform::MessageKind;

// A small archive: name and town, FixedText of 20 each; the line is the
// name in 10 columns and the town, so two records can share a line.
constexpr int kCapacity = 20;
// Each field takes kCapacity + 1 bytes, so a record is 42 bytes and the town field starts at byte
// 21.
constexpr int kSize = 2 * (kCapacity + 1);

QByteArray record(const QString &name, const QString &town)
{
    // Zero-filled first, so every byte storeInto does not write is zero and equal inputs always
    // give byte-equal records.
    QByteArray r(kSize, '\0');
    FixedText::storeInto(r.data(), name, kCapacity);
    FixedText::storeInto(r.data() + kCapacity + 1, town, kCapacity);
    return r;
}

QString nameOf(const char *r)
{
    return FixedText::load(r, kCapacity);
}

QString townOf(const char *r)
{
    return FixedText::load(r + kCapacity + 1, kCapacity);
}

// What openRecord was handed; number is the record number ListWindow passed, counted from 1 in the
// expectations below (the third record of a file is 3).
struct Opened {
    QString name;
    QString town;
    qint64 number;
};

// Lists the records whose town is not empty, as the recontact list lists the ticked cards.
class TownList : public ListWindow
{
public:
    TownList(Platform &platform, QString path, const ListOptions &options)
        : ListWindow(platform, QStringLiteral("frmElenco"), QStringLiteral(" Elenco di prova"), options, nullptr)
        , m_path(std::move(path))
    {
    }

    QString archivePath() const override { return m_path; }
    int recordSize() const override { return kSize; }
    // The name is padded to 10 columns but never cut, so "Rossi" and "Roma" give "Rossi     Roma";
    // two records with the same name and town give equal lines, which the opening tests rely on.
    QString listLine(const char *r) const override { return nameOf(r).leftJustified(10) + townOf(r); }
    // Only records the call; the tests then check which records and numbers were opened, in order.
    void openRecord(const QByteArray &r, qint64 number) override
    {
        opened.push_back({nameOf(r.constData()), townOf(r.constData()), number});
    }

    // Counted so a test can see that an open found its record changed instead of opening it.
    void recordMissing() override { ++missing; }

    std::vector<Opened> opened;
    int missing = 0;
    // Runs on the scan's thread before each record is judged.
    std::function<void(const char *record)> beforeJudging;

protected:
    // The hook runs before the town test, so a test can shrink the file or block the scan at a
    // chosen record before that record is judged.
    void load() override
    {
        listRecords([this](const char *r) {
            if (beforeJudging)
                beforeJudging(r);
            return !townOf(r).isEmpty();
        });
    }

private:
    QString m_path;
};

// Only the print title is set; order, opening and the empty-find message kind keep their defaults,
// which the tests below treat as a sorted list that opens on double-click and closes.
ListOptions sortedOptions()
{
    ListOptions o;
    o.printTitle = QStringLiteral("Riepilogo di prova");
    return o;
}

// Uses EXPECT rather than ASSERT so a missing widget is reported by name while the test goes on;
// the result can be null.
template <typename T = QWidget> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ListWindowTest : public ::testing::Test
{
protected:
    // Every test in the fixture uses this one archive path; tests that never call archive() run
    // against a file that does not exist.
    ListWindowTest() { path = platform.programFile(QStringLiteral("Prova.pro")); }

    void archive(const std::vector<QByteArray> &records)
    {
        // Records are joined in order, so record n starts at byte (n - 1) * 42 and the whole file
        // is replaced each call.
        QByteArray all;
        for (const QByteArray &r : records)
            all += r;
        writeBytes(path, all);
    }

    // Shows the window, runs act on it, and hands back whether it closed.
    bool run(TownList &window, const std::function<void(TownList &)> &act)
    {
        // EXPECT, not ASSERT, so act still runs and the closed state is still reported if showing
        // fails.
        EXPECT_TRUE(showActive(&window));
        act(window);
        return !window.isVisible();
    }

    QStringList shownLines(TownList &window)
    {
        QStringList lines;
        // Reads the model rather than the widget, so lines left after the window closes would
        // still show up here.
        QAbstractItemModel *model = child<QListView>(window, "lstRecords")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    void find(TownList &window, const QString &text)
    {
        auto *box = child<QLineEdit>(window, "txtTrova");
        box->setText(text);
        // One call is one press of Trova; calling twice with the same text moves on to the next
        // match.
        QTest::mouseClick(child<QPushButton>(window, "btnTrova"), Qt::LeftButton);
    }

    void doubleClickRow(TownList &window, int row)
    {
        auto *view = child<QListView>(window, "lstRecords");
        // The row's rectangle is in viewport coordinates, which is where QTest must send the
        // clicks.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // A double-click opens only the line its first click pressed.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Keeps every message the window shows, so tests check their count, kind and text and can
    // empty the list with clear().
    FakePlatform platform;
    QString path;
};

TEST_F(ListWindowTest, ControlsTextsAndAListViewOverTheLines)
{
    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Elenco di prova"));
    // Without a title-bar close button, Chiudi is the only way the window is closed in these
    // tests.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QLabel>(window, "lblRigo01")->text(),
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il "
                       "pulsante Trova."));
    EXPECT_EQ(child<QLabel>(window, "lblRigo02")->text(),
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic "
                       "su Trova."));
    EXPECT_EQ(child<QLabel>(window, "lblRigo03")->text(),
        QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."));
    EXPECT_EQ(child<QPushButton>(window, "btnTrova")->text(), QStringLiteral("Trova"));
    EXPECT_EQ(child<QPushButton>(window, "btnStampa")->text(), QStringLiteral("Stampa"));
    EXPECT_EQ(child<QPushButton>(window, "btnChiudi")->text(), QStringLiteral("Chiudi"));
    EXPECT_FALSE(child<QLabel>(window, "imgLogo")->pixmap().isNull());
    EXPECT_FALSE(child<QLabel>(window, "imgLente")->pixmap().isNull());

    auto *view = child<QListView>(window, "lstRecords");
    // The view must show a ListModel, since the other tests read and feed lines through
    // window.panel().model().
    EXPECT_NE(qobject_cast<ListModel *>(view->model()), nullptr);
    EXPECT_TRUE(view->uniformItemSizes());
    EXPECT_EQ(view->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(view->font().pointSize(), 12);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The find box has focus as soon as the window is shown.
    EXPECT_EQ(window.focusWidget(), child(window, "txtTrova"));

    // Enter in the find box goes to Trova.
    QTest::keyClick(child(window, "txtTrova"), Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), child(window, "btnTrova"));
}

TEST_F(ListWindowTest, LoadsWhatTheWindowListsSortedEachTimeItIsShown)
{
    archive({record("verdi", "Roma"), record("Bianchi", ""), record("Azzurri", "Pisa"), record("BIANCHI", "Bari")});
    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    // "Bianchi" has no town and is left out; the remaining lines are sorted, not in file order.
    EXPECT_EQ(shownLines(window), QStringList({"Azzurri   Pisa", "BIANCHI   Bari", "verdi     Roma"}));

    // Text typed before closing is there to prove the next show starts with an empty find box.
    child<QLineEdit>(window, "txtTrova")->setText(QStringLiteral("bianchi"));
    QTest::mouseClick(child<QPushButton>(window, "btnChiudi"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    // Closing empties the model, and showing again reloads from the file, so the rewritten archive
    // below replaces the old lines.
    EXPECT_TRUE(shownLines(window).isEmpty());

    archive({record("Neri", "Lucca")});
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(shownLines(window), QStringList({"Neri      Lucca"}));
    EXPECT_TRUE(child<QLineEdit>(window, "txtTrova")->text().isEmpty());
}

TEST_F(ListWindowTest, AnArchiveThatCannotBeReadIsNotShownAsAnEmptyOne)
{
    // A folder named like the archive makes the path exist but unreadable as a file.
    ASSERT_TRUE(QDir(platform.programFolder()).mkdir(QStringLiteral("Prova.pro")));
    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(shownLines(window).isEmpty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Plain);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    // The one plain access message, plus the incomplete mark, tells an unreadable archive apart
    // from an empty one, which shows no message at all.
    EXPECT_TRUE(window.panel().isIncomplete());
}

TEST_F(ListWindowTest, AReadThatFailsPartWayKeepsTheLinesAndSaysTheListIsIncomplete)
{
    std::vector<QByteArray> records;
    // Many records, so most of the file is still to be read when the first record is judged and
    // the file is shrunk.
    for (int i = 0; i < 3000; ++i)
        records.push_back(record(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Roma")));
    archive(records);
    TownList window(platform, path, sortedOptions());
    // The copy is cut short while the list is read: the second record is gone.
    window.beforeJudging = [this, done = false](const char *) mutable {
        if (!std::exchange(done, true))
            QFile::resize(path, kSize);
    };
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(shownLines(window), QStringList({"N0000     Roma"}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), ListWindow::brokenListWarning());
    EXPECT_TRUE(window.panel().isIncomplete());
    // The incomplete state is also shown to the user through this label, alongside the single
    // warning.
    EXPECT_TRUE(child<QLabel>(window, "lblIncompleto")->isVisible());

    // Read whole the next time, the list no longer says so.
    archive(records);
    window.beforeJudging = nullptr;
    QTest::mouseClick(child<QPushButton>(window, "btnChiudi"), Qt::LeftButton);
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(shownLines(window).size(), 3000);
    // The incomplete mark is worked out again on each load, not kept from the earlier one.
    EXPECT_FALSE(window.panel().isIncomplete());
}

TEST_F(ListWindowTest, ALongScanShowsProgressAndAnnullaLeavesAnIncompleteList)
{
    archive({record("Uno", "Roma"), record("Due", "Roma"), record("Tre", "Roma")});
    TownList window(platform, path, sortedOptions());
    // With a zero delay the progress dialog is expected to appear even for this three-record scan.
    window.setProgressDelay(0);
    // The scan waits at the second record until the user has pressed "Annulla".
    std::atomic<bool> cancelled{false};
    // Blocks the scan's thread at "Due" until the timer below has pressed Annulla, so the dialog
    // is surely up when it is looked for; the 10-second limit keeps the test from hanging if it
    // never is.
    window.beforeJudging = [&cancelled](const char *r) {
        if (nameOf(r) != QStringLiteral("Due"))
            return;
        QDeadlineTimer limit(10000);
        while (!cancelled.load() && !limit.hasExpired())
            QThread::msleep(1);
    };
    QString progressText;
    // Polls every 5 ms on the GUI thread while showActive processes events, playing a user who
    // waits for the dialog, reads its text and presses Annulla.
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("dlgAvanzamento"));
        if (!progress || !progress->isVisible())
            return;
        progressText = progress->labelText();
        for (QPushButton *b : progress->findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Annulla"))
                b->click();
        }
        // Set after the click so the blocked scan is released only once cancellation has been
        // requested.
        cancelled = true;
        user.stop();
    });
    user.start();
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(cancelled.load());
    EXPECT_EQ(progressText, QStringLiteral("Lettura dell'archivio in corso. Attendere..."));
    // The record the scan was judging when cancelled is its last.
    EXPECT_EQ(shownLines(window), QStringList({"Due       Roma", "Uno       Roma"}));
    EXPECT_TRUE(window.panel().isIncomplete());
    // A cancelled scan shows no message; only the incomplete mark records it.
    EXPECT_TRUE(platform.messages.empty());
}

TEST(ListModel, SortedInsertionAndFileOrder)
{
    ListModel sorted(ListModel::Order::Sorted);
    ListModel added(ListModel::Order::FileOrder);
    for (const char *line : {"Cedro", "abete", "Betulla", "ABETE", "betulla alta"}) {
        sorted.addLine(QLatin1String(line));
        added.addLine(QLatin1String(line));
    }
    // Sorting ignores case, and lines that are equal apart from case keep the order they were
    // added in: "abete" came before "ABETE".
    EXPECT_EQ(sorted.lines(), QStringList({"abete", "ABETE", "Betulla", "betulla alta", "Cedro"}));
    EXPECT_EQ(added.lines(), QStringList({"Cedro", "abete", "Betulla", "ABETE", "betulla alta"}));

    // Set at once, a sorted list ends as if the lines had come one by one.
    ListModel bulk(ListModel::Order::Sorted);
    bulk.setLines({"Cedro", "abete", "Betulla", "ABETE", "betulla alta"});
    // setLines must give the same order as adding the same lines one by one, ties included.
    EXPECT_EQ(bulk.lines(), sorted.lines());
    EXPECT_EQ(bulk.rowCount(), 5);
    EXPECT_EQ(bulk.index(2, 0).data().toString(), QStringLiteral("Betulla"));
}

TEST_F(ListWindowTest, FindSelectsScrollsAndWraps)
{
    std::vector<QByteArray> records;
    for (int i = 0; i < 60; ++i)
        records.push_back(record(QStringLiteral("Nome%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Città")));
    records.push_back(record("Rossi", "Roma"));
    records.push_back(record("ROSSINI", "Rieti"));
    archive(records);
    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    ListPanel &panel = window.panel();
    auto *view = child<QListView>(window, "lstRecords");

    find(window, QStringLiteral("rossi"));
    // Matching ignores case: "rossi" finds "Rossi     Roma" at row 60, and the check below proves
    // the row was scrolled into view.
    EXPECT_EQ(panel.selectedRow(), 60);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->model()->index(60, 0))));
    find(window, QStringLiteral("rossi"));
    // A second press with the same key starts after the selected row and finds "ROSSINI" at row
    // 61.
    EXPECT_EQ(panel.selectedRow(), 61);
    find(window, QStringLiteral("ROSSI"));
    // From the last match the search goes round to the top; a key differing only in case still
    // continues from the selection.
    EXPECT_EQ(panel.selectedRow(), 60); // wrapped
    find(window, QStringLiteral("Nome0"));
    EXPECT_EQ(panel.selectedRow(), 0);
    find(window, QString());
    // An empty key leaves the selection where it is, and so does a key with no match, both without
    // a message.
    EXPECT_EQ(panel.selectedRow(), 0);
    find(window, QStringLiteral("nessuno"));
    EXPECT_EQ(panel.selectedRow(), 0);
    EXPECT_TRUE(platform.messages.empty());

    // Shown again, the last find text is forgotten: the same key starts from the top.
    QTest::mouseClick(child<QPushButton>(window, "btnChiudi"), Qt::LeftButton);
    ASSERT_TRUE(showActive(&window));
    // The selection is set directly, and an empty find must leave it there rather than move it.
    panel.selectRow(61);
    find(window, QString());
    EXPECT_EQ(panel.selectedRow(), 61);
}

TEST_F(ListWindowTest, FindOnAnEmptyListSaysSo)
{
    ListOptions informing = sortedOptions();
    informing.emptyFindKind = Kind::Information;
    // The missing archive gives an empty list without any message on load, so the single message
    // counted is the one from find.
    for (const ListOptions &options : {sortedOptions(), informing}) {
        platform.clear();
        TownList window(platform, path, options);
        ASSERT_TRUE(showActive(&window));
        find(window, QStringLiteral("rossi"));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastKind(), options.emptyFindKind);
        EXPECT_EQ(platform.lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(ListWindowTest, DoubleClickOpensTheLastEqualRecordAndCloses)
{
    archive({record("Rossi", "Roma"), record("Bianchi", "Bari"), record("Rossi", "Roma"), record("Rossi", "")});
    TownList window(platform, path, sortedOptions());
    const bool closed = run(window, [&](TownList &w) {
        // Record 4 has no town and is not listed, so both Rossi lines come from records 1 and 3.
        ASSERT_EQ(shownLines(w), QStringList({"Bianchi   Bari", "Rossi     Roma", "Rossi     Roma"}));
        doubleClickRow(w, 1);
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(window.opened.size(), 1u);
    // Both records give the clicked line; the last one in the file, record 3, is the one opened,
    // and the window closes.
    EXPECT_EQ(window.opened[0].number, 3);
    EXPECT_EQ(window.opened[0].town, QStringLiteral("Roma"));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ListWindowTest, OpeningRereadsTheArchiveWithoutTheListingCondition)
{
    // The fourth record is not listed (no town) but gives the same line, trimmed.
    archive({record("Rossi", "Roma"), record("Neri", "")});
    TownList window(platform, path, sortedOptions());
    run(window, [&](TownList &w) {
        archive({record("Rossi", "Roma"), record("Neri", ""), record("Verdi", "Rho"), record("Neri", "")});
        // The added line sorts before "Rossi     Roma", so row 0 selects it.
        w.panel().model().addLine(QStringLiteral("Neri      "));
        w.panel().selectRow(0);
        w.panel().openSelected();
    });
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0].name, QStringLiteral("Neri"));
    // Records 2 and 4 both give the line and neither has a town; record 4 is opened, so the lookup
    // ignores load's filter and takes the last equal record.
    EXPECT_EQ(window.opened[0].number, 4);
}

TEST_F(ListWindowTest, FailuresWhenOpeningCloseTheWindowSilently)
{
    // Every case must close the window, open nothing and show no message.
    struct Case {
        const char *name;
        std::function<void(TownList &)> act;
    };
    const Case cases[] = {
        {"no line selected", [](TownList &w) { w.panel().openSelected(); }},
        {"archive gone unreadable",
            [this](TownList &w) {
                QFile::remove(path);
                ASSERT_TRUE(QDir(platform.programFolder()).mkdir(QStringLiteral("Prova.pro")));
                doubleClickRow(w, 0);
            }},
        {"line no longer in the archive",
            [this](TownList &w) {
                archive({record("Altro", "Roma")});
                doubleClickRow(w, 0);
            }},
    };
    for (const Case &c : cases) {
        // Removes the folder a previous case left at the path; then the archive is written again
        // and the message list emptied, so each case starts alike.
        QDir(path).removeRecursively();
        archive({record("Rossi", "Roma")});
        platform.clear();
        TownList window(platform, path, sortedOptions());
        EXPECT_TRUE(run(window, c.act)) << c.name;
        EXPECT_TRUE(window.opened.empty()) << c.name;
        EXPECT_TRUE(platform.messages.empty()) << c.name;
    }
}

TEST_F(ListWindowTest, ClickOpensAndTheListStaysOpen)
{
    archive({record("Rossi", "Roma"), record("Bianchi", "Bari")});
    ListOptions options = sortedOptions();
    options.opening = ListOptions::Opening::ClickStaysOpen;
    TownList window(platform, path, options);
    // In this mode every change of selection opens a record and the window stays up.
    const bool closed = run(window, [&](TownList &w) {
        EXPECT_EQ(child<QLabel>(w, "lblRigo03")->text(),
            QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."));
        auto *view = child<QListView>(w, "lstRecords");
        // The list is Bianchi, Rossi; clicking row 1 opens Rossi, Up opens Bianchi, and finding
        // "roma" opens Rossi again.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
        // A line chosen with the keys or by "Trova" is opened as well.
        QTest::keyClick(view, Qt::Key_Up);
        child<QLineEdit>(w, "txtTrova")->setText(QStringLiteral("roma"));
        child<QPushButton>(w, "btnTrova")->click();
    });
    EXPECT_FALSE(closed);
    ASSERT_EQ(window.opened.size(), 3u);
    EXPECT_EQ(window.opened[0].name, QStringLiteral("Rossi"));
    EXPECT_EQ(window.opened[1].name, QStringLiteral("Bianchi"));
    EXPECT_EQ(window.opened[2].name, QStringLiteral("Rossi"));
}

TEST_F(ListWindowTest, ASelectedLineWhoseCardChangedOpensNothingStale)
{
    archive({record("Rossi", "Roma"), record("Bianchi", "Bari")});
    ListOptions options = sortedOptions();
    options.opening = ListOptions::Opening::ClickStaysOpen;
    TownList window(platform, path, options);
    run(window, [&](TownList &w) {
        // Rossi is record 1 now; this first open happens before the file changes.
        w.panel().selectRow(1); // Rossi, record 1
        // Another workstation rewrites record 1 and adds a Rossi at the end.
        archive({record("Verdi", "Roma"), record("Bianchi", "Bari"), record("Rossi", "Roma")});
        // Bianchi is still record 2 and opens; reselecting Rossi finds record 1 now holds Verdi,
        // so recordMissing is called and the Rossi added as record 3 is not opened.
        w.panel().selectRow(0);
        w.panel().selectRow(1);
    });
    ASSERT_EQ(window.opened.size(), 2u);
    EXPECT_EQ(window.opened[0].number, 1);
    EXPECT_EQ(window.opened[1].name, QStringLiteral("Bianchi"));
    EXPECT_EQ(window.missing, 1);

    // A list that closes on opening looks the line up again and opens where it went.
    TownList closing(platform, path, sortedOptions());
    archive({record("Rossi", "Roma"), record("Bianchi", "Bari")});
    EXPECT_TRUE(run(closing, [&](TownList &w) {
        archive({record("Verdi", "Roma"), record("Bianchi", "Bari"), record("Rossi", "Roma")});
        doubleClickRow(w, 1);
    }));
    ASSERT_EQ(closing.opened.size(), 1u);
    // The closing mode opens the Rossi now at record 3 instead of reporting a miss.
    EXPECT_EQ(closing.opened[0].number, 3);
}

TEST_F(ListWindowTest, ResizesAndShowsItsLinesWholeWhenWideEnough)
{
    // A full 20-character town makes the longest possible line, 30 characters.
    archive({record("Rossi", QString(kCapacity, QLatin1Char('x')))});
    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Unequal minimum and maximum sizes mean the window can be resized.
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    auto *view = child<QListView>(window, "lstRecords");
    const QSize before = view->size();
    window.resize(1366, 738);
    // Lets the layout apply the new size before the view is measured.
    QApplication::processEvents();
    EXPECT_GT(view->width(), before.width());
    EXPECT_GT(view->height(), before.height());
    // The line's width follows its text, not a fixed 1600 pixels.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ListWindowTest, FileOrderListKeepsTheRecordsOrder)
{
    archive({record("verdi", "Roma"), record("Azzurri", "Pisa")});
    ListOptions options = sortedOptions();
    options.order = ListModel::Order::FileOrder;
    TownList window(platform, path, options);
    ASSERT_TRUE(showActive(&window));
    // With FileOrder the lines follow the archive's order, unsorted.
    EXPECT_EQ(shownLines(window), QStringList({"verdi     Roma", "Azzurri   Pisa"}));
}

TEST(ListPrint, PrintsTheTitleAndTheLinesInListOrder)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    PrintToFile platform(pdf);
    // A fixed today's date keeps the footer text, checked below, the same on every run.
    platform.m_today = QDate(2026, 2, 3);
    const QString path = platform.programFile(QStringLiteral("Prova.pro"));
    std::vector<QByteArray> records;
    // Records are written from N120 down to N001, so a printout in file order would fail the
    // checks below.
    for (int i = 120; i >= 1; --i)
        records.push_back(record(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Roma")));
    QByteArray all;
    for (const QByteArray &r : records)
        all += r;
    writeBytes(path, all);

    TownList window(platform, path, sortedOptions());
    ASSERT_TRUE(showActive(&window));
    QTest::mouseClick(child<QPushButton>(window, "btnStampa"), Qt::LeftButton);
    // PrintToFile counts print dialogs; exactly one is expected per press of Stampa.
    EXPECT_EQ(platform.printDialogs, 1);
    EXPECT_TRUE(platform.messages.empty());

    const std::vector<PdfPage> pages = PdfProbe::pages(pdf);
    // 120 lines plus title and footer are expected to need at least two pages.
    ASSERT_GE(pages.size(), 2u);
    QStringList printed;
    for (const PdfPage &page : pages)
        printed << page.lines();
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed.first(), QStringLiteral("Riepilogo di prova"));
    EXPECT_EQ(printed.at(1), QStringLiteral("N001 Roma"));
    EXPECT_EQ(printed.at(120), QStringLiteral("N120 Roma"));
    EXPECT_EQ(printed.last(), QStringLiteral("Stampa eseguita in data 03/02/2026"));
    // The footer appears once, at the very end, not on every page.
    EXPECT_EQ(printed.count(QStringLiteral("Stampa eseguita in data 03/02/2026")), 1);
}

TEST(ListPrint, APrinterThatFailsIsReported)
{
    QTemporaryDir dir;
    // The PDF is to go into a folder that does not exist, so printing fails.
    PrintToFile platform(dir.filePath(QStringLiteral("manca/lista.pdf")));
    TownList window(platform, platform.programFile(QStringLiteral("Prova.pro")), sortedOptions());
    ASSERT_TRUE(showActive(&window));
    QTest::mouseClick(child<QPushButton>(window, "btnStampa"), Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_TRUE(platform.lastText().startsWith(QStringLiteral("Attenzione: la stampa dell'elenco")));
    // A failed print leaves the window open, with one warning explaining it.
    EXPECT_TRUE(window.isVisible());
}

} // namespace
