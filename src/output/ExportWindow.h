#pragma once

#include "output/SheetExport.h"
#include "platform/Platform.h"

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QProgressDialog;
class QTableView;

namespace FormKit {
class StatusLine;
}

// The grid's model: "N." then the exported columns, read from a Grid, so a
// large archive needs no widget per cell.
class SheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    SheetModel(SheetExport::Grid &grid, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows grid in place of the one shown.
    void replace(SheetExport::Grid grid);

private:
    SheetExport::Grid &m_grid;
};

// An export window (customers, products, documents): the archive in a
// read-only grid, the export button that writes the grid to the program
// folder's spreadsheet file, the guide and the exit.
class ExportWindow : public QDialog
{
    Q_OBJECT
public:
    struct Look {
        QString objectName;
        QString caption;
        QString guideTitle;
        QString guideFirstParagraph;
    };

    // The question before exporting, the message after it and the failure.
    static QString askMessage();
    static QString doneMessage();
    static QString failureMessage();
    static QString incompleteMessage();
    // Exporting after the user cancelled the reading of the archive.
    static QString cancelledMessage();
    // "Sì" to opening the file, and the desktop could not open it.
    static QString openFailureMessage();
    static QString guideText(const QString &firstParagraph);

    const SheetExport::Grid &grid() const { return m_grid; }
    QTableView *view() const { return m_view; }
    enum class Format {
        Table,    // the HTML table the spreadsheet programs read as .xls
        Workbook, // a genuine .xlsx workbook
    };

    QString targetPath(Format format = Format::Table) const;

    // "Esporta" and "Esporta .xlsx".
    void exportArchive(Format format = Format::Table);

    // How long the reading of the archive runs before its progress box shows (ms).
    void setProgressDelay(int ms) { m_progressDelay = ms; }
    // The label below a grid that does not hold every record is shown.
    bool saysIncomplete() const;

protected:
    ExportWindow(Platform &platform, const SheetExport::Sheet &sheet, const QString &archivePath, const Look &look,
        QWidget *parent);

    void showEvent(QShowEvent *event) override;
    // A grid still being read ends first (its progress box has "Annulla").
    void done(int result) override;
    // Runs on the reading thread after each record went into the grid.
    virtual void recordRead(qint64 number) { Q_UNUSED(number); }

private:
    // Reads the archive into the grid off the interface thread, with the
    // progress box and its "Annulla"; the grid shows once read.
    void load();
    [[nodiscard]] bool writeWithProgress(Format format);

    Platform &m_platform;
    SheetExport::Grid m_grid;
    QString m_archivePath;
    Look m_look;
    SheetModel *m_model;
    QTableView *m_view;
    FormKit::StatusLine *m_status;
    QLabel *m_incomplete;
    QList<QWidget *> m_idleOnly; // disabled while the archive is read
    int m_progressDelay = 500;
    bool m_loading = false;
    QProgressDialog *m_progress = nullptr; // of the last export, kept hidden afterwards
};
