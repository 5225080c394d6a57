/*
 * Generates random customer cards for the benchmarks that read a customer archive. surname and
 * town draw from fixed lists built once per process, and makeCustomer fills every value of a
 * CustomerRecord from them and the ArchiveBench helpers. Every field draws from the one generator
 * in a fixed order. A given seed and sequence of n therefore yields the same customers, and
 * reordering or adding a draw changes every card after it.
 */
#pragma once

#include "ArchiveBench.h"
#include "customers/CustomerRecord.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Customers as a real archive holds them, for the benchmarks: surnames from
// roots and endings, towns, telephone numbers, notes of some length.
namespace SampleCustomers {

using ArchiveBench::digits;
using ArchiveBench::pick;
using ArchiveBench::prose;

// Surnames from roots and endings (about 1,500 of them, Rossi among the
// commoner ones) and 120 towns, so one surname or one town picks out a few
// percent of the cards, as in a real archive.
inline QString surname(QRandomGenerator &rng)
{
    // Seven common surnames share the 14% branch below, so each comes out on about 2% of the
    // cards.
    static const QStringList common = {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo"};
    // 50 roots times the 30 endings below give the 1,500 combinations, each on well under a tenth
    // of a percent of the cards.
    static const QStringList roots = {"Bell", "Bert", "Bon", "Bruc", "Cald", "Cam", "Cap", "Carb", "Cas", "Cort", "Dal",
        "Fabr", "Fal", "Ferr", "Fior", "Gal", "Gam", "Gat", "Giac", "Gras", "Lanz", "Lomb", "Mar", "Mazz", "Mont",
        "Mor", "Neg", "Pag", "Pel", "Piv", "Ram", "Ric", "Rin", "Sal", "Sant", "Sart", "Serr", "Tosc", "Vald", "Vent",
        "Zan", "Zuc", "Benedett", "Castell", "Martin", "Pellegr", "Silvestr", "Valent", "Marches", "Guerr"};
    static const QStringList endings = {"i", "o", "ini", "etti", "ucci", "elli", "oni", "azzi", "otti", "ari", "esi",
        "ato", "ani", "ieri", "ucco", "aldi", "enghi", "occhi", "ola", "uzzi", "ardi", "asso", "eri", "acci", "ese",
        "igni", "assi", "edda", "anti", "osi"};
    if (rng.bounded(100u) < 14)
        return pick(rng, common);
    return pick(rng, roots) + pick(rng, endings);
}

inline QString town(QRandomGenerator &rng)
{
    // Built once, on the first call: 35 named towns plus 7 stems times 12 places, 119 entries in
    // all, so each town comes out on about 0.84% of the draws.
    static const QStringList towns = [] {
        QStringList t = {"Roma", "Milano", "Napoli", "Torino", "Bologna", "Firenze", "Genova", "Bari", "Verona",
            "Padova", "Modena", "Parma", "Reggio nell'Emilia", "Forlì", "Cesena", "Rimini", "Ravenna", "Ferrara",
            "Piacenza", "Imola", "Faenza", "Carpi", "Sassuolo", "Castelfranco Emilia", "Sant'Agata Bolognese",
            "Città di Castello", "Perugia", "Terni", "Arezzo", "Siena", "Pisa", "Livorno", "Lucca", "Prato", "Pistoia"};
        for (const char *stem : {"San Giovanni", "Castel", "Borgo", "Monte", "Villa", "Porto", "Santa Maria"})
            for (const char *place : {"in Persiceto", "del Lago", "al Piano", "Nuovo", "di Sopra", "Vecchio",
                     "sul Mare", "in Valle", "dei Boschi", "al Colle", "Marina", "Terme"})
                t << QStringLiteral("%1 %2").arg(QLatin1String(stem), QLatin1String(place));
        return t;
    }();
    return pick(rng, towns);
}

// n feeds only the PEC, the email and the attachment names, which makes those differ from card to
// card; every other value comes from rng.
inline CustomerRecord::Values makeCustomer(QRandomGenerator &rng, int n)
{
    static const QStringList names = {"Mario", "Giuseppe", "Niccolò", "Francesca", "Chiara", "Luca", "Giulia", "Andrea",
        "Sara", "Matteo", "Noemi", "Federico", "Elena", "Lorenzo", "Martina", "Gabriele", "Alessia"};
    static const QStringList companies = {"Autotrasporti %1 S.r.l.", "%1 & Figli S.n.c.", "Officina %1",
        "Gommeria %1 S.a.s.", "Ferramenta %1", "Studio tecnico %1", "", "", ""};
    static const QStringList streets
        = {"Via Roma", "Via Garibaldi", "Piazza Mazzini", "Corso Italia", "Via dell'Artigianato", "Viale Europa"};
    static const QStringList sentences = {"Consegna solo al mattino.", "Richiede fattura elettronica.",
        "Pneumatici invernali a novembre.", "Cliente puntuale nei pagamenti.", "Preferisce essere contattato via PEC.",
        "Sconto del 5% concordato sul listino.", "Ritiro merce presso il magazzino di via Emilia.",
        "Sollecitare il saldo della fattura di ottobre.", "Interessato a cerchi in lega e batterie."};
    using I = CustomerRecord::Index;
    CustomerRecord::Values v;
    v[I::Cognome] = surname(rng);
    v[I::Nome] = pick(rng, names);
    // A third of the customers are private persons, without a company.
    const QString company = pick(rng, companies);
    // An empty template gives a null value instead of calling arg on it; any other template takes
    // the surname, so "Officina %1" with Bianchi gives "Officina Bianchi".
    v[I::Ditta] = company.isEmpty() ? QString() : company.arg(v[I::Cognome]);
    v[I::Sesso] = rng.bounded(2u) ? QStringLiteral("M") : QStringLiteral("F");
    v[I::Recapito] = QStringLiteral("+39 3") + digits(rng, 9);
    // bounded(1, 200) leaves out its upper bound, so house numbers run from 1 to 199.
    v[I::IndirizzoRes] = pick(rng, streets) + QStringLiteral(", %1").arg(rng.bounded(1, 200));
    v[I::ProvRes] = QStringLiteral("BO");
    v[I::ComuneRes] = town(rng);
    v[I::CapRes] = QStringLiteral("4") + digits(rng, 4);
    v[I::DataNasc] = QStringLiteral("01/02/1970");
    v[I::ComuneNasc] = town(rng);
    v[I::TelCasa] = QStringLiteral("051 ") + digits(rng, 7);
    v[I::TelCel] = QStringLiteral("347 ") + digits(rng, 7);
    v[I::Pec] = QStringLiteral("cliente%1@pec.it").arg(n);
    v[I::Email] = QStringLiteral("cliente%1@esempio.it").arg(n);
    // Only the final letter varies, one of 26, so this value always has the same length.
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01A944") + QChar(u'A' + int(rng.bounded(26u)));
    v[I::PartitaIva] = digits(rng, 11);
    v[I::Iban] = QStringLiteral("IT60X05428") + digits(rng, 17);
    // Lengths are in characters: 40 to 239 here, 20 to 139 for Questioni and 40 to 249 for Note;
    // prose cuts the last sentence to fit.
    v[I::Conducente] = prose(rng, sentences, 40 + int(rng.bounded(200u)));
    v[I::Questioni] = prose(rng, sentences, 20 + int(rng.bounded(120u)));
    v[I::Note] = prose(rng, sentences, 40 + int(rng.bounded(210u)));
    v[I::CodiceDest] = QStringLiteral("M5UXCR") + QChar(u'0' + int(rng.bounded(10u)));
    // One customer in four, on average, is marked Sì.
    v[I::Ricontatta] = rng.bounded(4u) == 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    for (int f = 0; f < 3; ++f) {
        // Steps from File01 and Desc01 by offset, so the three attachment slots must follow one
        // another in Index; n 7 and f 0 give "cliente 7 allegato 1.pdf".
        v[I::File01 + f] = QStringLiteral("cliente %1 allegato %2.pdf").arg(n).arg(f + 1);
        v[I::Desc01 + f] = QStringLiteral("Contratto di fornitura, versione %1").arg(f + 1);
    }
    return v;
}

} // namespace SampleCustomers
