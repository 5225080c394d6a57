/*
 * Builds the product archive that the warehouse benchmarks search. makeProduct fills every value
 * of a ProductRecord from a random generator and the card number, and platform writes kProducts
 * such cards once into a fake program folder. The first call to platform or archivePath pays for
 * writing the file, and later calls return the same folder. The generator has a fixed seed, so
 * every run writes the same cards and the counts the benchmarks report stay comparable.
 */
#pragma once

// 100,000 product cards (about 487 MB) in a fake program folder, written once
// per run, for the product search, inventory and below-minimum benchmarks.
#include "ArchiveBench.h"
#include "FakePlatform.h"
#include "warehouse/ProductLists.h"
#include "warehouse/ProductRecord.h"

#include <QDir>
#include <memory>

namespace ProductArchive {

constexpr int kProducts = 100000;

inline ProductRecord::Values makeProduct(QRandomGenerator &rng, int n)
{
    using ArchiveBench::digits;
    using ArchiveBench::pick;
    using ArchiveBench::prose;
    static const QStringList categories = {"Pneumatici", "Viti", "Viti inox", "Bulloni", "Batterie", "Cerchi in lega",
        "Lubrificanti", "Filtri", "Utensili", "Ricambi", "Accessori auto", "Minuteria"};
    static const QStringList brands = {"Acme", "Brembo", "Ferrotec", "Italbulloni", "Gommaflex", "Voltacell", "Oleomax",
        "Filtronic", "Utensilmec", "Ricambitalia", "Autostyle", "Minuteria Emiliana", "Pirotti", "Bosco"};
    static const QStringList suppliers = {"Forniture Rossi S.r.l.", "Bianchi Distribuzione", "Emilia Ricambi S.p.A.",
        "Grossista del Nord", "Magazzini Generali Bolognesi", "Import Export Verdi"};
    static const QStringList sentences = {"Articolo a esaurimento.", "Confezione da dieci pezzi.",
        "Prenotato da un cliente.", "Presenta un difetto estetico sulla scatola.", "Sostituibile con il modello nuovo.",
        "Ordinare a inizio stagione.", "Disponibile anche in colore nero.", "Garanzia di due anni del produttore.",
        "Consegna in tre giorni lavorativi."};
    using I = ProductRecord::Index;
    ProductRecord::Values v;
    // Drawn first because several price fields below derive from them: stock runs from 0 to 199,
    // cents from 50 to 20049.
    const int stock = int(rng.bounded(200u));
    const int cents = 50 + int(rng.bounded(20000u));
    // n is padded to six digits, enough for kProducts: n 42 gives "ART-000042-" and then three
    // random digits.
    v[I::Codice] = QStringLiteral("ART-%1-%2").arg(n, 6, 10, QLatin1Char('0')).arg(digits(rng, 3));
    v[I::Tipologia] = pick(rng, categories);
    v[I::Marca] = pick(rng, brands);
    v[I::Modello] = QStringLiteral("%1 %2").arg(QChar(u'A' + int(rng.bounded(26u)))).arg(digits(rng, 3));
    // Accessori and Ordine can come out empty, because prose with length 0 returns an empty
    // string.
    v[I::Accessori] = prose(rng, sentences, int(rng.bounded(80u)));
    v[I::Descrizione] = prose(rng, sentences, 30 + int(rng.bounded(150u)));
    v[I::Fornitore] = pick(rng, suppliers);
    v[I::Recapiti] = QStringLiteral("051 ") + digits(rng, 7);
    v[I::Data] = QStringLiteral("12/03/2026");
    // With cents 1234, Costo is "12,34", Valore 12 times the stock, Prezzo 1234 / 50 = 24 as
    // "24,00", and Prezzo_con_Iva 24 × 122 / 100 = 29 as "29,00"; integer division drops each
    // remainder.
    v[I::Costo] = QStringLiteral("%1,%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    v[I::Valore] = QStringLiteral("%1,00").arg(cents / 100 * stock);
    v[I::Documento] = QStringLiteral("Fattura n. %1 del 10/03/2026").arg(digits(rng, 4));
    v[I::Ordine] = prose(rng, sentences, int(rng.bounded(60u)));
    v[I::Prezzo] = QStringLiteral("%1,00").arg(cents / 50);
    v[I::PercIva] = QStringLiteral("22");
    v[I::Prezzo_con_Iva] = QStringLiteral("%1,00").arg(cents / 50 * 122 / 100);
    v[I::Collocazione] = QStringLiteral("Scaffale %1, ripiano %2").arg(rng.bounded(1, 60)).arg(rng.bounded(1, 6));
    v[I::Giacenza] = QString::number(stock);
    v[I::Sottoscorta] = QString::number(rng.bounded(12u));
    v[I::Note] = prose(rng, sentences, 20 + int(rng.bounded(200u)));
    return v;
}

// The fake program folder holding Magazzino.pro, written on first use.
inline FakePlatform &platform()
{
    static std::unique_ptr<FakePlatform> instance = [] {
        auto p = std::make_unique<FakePlatform>();
        // The fixed seed makes every run write the same archive.
        QRandomGenerator rng(20260313);
        // Each card is written into the one buffer that writeArchive reuses for every record.
        ArchiveBench::writeArchive(p->programFile(ProductLists::archiveName()), kProducts,
            [&rng](int n, QByteArray &record) { ProductRecord::write(makeProduct(rng, n), record); });
        return p;
    }();
    return *instance;
}

inline QString archivePath()
{
    // Goes through platform, so the archive is on disk before its path is first handed out.
    return platform().programFile(ProductLists::archiveName());
}

} // namespace ProductArchive
