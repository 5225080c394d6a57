/*
 * Tests ArchiveForm, the shared browse, save, new and duplicate behaviour of a record card,
 * against a real file of fixed-size records, with a fake platform that records every message and
 * answers questions from a queue. CardWindow implements the ArchiveCard callbacks, so the form
 * moves data between its edit boxes, its hidden attachment and a 63-byte record. The fixture owns
 * the platform, the archive path and the window. It writes archives of numbered records, reads
 * them back field by field and dispatches a Command. Parameterized suites cover browsing from each
 * position, the unsaved-edits question with each answer, and access failures with per-command
 * message kinds. Plain tests cover saving, New and Duplicate.
 */
#include "QStringPrinter.h"

#include "storage/ArchiveForm.h"
#include "storage/FixedText.h"
#include "storage/RecordFile.h"
#include "support/FakePlatform.h"
#include "support/ShowActive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Command = ArchiveForm::Command;
using Kind = Platform::MessageKind;

// Characters per text field. The ByteSearch tests write a field as one length byte followed by up
// to this many bytes, hence kFieldBytes.
constexpr int kCapacity = 20;
// 21 bytes per field, so the name starts at 0, the city at 21 and the attachment at 42, in a
// 63-byte record.
constexpr int kFieldBytes = kCapacity + 1;
// Name, city and the hidden attachment name, each a FixedText of kCapacity.
constexpr int kRecordSize = 3 * kFieldBytes;

const QString kMissingName = QStringLiteral("Attenzione: manca il nome.");
const QString kEdited = QStringLiteral("modifica non salvata");

// One record decoded to text, compared as a whole so a mismatch names all three values.
struct Fields {
    QString name;
    QString city;
    QString attachment;
    bool operator==(const Fields &o) const { return name == o.name && city == o.city && attachment == o.attachment; }
};

// gtest finds this through argument-dependent lookup in this namespace, so failures print the
// three values rather than raw bytes.
void PrintTo(const Fields &f, std::ostream *os)
{
    *os << '{' << f.name.toStdString() << " | " << f.city.toStdString() << " | " << f.attachment.toStdString() << '}';
}

// Gives each record number its own content, e.g. 2 gives "Cliente 2", "Città 2" and
// "allegato2.pdf", so a test can tell which record the card shows, hidden attachment included.
Fields storedFields(int number)
{
    return {QStringLiteral("Cliente %1").arg(number), QStringLiteral("Città %1").arg(number),
        QStringLiteral("allegato%1.pdf").arg(number)};
}

// The record starts zero-filled, then each field is stored at its offset: 0, 21 and 42.
QByteArray recordOf(const Fields &f)
{
    QByteArray r(kRecordSize, '\0');
    FixedText::storeInto(r.data(), f.name, kCapacity);
    FixedText::storeInto(r.data() + kFieldBytes, f.city, kCapacity);
    FixedText::storeInto(r.data() + 2 * kFieldBytes, f.attachment, kCapacity);
    return r;
}

// Inverse of recordOf. The caller must supply at least kRecordSize readable bytes.
Fields fieldsOf(const char *r)
{
    return {FixedText::load(r, kCapacity), FixedText::load(r + kFieldBytes, kCapacity),
        FixedText::load(r + 2 * kFieldBytes, kCapacity)};
}

// A card window built the way the real ones are: two edit boxes, a hidden
// attachment value that belongs to the record, the record number label and
// the common behaviour over an archive whose path can change under it.
class CardWindow : public QWidget, public ArchiveCard
{
public:
    // The path is a callable rather than a copy, so a test can change the fixture's path after
    // construction and the form sees the new one on its next command.
    CardWindow(Platform &platform, std::function<QString()> path)
        : m_platform(platform)
        , m_path(std::move(path))
    {
        // The form writes the one-based record number into this label; the tests expect it empty
        // for a new card.
        lblPosizione = new QLabel(this);
        lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
        txtNome = new QLineEdit(this);
        txtCitta = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(lblPosizione);
        layout->addWidget(txtNome);
        layout->addWidget(txtCitta);
        // Created last, once the label and the boxes exist, and given this object as its
        // ArchiveCard.
        form = new ArchiveForm(platform, this, lblPosizione, *this);
    }

