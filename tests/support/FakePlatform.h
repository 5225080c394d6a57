#pragma once

#include "platform/Platform.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <vector>

// Records what a window asked of the desktop and answers from a script, so no
// modal box ever blocks a test.
class FakePlatform : public Platform
{
public:
    struct Message {
        MessageKind kind;
        QString text;
    };

    FakePlatform();

    Button message(QWidget *parent, MessageKind kind, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override;
    bool shellOpen(const QString &target) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool hasPrinter() const override { return printers; }
    int runModal(QDialog &dialog) override;
    QDate today() const override { return m_today; }
    QTime now() const override { return m_now; }
    QString programFolder() const override { return folder.isEmpty() ? m_folder.path() : folder; }

    // Another program folder than the fake's own temporary one (a small disk, say).
    QString folder;
    // Answers for questions, taken in order; Yes when none is left.
    std::deque<Button> answers;
    // Paths returned by the file dialog, taken in order; empty (cancel) when none is left.
    std::deque<QString> fileNames;
    // The filters every file dialog offered, in order.
    QStringList fileFilters;
    // What the desktop answers to shellOpen; the target is recorded either way.
    bool openSucceeds = true;
    // Whether the system knows a printer.
    bool printers = true;
    // What the print dialog answers.
    bool printAccepted = false;
    // Called with every modal dialog instead of running an event loop; the
    // dialog's result() is returned afterwards.
    std::function<void(QDialog &)> onModal;

    std::vector<Message> messages;
    QStringList opened;
    QStringList modalTitles;
    int printDialogs = 0;
    QDate m_today{2026, 12, 12};
    QTime m_now{9, 5};

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    MessageKind lastKind() const { return messages.back().kind; }
    void clear()
    {
        messages.clear();
        opened.clear();
        modalTitles.clear();
    }

private:
    QTemporaryDir m_folder;
};
