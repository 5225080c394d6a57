/*
 * Runs the attached-files dialog for a card. Each slot has a read-only file name, a description,
 * and buttons to browse, open and erase. Browsing copies the chosen file into the attachments
 * folder under a name the card can hold. Names used by other slots or saved cards are never
 * overwritten: the file is copied under a free name. The caller presets the slots through open()
 * and gets them back through the apply callback.
 */
#include "customers/AllegaCartella.h"

#include "customers/Attachments.h"
#include "shell/Links.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Zero-padded two-digit slot number, giving widget names such as "txtFile01".
QString nn(int slot)
{
    return QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (int slot = 1; slot <= CustomerRecord::AttachmentSlots; ++slot) {
        const int i = slot - 1;
        // Each slot takes four grid rows: file caption, file row with buttons, description
        // caption, description. Slot 2 starts at row 4.
        const int row = i * 4;
        auto *fileCaption = new QLabel(QStringLiteral("Nome %1° file allegato:").arg(slot), this);
        auto *file = new QLineEdit(this);
        file->setObjectName(QStringLiteral("txtFile") + nn(slot));
        // The name is never typed: it changes only through browse, preset or erase.
        file->setReadOnly(true);
        file->setMinimumWidth(420);
        fileCaption->setBuddy(file);
        // chopped(1) drops the trailing colon, so the box is described as "Nome 1° file allegato".
        FormKit::describe(file, fileCaption->text().chopped(1));
        auto *descCaption = new QLabel(QStringLiteral("Descrizione %1° file allegato:").arg(slot), this);
        auto *description = new QLineEdit(this);
        description->setObjectName(QStringLiteral("txtDesc") + nn(slot));
        description->setFont(Fonts::verdana(12));
        FormKit::applyRule(description, FormKit::InputRule::Free, 250);
        descCaption->setBuddy(description);
        FormKit::describe(description, descCaption->text().chopped(1));

        QPushButton *browse
            = FormKit::button(this, QStringLiteral("btnSfoglia") + nn(slot), QStringLiteral("Sfoglia..."));
        QPushButton *open = FormKit::button(this, QStringLiteral("btnApri") + nn(slot), QStringLiteral("Apri"));
        // Stays disabled until the textChanged handler below sees a name.
        open->setEnabled(false);
        auto *erase = FormKit::pictureButton(this, QStringLiteral("imgCancella") + nn(slot), QString(),
            FormKit::icon(QStringLiteral("erase")), QStringLiteral("Elimina il riferimento al file allegato."));
        erase->setToolButtonStyle(Qt::ToolButtonIconOnly);
        erase->setIconSize(QSize(20, 20));
        erase->setMinimumWidth(28);
        erase->setFocusPolicy(Qt::TabFocus);
        erase->setAccessibleName(QStringLiteral("Cancella %1° file allegato").arg(slot));

        grid->addWidget(fileCaption, row, 0, 1, 4);
        grid->addWidget(file, row + 1, 0);
        grid->addWidget(browse, row + 1, 1);
        grid->addWidget(open, row + 1, 2);
        grid->addWidget(erase, row + 1, 3);
        grid->addWidget(descCaption, row + 2, 0, 1, 4);
        grid->addWidget(description, row + 3, 0, 1, 3);

        m_files[size_t(i)] = file;
        m_descriptions[size_t(i)] = description;
        m_open[size_t(i)] = open;
        // Apri follows the name, also when the opener presets it.
        connect(file, &QLineEdit::textChanged, open,
            [open](const QString &text) { open->setEnabled(!FixedText::trimLow(text).isEmpty()); });
        connect(browse, &QPushButton::clicked, this, [this, slot] { this->browse(slot); });
        connect(open, &QPushButton::clicked, this, [this, slot] { openFile(slot); });
        // Erasing only empties the box; the copy already in the folder stays, and the textChanged
        // handler disables Apri.
        connect(erase, &QToolButton::clicked, file, &QLineEdit::clear);
    }

    QPushButton *btnAnnulla = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    QPushButton *btnApplica = FormKit::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    QHBoxLayout *buttons = FormKit::buttonRow({btnAnnulla, btnApplica});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::apply);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The window lives on the stack for one modal run, and the caller gets the values back only
// through apply.
void TfrmAllegaCartella::open(Platform &platform, QWidget *parent, const QString &mode, Attachments::Owners owners,
    const Slots &preset, Apply apply)
{
    TfrmAllegaCartella window(platform, parent);
    window.setMode(mode);
    window.setOwners(std::move(owners));
    window.preset(preset);
    window.setApply(std::move(apply));
    FormKit::centreOnScreen(&window);
    platform.runModal(window);
}

