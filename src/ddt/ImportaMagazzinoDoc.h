#pragma once

#include "shell/SearchWindow.h"

#include <functional>

class QLabel;

// " Importa articoli da magazzino": finds an article in the product archive
// and brings its code, description and price into one line of the document,
// taking the quantity out of stock or leaving the stock as it is.
class TfrmImportaMagazzinoDoc : public SearchWindow
{
    Q_OBJECT
public:
    struct Article {
        QString code;
        QString description;
        QString price;     // net unit price, as stored
        QString quantity;  // taken out of stock; empty when the stock was left as it was
        qint64 record = 0; // 1-based card the quantity was taken from; 0 for none
    };
    using Fill = std::function<void(const Article &)>;

    TfrmImportaMagazzinoDoc(Platform &platform, QWidget *parent = nullptr);

    // The document line (1 to 30) the article goes to: mode "ddt_art_07" for line 7.
    void setLine(int line);
    QString mode() const { return m_mode; }
    void setFill(Fill fill) { m_fill = std::move(fill); }
    void setQuantity(const QString &quantity);

    // "Importa articolo e aggiorna giacenza" and "Importa articolo senza aggiornare giacenza".
    void importWithDecrease();
    void importWithoutDecrease();

    // Gives the quantity an import took back to its card, under the archive's
    // lock; false when the card is gone or changed code, or the file fails.
    [[nodiscard]] static bool putBack(const QString &archivePath, const Article &taken);

    static QString selectFirstWarning();
    static QString moreThanStockWarning();
    // The selected line's card is no longer the one listed.
    static QString changedCardWarning();

    // The picture button of line n: the window with the line's quantity, when
    // it has one, run modally and discarded.
    static void open(Platform &platform, QWidget *parent, int line, const QString &quantity, Fill fill);

    QString archivePath() const override;
    int recordSize() const override;
    QString listLine(const char *record) const override;
    // The details of the selected line's card.
    void openRecord(const QByteArray &record, qint64 number) override;
    void recordMissing() override;
    // The same code, description and price: the stock may have moved meanwhile
    // (another workstation took some), the take checks it under the lock.
    bool stillListed(const char *record, const QString &line) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected line's card read afresh from the file; false, the reason
    // shown or the window closed, when there is none or it changed.
    bool selectedCard(QByteArray &record, qint64 &number, QString &listed);
    static QString withoutStock(const QString &line);
    void fillDocument(const QByteArray &record, const QString &taken = QString(), qint64 number = 0);
    // The quantity box checked as leaving it does; false when its text was
    // refused with a warning and the focus put back in it.
    bool checkQuantity();

    QString m_mode;
    Fill m_fill;
    QLabel *m_code = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_stock = nullptr;
    QLineEdit *m_quantity = nullptr;
    qint64 m_position = 0;  // 1-based record of the selected line's card; 0 for none
    bool m_warning = false; // a refusal is being shown: the focus it moves asks nothing
};
