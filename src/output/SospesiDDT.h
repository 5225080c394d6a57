#pragma once

#include "ddt/DdtRecord.h"
#include "output/DocumentListWindows.h"
#include "shell/ListWindow.h"

// " Riepilogo carichi non consegnati": the documents of the open year whose
// box "Consegnato" is not ticked, in file order; a double-clicked document
// goes to the document window.
class TfrmSospesiDDT : public ListWindow
{
    Q_OBJECT
public:
    TfrmSospesiDDT(Platform &platform, const QString &yearFile, QWidget *parent = nullptr);

    void setDocumentTarget(OpenDocument open) { m_open = std::move(open); }

    // The document window's "Sospesi": run modally, discarded.
    static void openForDocuments(Platform &platform, QWidget *parent, const QString &yearFile, OpenDocument open);

    QString archivePath() const override { return m_yearFile; }
    int recordSize() const override { return DdtRecord::Size; }
    QString listLine(const char *record) const override;
    void openRecord(const QByteArray &record, qint64 number) override;

protected:
    void load() override;

private:
    QString m_yearFile;
    OpenDocument m_open;
};
