/*
 * A dialog that shows the issuer's logo whole inside a fixed 297 by 184 frame and saves it to the
 * logo file in the program folder. The file is loaded when the program shows the dialog, and
 * browse or the blank and default buttons replace m_picture. apply writes m_picture to the file;
 * if saving fails, the frame shows the default and the dialog still closes as accepted.
 */
#include "ddt/Logo.h"

#include "ddt/DdtLogo.h"
#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The frame size; pictures wider or taller than this are scaled down to fit when shown.
const QSize kLogoSize(297, 184);

QToolButton *smallPicture(QWidget *parent, const QString &objectName, const QIcon &icon, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    // Without focus, the small picture buttons stay out of the tab order and do not take the focus
    // from the other buttons when clicked.
    b->setFocusPolicy(Qt::NoFocus);
    FormKit::describe(b, name, name);
    return b;
}

} // namespace

TfrmLogo::TfrmLogo(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmLogo"));
    setWindowTitle(QStringLiteral(" Impostazione logo"));

    m_view = new QLabel(this);
    m_view->setObjectName(QStringLiteral("imgLogo"));
    m_view->setFixedSize(kLogoSize);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::Box);
    FormKit::describe(m_view, QStringLiteral("Logo"));

    QPushButton *btnSfoglia = FormKit::button(this, QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."));
    auto *btnCancLogo = smallPicture(
        this, QStringLiteral("btnCancLogo"), FormKit::icon(QStringLiteral("erase")), QStringLiteral("Cancella logo"));
    // The icon of the default-picture button is the 200 by 164 area of the default logo that
    // starts 50 pixels from the left and 10 from the top.
    const QIcon euro(QPixmap::fromImage(DdtLogo::defaultLogo().copy(50, 10, 200, 164)));
    auto *imgEuro = smallPicture(this, QStringLiteral("imgEuro"), euro, QStringLiteral("Logo predefinito"));
    QPushButton *btnApplica = FormKit::button(this, QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"));
    QPushButton *btnAnnulla = FormKit::button(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));

    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_view);
    auto *pictureTools = new QVBoxLayout;
    pictureTools->addWidget(btnCancLogo);
    pictureTools->addWidget(imgEuro);
    pictureTools->addStretch(1);
    pictureRow->addLayout(pictureTools);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSfoglia);
    buttons->addStretch(1);
    buttons->addWidget(btnApplica);
    buttons->addWidget(btnAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pictureRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::browse);
    // Blanking and restoring the default only change the picture held and shown; the file changes
    // only when apply runs.
    connect(btnCancLogo, &QToolButton::clicked, this, [this] { setPicture(DdtLogo::blankLogo()); });
    connect(imgEuro, &QToolButton::clicked, this, [this] { setPicture(DdtLogo::defaultLogo()); });
    connect(btnApplica, &QPushButton::clicked, this, &TfrmLogo::apply);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLogo::open(Platform &platform, QWidget *parent)
{
    TfrmLogo window(platform, parent);
    platform.runModal(window);
}

void TfrmLogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows coming from the window system, such as restoring a minimised window, are skipped, so a
    // picture chosen but not yet applied is not overwritten by a reload from the file.
    if (event->spontaneous())
        return;
    setPicture(DdtLogo::loadOrDefault(m_platform.programFile(DdtLogo::fileName())));
}

void TfrmLogo::setPicture(const QImage &picture)
{
    m_picture = picture;
    // Shown whole inside the frame; the file keeps the picture's own size.
    const QImage shown = picture.width() > kLogoSize.width() || picture.height() > kLogoSize.height()
        ? picture.scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    m_view->setPixmap(QPixmap::fromImage(shown));
}

void TfrmLogo::browse()
{
    const QString path
        = m_platform.openFileName(this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."),
            QStringLiteral("Immagini JPEG e Bitmap (*.jpg *.jpeg *.bmp);;Immagine JPEG (*.jpg *.jpeg);;"
                           "Immagine Bitmap (*.bmp)"));
    // An empty path means the file dialog was cancelled, and the current picture stays.
    if (path.isEmpty())
        return;
    setPicture(DdtLogo::loadOrDefault(path));
}

void TfrmLogo::apply()
{
    // m_picture is saved at its own size, not the scaled copy in the frame.
    if (!DdtLogo::save(m_picture, m_platform.programFile(DdtLogo::fileName())))
        setPicture(DdtLogo::defaultLogo());
    accept();
}
