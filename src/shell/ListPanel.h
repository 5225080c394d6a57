#pragma once

#include "platform/Platform.h"
#include "shell/ListModel.h"
#include "storage/ArchiveScan.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// What a list window lists and what opening one of its lines does.
class ListSource
{
public:
    virtual ~ListSource() = default;

    virtual QString archivePath() const = 0;
    virtual int recordSize() const = 0;
    // The record's line, whether or not the window lists the record.
    virtual QString listLine(const char *record) const = 0;
    // The window's action on the record behind an opened line.
    virtual void openRecord(const QByteArray &record, qint64 number) = 0;
    // A selected line whose record no longer gives it (another workstation
    // changed the archive): whatever the window showed of the last one goes.
    virtual void recordMissing() { }
    // Whether record is still the card listed as line (trimmed lines equal,
    // unless the window lets a column such as the stock change meanwhile).
    virtual bool stillListed(const char *record, const QString &line) const;
};

struct ListOptions {
    enum class Opening {
        DoubleClickCloses, // the opened record goes to its window and the list closes
        ClickStaysOpen,    // selecting a line (click, keys, find) shows its record and the list stays (article import)
        Nothing,           // lines open nothing (the inventory)
    };

    QString printTitle; // txtTitolo of the printout
    QString printCaption = QStringLiteral("Stampa");
    // The printout's lines from the list's (the inventory adds its total); as they are when unset.
    std::function<QStringList(const QStringList &lines)> printedLines;
    ListModel::Order order = ListModel::Order::Sorted;
    Opening opening = Opening::DoubleClickCloses;
    // How "Trova" on an empty list is told (the inventory list informs).
    Platform::MessageKind emptyFindKind = Platform::MessageKind::Plain;
};

// The controls every list window shares (imgLogo, lblRigo01, lblRigo02,
// imgLente, txtTrova, btnTrova, lstRecords, lblRigo03, btnStampa, btnChiudi)
// with the list find, the opening of a listed record and the printout. A
// window holds one and fills its model.
class ListPanel : public QWidget
{
    Q_OBJECT
public:
    ListPanel(Platform &platform, ListSource &source, const ListOptions &options, QWidget *parent);

    ListModel &model() { return *m_model; }
    const ListModel &model() const { return *m_model; }
    QListView *view() const { return m_view; }
    QLineEdit *findBox() const { return m_findBox; }

    // Forgets the last find text and empties the find box (every show).
    void resetFind();
    // "Trova".
    void find();
    // The record behind the selected line: the one the list was built from
    // (the last of equal lines), read alone and found only while it still
    // gives the line. complete is false when the archive cannot be read.
    ArchiveScan::Opened findSelectedRecord() const;
    // Double-click (or click): the source's action on the selected line's record.
    void openSelected();
    // "Stampa".
    void print();

    // -1 when no line is selected.
    int selectedRow() const;
    void selectRow(int row);

    // Says below the list that it does not hold every record (a read that
    // failed part way, a stop, a cancel); hidden by a complete list.
    void setIncomplete(bool incomplete);
    bool isIncomplete() const;

signals:
    // "Chiudi", or a line opened in a list that closes after opening.
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The largest font size, down to a still readable one, at which the
    // longest line shows whole in the view as wide as it is now.
    void fitLines();

    Platform &m_platform;
    ListSource &m_source;
    ListOptions m_options;
    ListModel *m_model;
    QListView *m_view;
    QLineEdit *m_findBox;
    QLabel *m_incomplete;
    QString m_lastFind;
};