    // Evaluated on every call, so path changes made by AccessFailure take effect.
    QString archivePath() const override { return m_path(); }
    int recordSize() const override { return kRecordSize; }
    // The attachment has no widget; it lives in the member so that Save writes it back unchanged.
    void fillFromRecord(const QByteArray &r) override
    {
        const Fields f = fieldsOf(r.constData());
        txtNome->setText(f.name);
        txtCitta->setText(f.city);
        attachment = f.attachment;
    }
    // Writes in place, so r must already be kRecordSize bytes long.
    void copyToRecord(QByteArray &r) const override
    {
        FixedText::storeInto(r.data(), txtNome->text(), kCapacity);
        FixedText::storeInto(r.data() + kFieldBytes, txtCitta->text(), kCapacity);
        FixedText::storeInto(r.data() + 2 * kFieldBytes, attachment, kCapacity);
    }
    // Empties only the visible boxes. The attachment goes through clearHidden, which lets
    // Duplicate keep the visible text and drop the attachment.
    void clear() override
    {
        txtNome->clear();
        txtCitta->clear();
    }
    // Logged so the Save test can check that beforeSave runs before checkMandatory on each save.
    void beforeSave() override { calls.push_back("beforeSave"); }
    // The name is trimmed first, so a name of blanks only counts as missing. On failure the
    // warning is shown, focus moves to the name and false is returned, and the tests expect
    // nothing to be written.
    bool checkMandatory() override
    {
        calls.push_back("checkMandatory");
        if (!FixedText::trimLow(txtNome->text()).isEmpty())
            return true;
        m_platform.message(this, Kind::Warning, kMissingName);
        txtNome->setFocus();
        return false;
    }
    void clearHidden() override { attachment.clear(); }
    void focusFirst() override { txtNome->setFocus(); }

    // Snapshot of the card including the hidden attachment, for whole-card comparisons.
    Fields fields() const { return {txtNome->text(), txtCitta->text(), attachment}; }
    // Stands in for typing; the attachment is set directly because it has no box.
    void setFields(const Fields &f)
    {
        txtNome->setText(f.name);
        txtCitta->setText(f.city);
        attachment = f.attachment;
    }

    QLabel *lblPosizione;
    QLineEdit *txtNome;
    QLineEdit *txtCitta;
    QString attachment;
    // Record of ArchiveCard callbacks in call order.
    std::vector<std::string> calls;
    ArchiveForm *form;

private:
    // The fixture declares the platform before the window, so the platform exists for the window's
    // whole life.
    Platform &m_platform;
    std::function<QString()> m_path;
};

class ArchiveFormFixture
{
protected:
    // Members are built in declaration order (platform, path, window), so path is set before the
    // window is built. The lambda captures this and reads path on every call.
    ArchiveFormFixture()
        : path(platform.programFile(QStringLiteral("Schede.pro")))
        , window(platform, [this] { return path; })
    {
    }

    // Records numbered 1..count, each with its own visible data and attachment.
    void writeArchive(int count)
    {
        // Truncates any earlier archive. The ASSERT inside this void helper returns only from the
        // helper, not from the test.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int k = 1; k <= count; ++k)
            f.write(recordOf(storedFields(k)));
    }

    // Reads as empty when the file is missing or cannot be opened.
    QByteArray archiveBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Splits the file into records. The EXPECT flags a trailing partial record, and the loop
    // condition leaves such bytes out.
    std::vector<Fields> archive() const
    {
        const QByteArray bytes = archiveBytes();
        EXPECT_EQ(bytes.size() % kRecordSize, 0);
        std::vector<Fields> out;
        for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
            out.push_back(fieldsOf(bytes.constData() + at));
        return out;
    }

