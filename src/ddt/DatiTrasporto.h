#pragma once

#include "ddt/DdtRecord.h"
#include "platform/Platform.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;

// The seven transport values of a document (carrier, destination, reason,
// appearance, start and delivery times, carriage terms), edited away from the
// document window, which keeps them in hidden holders.
class TfrmDatiTrasporto : public QDialog
{
    Q_OBJECT
public:
    // Receives the seven values by record field name (Vettore ... Porto), trimmed.
    using ApplyTarget = std::function<void(const FieldValues &)>;

    explicit TfrmDatiTrasporto(Platform &platform, QWidget *parent = nullptr);

    // In mode "ddt", "Applica e chiudi" hands the values to the target.
    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }
    void setApplyTarget(ApplyTarget target) { m_target = std::move(target); }

    // Puts the holders' values, trimmed, in the boxes; fields not named stay empty.
    void setValues(const FieldValues &holders);
    FieldValues values() const;

    // The document window's "Dati trasporto": created in mode "ddt" with the
    // holders' values, run modally, discarded. apply runs only on "Applica e chiudi".
    static void openForDdt(Platform &platform, QWidget *parent, const FieldValues &holders, ApplyTarget apply);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *box(const QString &field) const;
    void clearPortoSelection();
    void stampTime(QLineEdit *box);
    void apply();

    Platform &m_platform;
    QString m_mode;
    ApplyTarget m_target;
    QList<QLineEdit *> m_boxes; // in the order of DdtTransport::boxes(); Porto's is the combo's edit
    QComboBox *m_porto = nullptr;
};
