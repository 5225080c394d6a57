/*
 * Builds the start menu: a header picture, a grid with one white card for each entry of kApps, and
 * a bottom bar of command pictures, each wired to one of the window's signals. On each card, both
 * the picture and the title button emit appRequested with the card's app, and the card itself
 * passes its clicks on to the title. Widgets are named from the app's two-digit number, and
 * appCommands finds them again by those names, so setAppAvailable and isAppAvailable depend on the
 * constructor's naming. Closing the window counts as exit.
 */
#include "Avvio.h"

#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// One card's data: the app it requests, its title and note text, and the icon name passed to
// FormKit::icon.
struct AppEntry {
    TfrmAvvio::App app;
    const char *caption;
    const char *subtitle;
    const char *picture;
};

// The cards in grid order. Adding an entry adds a card, and with more than four entries the grid
// switches to three columns.
const AppEntry kApps[] = {
    {TfrmAvvio::App::Clienti, "Anagrafica Clienti", "Schede clienti, ricerche e file allegati", "customer"},
    {TfrmAvvio::App::Magazzino, "Magazzino Prodotti", "Articoli, giacenze e materiali in esaurimento", "article"},
    {TfrmAvvio::App::Inventario, "Inventario Merce", "Inventario completo o per categoria", "calc"},
    {TfrmAvvio::App::EmissioneDdt, "Emissione DDT", "Documenti di trasporto per anno", "truck"},
    {TfrmAvvio::App::FattureDifferite, "Fatture differite", "Fatture elettroniche dei DDT del mese", "number"},
};

// An app's white card: a click anywhere on it (its text included) counts as
// a click on its title, which alone carries the app's enabled state.
class AppPanel : public QFrame
{
public:
    explicit AppPanel(QWidget *parent)
        : QFrame(parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

    void setTitle(QAbstractButton *title) { m_title = title; }

protected:
    // Acts only on a left-button release that ends inside the card, and only when a title is set
    // and enabled, so the card of a disabled app ignores clicks; every other release goes to
    // QFrame.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_title
            && m_title->isEnabled())
            m_title->click();
        else
            QFrame::mouseReleaseEvent(event);
    }

private:
    // Stays null until setTitle is called; while it is null the card never passes a click on.
    QAbstractButton *m_title = nullptr;
};

