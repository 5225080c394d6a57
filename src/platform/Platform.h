#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class QDialog;
class QPrinter;
class QWidget;

// Everything a window asks of the desktop goes through here, so that tests can
// drive every window headless with a recording fake instead of modal boxes.
class Platform
{
public:
    enum class MessageKind {
        Plain,
        Information,
        Warning,
        Error,
        Question,
        QuestionCancel, // a question that can also be withdrawn: Yes, No and Cancel
    };
    enum class Button { Ok, Cancel, Yes, No };

    virtual ~Platform() = default;

    // Plain boxes carry OK only; information, warning and error carry OK and
    // Cancel; questions carry Yes and No (and Cancel with QuestionCancel).
    // Returns the button pressed; closing the box counts as Cancel or No.
    virtual Button message(QWidget *parent, MessageKind kind, const QString &text) = 0;

    // Returns the chosen path, or an empty string when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter) = 0;

    // Hands a path or address to the desktop; false when the desktop could not
    // take it. Only the web search tells the user: elsewhere the desktop's own
    // report is enough.
    virtual bool shellOpen(const QString &target) = 0;

    // Shows the print dialog on printer (default printer preselected, one copy);
    // true when the user confirmed.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;

    // False when the system knows no printer (none installed, or the print
    // service stopped): its print dialog could only write a file.
    virtual bool hasPrinter() const = 0;

    // Runs a dialog modally and returns its result code.
    virtual int runModal(QDialog &dialog) = 0;

    virtual QDate today() const = 0;
    virtual QTime now() const = 0;

    // The folder holding the executable: every archive and settings file lives there.
    virtual QString programFolder() const = 0;

    // The one way to name a file of the program folder (archives, settings, PDFs).
    QString programFile(const QString &name) const;
    // today() and now() together, for the dates files record.
    QDateTime currentDateTime() const { return QDateTime(today(), now()); }
};

// Qt's own dialogs and buttons (file and print dialogs, message box buttons)
// speak Italian: loads Qt's Italian translations into the application. False
// when they are not installed, and Qt's texts stay English.
bool installQtTranslations();

// The desktop side, built on Qt.
class QtPlatform : public Platform
{
public:
    Button message(QWidget *parent, MessageKind kind, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override;
    bool shellOpen(const QString &target) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool hasPrinter() const override;
    int runModal(QDialog &dialog) override;
    QDate today() const override;
    QTime now() const override;
    QString programFolder() const override;
};
