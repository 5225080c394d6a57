#include "ArchiveForm.h"

#include "RecordFile.h"

#include <QAbstractButton>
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
    for (auto &kind : m_failureKinds)
        kind = Platform::MessageKind::Error;
}

QString ArchiveForm::accessMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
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

void ArchiveForm::accessFailure(Command command)
{
    m_platform.message(m_window, m_failureKinds[int(command)], accessMessage());
}

QByteArray ArchiveForm::cardBytes() const
{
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
    setCurrentNumber(file.position());
    markUnchanged();
    return true;
}

bool ArchiveForm::showRecord(qint64 index)
{
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    return file.openOrCreate() && showAt(file, index) && file.close();
}

bool ArchiveForm::showFound(const QByteArray &record, qint64 number)
{
    if (!confirmLeave())
        return false;
    m_buffer = record;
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
        RecordFile file(m_card.archivePath(), m_card.recordSize());
        std::optional<qint64> count;
        if (!file.openOrCreate() || !(count = file.count()))
            return accessFailure(command);
        step = CardNavigation::plan(CardNavigation::Command(int(command)), m_current, *count);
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
    m_card.clearHidden();
    setCurrentNumber(std::nullopt);
    // The copy holds nothing typed yet: leaving it loses no edit.
    markUnchanged();
    RecordFile file(m_card.archivePath(), m_card.recordSize());
    const bool ok = file.openOrCreate();
    m_card.focusFirst();
    if (!ok || !file.close())
        return accessFailure(Command::Duplicate);
    m_platform.message(m_window, Platform::MessageKind::Information,
        QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                       "Al termine premere Salva per inserire la scheda in archivio."));
}

bool ArchiveForm::save()
{
    m_card.beforeSave();
    if (!m_card.checkMandatory())
        return false;
    RecordFile file(m_card.archivePath(), m_card.recordSize());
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
        markUnchanged();
        m_platform.message(m_window, Platform::MessageKind::Information, m_updatedMessage);
        return true;
    }
    // Counting and writing at the end happen under the file's lock, so another
    // copy appending at the same moment keeps its own record.
    // Once appended the record is durable; the file closes with its owner.
    if (!file.append(m_buffer)) {
        accessFailure(Command::Save);
        return false;
    }
    setCurrentNumber(file.position());
    markUnchanged();
    m_platform.message(m_window, Platform::MessageKind::Information, m_insertedMessage);
    return true;
}

namespace {

template <typename Command> void connectButton(QWidget *window, const char *name, ArchiveForm *form, Command command)
{
    auto *button = window->findChild<QAbstractButton *>(QLatin1String(name));
    Q_ASSERT(button);
    QObject::connect(button, &QAbstractButton::clicked, form, [form, command] { (form->*command)(); });
}

} // namespace

void ArchiveForm::connectArrows()
{
    connectButton(m_window, "cmdPrimo", this, &ArchiveForm::first);
    connectButton(m_window, "cmdIndietro", this, &ArchiveForm::previous);
    connectButton(m_window, "cmdAvanti", this, &ArchiveForm::next);
    connectButton(m_window, "cmdUltimo", this, &ArchiveForm::last);
}

void ArchiveForm::connectCardCommands()
{
    connectArrows();
    connectButton(m_window, "cmdNuovo", this, &ArchiveForm::newCard);
    connectButton(m_window, "cmdDuplica", this, &ArchiveForm::duplicate);
    connectButton(m_window, "cmdSalva", this, &ArchiveForm::save);
}
