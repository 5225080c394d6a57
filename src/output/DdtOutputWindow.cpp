/*
 * Builds the dialog shared by the transport-document print, preview and PDF windows, and runs
 * their common action. The constructor lays out an illustration panel and two buttons from the
 * subclass's Look, and keeps its own copy of the document and of the report definition. showEvent
 * reloads the logo when the program shows the window. run() fills and prepares the report, then
 * lets the subclass's produce() decide whether the window closes, stays open or fails.
 * outputIllustration composes the panel's picture, and paintEvent draws the gradient behind
 * everything.
 */
#include "output/DdtOutputWindow.h"

#include "ddt/DdtLogo.h"
#include "output/DdtPage.h"
#include "platform/Platform.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const QSize kIllustrationSize(440, 112); // px

} // namespace

QPixmap outputIllustration(const QPixmap &picture, const QString &text)
{
    QPixmap pm(kIllustrationSize);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pictureArea(12, 8, 96, 96);
    QSizeF shown = picture.size();
    // The picture is scaled to fit the 96×96 area with its proportions kept, then centred in it; a
    // 64×64 icon grows to 96×96, and a 200×100 picture becomes 96×48.
    shown.scale(pictureArea.size(), Qt::KeepAspectRatio);
    const QRectF target(pictureArea.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
    p.drawPixmap(target, picture, QRectF(picture.rect()));
    p.setFont(Fonts::tahoma(9));
    p.setPen(QColor(0, 0, 60));
    // The picture area ends at x = 108, so the text starts at 124 and is 440 − 108 − 28 = 304 px
    // wide, ending 12 px before the edge, and 96 px high.
    const QRectF textArea(pictureArea.right() + 16, 8, pm.width() - pictureArea.right() - 28, pm.height() - 16);
    p.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    return pm;
}

// CustomizeWindowHint with only WindowTitleHint leaves a bare title bar, without the title-bar
// buttons.
DdtOutputWindow::DdtOutputWindow(Platform &platform, const DdtDocument &document, const Look &look, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
    , m_document(document)
    , m_failure(look.failure)
    , m_report(DdtPage::definition())
    , m_logo(DdtLogo::defaultLogo())
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panIllustrazione"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setFrameShape(QFrame::Box);
    auto *imgLogo02 = new QLabel(panel);
    imgLogo02->setObjectName(QStringLiteral("imgLogo02"));
    imgLogo02->setPixmap(outputIllustration(look.picture, look.description));
    FormKit::describe(imgLogo02, look.caption.trimmed(), look.description);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(imgLogo02);

    auto *btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto *btnStampa = new QPushButton(look.actionCaption, this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setDefault(true);
    for (QPushButton *b : {btnAnnulla, btnStampa}) {
        FormKit::describe(b, b->text());
        b->setMinimumWidth(120);
    }

    QHBoxLayout *buttons = FormKit::buttonRow({btnAnnulla, btnStampa});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog exactly as large as its layout, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &DdtOutputWindow::run);
}

void DdtOutputWindow::run()
{
    // Each run refills the report from the document and the current logo and prepares it with
    // today's date, so a run after StayOpen starts again from scratch.
    DdtPage::prepare(m_report, m_document, m_logo, m_platform.today());
    switch (produce(m_report)) {
    case Outcome::Close:
        accept();
        break;
    case Outcome::StayOpen:
        break;
    case Outcome::Failed:
        // The window closes whichever button the user presses.
        m_platform.message(this, Platform::MessageKind::Warning, m_failure);
        reject();
        break;
    }
}

void DdtOutputWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that the program itself makes reload the logo; a show sent by the window system,
    // such as restoring a minimised window, keeps the logo already loaded.
    if (event->spontaneous())
        return;
    // Until the first show, the logo is the built-in default set in the constructor.
    m_logo = DdtLogo::loadOrDefault(m_platform.programFile(DdtLogo::fileName()));
}

void DdtOutputWindow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0, 70, 170));
    background.setColorAt(1, Qt::white);
    p.fillRect(rect(), background);
    // The gradient is painted before the base class, so the child widgets are drawn over it.
    QDialog::paintEvent(event);
}
