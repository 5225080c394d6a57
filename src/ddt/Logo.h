#pragma once

#include "platform/Platform.h"

#include <QDialog>
#include <QImage>

class QLabel;

// The issuer's logo: shows Logo.bmp (or the built-in default), lets the user
// pick a JPEG or bitmap picture, blank it or restore the default, and saves
// the result as Logo.bmp. Picture failures fall back to the default silently.
class TfrmLogo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogo(Platform &platform, QWidget *parent = nullptr);

    // The picture that "Applica e chiudi" saves.
    QImage picture() const { return m_picture; }

    // Created, run modally and discarded; used by the document and year windows.
    static void open(Platform &platform, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setPicture(const QImage &picture);
    void browse();
    void apply();

    Platform &m_platform;
    QImage m_picture;
    QLabel *m_view;
};
