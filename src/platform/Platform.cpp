/*
 * Implements the desktop interface on Qt: message boxes with Italian button texts, file and print
 * dialogs, opening paths or addresses, printer detection, modal runs, the clock and the program
 * folder. It also loads Qt's Italian translations. Most methods wrap a single Qt call. message()
 * maps a MessageKind onto an icon and a set of buttons, and maps the pressed button back onto
 * Platform::Button.
 */
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTranslator>
#include <QUrl>

bool installQtTranslations()
{
    // The translator is static so it outlives this call. installTranslator keeps only a pointer,
    // so a local translator would leave the application holding a dangling one.
    static QTranslator translator;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // For the Italian locale, QTranslator tries file names such as qtbase_it_IT before shorter
    // ones such as qtbase_it.
    if (!translator.load(
            QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

QString Platform::programFile(const QString &name) const
{
    // QDir::filePath returns an absolute name unchanged, so only relative names land in the
    // program folder.
    return QDir(programFolder()).filePath(name);
}

Platform::Button QtPlatform::message(QWidget *parent, MessageKind kind, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Bollavia"));
    box.setText(text);
    switch (kind) {
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageKind::Information:
    case MessageKind::Warning:
    case MessageKind::Error:
        box.setIcon(kind == MessageKind::Information ? QMessageBox::Information
                : kind == MessageKind::Warning       ? QMessageBox::Warning
                                                     : QMessageBox::Critical);
        // Two buttons, but the box only informs: Enter and Esc both close it.
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageKind::QuestionCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // box.button returns null for buttons the kind did not add, so only boxes that have Cancel or
    // Yes get these texts. Ok and No keep Qt's own, possibly translated, texts.
    if (QAbstractButton *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("Annulla"));
    if (QAbstractButton *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("Sì"));
    // Ok, and any code not listed here, map to Button::Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Button::Yes;
    case QMessageBox::No:
        return Button::No;
    case QMessageBox::Cancel:
        return Button::Cancel;
    default:
        return Button::Ok;
    }
}

QString QtPlatform::openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

bool QtPlatform::shellOpen(const QString &target)
{
    // Targets arrive quoted the way the shell expects them; a URL wants them bare.
    QString bare = target;
    // A quoted target such as "C:\Dati\a.pdf" loses its quotes. The size check keeps a lone quote
    // character from being treated as both opening and closing quote.
    if (bare.size() >= 2 && bare.startsWith(QLatin1Char('"')) && bare.endsWith(QLatin1Char('"')))
        bare = bare.mid(1, bare.size() - 2);
    // A target with a scheme separator or a mailto: prefix opens as an address. Everything else is
    // treated as a local file path.
    const bool isAddress = bare.contains(QLatin1String("://")) || bare.startsWith(QLatin1String("mailto:"));
    return QDesktopServices::openUrl(isAddress ? QUrl(bare) : QUrl::fromLocalFile(bare));
}

bool QtPlatform::printDialog(QWidget *parent, QPrinter &printer)
{
    // Resetting the copy count before every dialog keeps a count chosen in an earlier dialog on
    // the same printer from carrying over.
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPlatform::hasPrinter() const
{
    // The printer list is queried on every call, so a printer installed while the program runs is
    // seen.
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

int QtPlatform::runModal(QDialog &dialog)
{
    return dialog.exec();
}

QDate QtPlatform::today() const
{
    return QDate::currentDate();
}

QTime QtPlatform::now() const
{
    return QTime::currentTime();
}

QString QtPlatform::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}