QString TfrmAllegaCartella::overwriteQuestion()
{
    return QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
                          "\r\n\r\nSi vuole sovrascrivere il file esistente?");
}

QString TfrmAllegaCartella::renamedNotice(const QString &name)
{
    return QStringLiteral("Un'altra scheda fa già riferimento a un file con lo stesso nome, che non è stato "
                          "sovrascritto.\r\n\r\nIl file è stato allegato con il nome \"%1\".")
        .arg(name);
}

QString TfrmAllegaCartella::copyFailure(const QString &name)
{
    return QStringLiteral("Attenzione: non è stato possibile copiare il file \"%1\" nella cartella dei documenti "
                          "allegati.\n\r\n\rIl file non è stato allegato alla scheda.")
        .arg(name);
}

void TfrmAllegaCartella::preset(const Slots &values)
{
    // Slots is a fixed array of one entry per slot, so each box receives exactly one preset value.
    for (size_t i = 0; i < values.size(); ++i) {
        m_files[i]->setText(FixedText::trimLow(values[i].file));
        m_descriptions[i]->setText(FixedText::trimLow(values[i].description));
    }
}

TfrmAllegaCartella::Slots TfrmAllegaCartella::values() const
{
    Slots out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {FixedText::trimLow(m_files[i]->text()), FixedText::trimLow(m_descriptions[i]->text())};
    return out;
}

// The flow is: choose a file, work out the name the card can hold, ask before reusing an existing
// file, move off names that are taken, copy, then show the name.
void TfrmAllegaCartella::browse(int slot)
{
    const QString chosen = m_platform.openFileName(
        this, QStringLiteral("Selezionare il file da allegare:"), QStringLiteral("Tutti i file (*)"));
    // An empty path means the file dialog was cancelled, and the slot keeps its name.
    if (chosen.isEmpty())
        return;
    QLineEdit *box = m_files[size_t(slot - 1)];
    // The copy takes the name the card will hold, or the card would name a file
    // that is not there.
    QString name = Attachments::storableName(Attachments::fileName(QFileInfo(chosen).fileName()));
    const QString folder = m_platform.programFolder();
    // The question comes only when a file of that name is already in the folder. Answering No
    // makes the slot point to that file with no copy, while Yes goes on to the checks below.
    if (!name.isEmpty() && QFileInfo::exists(Attachments::pathOf(folder, name))
        && m_platform.message(this, Platform::MessageKind::Question, overwriteQuestion()) == Platform::Button::No) {
        // The name refers to the file already in the folder.
        box->setText(name);
        return;
    }
    // A file another card (or another slot of this one) names is never
    // replaced: the new one goes under a free name.
    const auto taken = [&](const QString &candidate) {
        for (int other = 1; other <= CustomerRecord::AttachmentSlots; ++other)
            if (other != slot
                && Attachments::fileName(m_files[size_t(other - 1)]->text()).compare(candidate, Qt::CaseInsensitive)
                    == 0)
                return true;
        return Attachments::namedByAnotherCard(folder, m_owners, slot, candidate);
    };
    // An empty name skips the renaming, and copyInto then reports NoName.
    const bool renamed = !name.isEmpty() && taken(name);
    if (renamed)
        name = Attachments::freeName(folder, name, taken);
    // The card never names a file the folder does not hold: a failed copy
    // keeps what the slot had and says so.
    if (Attachments::copyInto(folder, chosen, name) != Attachments::Copy::Done) {
        m_platform.message(
            this, Platform::MessageKind::Warning, copyFailure(name.isEmpty() ? QFileInfo(chosen).fileName() : name));
        return;
    }
    box->setText(name);
    if (renamed)
        m_platform.message(this, Platform::MessageKind::Information, renamedNotice(name));
}

// The path always lies inside the attachments folder, and an empty slot does nothing.
void TfrmAllegaCartella::openFile(int slot)
{
    const QString name = Attachments::fileName(m_files[size_t(slot - 1)]->text());
    if (name.isEmpty())
        return;
    m_platform.shellOpen(Links::quoted(Attachments::pathOf(m_platform.programFolder(), name)));
}

void TfrmAllegaCartella::apply()
{
    // In any other mode the values are dropped, but the dialog still closes as accepted.
    if ((m_mode == QLatin1String("clienti") || m_mode == QLatin1String("magazzino")) && m_apply)
        m_apply(values());
    accept();
}
