#pragma once

#include <QDialog>

class Platform;

// The information window: product picture, a notice and the maker's mail link.
class TfrmInfo : public QDialog
{
    Q_OBJECT
public:
    TfrmInfo(Platform &platform, QWidget *parent);

    // Creates a window, runs it modally and destroys it.
    static void showModal(Platform &platform, QWidget *parent);

private:
    void writeToMaker();

    Platform &m_platform;
};
