#pragma once

#include "ddt/DdtRecord.h"
#include "report/ReportEngine.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

class Platform;

// The layout and the run shared by the print, preview and PDF windows of a
// transport document: an illustration on a white panel above "Annulla" and
// the action button, on a blue-to-white background. The action fills the
// window's own copy of the page from the document (as the document window
// showed it) and the logo, prepares it and hands it to the window's output; a
// failure shows the window's warning and closes the window.
class DdtOutputWindow : public QDialog
{
    Q_OBJECT
public:
    // What tells the three windows apart.
    struct Look {
        QString objectName;    // "frmStampaDDT"
        QString caption;       // window title
        QString actionCaption; // btnStampa's text
        QString description;   // what the illustration says, beside its picture
        QPixmap picture;       // the illustration's picture
        QString failure;       // warning shown when the output fails
    };

    // The issuer logo for the page (imgLogo): Logo.bmp from the program
    // folder or the built-in default, read each time the window is shown.
    QImage logo() const { return m_logo; }
    // The window's own copy of the page, as last prepared.
    const Report &report() const { return m_report; }

    // btnStampa: fill, prepare, output.
    void run();

protected:
    DdtOutputWindow(Platform &platform, const DdtDocument &document, const Look &look, QWidget *parent);

    enum class Outcome {
        Close,    // done: the window closes
        StayOpen, // done, and the user may run it again
        Failed,   // the warning is shown and the window closes
    };
    // Sends the prepared page to the window's output.
    virtual Outcome produce(const Report &report) = 0;

    Platform &platform() { return m_platform; }
    const Platform &platform() const { return m_platform; }

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Platform &m_platform;
    const DdtDocument m_document;
    const QString m_failure;
    Report m_report;
    QImage m_logo;
};

// The illustration of an output window: picture on the left, text beside it,
// on white.
QPixmap outputIllustration(const QPixmap &picture, const QString &text);
