/*
 * Runs the record cycle of a card window over its archive file. m_buffer holds the record last
 * read or saved, and m_unchanged holds the card's masked bytes at that moment; comparing them with
 * the controls tells whether there are unsaved edits. Each command opens a RecordFile, does its
 * work and closes it. Browsing plans its step with CardNavigation from the current number and the
 * record count. A save appends a new card under the archive lock, or merges a numbered card in
 * place with what another copy stored meanwhile. Every message goes through Platform, with a
 * failure kind chosen per command.
 */
#include "ArchiveForm.h"

#include "RecordFile.h"

#include <QFileInfo>
#include <QLabel>

ArchiveForm::ArchiveForm(Platform &platform, QWidget *window, QLabel *position, ArchiveCard &card)
    : QObject(window)
    , m_platform(platform)
    , m_window(window)
    , m_position(position)
    , m_card(card)
    , m_buffer(card.recordSize(), '\0')
    , m_updatedMessage(QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."))
    , m_insertedMessage(QStringLiteral("La scheda corrente è stata inserita in archivio."))
{
    // One entry per Command value, indexed by int(command); every entry is an error until
    // setFailureKind changes it.
    for (auto &kind : m_failureKinds)
        kind = Platform::MessageKind::Error;
}

QString ArchiveForm::accessMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString ArchiveForm::busyMessage(const QString &archiveName, const QString &holder)
{
    // An empty holder means the lock names no workstation, so the text speaks of another copy of
    // the program instead.
    const QString who = holder.isEmpty() ? QStringLiteral("da un'altra copia del programma")
                                         : QStringLiteral("dalla postazione %1").arg(holder);
    return QStringLiteral("Attenzione: l'archivio %1 \u00E8 in uso %2.\n\r\n\r"
                          "La scheda non \u00E8 stata salvata: riprovare tra qualche istante.")
        .arg(archiveName, who);
}

QString ArchiveForm::conflictQuestion(const QStringList &labels)
{
    // No labels names the whole card, one label names a single field, and several are quoted and
    // joined: {"Nome","Via"} gives i campi "Nome", "Via".
    const QString what = labels.isEmpty() ? QStringLiteral("questa scheda")
        : labels.size() == 1              ? QStringLiteral("il campo \"%1\"").arg(labels.first())
                                          : QStringLiteral("i campi \"%1\"").arg(labels.join(QStringLiteral("\", \"")));
    return QStringLiteral("Attenzione: dopo l'apertura della scheda un'altra postazione ha modificato %1 "
                          "in archivio.\r\n\r\n"
                          "Sostituire i dati salvati dall'altra postazione con quelli della scheda corrente?")
        .arg(what);
}

QString ArchiveForm::cutArchiveMessage(const QString &archiveName)
{
    return QStringLiteral("Attenzione: l'archivio termina con una scheda incompleta.\n\r\n\r"
                          "L'archivio %1 potrebbe essere una copia interrotta: prima del prossimo inserimento "
                          "di una scheda la parte incompleta sar\u00E0 conservata nel file %2.")
        .arg(archiveName, QFileInfo(RecordFile::partialCopyPath(archiveName)).fileName());
}

void ArchiveForm::warnIfArchiveCut()
{
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    std::optional<qint64> partial;
    // partial is assigned only after the open succeeds; an unreadable size or zero leftover bytes
    // shows nothing, so only a positive partial count warns.
    if (!file.openForReading() || !(partial = file.partialBytes()) || *partial == 0)
        return; // an archive that cannot be read says so at the first action
    m_platform.message(
        m_window, Platform::MessageKind::Warning, cutArchiveMessage(QFileInfo(m_card.archivePath()).fileName()));
}

QString ArchiveForm::emptyArchiveMessage()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
}

QString ArchiveForm::unsavedQuestion()
{
    return QStringLiteral("Attenzione: la scheda corrente contiene modifiche non salvate.\r\n\r\n"
                          "Salvare le modifiche prima di procedere?");
}

void ArchiveForm::setFailureKind(Command command, Platform::MessageKind kind)
{
    m_failureKinds[int(command)] = kind;
}

void ArchiveForm::setSaveMessages(const QString &updated, const QString &inserted)
{
    m_updatedMessage = updated;
    m_insertedMessage = inserted;
}

void ArchiveForm::setCurrentNumber(std::optional<qint64> number)
{
    m_current = number;
    if (m_position)
        m_position->setText(number ? QString::number(*number) : QString());
    emit currentNumberChanged();
}

