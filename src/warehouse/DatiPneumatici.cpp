/*
 * A modal dialog with four free-text boxes for further product data. The caller presets the four
 * texts and the user edits them. On Applica e chiudi, open() hands the trimmed texts back through
 * the apply callback; Annulla rejects the dialog and hands back nothing.
 */
#include "warehouse/DatiPneumatici.h"

#include "platform/Platform.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDatiPneumatici::TfrmDatiPneumatici(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDatiPneumatici"));
    setWindowTitle(QStringLiteral(" Altre informazioni"));
    auto *root = new QVBoxLayout(this);
    auto *instruction = new QLabel(QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante "
                                                  "Salva per salvare le modifiche."),
        this);
    instruction->setObjectName(QStringLiteral("lblIstruzioni"));
    instruction->setWordWrap(true);
    root->addWidget(instruction);

    // Box names and captions are listed in the order of Values, so m_boxes[i] holds values[i].
    const struct {
        const char *name;
        const char *label;
    } boxes[] = {{"txtConsumo", "Altezza:"}, {"txtAderenza", "Larghezza:"}, {"txtRumore", "Lunghezza:"},
        {"txtOnde", "Scadenza:"}};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(QString::fromUtf8(boxes[i].label), this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(boxes[i].name));
        edit->setFont(Fonts::verdana(12, true));
        FormKit::applyRule(edit, FormKit::InputRule::Free, 30);
        caption->setBuddy(edit);
        // The accessible name is the caption without its final character, the colon.
        FormKit::describe(edit, caption->text().chopped(1));
        grid->addWidget(caption, i, 0);
        // The focus frame takes its name from the box name minus its first three characters, so
        // txtOnde gives effOnde.
        grid->addWidget(FormKit::withFocusFrame(edit, QStringLiteral("eff") + edit->objectName().mid(3)), i, 1);
        m_boxes[size_t(i)] = edit;
    }
    root->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *apply = FormKit::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    QPushButton *cancel = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormKit::enterChain({m_boxes[0], m_boxes[1], m_boxes[2], m_boxes[3], apply}, false);
}

void TfrmDatiPneumatici::preset(const Values &values)
{
    // Preset texts are trimmed, so values() returns them unchanged when nothing is edited.
    for (size_t i = 0; i < 4; ++i)
        m_boxes[i]->setText(FixedText::trimLow(values[i]));
    // The focus starts in the first box each time the dialog is preset.
    m_boxes[0]->setFocus();
}

TfrmDatiPneumatici::Values TfrmDatiPneumatici::values() const
{
    Values out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = FixedText::trimLow(m_boxes[i]->text());
    return out;
}

void TfrmDatiPneumatici::open(Platform &platform, QWidget *parent, const Values &preset, const Apply &apply)
{
    TfrmDatiPneumatici window(parent);
    window.preset(preset);
    // Only an accepted dialog reaches apply. The window is destroyed on return either way.
    if (platform.runModal(window) == QDialog::Accepted)
        apply(window.values());
}
