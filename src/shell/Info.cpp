/*
 * Builds the modal information dialog with a product picture, a painted notice and the maker's
 * mail link above a close button. noticePicture paints a warning triangle and the notice text into
 * a pixmap, and the same notice text is also given to FormKit::describe as the picture's
 * description. showModal builds the dialog on the stack and runs it through the platform, so the
 * dialog is destroyed when it returns. Activating the link text or its attached mail icon calls
 * writeToMaker, which hands the quoted mail text from Links to the platform's shellOpen.
 */
#include "shell/Info.h"

#include "platform/Platform.h"
#include "shell/LinkText.h"
#include "shell/Links.h"
#include "shell/Splash.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString &noticeText()
{
    // Built once on the first call and returned by reference, so the painted picture and the
    // accessible description share one text.
    static const QString text = QStringLiteral(
        "Questo programma è tutelato dalle leggi sul diritto d'autore. La riproduzione o la distribuzione non "
        "autorizzata del programma, o di una parte di esso, è vietata.");
    return text;
}

// A warning sign with the notice beside it.
QPixmap noticePicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(QColor(255, 250, 225));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 150, 0), 1));
    // The half-pixel offset puts the one-pixel border on pixel centres, so antialiasing keeps it
    // sharp and inside the pixmap.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));

    // The triangle side is the height less 16, capped at 48: for the 72-pixel notice that is 56,
    // so 48, and the top corner lands at (32, 12) with the base from x 8 to 56 at y 60.
    const qreal side = qMin<qreal>(size.height() - 16, 48);
    const QPointF top(8 + side / 2, (size.height() - side) / 2);
    QPolygonF triangle;
    triangle << top << QPointF(8, top.y() + side) << QPointF(8 + side, top.y() + side);
    p.setPen(QPen(QColor(60, 40, 0), 2));
    p.setBrush(QColor(245, 200, 60));
    p.drawPolygon(triangle);
    QFont bang = Fonts::verdana(10, true);
    // The mark is 55% of the side, 26 pixels for a side of 48.
    bang.setPixelSize(int(side * 0.55));
    p.setFont(bang);
    // The mark is drawn in the lower 70% of the triangle's box, where the triangle is wide enough
    // to hold it.
    p.drawText(QRectF(8, top.y() + side * 0.3, side, side * 0.7), Qt::AlignCenter, QStringLiteral("!"));

    QFont body = Fonts::tahoma(9);
    p.setFont(body);
    p.setPen(QColor(60, 40, 0));
    // The text starts 12 pixels after the triangle's right edge (side + 20). For a 420-pixel
    // picture with a side of 48 it is 344 pixels wide, which leaves an 8-pixel right margin.
    const QRectF textArea(side + 20, 6, size.width() - side - 28, size.height() - 12);
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, noticeText());
    return pm;
}

} // namespace

// With CustomizeWindowHint and only a title hint, the title bar has no system buttons, so the
// close button from closeRow is the way out.
TfrmInfo::TfrmInfo(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Bollavia"));

    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(FormKit::productPicture(QSize(420, 84)));
    FormKit::describe(imgLogo, QStringLiteral("Bollavia"));

    auto *imgWarning = new QLabel(this);
    imgWarning->setObjectName(QStringLiteral("imgWarning"));
    imgWarning->setPixmap(noticePicture(QSize(420, 72)));
    FormKit::describe(imgWarning, QStringLiteral("Avviso"), noticeText());

    auto *imgEmail = new QLabel(this);
    imgEmail->setObjectName(QStringLiteral("imgEmail"));
    imgEmail->setPixmap(FormKit::icon(QStringLiteral("mail")).pixmap(32, 32));
    FormKit::describe(imgEmail, QStringLiteral("Scrivi una e-mail"));

    auto *lnkWeb = new LinkText(QStringLiteral("lnkWeb"), Links::makerMailAddress(), this);
    // Pressing or clicking the mail icon behaves like the text itself.
    lnkWeb->attachPicture(imgEmail);
    connect(lnkWeb, &LinkText::activated, this, &TfrmInfo::writeToMaker);

    QBoxLayout *linkRow = centredLinkRow(imgEmail, lnkWeb);
    QBoxLayout *buttonRow = closeRow(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addWidget(imgWarning, 0, Qt::AlignHCenter);
    layout->addLayout(linkRow);
    layout->addLayout(buttonRow);
    // The fixed size constraint pins the dialog to its layout's size, and adjustSize runs before
    // centring so the centring uses that final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    FormKit::centreOnScreen(this);
}

void TfrmInfo::showModal(Platform &platform, QWidget *parent)
{
    TfrmInfo window(platform, parent);
    platform.runModal(window);
}

void TfrmInfo::writeToMaker()
{
    // The target is already quoted and not percent-encoded, as Links::mailToMaker builds it.
    m_platform.shellOpen(Links::mailToMaker());
}