void ArchiveForm::accessFailure(Command command, const RecordFile::Failure &failure)
{
    // Only Busy names the lock holder; every other failure kind, including a default-built
    // Failure, gets the generic access text.
    const QString text = failure.kind == RecordFile::Failure::Kind::Busy
        ? busyMessage(QFileInfo(m_card.archivePath()).fileName(), failure.holder)
        : accessMessage();
    m_platform.message(m_window, m_failureKinds[int(command)], text);
}

QByteArray ArchiveForm::cardBytes() const
{
    // Starts from the stored record so bytes the card does not show stay as read; masking with
    // isNew = !m_current leaves out edits kept elsewhere.
    QByteArray record = m_buffer;
    m_card.copyToRecord(record);
    m_card.maskKeptElsewhere(record, !m_current);
    return record;
}

bool ArchiveForm::isModified() const
{
    return cardBytes() != m_unchanged;
}

void ArchiveForm::markUnchanged()
{
    m_unchanged = cardBytes();
}

bool ArchiveForm::confirmLeave()
{
    if (!isModified())
        return true;
    // The card may settle the leave with its own question; only an empty answer falls through to
    // the generic one.
    if (const std::optional<bool> settled = m_card.settleLeave())
        return *settled;
    // Yes goes on only if the save succeeds; No gives the edits up; Cancel or any other button
    // stays on the card.
    switch (m_platform.message(m_window, Platform::MessageKind::QuestionCancel, unsavedQuestion())) {
    case Platform::Button::Yes:
        return save();
    case Platform::Button::No:
        return true;
    default:
        return false;
    }
}

bool ArchiveForm::showAt(RecordFile &file, qint64 index)
{
    if (!file.seek(index) || !file.read(m_buffer))
        return false;
    m_card.fillFromRecord(m_buffer);
    // The number comes from file.position() after the read; saveInPlace turns it back into an
    // index by subtracting one.
    setCurrentNumber(file.position());
    // Taken after the fill, so a freshly loaded card never counts as modified.
    markUnchanged();
    return true;
}

bool ArchiveForm::showRecord(qint64 index)
{
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    // close is attempted only after a successful show; any failing step makes the whole result
    // false.
    return file.openForReading() && showAt(file, index) && file.close();
}

bool ArchiveForm::showFound(const QByteArray &record, qint64 number)
{
    if (!confirmLeave())
        return false;
    m_buffer = record;
    // A shorter record is padded with zeros and a longer one is truncated, so m_buffer always has
    // the record size.
    m_buffer.resize(m_card.recordSize(), '\0');
    m_card.fillFromRecord(m_buffer);
    setCurrentNumber(number);
    markUnchanged();
    return true;
}

void ArchiveForm::browse(Command command, bool leaveConfirmed)
{
    using CardNavigation::Step;
    std::optional<Step> step;
    {
        // Scoped so the file is closed before the user is asked anything below.
        RecordFile file(m_card.archivePath(), m_card.recordSize());
        std::optional<qint64> count;
        if (!file.openForReading() || !(count = file.count()))
            return accessFailure(command);
        // Relies on the first four Command values matching CardNavigation's commands in the same
        // order.
        step = CardNavigation::plan(CardNavigation::Command(int(command)), m_current, *count);
        // Stay and EmptyArchive do not replace the card, so they go ahead even over unsaved edits;
        // only a Show over a modified, unconfirmed card leaves the block.
        if (step->kind != Step::Kind::Show || leaveConfirmed || !isModified()) {
            switch (step->kind) {
            case Step::Kind::Stay:
                return;
            case Step::Kind::EmptyArchive:
                if (step->forgetNumber)
                    setCurrentNumber(std::nullopt);
                m_platform.message(m_window, Platform::MessageKind::Information, emptyArchiveMessage());
                return;
            case Step::Kind::Show:
                if (!showAt(file, step->index) || !file.close())
                    accessFailure(command);
                return;
            }
        }
    }
    // The card would be left with unsaved edits: ask, with the archive closed
    // meanwhile. A save may have appended the card, so the step is planned again.
    if (confirmLeave())
        browse(command, true);
}

void ArchiveForm::newCard()
{
    if (confirmLeave())
        startNew();
}

void ArchiveForm::startNew()
{
    // The order matters: controls and hidden values are cleared before markUnchanged, so the empty
    // card becomes the baseline.
    m_card.clear();
    m_card.clearHidden();
    setCurrentNumber(std::nullopt);
    markUnchanged();
    m_card.focusFirst();
}

