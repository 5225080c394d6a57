/*
 * Builds the shared check dialog: a picture and title row over a fixed-pitch entry box and a
 * button row. Controlla runs the subclass's check(), which ends in refuse(), leaving the dialog
 * open with focus back in the box, or in conclude(), which shows the verdict and accepts the
 * dialog; Chiudi rejects it.
 */
#include "validation/CheckWindow.h"

#include "storage/Fonts.h"
#include "storage/FormKit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

CheckWindow::CheckWindow(Platform &platform, const QString &caption, const QString &title, const QString &inputName,
    const QString &inputCaption, int maxLength, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_platform(platform)
    , m_maxLength(maxLength)
{
    setWindowTitle(caption);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setPixmap(FormKit::icon(QStringLiteral("check")).pixmap(48, 48));
    FormKit::describe(picture, QStringLiteral("Logo"));

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("lblTitolo"));
    titleLabel->setFont(Fonts::arial(12));
    FormKit::describe(titleLabel, title);

    m_input = new QLineEdit(this);
    m_input->setObjectName(inputName);
    m_input->setFont(Fonts::courierNew(20));
    // Room for every character the box takes, in the fixed-pitch face.
    m_input->setMinimumWidth(m_input->fontMetrics().horizontalAdvance(QString(maxLength + 1, QLatin1Char('W'))));
    FormKit::describe(m_input, inputCaption);

    QPushButton *checkButton = FormKit::button(this, QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    QPushButton *closeButton = FormKit::button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));

    // Enter in the box only moves on to Controlla; Enter on a button presses it.
    FormKit::enterMovesTo(m_input, checkButton);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(titleLabel, 1);
    QHBoxLayout *buttons = FormKit::buttonRow({checkButton, closeButton});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_input);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized and the
    // box's minimum width sets the dialog's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(checkButton, &QPushButton::clicked, this, &CheckWindow::check);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CheckWindow::preset(const QString &text)
{
    m_input->setText(text);
}

QString CheckWindow::text() const
{
    return m_input->text();
}

void CheckWindow::refuse(const QString &warning)
{
    m_platform.message(this, Platform::MessageKind::Warning, warning);
    m_input->setFocus(Qt::OtherFocusReason);
}

void CheckWindow::conclude(Platform::MessageKind kind, const QString &text)
{
    m_platform.message(this, kind, text);
    // The dialog is accepted only after the message call returns.
    accept();
}

void CheckWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on each show, after the base handling; with no screen yet the primary screen is
    // used, and the box takes focus afterwards.
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    m_input->setFocus(Qt::OtherFocusReason);
}
