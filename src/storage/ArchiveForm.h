#pragma once

#include "platform/Platform.h"
#include "storage/CardNavigation.h"
#include "storage/RecordFile.h"
#include "storage/RecordMerge.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QWidget;

// What a card window supplies to the common behaviour: how its controls fill
// from a record and back, how they clear, its mandatory checks, its archive.
class ArchiveCard
{
public:
    virtual ~ArchiveCard() = default;

    virtual QString archivePath() const = 0;
    virtual int recordSize() const = 0;
    virtual void fillFromRecord(const QByteArray &record) = 0;
    // Writes the controls into record, which holds the record read or saved
    // last (fields the card does not show keep their bytes).
    virtual void copyToRecord(QByteArray &record) const = 0;
    virtual void clear() = 0;
    // Shows the first failing check's warning, focuses its box and returns false.
    virtual bool checkMandatory() = 0;

    // Runs before the checks (ending the edit of the focused box, recomputing totals).
    virtual void beforeSave() { }
    // Hidden values a duplicate must not share (attached files).
    virtual void clearHidden() { }
    // Blanks in record (a copyToRecord result) the fields whose edits are kept
    // elsewhere and so never count as unsaved; isNew tells a card not yet saved.
    virtual void maskKeptElsewhere(QByteArray &record, bool isNew) const
    {
        Q_UNUSED(record);
        Q_UNUSED(isNew);
    }
    virtual void focusFirst() { }

    // The record's fields, so a save in place keeps what another copy changed
    // meanwhile in fields this card's user did not edit. By default the record
    // is one whole: any change made elsewhere is a conflict to decide.
    virtual std::vector<RecordMerge::Span> recordFields() const { return {{0, recordSize(), false, QString()}}; }
    // Runs under the archive's lock before a new card is appended, and may look
    // through the archive; Refuse keeps the card from being written (a number
    // another copy has taken meanwhile).
    virtual RecordFile::Verdict checkAppend(const QByteArray &record, RecordFile &archive)
    {
        Q_UNUSED(record);
        Q_UNUSED(archive);
        return RecordFile::Verdict::Append;
    }
    // After checkAppend refused: tells the user, proposes what to do instead.
    virtual void appendRefused() { }
    // Before a modified card is left: a card that holds more than its controls
    // show (stock already taken for it) asks its own question and settles it.
    // Empty asks the usual question; otherwise true when leaving may go on.
    virtual std::optional<bool> settleLeave() { return std::nullopt; }
};

// Browsing, New, Duplicate and Save of a card window over its archive, written
// once for every card window: the archive cycles, the record number, the
// messages, and the question before unsaved edits would be lost.
class ArchiveForm : public QObject
{
    Q_OBJECT
public:
    enum class Command { First, Previous, Next, Last, Duplicate, Save };

    // card (usually the window itself) must outlive the form.
    ArchiveForm(Platform &platform, QWidget *window, QLabel *position, ArchiveCard &card);

    // The message every archive window shows when an action on its file fails.
    static QString accessMessage();
    // The message of a save that found the archive locked by another copy;
    // holder is the workstation named in the lock file, if any.
    static QString busyMessage(const QString &archiveName, const QString &holder);
    // The question before a save overwrites fields another copy has changed.
    static QString conflictQuestion(const QStringList &labels);
    // The warning for an archive whose last record was cut short.
    static QString cutArchiveMessage(const QString &archiveName);

    // Warns when the archive ends with a partial record (a copy cut short);
    // the next append keeps those bytes in a file beside the archive.
    void warnIfArchiveCut();
    static QString emptyArchiveMessage();
    static QString unsavedQuestion();

    // How the access failure is shown by a command; errors unless set otherwise.
    void setFailureKind(Command command, Platform::MessageKind kind);
    void setSaveMessages(const QString &updated, const QString &inserted);

    // Empty for a card not yet saved, else the 1-based record number shown.
    std::optional<qint64> currentNumber() const { return m_current; }
    void setCurrentNumber(std::optional<qint64> number);

    void first() { browse(Command::First); }
    void previous() { browse(Command::Previous); }
    void next() { browse(Command::Next); }
    void last() { browse(Command::Last); }
    // Clears the card after confirmLeave(); nothing is read or written.
    void newCard();
    // Clears the card without asking (a window shown anew starts empty).
    void startNew();
    void duplicate();
    // True when the record was written.
    bool save();

    // Loads record index (0-based) into the card as the current one; false after
    // an access failure, which the caller reports.
    [[nodiscard]] bool showRecord(qint64 index);

    // Shows a record another window found (a search), as record number; asks
    // first when the card shown has unsaved edits. False when the user stays.
    bool showFound(const QByteArray &record, qint64 number);

    // True when the controls differ from what was last loaded, saved or cleared.
    bool isModified() const;
    // What the controls hold now counts as unchanged (after a window filled a
    // new card with its proposals, for example).
    void markUnchanged();
    // Before a command leaves a modified card: asks whether to save it first.
    // True when the command may go on (saved, or the edits given up).
    [[nodiscard]] bool confirmLeave();

signals:
    void currentNumberChanged();

private:
    void browse(Command command, bool leaveConfirmed = false);
    [[nodiscard]] bool showAt(RecordFile &file, qint64 index);
    void accessFailure(Command command, const RecordFile::Failure &failure = {});
    bool saveInPlace(RecordFile &file);
    QByteArray cardBytes() const;

    Platform &m_platform;
    QWidget *m_window;
    QLabel *m_position;
    ArchiveCard &m_card;
    QByteArray m_buffer;
    QByteArray m_unchanged; // the card's record as last loaded, saved or cleared
    std::optional<qint64> m_current;
    Platform::MessageKind m_failureKinds[6];
    QString m_updatedMessage;
    QString m_insertedMessage;
};