void ArchiveForm::duplicate()
{
    if (!m_current) {
        m_platform.message(m_window, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                           "che questa è stata inserita in archivio."));
        return;
    }
    // The controls keep the copied values; dropping the number makes the next save append a new
    // record instead of overwriting the original.
    m_card.clearHidden();
    setCurrentNumber(std::nullopt);
    // The copy holds nothing typed yet: leaving it loses no edit.
    markUnchanged();
    // The archive is opened only to check that it is reachable; the focus moves before any failure
    // is reported.
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    const bool ok = file.openForReading();
    m_card.focusFirst();
    if (!ok || !file.close())
        return accessFailure(Command::Duplicate);
    m_platform.message(m_window, Platform::MessageKind::Information,
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));
}

bool ArchiveForm::save()
{
    // Runs before the checks so that they see the finished edit and recomputed totals.
    m_card.beforeSave();
    if (!m_card.checkMandatory())
        return false;
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    // openOrCreate lets the first save create the archive.
    if (!file.openOrCreate()) {
        accessFailure(Command::Save, file.failure());
        return false;
    }
    if (m_current) {
        if (!saveInPlace(file))
            return false;
        m_platform.message(m_window, Platform::MessageKind::Information, m_updatedMessage);
        return true;
    }
    QByteArray record = m_buffer;
    m_card.copyToRecord(record);
    // Counting, checking and writing at the end happen under the archive's
    // lock, so another copy appending at the same moment keeps its own record.
    // Once appended the record is durable; the file closes with its owner.
    const bool appended
        = file.append(record, [this, &record](RecordFile &archive) { return m_card.checkAppend(record, archive); });
    if (!appended) {
        // A refusal is the card's own matter and shows no access message.
        if (file.failure().kind == RecordFile::Failure::Kind::Refused)
            m_card.appendRefused();
        else
            accessFailure(Command::Save, file.failure());
        return false;
    }
    m_buffer = record;
    // The position after the append becomes the new card's number.
    setCurrentNumber(file.position());
    markUnchanged();
    m_platform.message(m_window, Platform::MessageKind::Information, m_insertedMessage);
    return true;
}

bool ArchiveForm::saveInPlace(RecordFile &file)
{
    // m_current is 1-based: card 3 is stored at index 2.
    const qint64 index = *m_current - 1;
    QByteArray mine = m_buffer;
    m_card.copyToRecord(mine);
    const std::vector<RecordMerge::Span> spans = m_card.recordFields();
    // Kept across rounds, so the answers given earlier in this save are passed to every later
    // merge.
    RecordMerge::Decisions decisions;
    QByteArray written;
    // The user is asked with no lock held; if the record changes again before
    // the locked write, the merge is made and, where needed, asked anew.
    for (;;) {
        QByteArray stored;
        // This first read is unlocked and only finds conflicts to ask about before the locked
        // write.
        if (!file.seek(index) || !file.read(stored)) {
            accessFailure(Command::Save, file.failure());
            return false;
        }
        const RecordMerge::Result seen = RecordMerge::merge(m_buffer, m_unchanged, mine, stored, spans, decisions);
        if (!seen.conflicts.empty()) {
            QStringList labels;
            // Fields without a label are left out; if none has a label, the question speaks of the
            // whole card.
            for (const int i : seen.conflicts) {
                if (!spans[size_t(i)].label.isEmpty())
                    labels << spans[size_t(i)].label;
            }
            const Platform::Button answer
                = m_platform.message(m_window, Platform::MessageKind::QuestionCancel, conflictQuestion(labels));
            // Cancel abandons the save with no write and no further message.
            if (answer != Platform::Button::Yes && answer != Platform::Button::No)
                return false;
            // Yes means the card's values replace what the other workstation saved.
            for (const int i : seen.conflicts)
                decisions[i] = answer == Platform::Button::Yes;
        }
        bool askAgain = false;
        // The callback re-merges against the record as stored under the lock; a new conflict keeps
        // the record untouched and triggers another round.
        const bool updated = file.update(index, [&](QByteArray &record) {
            const RecordMerge::Result now = RecordMerge::merge(m_buffer, m_unchanged, mine, record, spans, decisions);
            if (!now.conflicts.empty()) {
                askAgain = true;
                return RecordFile::Change::Keep;
            }
            record = now.record;
            written = record;
            return RecordFile::Change::Write;
        });
        // The file is closed after every round, even one that must ask again, and reopened below.
        if (!updated || !file.close()) {
            accessFailure(Command::Save, file.failure());
            return false;
        }
        if (!askAgain)
            break;
        if (!file.openOrCreate()) {
            accessFailure(Command::Save, file.failure());
            return false;
        }
    }
    // The card shows what the archive now holds, the other copy's changes too.
    m_buffer = written;
    // written holds the merged record; when it differs from the card's own bytes, the controls are
    // refilled so that the other copy's changes show.
    if (written != mine)
        m_card.fillFromRecord(m_buffer);
    markUnchanged();
    return true;
}
