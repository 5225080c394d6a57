/*
 * A top-level menu where the user types a category and presses "Visualizza". showInventory then
 * builds a TfrmRiepilogo for that text and runs it modally. A waiting label appears when the
 * button goes down and is hidden again when the list finishes and once more after runModal
 * returns. Each show triggered by the program clears the box. Closing the window is always
 * accepted and emits closed, so the owner can react.
 */
#include "inventory/MenuRiepilogo.h"

#include "inventory/Riepilogo.h"
#include "shell/Guida.h"
#include "storage/Commands.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

TfrmMenuRiepilogo::TfrmMenuRiepilogo(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmMenuRiepilogo"));
    setWindowTitle(QStringLiteral(" Bollavia - Inventario Merce"));

    auto *open
        = new QLabel(QStringLiteral("Indicare una tipologia di articoli e premere il pulsante Visualizza."), this);
    open->setObjectName(QStringLiteral("lblApri"));
    m_category = new QLineEdit(this);
    m_category->setObjectName(QStringLiteral("txtTipologia"));
    m_category->setFont(Fonts::verdana(16, true));
    FormKit::describe(m_category, QStringLiteral("Tipologia"));
    QPushButton *show = FormKit::button(this, QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza"));
    auto *info = new QLabel(QStringLiteral("Per ottenere l'inventario di tutti gli articoli in magazzino, premere il "
                                           "pulsante Visualizza senza indicare alcuna tipologia."),
        this);
    info->setObjectName(QStringLiteral("lblInformazioni"));
    info->setWordWrap(true);
    m_waiting = new QLabel(QStringLiteral("Caricamento inventario in corso. Attendere..."), this);
    m_waiting->setObjectName(QStringLiteral("lblAttendere"));
    m_waiting->setFont(Fonts::verdana(10, true));
    // Hidden until "Visualizza" is pressed.
    m_waiting->hide();
    QToolButton *guide = FormKit::pictureButton(this, QStringLiteral("imgGuida"), QStringLiteral("Guida"),
        FormKit::icon(QStringLiteral("guide")),
        QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QToolButton *exit = FormKit::pictureButton(this, QStringLiteral("imgEsci"), QStringLiteral("Esci"),
        FormKit::icon(QStringLiteral("exit")), QStringLiteral("Esci da questa schermata di lavoro."));
    // Gives the two picture buttons keyboard shortcuts from FormKit::Keys.
    FormKit::addShortcuts(guide, FormKit::Keys::guide());
    FormKit::addShortcuts(exit, FormKit::Keys::exit());

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgLogo"));
    banner->setPixmap(FormKit::productPicture(QSize(420, 56)));
    auto *row = new QHBoxLayout;
    // Stretch factor 1 lets the category box take the width left over by the button.
    row->addWidget(FormKit::withFocusFrame(m_category, QStringLiteral("effTipologia")), 1);
    row->addWidget(show);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(guide);
    commands->addWidget(exit);
    auto *root = new QVBoxLayout(this);
    root->addWidget(banner);
    // Stretches 1 above and 2 below place the content above the middle of the window.
    root->addStretch(1);
    root->addWidget(open);
    root->addLayout(row);
    root->addWidget(info);
    root->addWidget(m_waiting);
    root->addStretch(2);
    root->addLayout(commands);

    // pressed fires on mouse-down, before clicked on release, so the label is already visible when
    // showInventory starts.
    connect(show, &QPushButton::pressed, m_waiting, &QWidget::show);
    connect(show, &QPushButton::clicked, this, &TfrmMenuRiepilogo::showInventory);
    FormKit::enterMovesTo(m_category, show);
    connect(guide, &QToolButton::clicked, this,
        [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Inventory); });
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    setMinimumSize(900, 500);
}

void TfrmMenuRiepilogo::showInventory()
{
    // The list is built on the stack for this call and destroyed on return. It receives the
    // category exactly as typed; trimming and lowering happen inside Inventory.
    TfrmRiepilogo list(m_platform, m_category->text(), this);
    // Hides the label as the list closes, and the hide after runModal hides it again however the
    // run ended.
    connect(&list, &QDialog::finished, m_waiting, &QWidget::hide);
    m_platform.runModal(list);
    m_waiting->hide();
}

void TfrmMenuRiepilogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Window-system shows, such as a restore, keep the typed category.
    if (event->spontaneous())
        return;
    // An empty box means pressing "Visualizza" straight away lists every item.
    m_category->clear();
    m_category->setFocus();
}

void TfrmMenuRiepilogo::closeEvent(QCloseEvent *event)
{
    // Every close is accepted; closed tells the owner the menu is gone.
    event->accept();
    emit closed();
}
