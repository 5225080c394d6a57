#pragma once

#include "ddt/ImportaMagazzinoDoc.h"

#include "ddt/DdtRecord.h"
#include "storage/ArchiveWindow.h"
#include "storage/Commands.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class ArticleLines;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace FormKit {
class StatusLine;
}

// The transport document window: one document of the open year's archive at a
// time, with issuer, customer and document panels, thirty article lines on six
// pages, totals, notes and the delivered flag.
class TfrmDDT : public ArchiveWindow
{
    Q_OBJECT
public:
    explicit TfrmDDT(Platform &platform, QWidget *parent = nullptr);
    ~TfrmDDT() override;

    // Warning shown when closing could not write the issuer data to the settings file.
    static QString issuerNotSavedMessage();

    // The open year's archive (program folder, four year digits, ".ddt").
    QString yearFile() const;
    void setYear(const QString &year);

    // The document shown, read from the controls; and the reverse (a flag
    // without a state leaves its box as it is).
    DdtDocument document() const;
    void setDocument(const DdtDocument &document);

    // The control of any field of the record (DdtField::Cliente, line(LineStem::Quant, 7), DdtField::Vettore).
    QWidget *control(FieldId field) const;
    QString fieldText(FieldId field) const;
    void setFieldText(FieldId field, const QString &text);

    void ClearDocument();
    void newDocument();
    // Computes line amounts and totals from the line texts; false when a text
    // stopped the computation, which a warning naming the line and the box
    // then says, with the focus put in that box.
    bool calculate();
    bool save();
    // Stock taken by imports into the document shown since it was last saved
    // or cleared: what leaving it unsaved would otherwise keep taken.
    const std::vector<TfrmImportaMagazzinoDoc::Article> &stockTaken() const { return m_taken; }
    // The question before an unsaved document that took stock is left.
    static QString takenStockQuestion(const std::vector<TfrmImportaMagazzinoDoc::Article> &taken);
    static QString putBackFailedMessage();
    // 0 to 5: pages A to F of the article lines.
    int currentPage() const;
    void showPage(int page);
    void clearIssuer();
    // impCliente: the customer search in mode "ddt" fills the customer boxes.
    void importCustomer();

    // The output windows, which read this one; set by whoever builds the window set.
    struct Openers {
        std::function<void(TfrmDDT &)> preview;
        std::function<void(TfrmDDT &)> print;
        std::function<void(TfrmDDT &)> pdf;
        std::function<void(TfrmDDT &)> find;        // cmdTrova
        std::function<void(TfrmDDT &)> undelivered; // cmdSospese
        std::function<void(TfrmDDT &)> exportArchive;
    };
    void setOpeners(const Openers &openers);

    // The status line's note for a document an invoice covers ("Fatturato con
    // fattura n. 4 del 30/11/2026"), asked each time another saved document is
    // shown; empty for none. Set by whoever builds the window set.
    using InvoiceNote = std::function<QString(const QString &yearFile, qint64 number)>;
    void setInvoiceNote(InvoiceNote note) { m_invoiceNote = std::move(note); }

private:
    QString archivePath() const override;
    int recordSize() const override;
    void fillFromRecord(const QByteArray &record) override;
    void copyToRecord(QByteArray &record) const override;
    void maskKeptElsewhere(QByteArray &record, bool isNew) const override;
    void clear() override;
    bool checkMandatory() override;
    void beforeSave() override;
    void focusFirst() override;
    RecordFile::Verdict checkAppend(const QByteArray &record, RecordFile &archive) override;
    void appendRefused() override;
    // Before an unsaved document that took stock is left (Nuovo, the arrows, a
    // found document, closing): save it, give the stock back, or stay.
    std::optional<bool> settleLeave() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A new document with the issuer data from the settings file.
    void startShowing() override;
    // The issuer data go back to the settings file.
    void closing() override;

private:
    std::vector<TfrmImportaMagazzinoDoc::Article> m_taken;

    void buildToolBar(class QVBoxLayout *root);
    QWidget *buildIssuerPanel();
    QWidget *buildCustomerPanel();
    QWidget *buildDocumentPanel();
    QWidget *buildArticlePages();
    QWidget *buildTotalsRow();
    QWidget *buildNotesRow();
    void setupEntryOrder();
    void setupKeys();
    void loadIssuerSettings();
    void saveIssuerSettings();
    // The focused number box as leaving it would leave it; false when its
    // text was refused with a warning.
    bool finishFocusedEdit();
    // Leaving the VAT rate box: checked, then normalised; false when refused.
    bool leaveRate();
    // Warns of a number box left with a text that cannot be stored and puts
    // the focus back in it.
    void refuseNumber(QWidget *box, const QString &boxName, FormKit::DecimalCheck check, const QString &text);
    void blankTotals();
    void openTaxCodeCheck(FieldId field);
    void openVatCheck(FieldId field);
    void runOpener(const std::function<void(TfrmDDT &)> &opener);
    void openDatePicker();
    void openTransportData();

    QLineEdit *edit(FieldId field) const;
    // The focus frame holding the field's box, or the control itself when it has none.
    QWidget *host(FieldId field) const;
    QWidget *captioned(const QString &caption, FieldId field, int stretch = 1);
    // A picture command without caption, side pixels square.
    QToolButton *smallPicture(
        const QString &name, const QString &picture, const QString &accessibleName, const QString &status, int side);
    // The address and tax fields of the issuer or the customer.
    struct Party {
        DdtField street, postcode, town, province, vatNumber, taxCode;
    };
    void addAddressRows(QVBoxLayout *panelLayout, const Party &party);

    QString m_yearFile;
    QString m_refusedNumber; // a new document's number another copy took first
    QString m_proposedNumber;
    std::vector<QWidget *> m_controls; // by field index
    std::vector<QWidget *> m_hosts;    // focus frame hosts by field index; nullptr where none
    enum class Cmd {
        Nuovo,
        Salva,
        Trova,
        Sospese,
        Anteprima,
        Stampa,
        Pdf,
        Primo,
        Indietro,
        Avanti,
        Ultimo,
        Numerazione,
        Esporta,
        Guida,
        Esci,
        Calcola,
        DatiTrasporto,
        ImportaCliente,
        ImportaArticolo
    };
    FormKit::CommandTable<Cmd> m_commands;
    QLabel *m_position = nullptr;
    ArticleLines *m_lines = nullptr;
    FormKit::StatusLine *m_status = nullptr;
    Openers m_openers;
    InvoiceNote m_invoiceNote;
    QString m_shownNote;    // the note last put on the status line
    double m_scale = 1.0;   // font and box scale for the window's size
    bool m_refused = false; // the last Save's computation or focused box was refused
    bool m_warning = false; // a refusal is being shown: the focus it moves asks nothing
};
