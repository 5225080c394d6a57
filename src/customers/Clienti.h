#pragma once

#include "customers/Attachments.h"
#include "customers/CustomerRecord.h"
#include "shell/CardOutput.h"
#include "storage/ArchiveWindow.h"
#include "storage/Commands.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace FormKit {
class StatusLine;
}

// The customer card window: one customer of "Clienti.pro" at a time, in five
// sections built from the record's field table, with the command column on
// the right, the archive arrows below it and the status line at the bottom.
class TfrmClienti : public ArchiveWindow
{
    Q_OBJECT
public:
    explicit TfrmClienti(Platform &platform, QWidget *parent = nullptr);
    ~TfrmClienti() override;

    static QString archiveName(); // "Clienti.pro"

    // The card as the controls hold it, hidden attachment values included.
    CustomerRecord::Values card() const;
    // The control of a shown field (edit box, province box or check box).
    QWidget *control(CustomerRecord::Index field) const;
    QString text(CustomerRecord::Index field) const;
    void setText(CustomerRecord::Index field, const QString &text);

    // Shows a customer another window found, as record number (asking first
    // when the card has unsaved edits); false when the user stays.
    bool showCustomer(const CustomerRecord::Values &values, qint64 number);

    // The export window, set by whoever builds the window set.
    struct Openers {
        std::function<void(TfrmClienti &)> exportArchive;
    };
    void setOpeners(const Openers &openers);

    // The archives whose cards name attached files; the customer archive alone
    // unless whoever builds the window set adds the others.
    void setAttachmentHolders(std::vector<Attachments::Holder> holders) { m_attachmentHolders = std::move(holders); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString archivePath() const override;
    int recordSize() const override;
    void fillFromRecord(const QByteArray &record) override;
    void copyToRecord(QByteArray &record) const override;
    void clear() override;
    bool checkMandatory() override;
    void clearHidden() override;
    void focusFirst() override;
    std::vector<RecordMerge::Span> recordFields() const override;

    QWidget *buildSection(int section);
    QWidget *buildCommandColumn();
    QToolButton *fieldButton(
        const QString &name, const QString &picture, const QString &accessible, const QString &status);
    void setUpEntryOrder();
    void openAttachments();
    void output(CardOutput::Kind kind);

    std::array<QWidget *, CustomerRecord::FieldCount> m_controls{};
    std::array<QWidget *, CustomerRecord::FieldCount> m_hosts{};
    // The attached files and their descriptions: part of the record, edited
    // only through the attachments window.
    std::array<QString, 2 * CustomerRecord::AttachmentSlots> m_hidden;
    enum class Cmd {
        Nuovo,
        Duplica,
        Salva,
        Trova,
        Ricontatta,
        File,
        Stampa,
        Anteprima,
        Pdf,
        Esporta,
        Guida,
        Esci,
        Primo,
        Indietro,
        Avanti,
        Ultimo
    };
    FormKit::CommandTable<Cmd> m_commands;
    QLabel *m_position = nullptr;
    FormKit::StatusLine *m_status = nullptr;
    Openers m_openers;
    std::vector<Attachments::Holder> m_attachmentHolders{Attachments::customerHolder()};
};
