#pragma once

#include "shell/ListWindow.h"
#include "warehouse/ProductRecord.h"

class QLabel;

// The inventory list " Bollavia - Inventario Merce": the cards of a category
// (or all), each with cost, stock and value, and the total value of them.
class TfrmRiepilogo : public ListWindow
{
    Q_OBJECT
public:
    TfrmRiepilogo(Platform &platform, const QString &category, QWidget *parent = nullptr);

    QString totalText() const;
    QString countText() const;
    // The printout's lines: the list's, then the total (and the incompleteness).
    QStringList printedLines(const QStringList &lines) const;

    QString archivePath() const override;
    int recordSize() const override { return ProductRecord::Size; }
    QString listLine(const char *record) const override;
    // Inventory lines open nothing (ListOptions::Opening::Nothing).
    void openRecord(const QByteArray &, qint64) override { }

protected:
    void load() override;

private:
    QString m_category;
    QLabel *m_total = nullptr;
    QLabel *m_count = nullptr;
    double m_runningTotal = 0; // the listed cards' values
    bool m_complete = true;    // every card was read
};
