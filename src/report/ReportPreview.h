#pragma once

#include "report/ReportEngine.h"

#include <QDialog>

class Platform;
class QLabel;
class QScrollArea;
class QToolButton;

// The engine's modal preview of prepared pages: print, zoom, full screen and
// close, opening at 100 % (the paper's real size on screen). The pages are
// painted by Report::paintPage, exactly as they print; nothing can be edited.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    // report must outlive the window.
    ReportPreview(Platform &platform, const Report &report, QWidget *parent = nullptr);

    int zoomPercent() const;
    void setZoomPercent(int percent); // the nearest offered step
    void zoomIn();
    void zoomOut();
    // The zoom at which one whole page fits the window.
    void showWholePage();
    void toggleFullScreen();
    void print();

    // Outcome of the last print started from the window (Done when none failed).
    ReportStatus printStatus() const { return m_printStatus; }

    static const QList<int> &zoomSteps();

private:
    void applyZoom();

    Platform &m_platform;
    const Report &m_report;
    QWidget *m_pages;
    QScrollArea *m_scroll;
    QLabel *m_zoomLabel;
    QToolButton *m_zoomOut;
    QToolButton *m_zoomIn;
    double m_zoom; // percent
    ReportStatus m_printStatus = ReportStatus::Done;
};

// Shows the prepared pages in the modal preview window until the user closes
// it; a print started there that failed is returned as its failure.
[[nodiscard]] ReportStatus previewReport(Platform &platform, QWidget *parent, const Report &report);
