/*
 * Builds a fixed-size modal dialog with the product picture above a row holding a web icon and the
 * maker's web address. Activating the address opens it through the platform. showModal creates the
 * dialog on its own stack and hands it to the platform's modal loop, so the dialog lives only for
 * that call, and the Platform it keeps a reference to must outlive it.
 */
#include "shell/Splash.h"

#include "platform/Platform.h"
#include "shell/LinkText.h"
#include "shell/Links.h"
#include "storage/FormKit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral(" Bollavia"));

    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(FormKit::productPicture(QSize(640, 128)));
    FormKit::describe(imgLogo, QStringLiteral("Bollavia"));

    auto *imgWeb = new QLabel(this);
    imgWeb->setObjectName(QStringLiteral("imgWeb"));
    imgWeb->setPixmap(FormKit::icon(QStringLiteral("web")).pixmap(32, 32));
    FormKit::describe(imgWeb, QStringLiteral("Sito web"));

    auto *lnkWeb = new LinkText(QStringLiteral("lnkWeb"), Links::makerWebAddress(), this);
    lnkWeb->attachPicture(imgWeb);
    // The handler asks Links::makerWebAddress again rather than reading the label, so the shown
    // text and the opened address come from the same source.
    connect(lnkWeb, &LinkText::activated, this, &TfrmSplash::openWebSite);

    QBoxLayout *linkRow = centredLinkRow(imgWeb, lnkWeb);
    QBoxLayout *buttonRow = closeRow(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addLayout(linkRow);
    layout->addLayout(buttonRow);
    // The dialog takes the layout's size hint as its fixed size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSplash::showModal(Platform &platform, QWidget *parent)
{
    // A stack object: it is destroyed as soon as runModal returns.
    TfrmSplash window(platform, parent);
    platform.runModal(window);
}

void TfrmSplash::openWebSite()
{
    m_platform.shellOpen(Links::makerWebAddress());
}
