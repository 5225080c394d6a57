#pragma once

#include "shell/GuideTopics.h"

#include <QDialog>

class Platform;
class QLabel;
class QPlainTextEdit;

// The guide window: one help topic, and a link to the whole guide as PDF.
class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    TfrmGuida(Platform &platform, QWidget *parent);

    void setTopic(const QString &title, const QString &text);

    // Creates a guide window on the topic, runs it modally and destroys it;
    // the window that opened it is blocked meanwhile.
    static void showTopic(Platform &platform, QWidget *parent, const QString &title, const QString &text);
    static void showTopic(Platform &platform, QWidget *parent, const GuideTopic &topic);
    static void showTopic(Platform &platform, QWidget *parent, GuideTopics::Id id);

private:
    void openPdf();

    Platform &m_platform;
    QLabel *m_lblTitolo;
    QPlainTextEdit *m_txtGuida;
};
