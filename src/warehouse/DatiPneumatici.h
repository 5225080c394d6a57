#pragma once

#include <QDialog>

#include <array>
#include <functional>

class Platform;
class QLineEdit;

// " Altre informazioni": height, width, length and expiry of the shown
// product, which the card keeps as hidden values until it is saved.
class TfrmDatiPneumatici : public QDialog
{
    Q_OBJECT
public:
    using Values = std::array<QString, 4>; // height, width, length, expiry
    using Apply = std::function<void(const Values &)>;

    TfrmDatiPneumatici(QWidget *parent = nullptr);

    void preset(const Values &values);
    // The four texts, trimmed.
    Values values() const;

    // Created for the call and run modally; apply receives the texts when the
    // user presses "Applica e chiudi".
    static void open(Platform &platform, QWidget *parent, const Values &preset, const Apply &apply);

private:
    std::array<QLineEdit *, 4> m_boxes{};
};
