#pragma once

#include <QDialog>

class Platform;

// Places a window, already at its final size, in the middle of its screen's free area.

// The product window: a large product picture and the maker's web address.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    TfrmSplash(Platform &platform, QWidget *parent);

    // Creates a window over parent, runs it modally and destroys it.
    static void showModal(Platform &platform, QWidget *parent);

private:
    void openWebSite();

    Platform &m_platform;
};
