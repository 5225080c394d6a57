#pragma once

#include "ddt/DdtRecord.h"
#include "output/DocumentListWindows.h"
#include "shell/SearchWindow.h"

// " Trova Documenti di Trasporto in archivio": the document search of the open
// year by ten criteria. A double-clicked document goes to the document window
// in mode "ddt"; any other mode opens nothing.
class TfrmTrovaDDT : public SearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaDDT(Platform &platform, const QString &yearFile, QWidget *parent = nullptr);

    void setMode(const QString &mode) { m_mode = mode; }
    QString mode() const { return m_mode; }
    void setDocumentTarget(OpenDocument open) { m_open = std::move(open); }

    // The document window's "Trova": mode "ddt", run modally, discarded.
    static void openForDocuments(Platform &platform, QWidget *parent, const QString &yearFile, OpenDocument open);

    QString archivePath() const override { return m_yearFile; }
    int recordSize() const override { return DdtRecord::Size; }
    QString listLine(const char *record) const override;
    void openRecord(const QByteArray &record, qint64 number) override;

private:
    QString m_yearFile;
    QString m_mode;
    OpenDocument m_open;
};
