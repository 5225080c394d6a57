#include "ArchiveForm.h"

#include "RecordFile.h"

#include <QLabel>

ArchiveForm::ArchiveForm(Platform &platform, QWidget *window, QLabel *position, Card card)
    : QObject(window)
    , m_platform(platform)
    , m_window(window)
    , m_position(position)
    , m_card(std::move(card))
    , m_buffer(m_card.recordSize, '\0')
    , m_updatedMessage(QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."))
    , m_insertedMessage(QStringLiteral("La scheda corrente è stata inserita in archivio."))
{
    for (auto &kind : m_failureKinds)
        kind = Platform::MessageKind::Error;
}

QString ArchiveForm::emptyArchiveMessage()
{
    return QStringLiteral("L'archivio non contiene nessuna scheda.");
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

void ArchiveForm::accessFailure(Command command)
{
    m_platform.message(m_window, m_failureKinds[int(command)], RecordFile::accessMessage());
}

bool ArchiveForm::showAt(RecordFile &file, qint64 index)
{
    if (!file.seek(index) || !file.read(m_buffer))
        return false;
    m_card.fillFromRecord(m_buffer);
    setCurrentNumber(file.position());
    return true;
}

bool ArchiveForm::showRecord(qint64 index)
{
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    return file.openOrCreate() && showAt(file, index) && file.close();
}

void ArchiveForm::first()
{
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    std::optional<qint64> count;
    if (!file.openOrCreate() || !(count = file.count()))
        return accessFailure(Command::First);
    if (*count == 0) {
        file.close();
        m_platform.message(m_window, Platform::MessageKind::Information, emptyArchiveMessage());
        return;
    }
    if (!showAt(file, 0) || !file.close())
        accessFailure(Command::First);
}

void ArchiveForm::last()
{
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    std::optional<qint64> count;
    if (!file.openOrCreate() || !(count = file.count()))
        return accessFailure(Command::Last);
    if (*count == 0) {
        file.close();
        m_platform.message(m_window, Platform::MessageKind::Information, emptyArchiveMessage());
        return;
    }
    if (!showAt(file, *count - 1) || !file.close())
        accessFailure(Command::Last);
}

void ArchiveForm::next()
{
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    std::optional<qint64> count;
    if (!file.openOrCreate() || !(count = file.count()))
        return accessFailure(Command::Next);
    const qint64 n = m_current.value_or(0);
    if (*count == 0) {
        setCurrentNumber(std::nullopt);
        file.close();
        m_platform.message(m_window, Platform::MessageKind::Information, emptyArchiveMessage());
        return;
    }
    if (n < *count) {
        if (!showAt(file, n) || !file.close())
            accessFailure(Command::Next);
        return;
    }
    file.close();
}

void ArchiveForm::previous()
{
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    std::optional<qint64> count;
    if (!file.openOrCreate() || !(count = file.count()))
        return accessFailure(Command::Previous);
    if (m_current == 1) {
        file.close();
        return;
    }
    if (*count == 0) {
        file.close();
        m_platform.message(m_window, Platform::MessageKind::Information, emptyArchiveMessage());
        return;
    }
    // A card beyond the end (another copy never wrote it) goes to the last record.
    const qint64 index = m_current ? std::min(*m_current - 2, *count - 1) : 0;
    if (!showAt(file, index) || !file.close())
        accessFailure(Command::Previous);
}

void ArchiveForm::newCard()
{
    m_card.clear();
    if (m_card.clearHidden)
        m_card.clearHidden();
    setCurrentNumber(std::nullopt);
    if (m_card.focusFirst)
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
    if (m_card.clearHidden)
        m_card.clearHidden();
    setCurrentNumber(std::nullopt);
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    const bool ok = file.openOrCreate();
    if (m_card.focusFirst)
        m_card.focusFirst();
    if (!ok || !file.close())
        return accessFailure(Command::Duplicate);
    m_platform.message(m_window, Platform::MessageKind::Information,
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));
}

bool ArchiveForm::save()
{
    if (m_card.beforeSave)
        m_card.beforeSave();
    if (m_card.checkMandatory && !m_card.checkMandatory())
        return false;
    RecordFile file(m_card.archivePath(), m_card.recordSize);
    if (!file.openOrCreate()) {
        accessFailure(Command::Save);
        return false;
    }
    m_card.copyToRecord(m_buffer);
    if (m_current) {
        if (!file.seek(*m_current - 1) || !file.write(m_buffer) || !file.close()) {
            accessFailure(Command::Save);
            return false;
        }
        m_platform.message(m_window, Platform::MessageKind::Information, m_updatedMessage);
        return true;
    }
    // Counting and writing at the end happen under the file's lock, so another
    // copy appending at the same moment keeps its own record.
    if (!file.append(m_buffer)) {
        accessFailure(Command::Save);
        return false;
    }
    const qint64 number = file.position();
    file.close();
    setCurrentNumber(number);
    m_platform.message(m_window, Platform::MessageKind::Information, m_insertedMessage);
    return true;
}
