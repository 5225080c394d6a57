#pragma once

#include "shell/ListPanel.h"
#include "storage/ByteSearch.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLayout;
class QVBoxLayout;
class QStackedWidget;

// An archive search window (customers, products, documents): the criteria
// panel panAvvio with up to ten boxes, each looked for in one record field,
// and the results panel panContainer, a ListPanel with the count of lines
// found. "Cerca" lists every record that has every criterion in use
// (ByteSearch); there is no way back from the results to the criteria.
class SearchWindow : public QDialog, public ListSource
{
    Q_OBJECT
public:
    struct Criterion {
        QString box;   // object name of the box: "txtCognome"
        QString label; // caption above it: "Cognome cliente:"
        ByteSearch::Field field;
    };

    struct Look {
        QString objectName;
        QString caption;
        std::vector<Criterion> criteria; // in the order Enter moves through them
        QString countPrefix;             // "Il presente elenco contiene "
        ListOptions list;
    };

    ListPanel &results() { return *m_results; }
    QLineEdit *criterionBox(int i) const { return m_boxes.at(size_t(i)); }

    // "Cerca": lists the matching records and shows the results panel, or
    // shows the access message and stays on the criteria. The archive is read
    // off the interface thread; a cancelled or broken search says below its
    // list that it is incomplete.
    void search();
    // How long a search runs before its progress box shows (ms).
    void setProgressDelay(int ms) { m_progressDelay = ms; }

protected:
    SearchWindow(Platform &platform, const Look &look, QWidget *parent);

    Platform &platform() const { return m_platform; }
    // Adds row to the results panel, below the list (the import window's details).
    void addResultsRow(QLayout *row);

    void showEvent(QShowEvent *event) override;
    // The list is emptied and the waiting text hidden whenever the window closes.
    void done(int result) override;

private:
    void showWaiting();

    Platform &m_platform;
    Look m_look;
    std::vector<QLineEdit *> m_boxes;
    QStackedWidget *m_panels;
    QWidget *m_criteriaPanel;
    QWidget *m_resultsPanel;
    ListPanel *m_results;
    QLabel *m_waiting;
    QLabel *m_count;
    QVBoxLayout *m_resultsLayout;
    bool m_searching = false;
    int m_progressDelay = 500;
};
