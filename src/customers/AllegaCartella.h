#pragma once

#include "customers/Attachments.h"
#include "customers/CustomerRecord.h"
#include "platform/Platform.h"

#include <QDialog>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

// Up to three files attached to a card, each with a description: the files
// are copied into the attachments folder and the card keeps their names. The
// window serves the customer card (mode "clienti") and the product card (mode
// "magazzino") alike: the opener presets the six values and takes them back.
class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT
public:
    struct Slot {
        QString file;
        QString description;
    };
    using Slots = std::array<Slot, CustomerRecord::AttachmentSlots>;
    using Apply = std::function<void(const Slots &)>;

    TfrmAllegaCartella(Platform &platform, QWidget *parent = nullptr);

    void setMode(const QString &mode) { m_mode = mode; }
    // The archives whose cards name attached files, and the card served.
    void setOwners(Attachments::Owners owners) { m_owners = std::move(owners); }
    QString mode() const { return m_mode; }
    // The card's values, trimmed, into the boxes.
    void preset(const Slots &values);
    // What the boxes hold now, trimmed.
    Slots values() const;
    // Called by "Applica e chiudi" with the boxes' values, in modes "clienti" and "magazzino".
    void setApply(Apply apply) { m_apply = std::move(apply); }

    // A new window for mode, preset, run modally, discarded.
    static void open(Platform &platform, QWidget *parent, const QString &mode, Attachments::Owners owners,
        const Slots &preset, Apply apply);

    static QString overwriteQuestion();
    // Another card names a file of the chosen name: the copy went under name.
    static QString renamedNotice(const QString &name);
    static QString copyFailure(const QString &name);

private:
    void browse(int slot);
    void openFile(int slot);
    void apply();

    Platform &m_platform;
    QString m_mode;
    Attachments::Owners m_owners;
    Apply m_apply;
    std::array<QLineEdit *, CustomerRecord::AttachmentSlots> m_files{};
    std::array<QLineEdit *, CustomerRecord::AttachmentSlots> m_descriptions{};
    std::array<QPushButton *, CustomerRecord::AttachmentSlots> m_open{};
};
