#pragma once

#include "customers/Attachments.h"
#include "shell/CardOutput.h"
#include "storage/ArchiveWindow.h"
#include "storage/Commands.h"
#include "storage/InputRule.h"
#include "warehouse/ProductCalc.h"
#include "warehouse/ProductRecord.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace FormKit {
class StatusLine;
}

// The product card window: one article of "Magazzino.pro" at a time, in four
// bands built from the record's field table, with the small calculators
// beside their boxes, the command column on the right and the status line at
// the bottom.
class TfrmMagazzino : public ArchiveWindow
{
    Q_OBJECT
public:
    explicit TfrmMagazzino(Platform &platform, QWidget *parent = nullptr);
    ~TfrmMagazzino() override;

    static QString archiveName(); // "Magazzino.pro"

    // The card as the boxes and hidden values hold it.
    ProductRecord::Values card() const;
    // The edit box of a shown field; nullptr for a hidden value.
    QLineEdit *box(ProductRecord::Index field) const;
    QString text(ProductRecord::Index field) const;
    void setText(ProductRecord::Index field, const QString &text);

    // Shows a product another window found, as record number.
    bool showProduct(const ProductRecord::Values &values, qint64 number);

    // "Calcola", "Scorpora" and "Calcola valore" as the buttons run them.
    // Shows the calculators' prices; invalid is the warning when they could not be computed.
    void showPrices(const ProductCalc::Prices &out, const QString &invalid);
    void addVat();
    void removeVat();
    void computeValue();

    // The export window, set by whoever builds the window set.
    struct Openers {
        std::function<void(TfrmMagazzino &)> exportArchive;
    };
    void setOpeners(const Openers &openers);

    // The product archive's attached-file names, for the other card windows.
    static Attachments::Holder attachmentHolder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString archivePath() const override;
    int recordSize() const override;
    void fillFromRecord(const QByteArray &record) override;
    void copyToRecord(QByteArray &record) const override;
    void clear() override;
    bool checkMandatory() override;
    void beforeSave() override;
    void clearHidden() override;
    void focusFirst() override;
    std::vector<RecordMerge::Span> recordFields() const override;

    QWidget *buildBand(int band);
    QWidget *buildCommandColumn();
    void connectCommands();
    void setUpEntryOrder();
    void openAttachments();
    void openFurtherData();
    void changeStock(bool add);
    void webSearch();
    void output(CardOutput::Kind kind);
    // Checks and normalises a number box being left; false when its text was
    // refused with a warning and the focus put back in it.
    bool leaveNumberBox(ProductRecord::Index field);
    void refuseNumber(ProductRecord::Index field, FormKit::DecimalCheck check);

    std::array<QLineEdit *, ProductRecord::FieldCount> m_boxes{};
    std::array<QString, ProductRecord::FieldCount> m_hidden;
    bool m_refused = false; // set by beforeSave for checkMandatory: a figure was refused with a warning
    bool m_warning = false; // a refusal is being shown: the focus it moves asks nothing
    enum class Cmd {
        Nuovo,
        Duplica,
        File,
        Salva,
        Trova,
        Stampa,
        Pdf,
        Web,
        Sottoscorta,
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
};