    // One-based number of the shown record; nullopt for a new card.
    std::optional<qint64> number() const { return window.form->currentNumber(); }
    QString shownNumber() const { return window.lblPosizione->text(); }

    // Maps a Command value to the form method, so parameterized cases can name the command as
    // data.
    void run(Command command)
    {
        ArchiveForm &form = *window.form;
        switch (command) {
        case Command::First:
            form.first();
            break;
        case Command::Previous:
            form.previous();
            break;
        case Command::Next:
            form.next();
            break;
        case Command::Last:
            form.last();
            break;
        case Command::Duplicate:
            form.duplicate();
            break;
        case Command::Save:
            form.save();
            break;
        }
    }

    FakePlatform platform;
    QString path;
    CardWindow window;
};

class ArchiveFormTest : public ArchiveFormFixture, public ::testing::Test
{
};

// --- Browsing --------------------------------------------------------------

struct NavigationCase {
    const char *name;
    // With 0 records writeArchive is skipped, so the path names no file.
    int records;                  // in the archive; 0 means no file at all
    std::optional<qint64> before; // number on the card; empty for a new card
    Command command;
    std::optional<qint64> after; // number expected afterwards
    int shows;                   // record whose data the card shows; 0 when left untouched
    bool emptyMessage;           // "L'archivio non contiene nessuna scheda."
};

void PrintTo(const NavigationCase &c, std::ostream *os)
{
    *os << c.name;
}

class Navigation : public ArchiveFormFixture, public ::testing::TestWithParam<NavigationCase>
{
};

TEST_P(Navigation, ShowsTheRightRecordAndNumber)
{
    const NavigationCase &c = GetParam();
    // showRecord takes a zero-based index, so number 2 means showRecord(1). A number beyond the
    // archive, e.g. 5 with 3 records, is set directly as a stale number.
    if (c.records > 0)
        writeArchive(c.records);
    if (c.before && *c.before <= c.records)
        ASSERT_TRUE(window.form->showRecord(*c.before - 1));
    else
        window.form->setCurrentNumber(c.before); // a number another copy's archive no longer holds
    // Unsaved typing tells a card left alone from one that was reloaded; the
    // user gives it up when asked.
    window.setFields({kEdited, kEdited, kEdited});
    // Cleared so that only the command's messages are checked. The queued No gives up the edits
    // when the form asks.
    platform.clear();
    platform.answers = {Platform::Button::No};

    run(c.command);

    // The question comes exactly when the card is left.
    if (c.shows) {
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.front().kind, Kind::QuestionCancel);
        EXPECT_EQ(platform.messages.front().text, ArchiveForm::unsavedQuestion());
        platform.messages.erase(platform.messages.begin());
    }

    EXPECT_EQ(number(), c.after);
    // The label shows the number in decimal, and nothing when there is no number.
    EXPECT_EQ(shownNumber(), c.after ? QString::number(*c.after) : QString());
    EXPECT_EQ(window.fields(), (c.shows ? storedFields(c.shows) : Fields{kEdited, kEdited, kEdited}));
    if (c.emptyMessage) {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastKind(), Kind::Information);
        EXPECT_EQ(platform.lastText(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    } else {
        EXPECT_TRUE(platform.messages.empty()) << platform.lastText().toStdString();
    }
    // For 0 records archive() reads an empty file as no records, so the count stays 0.
    EXPECT_EQ(archive().size(), size_t(c.records)) << "browsing never writes";
}

// An empty optional stands for a new card, both before and after.
const std::optional<qint64> kNew;

