#pragma once

#include <QDialog>

#include <functional>

class Platform;
class QLabel;
class QLineEdit;

// " Aggiornamento giacenza": adds a quantity to the shown card's stock or
// subtracts one; only the card's stock box changes, the card is not saved.
class TfrmGiacenza : public QDialog
{
    Q_OBJECT
public:
    using Apply = std::function<void(const QString &stock)>;

    TfrmGiacenza(bool add, QWidget *parent = nullptr);

    void preset(const QString &stock);
    QLineEdit *stockBox() const { return m_current; }
    QLineEdit *quantityBox() const { return m_quantity; }
    QLineEdit *totalBox() const { return m_total; }

    // "Calcola totale"; false, with a warning naming the box, when a figure
    // cannot be read (the total is then left as it was).
    bool computeTotal();
    // Where warnings go; the dialog opened by open() has it.
    void setPlatform(Platform *platform) { m_platform = platform; }

    // Created for the call and run modally; apply receives the new stock text
    // when the user presses "Applica e chiudi".
    static void open(Platform &platform, QWidget *parent, bool add, const QString &stock, const Apply &apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_add;
    Platform *m_platform = nullptr;
    QLabel *m_quantityLabel = nullptr;
    QLineEdit *m_current = nullptr;
    QLineEdit *m_quantity = nullptr;
    QLineEdit *m_total = nullptr;
};
