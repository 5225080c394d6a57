#pragma once

#include "output/ExportWindow.h"

// " Esporta archivio clienti in Microsoft Excel": Clienti.pro into Clienti.xls.
class TfrmExpClienti : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpClienti(Platform &platform, QWidget *parent = nullptr);
    // The card window's "Esporta": run modally, discarded.
    static void open(Platform &platform, QWidget *parent);
};

// " Esporta archivio prodotti in Microsoft Excel": Magazzino.pro into Magazzino.xls.
class TfrmExpMagazzino : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpMagazzino(Platform &platform, QWidget *parent = nullptr);
    // The product window's "Esporta": run modally, discarded.
    static void open(Platform &platform, QWidget *parent);
};

// " Esporta archivio Documenti di Trasporto in Microsoft Excel": the open
// year's archive into DDT.xls.
class TfrmExpDDT : public ExportWindow
{
    Q_OBJECT
public:
    TfrmExpDDT(Platform &platform, const QString &yearFile, QWidget *parent = nullptr);
    // The document window's "Esporta": run modally, discarded.
    static void open(Platform &platform, QWidget *parent, const QString &yearFile);
};