// With no file every command shows one information message and leaves the edits. Next drops a
// stale number while First keeps it, as the last two cases pin down.
INSTANTIATE_TEST_SUITE_P(EmptyArchive, Navigation,
    ::testing::Values(NavigationCase{"First", 0, kNew, Command::First, kNew, 0, true},
        NavigationCase{"Last", 0, kNew, Command::Last, kNew, 0, true},
        NavigationCase{"Next", 0, kNew, Command::Next, kNew, 0, true},
        NavigationCase{"Previous", 0, kNew, Command::Previous, kNew, 0, true},
        NavigationCase{"NextEmptiesAStaleNumber", 0, 2, Command::Next, kNew, 0, true},
        NavigationCase{"FirstKeepsTheCardAsItIs", 0, 2, Command::First, 2, 0, true}),
    [](const auto &p) { return std::string(p.param.name); });

// With a single record a new card jumps to record 1 whichever way it moves, while Next or Previous
// on record 1 leaves the card and asks nothing.
INSTANTIATE_TEST_SUITE_P(OneRecord, Navigation,
    ::testing::Values(NavigationCase{"First", 1, kNew, Command::First, 1, 1, false},
        NavigationCase{"Last", 1, kNew, Command::Last, 1, 1, false},
        NavigationCase{"NextOnNewCard", 1, kNew, Command::Next, 1, 1, false},
        NavigationCase{"PreviousOnNewCard", 1, kNew, Command::Previous, 1, 1, false},
        NavigationCase{"NextOnTheOnlyRecord", 1, 1, Command::Next, 1, 0, false},
        NavigationCase{"PreviousOnTheOnlyRecord", 1, 1, Command::Previous, 1, 0, false}),
    [](const auto &p) { return std::string(p.param.name); });

// Moves stop at both ends without reloading. A new card goes to record 1 on Next or Previous, and
// Previous from the stale number 5 over 3 records lands on 3.
INSTANTIATE_TEST_SUITE_P(ThreeRecords, Navigation,
    ::testing::Values(NavigationCase{"FirstFromSecond", 3, 2, Command::First, 1, 1, false},
        NavigationCase{"LastFromFirst", 3, 1, Command::Last, 3, 3, false},
        NavigationCase{"NextFromFirst", 3, 1, Command::Next, 2, 2, false},
        NavigationCase{"NextFromSecond", 3, 2, Command::Next, 3, 3, false},
        NavigationCase{"PreviousFromThird", 3, 3, Command::Previous, 2, 2, false},
        NavigationCase{"PreviousFromSecond", 3, 2, Command::Previous, 1, 1, false},
        NavigationCase{"NextOnLastDoesNothing", 3, 3, Command::Next, 3, 0, false},
        NavigationCase{"PreviousOnFirstDoesNothing", 3, 1, Command::Previous, 1, 0, false},
        NavigationCase{"NextOnNewCardShowsFirst", 3, kNew, Command::Next, 1, 1, false},
        NavigationCase{"PreviousOnNewCardShowsFirst", 3, kNew, Command::Previous, 1, 1, false},
        NavigationCase{"PreviousBeyondTheEndShowsLast", 3, 5, Command::Previous, 3, 3, false}),
    [](const auto &p) { return std::string(p.param.name); });

// --- Save ------------------------------------------------------------------

TEST_F(ArchiveFormTest, SaveAppendsANewCardOnceThenRewritesIt)
{
    // Three records, then an unsaved new card.
    writeArchive(3);
    window.setFields({QStringLiteral("Nuovo"), QStringLiteral("Roma"), QString()});

    ASSERT_TRUE(window.form->save());
    EXPECT_EQ(number(), 4);
    EXPECT_EQ(shownNumber(), QStringLiteral("4"));
    // The append grows the file from 3 × 63 to 4 × 63 = 252 bytes.
    EXPECT_EQ(archiveBytes().size(), 4 * kRecordSize);
    EXPECT_EQ(archive().back(), (Fields{QStringLiteral("Nuovo"), QStringLiteral("Roma"), QString()}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));

    // Once saved the card carries number 4, so this change must rewrite record 4 in place.
    window.txtCitta->setText(QStringLiteral("Milano"));
    platform.clear();
    ASSERT_TRUE(window.form->save());
    EXPECT_EQ(number(), 4);
    // The file size is unchanged from the first save, so the record was rewritten, not appended
    // again.
    EXPECT_EQ(archiveBytes().size(), 4 * kRecordSize) << "the second Save must not append again";
    const std::vector<Fields> expected{storedFields(1), storedFields(2), storedFields(3),
        {QStringLiteral("Nuovo"), QStringLiteral("Milano"), QString()}};
    EXPECT_EQ(archive(), expected);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // Each save calls beforeSave and then checkMandatory, so two saves give four entries.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"beforeSave", "checkMandatory", "beforeSave", "checkMandatory"}));
}

