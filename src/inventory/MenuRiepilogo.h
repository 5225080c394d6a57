#pragma once

#include <QWidget>

class Platform;
class QLabel;
class QLineEdit;

// The inventory menu " Bollavia - Inventario Merce": the user types a
// category (or none) and "Visualizza" opens the inventory list.
class TfrmMenuRiepilogo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenuRiepilogo(Platform &platform, QWidget *parent = nullptr);

    QLineEdit *categoryBox() const { return m_category; }
    // "Visualizza": the inventory list, created for the call and run modally.
    void showInventory();

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Platform &m_platform;
    QLineEdit *m_category = nullptr;
    QLabel *m_waiting = nullptr;
};
