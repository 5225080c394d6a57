/*
 * Builds the modal guide dialog: the product picture and a wrapped heading on top, a read-only
 * text area for one topic, and a PDF icon and link beside the close button. The constructor lays
 * it out with placeholder text, and setTopic fills in a topic. Every showTopic overload ends in
 * the string one, which runs a window modally through Platform.
 */
#include "shell/Guida.h"

#include "platform/Platform.h"
#include "shell/LinkText.h"
#include "shell/Links.h"
#include "shell/Splash.h"
#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// With CustomizeWindowHint and only WindowTitleHint, the title bar shows none of the default
// title-bar buttons, so the window is left through the button closeRow provides.
TfrmGuida::TfrmGuida(Platform &platform, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));

    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(FormKit::productPicture(QSize(320, 64)));
    FormKit::describe(imgLogo, QStringLiteral("Bollavia"));

    m_lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setFont(Fonts::arial(16, true));
    m_lblTitolo->setWordWrap(true);
    QPalette crimson = m_lblTitolo->palette();
    crimson.setColor(QPalette::WindowText, QColor(220, 20, 60));
    m_lblTitolo->setPalette(crimson);
    FormKit::describe(m_lblTitolo, m_lblTitolo->text());

    m_txtGuida = new QPlainTextEdit(this);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_txtGuida->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_txtGuida->setFont(Fonts::verdana(12, true));
    FormKit::describe(m_txtGuida, QStringLiteral("Testo della guida"));

    auto *imgPDF = new QLabel(this);
    imgPDF->setObjectName(QStringLiteral("imgPDF"));
    imgPDF->setPixmap(FormKit::icon(QStringLiteral("pdf")).pixmap(32, 32));
    FormKit::describe(imgPDF, QStringLiteral("Guida PDF"));

    auto *lnkWeb = new LinkText(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), this);
    lnkWeb->attachPicture(imgPDF);
    connect(lnkWeb, &LinkText::activated, this, &TfrmGuida::openPdf);

    QPushButton *btnChiudi = nullptr;
    // btnChiudi starts null and is dereferenced at the end of the constructor, so closeRow must
    // store the close button through the pointer it receives.
    QBoxLayout *bottomRow = closeRow(this, &btnChiudi);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(16);
    titleRow->addWidget(imgLogo);
    titleRow->addWidget(m_lblTitolo, 1);

    // Indexes 0 and 1 put the PDF icon and its link at the left of the row, ahead of whatever
    // closeRow already placed there.
    bottomRow->insertWidget(0, imgPDF);
    bottomRow->insertWidget(1, lnkWeb);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(titleRow);
    layout->addWidget(m_txtGuida, 1);
    layout->addLayout(bottomRow);

    setFixedSize(760, 600);
    FormKit::centreOnScreen(this);
    // Focus is set last, after the size is fixed and the window centred, so the keyboard starts on
    // the close button rather than in the text area.
    btnChiudi->setFocus();
}

void TfrmGuida::setTopic(const QString &title, const QString &text)
{
    // The accessible name is reset together with the text, because the one FormKit::describe gave
    // in the constructor still holds the placeholder title.
    m_lblTitolo->setText(title);
    m_lblTitolo->setAccessibleName(title);
    m_txtGuida->setPlainText(text);
}

void TfrmGuida::showTopic(Platform &platform, QWidget *parent, const QString &title, const QString &text)
{
    TfrmGuida window(platform, parent);
    window.setTopic(title, text);
    platform.runModal(window);
}

void TfrmGuida::showTopic(Platform &platform, QWidget *parent, const GuideTopic &topic)
{
    showTopic(platform, parent, topic.title, topic.text);
}

void TfrmGuida::showTopic(Platform &platform, QWidget *parent, GuideTopics::Id id)
{
    showTopic(platform, parent, GuideTopics::topic(id));
}

void TfrmGuida::openPdf()
{
    m_platform.shellOpen(Links::quoted(m_platform.programFile(QStringLiteral("Guida.pdf"))));
}