TEST_F(ArchiveFormTest, SaveOfAShownRecordReplacesOnlyThatRecord)
{
    writeArchive(3);
    // Index 1 is record number 2; records 1 and 3 must come out byte-identical.
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtNome->setText(QStringLiteral("Cliente due"));

    ASSERT_TRUE(window.form->save());

    Fields changed = storedFields(2);
    changed.name = QStringLiteral("Cliente due");
    EXPECT_EQ(archive(), (std::vector<Fields>{storedFields(1), changed, storedFields(3)}));
    EXPECT_EQ(number(), 2);
}

// No archive exists yet, so the save has to create the file and the card becomes number 1.
TEST_F(ArchiveFormTest, SaveIntoAMissingArchiveCreatesRecordOne)
{
    window.setFields({QStringLiteral("Primo"), QStringLiteral("Bari"), QString()});

    ASSERT_TRUE(window.form->save());

    EXPECT_EQ(archive(), (std::vector<Fields>{{QStringLiteral("Primo"), QStringLiteral("Bari"), QString()}}));
    EXPECT_EQ(number(), 1);
}

TEST_F(ArchiveFormTest, FailedMandatoryCheckWritesNothing)
{
    // A new card: the archive is not even created.
    window.setFields({QStringLiteral("   "), QStringLiteral("Bari"), QString()});
    EXPECT_FALSE(window.form->save());
    // When the check fails on a new card, Save must not even create the archive.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(number(), std::nullopt);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(), kMissingName);

    // A shown record: not a byte changes.
    writeArchive(3);
    // Byte snapshot, so even a partial write would be caught.
    const QByteArray before = archiveBytes();
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtNome->clear();
    window.txtCitta->setText(QStringLiteral("Altrove"));
    platform.clear();
    EXPECT_FALSE(window.form->save());
    EXPECT_EQ(archiveBytes(), before);
    EXPECT_EQ(number(), 2);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastText(), kMissingName);
}

// --- Unsaved edits ---------------------------------------------------------

TEST_F(ArchiveFormTest, UnsavedQuestionTextSeparatesItsSentences)
{
    // The two sentences are separated by two CR LF pairs.
    EXPECT_EQ(ArchiveForm::unsavedQuestion(),
        QStringLiteral("Attenzione: la scheda corrente contiene modifiche non salvate.\r\n\r\n"
                       "Salvare le modifiche prima di procedere?"));
}

// Moving through records and New without typing anything must ask nothing.
TEST_F(ArchiveFormTest, AnUnchangedCardIsLeftWithoutAQuestion)
{
    writeArchive(3);
    ASSERT_TRUE(window.form->showRecord(0));
    window.form->next();
    window.form->last();
    window.form->previous();
    window.form->newCard();
    window.form->first();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastText().toStdString();
    EXPECT_EQ(number(), 1);
    EXPECT_FALSE(window.form->isModified());

    // Typing and typing back leaves nothing to save.
    window.txtCitta->setText(QStringLiteral("altro"));
    EXPECT_TRUE(window.form->isModified());
    window.txtCitta->setText(storedFields(1).city);
    EXPECT_FALSE(window.form->isModified());
    EXPECT_TRUE(window.form->confirmLeave());
    EXPECT_TRUE(platform.messages.empty());
}

// How the card is left in each UnsavedEdits case.
enum class Leave { Next, Previous, First, Last, New };