// Builds the zero-padded two-digit app number used in object names; for example, Clienti (1) gives
// "01", which names "imgApp01" and "btnApp01".
QString number(TfrmAvvio::App app)
{
    return QStringLiteral("%1").arg(int(app), 2, 10, QLatin1Char('0'));
}

} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Bollavia - Menu principale"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 238, 246));
    setPalette(pal);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    auto *header = new QLabel(this);
    header->setObjectName(QStringLiteral("icoNomeApp"));
    header->setPixmap(FormKit::productPicture(QSize(900, 140)));
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet(FormKit::bannerStyle());
    FormKit::describe(header, QStringLiteral("Bollavia"));
    root->addWidget(header);

    auto *sub = new QLabel(QStringLiteral("Scegli l'ambiente di lavoro"), this);
    sub->setObjectName(QStringLiteral("icoSottotitolo"));
    sub->setFont(Fonts::verdana(16, true));
    sub->setAlignment(Qt::AlignCenter);
    sub->setContentsMargins(0, 24, 0, 8);
    root->addWidget(sub);

    auto *grid = new QGridLayout;
    grid->setSpacing(24);
    grid->setContentsMargins(48, 16, 48, 16);
    // Three to a row once there are more than four, so every card and the
    // command bar below them fit a 1366x768 screen.
    const int columns = std::size(kApps) > 4 ? 3 : 2;
    // With five entries and three columns, i runs from 0 to 4: entries 0 to 2 fill row 0, entry 3
    // goes to row 1 column 0, and entry 4 goes to row 1 column 1.
    int i = 0;
    for (const AppEntry &entry : kApps) {
        const QString nn = number(entry.app);
        auto *panel = new AppPanel(this);
        panel->setObjectName(QStringLiteral("bkgApp") + nn);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setAutoFillBackground(true);
        QPalette pp = panel->palette();
        pp.setColor(QPalette::Window, Qt::white);
        panel->setPalette(pp);
        panel->setMinimumSize(360, 150);
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(20, 16, 20, 16);

        const QString caption = QString::fromUtf8(entry.caption);
        auto *picture = new QToolButton(panel);
        picture->setObjectName(QStringLiteral("imgApp") + nn);
        picture->setIcon(FormKit::icon(QString::fromLatin1(entry.picture)));
        picture->setIconSize(QSize(96, 96));
        picture->setAutoRaise(true);
        // The picture takes no focus, so keyboard users reach the app through its title button,
        // which FormKit::pressOnEnter lets Enter press.
        picture->setFocusPolicy(Qt::NoFocus);
        FormKit::describe(picture, caption, QStringLiteral("Apri l'ambiente ") + caption);
        row->addWidget(picture);

        auto *text = new QVBoxLayout;
        auto *button = new QToolButton(panel);
        button->setObjectName(QStringLiteral("btnApp") + nn);
        button->setText(caption);
        button->setFont(Fonts::verdana(16, true));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        FormKit::pressOnEnter(button);
        FormKit::describe(button, caption, QStringLiteral("Apri l'ambiente ") + caption);
        // Links the card to this title, so a click on the card's blank area or text works as a
        // click on the title and follows its enabled state.
        panel->setTitle(button);
        auto *note = new QLabel(QString::fromUtf8(entry.subtitle), panel);
        note->setObjectName(QStringLiteral("icoApp") + nn);
        note->setFont(Fonts::verdana(10));
        note->setWordWrap(true);
        text->addStretch();
        text->addWidget(button, 0, Qt::AlignLeft);
        text->addWidget(note);
        text->addStretch();
        row->addLayout(text, 1);

        // Copied by value into both lambdas, so each connection keeps its own card's app.
        const TfrmAvvio::App app = entry.app;
        connect(picture, &QToolButton::clicked, this, [this, app] { emit appRequested(app); });
        connect(button, &QToolButton::clicked, this, [this, app] { emit appRequested(app); });
        grid->addWidget(panel, i / columns, i % columns);
        ++i;
    }
    // The stretches on both sides keep the grid centred horizontally; the root stretch below
    // pushes the command bar to the bottom of the window.
    auto *middle = new QHBoxLayout;
    middle->addStretch();
    middle->addLayout(grid);
    middle->addStretch();
    root->addLayout(middle);
    root->addStretch();

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(24, 8, 24, 16);
    struct Command {
        const char *name;
        const char *caption;
        const char *picture;
        const char *status;
        // Pointer to the signal the command emits; the lambda calls it on this, which emits it
        // like an ordinary signal call.
        void (TfrmAvvio::*signal)();
    } commands[] = {
        {"imgInfo", "Informazioni", "info", "Informazioni su Bollavia", &TfrmAvvio::infoRequested},
        {"imgGuida", "Guida", "guide", "Visualizza la guida all'utilizzo del software", &TfrmAvvio::guideRequested},
        {"imgCopyright", "Copyright", "logo", "Informazioni sul prodotto", &TfrmAvvio::copyrightRequested},
        {"icoSito", "Sito web", "web", "Visita il sito web del produttore", &TfrmAvvio::siteRequested},
        {"imgEsci", "Esci", "exit", "Esci dal programma", &TfrmAvvio::exitRequested},
    };
    for (const Command &c : commands) {
        QToolButton *b = FormKit::pictureButton(this, QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
            FormKit::icon(QString::fromLatin1(c.picture)), QString::fromUtf8(c.status));
        const auto signal = c.signal;
        connect(b, &QToolButton::clicked, this, [this, signal] { (this->*signal)(); });
        // The stretch goes in just before the exit picture, so exit sits alone at the right end of
        // the bar and the other pictures stay on the left.
        if (QLatin1String(c.name) == QLatin1String("imgEsci"))
            bar->addStretch();
        bar->addWidget(b);
    }
    root->addLayout(bar);
}

// Finds an app's picture and title by the names the constructor gave them; the picture always
// comes first in the list.
QList<QToolButton *> TfrmAvvio::appCommands(App app) const
{
    const QString nn = number(app);
    return {findChild<QToolButton *>(QStringLiteral("imgApp") + nn),
        findChild<QToolButton *>(QStringLiteral("btnApp") + nn)};
}

void TfrmAvvio::setAppAvailable(App app, bool available)
{
    // Both commands change together. A disabled command shows a tooltip saying it is not yet
    // available, and an enabled one gets back the status text FormKit returns for it.
    for (QToolButton *b : appCommands(app)) {
        b->setEnabled(available);
        b->setToolTip(available ? FormKit::statusText(b) : QStringLiteral("Non ancora disponibile in questa versione"));
    }
}

bool TfrmAvvio::isAppAvailable(App app) const
{
    // Reads only the picture's state, which setAppAvailable keeps equal to the title's.
    return appCommands(app).first()->isEnabled();
}

// The close is always accepted and reported as exitRequested, so closing the window works like the
// exit picture.
void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit exitRequested();
}
