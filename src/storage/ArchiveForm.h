#pragma once

#include "shell/Platform.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QWidget;

// Browsing, New, Duplicate and Save of a card window over its archive, written
// once for every card window. The window hands over its card (how to fill its
// controls from a record and back, how to clear them, its mandatory checks)
// and the common code does the archive cycles, the record number and the messages.
class ArchiveForm : public QObject
{
    Q_OBJECT
public:
    struct Card {
        std::function<QString()> archivePath;
        int recordSize = 0;
        std::function<void(const QByteArray &)> fillFromRecord;
        // Writes the controls into the record buffer (which holds the record read or saved last).
        std::function<void(QByteArray &)> copyToRecord;
        std::function<void()> clear;
        // Runs before the checks (ending the edit of the focused box, recomputing totals).
        std::function<void()> beforeSave;
        // Shows the first failing check's warning, focuses its box and returns false.
        std::function<bool()> checkMandatory;
        // Hidden values a duplicate must not share (attached files).
        std::function<void()> clearHidden;
        std::function<void()> focusFirst;
    };

    enum class Command { First, Previous, Next, Last, Duplicate, Save };

    ArchiveForm(Platform &platform, QWidget *window, QLabel *position, Card card);

    // How the access failure is shown by a command; errors unless set otherwise.
    void setFailureKind(Command command, Platform::MessageKind kind);
    void setSaveMessages(const QString &updated, const QString &inserted);

    // Empty for a card not yet saved, else the 1-based record number shown.
    std::optional<qint64> currentNumber() const { return m_current; }
    void setCurrentNumber(std::optional<qint64> number);

    void first();
    void previous();
    void next();
    void last();
    // Clears the card; nothing is read or written.
    void newCard();
    void duplicate();
    // True when the record was written.
    bool save();

    // Loads record index (0-based) into the card as the current one; false after
    // an access failure, which the caller reports.
    bool showRecord(qint64 index);

    static QString emptyArchiveMessage();

signals:
    void currentNumberChanged();

private:
    enum class Open { Ok, Failed };
    bool showAt(class RecordFile &file, qint64 index);
    void accessFailure(Command command);

    Platform &m_platform;
    QWidget *m_window;
    QLabel *m_position;
    Card m_card;
    QByteArray m_buffer;
    std::optional<qint64> m_current;
    Platform::MessageKind m_failureKinds[6];
    QString m_updatedMessage;
    QString m_insertedMessage;
};