struct UnsavedCase {
    const char *name;
    Leave leave;
    Platform::Button answer;
    std::optional<qint64> after; // number shown afterwards
    Fields card;                 // what the card shows afterwards
    Fields stored2;              // record 2 in the archive afterwards
};

void PrintTo(const UnsavedCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnsavedEdits : public ArchiveFormFixture, public ::testing::TestWithParam<UnsavedCase>
{
};

TEST_P(UnsavedEdits, AskBeforeLeavingAndDoWhatTheAnswerSays)
{
    // Starts on record 2 with an edited name, and queues the answer to the unsaved question.
    const UnsavedCase &c = GetParam();
    writeArchive(3);
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtNome->setText(kEdited);
    platform.answers = {c.answer};

    switch (c.leave) {
    case Leave::Next:
        window.form->next();
        break;
    case Leave::Previous:
        window.form->previous();
        break;
    case Leave::First:
        window.form->first();
        break;
    case Leave::Last:
        window.form->last();
        break;
    case Leave::New:
        window.form->newCard();
        break;
    }

    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.front().kind, Kind::QuestionCancel);
    EXPECT_EQ(platform.messages.front().text, ArchiveForm::unsavedQuestion());
    EXPECT_EQ(number(), c.after);
    EXPECT_EQ(window.fields(), c.card);
    // Index 1 is record 2, the one that was edited.
    EXPECT_EQ(archive().at(1), c.stored2);
    EXPECT_EQ(archive().size(), 3u);
}

// Record 2 with only the name edited. It is what Cancel keeps on the card and what Yes writes to
// the archive.
const Fields kEditedTwo{kEdited, storedFields(2).city, storedFields(2).attachment};

// Yes saves record 2 and then moves, No moves without saving, and Cancel stays with the edits. For
// example NextYes stores kEditedTwo and shows record 3.
INSTANTIATE_TEST_SUITE_P(Answers, UnsavedEdits,
    ::testing::Values(
        UnsavedCase{"NextYesSavesThenMoves", Leave::Next, Platform::Button::Yes, 3, storedFields(3), kEditedTwo},
        UnsavedCase{"NextNoMovesWithoutSaving", Leave::Next, Platform::Button::No, 3, storedFields(3), storedFields(2)},
        UnsavedCase{"NextCancelStays", Leave::Next, Platform::Button::Cancel, 2, kEditedTwo, storedFields(2)},
        UnsavedCase{"PreviousYes", Leave::Previous, Platform::Button::Yes, 1, storedFields(1), kEditedTwo},
        UnsavedCase{"FirstCancel", Leave::First, Platform::Button::Cancel, 2, kEditedTwo, storedFields(2)},
        UnsavedCase{"LastNo", Leave::Last, Platform::Button::No, 3, storedFields(3), storedFields(2)},
        UnsavedCase{"NewYesSavesThenClears", Leave::New, Platform::Button::Yes, std::nullopt, Fields{}, kEditedTwo},
        UnsavedCase{"NewCancelKeepsTheCard", Leave::New, Platform::Button::Cancel, 2, kEditedTwo, storedFields(2)}),
    [](const auto &p) { return std::string(p.param.name); });

// Yes leads to a save that fails the name check, so the move is abandoned.
TEST_F(ArchiveFormTest, YesWhoseSaveFailsStaysOnTheCard)
{
    writeArchive(3);
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtNome->setText(QStringLiteral("   ")); // the mandatory name is missing
    platform.answers = {Platform::Button::Yes};

    window.form->next();

    // Two messages: the question first, then the mandatory-field warning from the failed save.
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].kind, Kind::QuestionCancel);
    EXPECT_EQ(platform.messages[1].text, kMissingName);
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(window.txtNome->text(), QStringLiteral("   "));
    EXPECT_EQ(archive().at(1), storedFields(2));
}

