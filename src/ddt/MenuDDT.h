#pragma once

#include <QWidget>

#include <functional>

class Platform;
class QLineEdit;

// The year window of the transport document app: the user picks a year and
// the document window opens on that year's archive.
class TfrmMenuDDT : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuDDT(Platform &platform, QWidget *parent = nullptr);

    // "avvio" while choosing, "ddt" once a year has been accepted.
    QString mode() const { return m_mode; }

    void setLogoOpener(std::function<void()> opener);

signals:
    // Closed in mode "ddt": the document window is to be shown on year.
    void yearOpened(const QString &year);
    // Closed in mode "avvio": back to the start menu.
    void cancelled();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void open();

    Platform &m_platform;
    QString m_chosenYear;
    QLineEdit *m_year;
    QString m_mode = QStringLiteral("avvio");
    std::function<void()> m_logoOpener;
};
