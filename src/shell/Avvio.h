#pragma once

#include <QWidget>

class QToolButton;

// The start menu: five apps and the info, guide, copyright, site and exit pictures.
class TfrmAvvio : public QWidget
{
    Q_OBJECT
public:
    enum class App { Clienti = 1, Magazzino = 2, Inventario = 3, EmissioneDdt = 4, FattureDifferite = 5 };

    explicit TfrmAvvio(QWidget *parent = nullptr);

    // An app whose windows are not part of this build shows its command disabled.
    void setAppAvailable(App app, bool available);
    bool isAppAvailable(App app) const;

signals:
    void appRequested(TfrmAvvio::App app);
    void infoRequested();
    void guideRequested();
    void copyrightRequested();
    void siteRequested();
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QList<QToolButton *> appCommands(App app) const;
};