// A new card saved through the Yes answer gets appended before the move happens.
TEST_F(ArchiveFormTest, YesOnANewCardAppendsItBeforeMoving)
{
    writeArchive(2);
    window.form->newCard();
    window.setFields({QStringLiteral("Nuova"), QStringLiteral("Pisa"), QString()});
    platform.answers = {Platform::Button::Yes};

    // Saved as record 3, so Previous lands on 2 rather than on the last record.
    window.form->previous();

    // Saved as record 3, then Previous from 3 shows record 2.
    ASSERT_EQ(archive().size(), 3u);
    EXPECT_EQ(archive().at(2), (Fields{QStringLiteral("Nuova"), QStringLiteral("Pisa"), QString()}));
    EXPECT_EQ(number(), 2);
    EXPECT_EQ(window.fields(), storedFields(2));
}

// --- New and Duplicate -----------------------------------------------------

TEST_F(ArchiveFormTest, NewClearsTheCardAndItsNumberWithoutTouchingTheArchive)
{
    writeArchive(3);
    const QByteArray before = archiveBytes();
    // The window is shown before focus moves, because the check below reads
    // QApplication::focusWidget.
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(window.form->showRecord(2));
    window.txtCitta->setFocus();
    ASSERT_EQ(shownNumber(), QStringLiteral("3"));

    // New leaves the archive alone but clears the card, its number and its label, and focuses the
    // name box.
    window.form->newCard();

    EXPECT_EQ(window.fields(), Fields{});
    EXPECT_EQ(number(), std::nullopt);
    EXPECT_EQ(shownNumber(), QString());
    EXPECT_EQ(QApplication::focusWidget(), window.txtNome);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(archiveBytes(), before);
}

// A card that was never saved has no record to copy.
TEST_F(ArchiveFormTest, DuplicateOfANewCardWarnsAndChangesNothing)
{
    const Fields typed{QStringLiteral("Bozza"), QStringLiteral("Como"), QStringLiteral("tenuto.pdf")};
    window.setFields(typed);

    window.form->duplicate();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Warning);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                       "soltanto dopo che questa è stata inserita in archivio."));
    EXPECT_EQ(window.fields(), typed);
    EXPECT_EQ(number(), std::nullopt);
    // A refused duplicate must not create the archive.
    EXPECT_FALSE(QFile::exists(path)) << "no archive cycle for a refused duplicate";
}

// Starts from record 2, with focus on the city box.
TEST_F(ArchiveFormTest, DuplicateThenSaveAppendsACopyWithoutAttachments)
{
    writeArchive(3);
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtCitta->setFocus();

    // Duplicate turns the shown record into a new card: same visible text, no attachment, no
    // number, focus on the name.
    window.form->duplicate();

    EXPECT_EQ(number(), std::nullopt);
    EXPECT_EQ(shownNumber(), QString());
    EXPECT_EQ(window.fields(), (Fields{storedFields(2).name, storedFields(2).city, QString()}));
    EXPECT_EQ(QApplication::focusWidget(), window.txtNome);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastKind(), Kind::Information);
    EXPECT_EQ(platform.lastText(),
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));

    // The copy is appended as record 4, and the original record 2 keeps its attachment.
    ASSERT_TRUE(window.form->save());

    const std::vector<Fields> records = archive();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1], storedFields(2)) << "the original keeps its attachment";
    EXPECT_EQ(records[3], (Fields{storedFields(2).name, storedFields(2).city, QString()}));
    EXPECT_EQ(number(), 4);
}

// --- Access failures -------------------------------------------------------

