/*
 * The year entry screen for transport documents: a banner, a card with the year box, the Apri
 * button and a logo link, and Guida and Esci buttons at the bottom. Each show by the program sets
 * the box to the current year and m_mode to "avvio". Apri checks for four characters, stores the
 * year, sets m_mode to "ddt" and closes. closeEvent then emits yearOpened with that year when
 * m_mode is "ddt", and cancelled for any other close, including Esci and the title bar.
 */
#include "MenuDDT.h"

#include "platform/Platform.h"
#include "shell/Guida.h"
#include "shell/LinkText.h"
#include "storage/Commands.h"
#include "storage/FixedText.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmMenuDDT::TfrmMenuDDT(Platform &platform, QWidget *parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmMenuDDT"));
    setWindowTitle(QStringLiteral(" Bollavia - Emissione DDT"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 238, 246));
    setPalette(pal);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 16);
    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("imgBanner"));
    banner->setPixmap(FormKit::productPicture(QSize(900, 140)));
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(FormKit::bannerStyle());
    root->addWidget(banner);
    root->addStretch();

    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("panAnno"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setAutoFillBackground(true);
    QPalette cp = card->palette();
    cp.setColor(QPalette::Window, Qt::white);
    card->setPalette(cp);
    card->setFixedWidth(620);
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(28, 20, 28, 20);
    v->setSpacing(12);

    auto *heading = new QLabel(QStringLiteral("Emissione DDT:"), card);
    heading->setObjectName(QStringLiteral("intAnnoPreventivi"));
    heading->setFont(Fonts::verdana(16, true));
    v->addWidget(heading);
    auto *info = new QLabel(QStringLiteral("In questo ambiente è possibile archiviare i documenti di trasporto "
                                           "emessi per consegnare la merce ai propri clienti."),
        card);
    info->setObjectName(QStringLiteral("lblInfo"));
    info->setWordWrap(true);
    info->setFont(Fonts::verdana(10));
    v->addWidget(info);

    auto *row = new QHBoxLayout;
    m_year = new QLineEdit(card);
    m_year->setObjectName(QStringLiteral("txtAnnoPreventivi"));
    m_year->setFont(Fonts::verdana(14, true));
    m_year->setFixedWidth(90);
    // applyRule limits the box to digits and four characters, which makes the length check in open
    // enough to require a four-digit year.
    FormKit::applyRule(m_year, FormKit::InputRule::DigitsOnly, 4);
    auto *yearCaption = new QLabel(QStringLiteral("Anno:"), card);
    yearCaption->setObjectName(QStringLiteral("titAnnoPreventivi"));
    yearCaption->setFont(Fonts::verdana(12, true));
    yearCaption->setBuddy(m_year);
    FormKit::describe(m_year, QStringLiteral("Anno"));
    auto *openButton = new QPushButton(QStringLiteral("Apri"), card);
    openButton->setObjectName(QStringLiteral("btnApriPreventivi"));
    openButton->setMinimumHeight(32);
    // Enter on the focused button opens the year, as a click does.
    openButton->setAutoDefault(true);
    FormKit::describe(openButton, openButton->text());
    row->addWidget(yearCaption);
    // The year box is added wrapped in its focus frame, not directly.
    row->addWidget(FormKit::withFocusFrame(m_year, QStringLiteral("effAnnoPreventivi")));
    row->addWidget(openButton);
    row->addStretch();
    v->addLayout(row);

    auto *logoRow = new QHBoxLayout;
    auto *logoPicture = new QLabel(card);
    logoPicture->setObjectName(QStringLiteral("imgEmail"));
    logoPicture->setPixmap(FormKit::icon(QStringLiteral("logo")).pixmap(28, 28));
    FormKit::describe(logoPicture, QStringLiteral("Imposta logo Ditta"));
    auto *logoLink = new LinkText(QStringLiteral("lnkWeb"), QStringLiteral("Imposta logo Ditta"), card);
    logoLink->attachPicture(logoPicture);
    logoRow->addWidget(logoPicture);
    logoRow->addWidget(logoLink);
    logoRow->addStretch();
    v->addLayout(logoRow);

    auto *middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(card);
    middle->addStretch();
    root->addLayout(middle);
    root->addStretch();

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(24, 0, 24, 0);
    QToolButton *guide = FormKit::pictureButton(this, QStringLiteral("imgGuida"), QStringLiteral("Guida"),
        FormKit::icon(QStringLiteral("guide")),
        QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    QToolButton *exit = FormKit::pictureButton(this, QStringLiteral("imgEsci"), QStringLiteral("Esci"),
        FormKit::icon(QStringLiteral("exit")), QStringLiteral("Esci da questa schermata di lavoro."));
    // The guide and exit buttons also answer the key shortcuts FormKit gives for them.
    FormKit::addShortcuts(guide, FormKit::Keys::guide());
    FormKit::addShortcuts(exit, FormKit::Keys::exit());
    bar->addWidget(guide);
    bar->addStretch();
    bar->addWidget(exit);
    root->addLayout(bar);

    // Enter in the year box leads to Apri.
    FormKit::enterMovesTo(m_year, openButton);
    connect(openButton, &QPushButton::clicked, this, &TfrmMenuDDT::open);
    // Esci goes through closeEvent, and since m_mode is not "ddt" there, it emits cancelled.
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    connect(guide, &QToolButton::clicked, this,
        [this] { TfrmGuida::showTopic(m_platform, this, GuideTopics::Id::Documents); });
    // The link does nothing until setLogoOpener gives it a function; the opener is looked up on
    // each click, so setting it after construction still takes effect.
    connect(logoLink, &LinkText::activated, this, [this] {
        if (m_logoOpener)
            m_logoOpener();
    });
}

void TfrmMenuDDT::setLogoOpener(std::function<void()> opener)
{
    m_logoOpener = std::move(opener);
}

void TfrmMenuDDT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show from the window system, such as restoring the window, keeps the typed year and the
    // current mode.
    if (event->spontaneous())
        return;
    // The year is padded with leading zeros to four characters, so the preset text always passes
    // the length check in open.
    m_year->setText(QString::number(m_platform.today().year()).rightJustified(4, QLatin1Char('0')));
    m_mode = QStringLiteral("avvio");
    m_year->setFocus();
}

void TfrmMenuDDT::open()
{
    // Only the length is checked: fewer than four characters warns and puts the focus back,
    // leaving m_mode unchanged.
    if (m_year->text().size() != 4) {
        m_platform.message(this, Platform::MessageKind::Warning,
            QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_year->setFocus();
        return;
    }
    m_chosenYear = FixedText::trimLow(m_year->text());
    m_mode = QStringLiteral("ddt");
    // m_mode and m_chosenYear must be set before close(), because closeEvent decides from them
    // which signal to emit.
    close();
}

void TfrmMenuDDT::closeEvent(QCloseEvent *event)
{
    // The close is never refused; the signal depends only on m_mode, which showEvent resets to
    // "avvio" each time the program shows the window.
    event->accept();
    if (m_mode == QLatin1String("ddt"))
        emit yearOpened(m_chosenYear);
    else
        emit cancelled();
}