TEST(ArchiveFormMessage, AccessMessageSeparatesItsSentences)
{
    // Here the sentences are separated by "\n\r\n\r", unlike the unsaved question.
    EXPECT_EQ(ArchiveForm::accessMessage(),
        QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                       "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                       "installazione del programma."));
}

// Folder makes the archive path a directory, which cannot be opened as a file. InMissingFolder
// puts the file inside a directory that does not exist.
enum class BadPath { Folder, InMissingFolder };

struct FailureCase {
    const char *name;
    Command command;
    BadPath where;
    std::optional<Kind> configured; // kind given to setFailureKind; empty keeps the default
    // The kind expected on screen; the cases expect Error when none was configured.
    Kind shown;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class AccessFailure : public ArchiveFormFixture, public ::testing::TestWithParam<FailureCase>
{
};

// Starts on record 2 with an edited name, then makes the path unusable so the command meets a
// failing archive.
TEST_P(AccessFailure, ShowsTheAccessMessageAndKeepsTheCard)
{
    const FailureCase &c = GetParam();
    writeArchive(3);
    ASSERT_TRUE(window.form->showRecord(1));
    window.txtNome->setText(kEdited);
    const Fields card = window.fields();
    // Sets the kind only for the command under test; all the others get Plain below.
    if (c.configured)
        window.form->setFailureKind(c.command, *c.configured);
    // The other commands get a kind of their own, so a command that reports
    // with another command's kind shows up.
    for (Command other :
        {Command::First, Command::Previous, Command::Next, Command::Last, Command::Duplicate, Command::Save}) {
        if (other != c.command)
            window.form->setFailureKind(other, Kind::Plain);
    }

    // This directory is never created; the last check confirms no command made it.
    const QString folder = platform.programFile(QStringLiteral("manca"));
    if (c.where == BadPath::Folder) {
        // A directory takes the archive's name in the program folder.
        ASSERT_TRUE(QDir(platform.programFolder()).mkdir(QStringLiteral("Cartella.pro")));
        path = platform.programFile(QStringLiteral("Cartella.pro"));
    } else {
        path = folder + QStringLiteral("/Schede.pro");
    }
    // Cleared so the single expected message is the access failure.
    platform.clear();

    run(c.command);

    ASSERT_EQ(platform.messages.size(), 1u) << platform.lastText().toStdString();
    EXPECT_EQ(platform.lastKind(), c.shown);
    EXPECT_EQ(platform.lastText(), ArchiveForm::accessMessage());
    // Duplicate has already made the copy a new card when the archive refuses it.
    if (c.command == Command::Duplicate) {
        // The copy is already a new card when the archive refuses.
        EXPECT_EQ(window.fields(), (Fields{kEdited, storedFields(2).city, QString()}));
        EXPECT_EQ(number(), std::nullopt);
    } else {
        EXPECT_EQ(window.fields(), card);
        EXPECT_EQ(number(), 2);
        EXPECT_EQ(shownNumber(), QStringLiteral("2"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << "a failing command creates no folder";
}

// Cases without a configured kind expect Error; the rest expect exactly the kind configured for
// that command.
INSTANTIATE_TEST_SUITE_P(Commands, AccessFailure,
    ::testing::Values(FailureCase{"FirstOnFolder", Command::First, BadPath::Folder, std::nullopt, Kind::Error},
        FailureCase{"FirstInMissingFolder", Command::First, BadPath::InMissingFolder, Kind::Warning, Kind::Warning},
        FailureCase{"PreviousOnFolder", Command::Previous, BadPath::Folder, Kind::Warning, Kind::Warning},
        FailureCase{"NextInMissingFolder", Command::Next, BadPath::InMissingFolder, std::nullopt, Kind::Error},
        FailureCase{"NextOnFolder", Command::Next, BadPath::Folder, Kind::Information, Kind::Information},
        FailureCase{"LastInMissingFolder", Command::Last, BadPath::InMissingFolder, Kind::Warning, Kind::Warning},
        FailureCase{"DuplicateOnFolder", Command::Duplicate, BadPath::Folder, std::nullopt, Kind::Error},
        FailureCase{
            "DuplicateInMissingFolder", Command::Duplicate, BadPath::InMissingFolder, Kind::Warning, Kind::Warning},
        FailureCase{"SaveOnFolder", Command::Save, BadPath::Folder, Kind::Warning, Kind::Warning},
        FailureCase{"SaveInMissingFolder", Command::Save, BadPath::InMissingFolder, std::nullopt, Kind::Error}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
