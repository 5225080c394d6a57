/*
 * Checks the fixed help texts that GuideTopics serves: each topic's title, how many paragraphs its
 * text splits into, and the exact wording of chosen paragraphs. Paragraphs are separated by a
 * blank line written as CR LF CR LF, and splitParagraphs and joinParagraphs convert between a
 * whole text and a paragraph list. Most tests go through splitParagraphs, so a wrong separator
 * shows up as a wrong count. all() gives the topics in guide order, and topic(Id) must return the
 * same entries. A last test checks that the mail link is wrapped in double quotes, with its spaces
 * not percent-encoded.
 */
#include "shell/GuideTopics.h"
#include "shell/Links.h"

#include <gtest/gtest.h>

namespace {

// Paragraph separator as stored in topic texts. ExportTopicsShareTheirLastTwoParagraphs builds its
// expected texts by joining pieces with it, so it must match what joinParagraphs inserts, as
// SplitAndJoinAreInverse shows.
const QString kSep = QStringLiteral("\r\n\r\n");

// Shorthand used by several tests: looks the topic up by Id and splits its text, so index 0 is the
// topic's first paragraph.
QStringList paragraphsOf(GuideTopics::Id id)
{
    return GuideTopics::splitParagraphs(GuideTopics::topic(id).text);
}

// The counts fix the guide's structure. The general topic's 40 paragraphs are 1 opening, the 34
// paragraphs of the four app topics and 5 closing ones. Changing any app topic's paragraph count
// means updating both this table and the general count.
TEST(GuideTopics, TitlesAndParagraphCountsInGuideOrder)
{
    // One row per topic, in the order all() returns them. Titles are compared character for
    // character, so the full stop that ends the customers export title is part of the expected
    // value.
    struct Case {
        const char *title;
        int paragraphs;
    };
    const Case cases[] = {
        {"Uno sguardo a Bollavia", 40},
        {"App Anagrafica Clienti", 10},
        {"App Magazzino Prodotti", 13},
        {"App Inventario Merce", 4},
        {"App Emissione DDT", 7},
        {"Esportazione archivio clienti in Microsoft Excel.", 3},
        {"Esportazione magazzino prodotti in Microsoft Excel", 3},
        {"Esportazione archivio DDT in Microsoft Excel", 3},
        {"App Fatture differite", 4},
    };
    const std::vector<GuideTopic> topics = GuideTopics::all();
    // ASSERT rather than EXPECT: the loop indexes cases by the topics' position, so a size
    // mismatch would read past the array.
    ASSERT_EQ(topics.size(), std::size(cases));
    for (size_t i = 0; i < topics.size(); ++i) {
        // Labels every failure inside the loop with the topic's title, since the index alone would
        // not say which topic broke.
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(topics[i].title, QString::fromUtf8(cases[i].title));
        const QStringList paragraphs = GuideTopics::splitParagraphs(topics[i].text);
        EXPECT_EQ(paragraphs.size(), cases[i].paragraphs);
        // A stray line break inside a paragraph would show as a broken paragraph
        // in the window and split wrongly when the guide PDF is built.
        for (const QString &p : paragraphs) {
            // Every paragraph must hold some visible character, not only spaces or nothing.
            EXPECT_FALSE(p.trimmed().isEmpty());
            // The offending paragraph is printed so the stray CR or LF can be found in the text.
            EXPECT_FALSE(p.contains(QLatin1Char('\r')) || p.contains(QLatin1Char('\n'))) << p.toStdString();
        }
    }
}

// The i-th entry of all() must be exactly the topic that topic() returns for the i-th Id below, in
// both title and text.
TEST(GuideTopics, TopicByIdMatchesTheOrderedList)
{
    using GuideTopics::Id;
    // Ids in the order the guide presents them. A new topic needs its Id here at the same position
    // it takes in all().
    const Id ids[] = {Id::General, Id::Customers, Id::Products, Id::Inventory, Id::Documents, Id::ExportCustomers,
        Id::ExportProducts, Id::ExportDocuments, Id::Invoices};
    const std::vector<GuideTopic> topics = GuideTopics::all();
    // Asserted so the loop can index ids by the topics' position without running past the array.
    ASSERT_EQ(topics.size(), std::size(ids));
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(GuideTopics::topic(ids[i]).title, topics[i].title);
        EXPECT_EQ(GuideTopics::topic(ids[i]).text, topics[i].text);
    }
}

// Pins the whole inventory text, including the CR LF CR LF breaks between its four paragraphs, so
// any change in wording or separators fails here.
TEST(GuideTopics, InventoryTextIsExact)
{
    const QString expected = QStringLiteral(
        "L'app Inventario Merce consente di visualizzare l'inventario di tutti i prodotti del proprio magazzino o "
        "soltanto di quelli appartenenti ad una tipologia merceologica. A tal fine, basta indicare una tipologia "
        "nell'apposito campo e premere il pulsante Visualizza. Per ottenere l'inventario di tutti gli articoli in "
        "magazzino, bisogna premere il pulsante Visualizza senza indicare alcuna tipologia."
        "\r\n\r\n"
        "La finestra dell'inventario mostra in apertura l'elenco dettagliato degli articoli, indicando per ciascuno "
        "di essi il codice identificativo, la marca e il modello, il costo, la giacenza e il valore ottenuto "
        "moltiplicando il costo per la giacenza. In calce alla schermata è riportato l'ammontare del capitale "
        "complessivo in magazzino che si ottiene sommando il valore di tutti gli articoli merceologici."
        "\r\n\r\n"
        "Il campo \"Tipologia\" presente nella schermata per la registrazione degli articoli in magazzino è molto "
        "importante ai fini della creazione degli inventari parziali, dal momento che serve ad associare l'articolo "
        "ad una determinata categoria merceologica. Questo significa che l'utente deve inserire lo stesso valore in "
        "tale campo all'interno della scheda di ciascun prodotto che si vuole faccia parte di un determinato "
        "inventario parziale."
        "\r\n\r\n"
        "Il pulsante Stampa inventario permette di ottenere su carta l'elenco della merce visualizzata in quel "
        "momento con l'indicazione in calce del valore complessivo.");
    // Compared as one string, so even a single trailing space or a changed separator makes the
    // test fail.
    EXPECT_EQ(GuideTopics::topic(GuideTopics::Id::Inventory).text, expected);
}

TEST(GuideTopics, ProductParagraphsAreExact)
{
    // The paragraphs chosen join several written pieces, end in a blank or quote field names.
    struct Case {
        // Zero-based paragraph position; the failure message adds one to show it the way a reader
        // counts.
        int index;
        const char *text;
    };
    // Paragraphs 3 and 10 end in a space before the break and are compared as stored, so trimming
    // them in the topic text would fail this test.
    const Case cases[] = {
        {0,
            "L'app Magazzino Prodotti permette di gestire i dati riguardanti la merce di cui la propria ditta "
            "dispone. Le schede inserite permettono di facilitare la compilazione dei DDT grazie ad una funzione di "
            "importazione dei dati. E' possibile catalogare articoli di ogni genere e visualizzare un elenco di "
            "tutti i prodotti in esaurimento."},
        {1,
            "Per inserire una nuova scheda, è sufficiente fare clic sul pulsante Nuovo, compilare i campi di testo "
            "e premere Salva. Si tenga presente che il campo relativo al codice articolo è a compilazione "
            "obbligatoria. Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di lavoro, "
            "apportare le modifiche e premere Salva. Una scheda già registrata può essere richiamata utilizzando "
            "la funzione di ricerca o le frecce di scorrimento, le quali consentono di visualizzare il record "
            "precedente o quello successivo, oppure di posizionarsi in testa o in coda all'archivio."},
        {3,
            "La catalogazione della merce si effettua creando una scheda per ciascun bene nella quale bisogna "
            "indicare il codice dell'articolo, la tipologia merceologica di appartenenza, la marca e il modello, "
            "una descrizione delle caratteristiche principali, la presenza di eventuali elementi accessori, la sua "
            "ubicazione all'interno del magazzino, il nome del fornitore del bene con relativi recapiti, la data di "
            "acquisto e gli estremi del documento di compravendita. Il pulsante Altre informazioni apre una "
            "finestra in cui indicare l'altezza, la larghezza, la lunghezza e l'eventuale data di scadenza del "
            "prodotto. "},
        {4,
            "Il campo \"Giacenza\" deve essere utilizzato per indicare la quantità del materiale disponibile in "
            "magazzino. Tale valore può essere aggiornato in qualsiasi momento attraverso i pulsanti del segno più "
            "e del segno meno che permettono di aggiungere o sottrarre un certo quantitativo di merce. Si tenga "
            "presente che la giacenza può anche essere aggiornata in fase di compilazione dei documenti di "
            "trasporto."},
        {6,
            "Il campo \"Avviso sottoscorta\" permette di essere avvisati quando la giacenza di un articolo in "
            "magazzino diventa inferiore al valore minimo indicato. Per visualizzare l'elenco di tutti i prodotti "
            "in esaurimento, basta fare clic sul pulsante Sottoscorta."},
        {10,
            "Il pulsante Cerca sul Web apre il motore di ricerca Google per trovare su Internet informazioni "
            "riguardanti il prodotto merceologico visualizzato in quel momento, usando come filtro le parole "
            "inserite dall'utente nei campi relativi alla marca e al modello dell'articolo. "},
        {12,
            "La scheda di ogni singolo articolo può essere stampata su carta o salvata in un documento PDF, "
            "mentre il pulsante Esporta archivio consente di esportare tutte le schede del magazzino in un foglio "
            "di lavoro di Microsoft Excel."},
    };
    const QStringList paragraphs = paragraphsOf(GuideTopics::Id::Products);
    // Checked first so the fixed indexes, up to 12, are in range; 13 agrees with the count in the
    // first test.
    ASSERT_EQ(paragraphs.size(), 13);
    for (const Case &c : cases)
        EXPECT_EQ(paragraphs[c.index], QString::fromUtf8(c.text)) << "paragraph " << c.index + 1;
}

// The three export topics differ only in their first paragraph. Each text must be exactly first,
// separator, second, separator, third, with no separator before or after.
TEST(GuideTopics, ExportTopicsShareTheirLastTwoParagraphs)
{
    const QString second = QStringLiteral(
        "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. Questa "
        "operazione crea in tempo reale un file in formato XLS contenente le schede in archivio, che potrà essere "
        "aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare.");
    const QString third = QStringLiteral(
        "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.");
    struct Case {
        GuideTopics::Id id;
        const char *first;
    };
    const Case cases[] = {
        {GuideTopics::Id::ExportCustomers,
            "Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i clienti in un foglio di "
            "lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in "
            "formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."},
        {GuideTopics::Id::ExportProducts,
            "Il pulsante Esporta archivio consente di esportare tutte le schede dei beni in magazzino in un foglio di "
            "lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in "
            "formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."},
        {GuideTopics::Id::ExportDocuments,
            "Il pulsante Esporta archivio consente di esportare tutti i Documenti di Trasporto emessi in un anno "
            "solare in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado "
            "di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(GuideTopics::topic(c.id).title.toStdString());
        // The whole text is rebuilt and compared rather than split, so the separators themselves
        // are checked too.
        EXPECT_EQ(GuideTopics::topic(c.id).text, QString::fromUtf8(c.first) + kSep + second + kSep + third);
    }
}

// The general topic embeds the four app topics' paragraphs unchanged. Paragraph 0 is its own
// opening, paragraphs 1 to 34 are the Customers, Products, Inventory and Documents paragraphs in
// that order, and paragraphs 35 to 39 close it.
TEST(GuideTopics, GeneralTopicHoldsTheFourAppTopicsUnchangedInOrder)
{
    const QStringList general = paragraphsOf(GuideTopics::Id::General);
    QStringList apps;
    for (GuideTopics::Id id :
        {GuideTopics::Id::Customers, GuideTopics::Id::Products, GuideTopics::Id::Inventory, GuideTopics::Id::Documents})
        apps << paragraphsOf(id);
    // 10 + 13 + 4 + 7 = 34, taken from the counts in the first test; asserted so the slicing below
    // works on known bounds.
    ASSERT_EQ(apps.size(), 34);
    // 1 + 34 + 5 = 40, matching the general topic's count in the first test.
    ASSERT_EQ(general.size(), 1 + apps.size() + 5);
    // mid(1, 34) takes general paragraphs 1 to 34 inclusive, skipping the opening.
    EXPECT_EQ(general.mid(1, apps.size()), apps);
    // The opening and the five closing paragraphs are the general topic's own.
    for (const QString &own : general.mid(0, 1) + general.mid(1 + apps.size()))
        EXPECT_FALSE(apps.contains(own)) << own.toStdString();
}

// The first-access word must occur in exactly one paragraph of the whole guide: the general
// topic's third-last paragraph.
TEST(GuideTopics, FirstAccessWordAppearsOnlyInTheGeneralPasswordParagraph)
{
    const QString word = QStringLiteral("ritornellobuio");
    for (const GuideTopic &t : GuideTopics::all()) {
        const QStringList paragraphs = GuideTopics::splitParagraphs(t.text);
        for (int i = 0; i < paragraphs.size(); ++i) {
            // True only for the general topic's paragraph at paragraphs.size() - 3. With 40
            // paragraphs that is index 37, the same one read again at the end of this test.
            const bool expected = t.title == QLatin1String("Uno sguardo a Bollavia") && i == paragraphs.size() - 3;
            EXPECT_EQ(paragraphs[i].contains(word), expected) << t.title.toStdString() << " paragraph " << i + 1;
        }
    }
    // Index 37 is fixed by position. That paragraph must also mention the password and tell the
    // reader to type it without the quotes.
    const QString passwordParagraph = paragraphsOf(GuideTopics::Id::General).at(37);
    EXPECT_TRUE(passwordParagraph.contains(QStringLiteral("password")));
    EXPECT_TRUE(passwordParagraph.contains(QStringLiteral("senza le virgolette")));
}

// The written topics follow their subjects in the given order: each paragraph
// carries the words of its own subject.
TEST(GuideTopics, WrittenParagraphsFollowTheirSubjectsInOrder)
{
    // Each row ties one key phrase to one zero-based paragraph of one topic. A paragraph may have
    // several rows, and every row must hold.
    struct Case {
        GuideTopics::Id id;
        int index;
        const char *mustContain;
    };
    using GuideTopics::Id;
    const Case cases[] = {
        {Id::Customers, 0, "L'app Anagrafica Clienti"},
        {Id::Customers, 1, "codice fiscale"},
        {Id::Customers, 2, "documento di riconoscimento"},
        {Id::Customers, 3, "Nuovo"},
        {Id::Customers, 4, "Da ricontattare"},
        {Id::Customers, 5, "Duplica"},
        {Id::Customers, 6, "filtri"},
        {Id::Customers, 7, "allegare"},
        {Id::Customers, 8, "ufficio provinciale"},
        {Id::Customers, 8, "e-mail"},
        {Id::Customers, 9, "PDF"},
        {Id::Customers, 9, "Excel"},
        {Id::Documents, 0, "Apri"},
        {Id::Documents, 0, "giacenza"},
        {Id::Documents, 1, "Consegnato"},
        {Id::Documents, 1, "firme"},
        {Id::Documents, 2, "Nuovo"},
        {Id::Documents, 2, "parte da 1"},
        {Id::Documents, 3, "JPEG"},
        {Id::Documents, 3, "quattro cifre decimali"},
        {Id::Documents, 3, "centesimo"},
        {Id::Documents, 4, "sconto"},
        {Id::Documents, 5, "più criteri"},
        {Id::Documents, 6, "XLS"},
        {Id::General, 0, "Bollavia"},
        {Id::General, 35, "Excel"},
        {Id::General, 36, "rete locale"},
        {Id::General, 37, "ritornellobuio"},
        {Id::General, 38, "chiavetta USB"},
        {Id::General, 38, "copia di sicurezza"},
    };
    for (const Case &c : cases) {
        const QStringList paragraphs = paragraphsOf(c.id);
        // ASSERT so a topic shorter than expected stops the test instead of indexing past the
        // list.
        ASSERT_LT(c.index, paragraphs.size());
        EXPECT_TRUE(paragraphs[c.index].contains(QString::fromUtf8(c.mustContain)))
            << GuideTopics::topic(c.id).title.toStdString() << " paragraph " << c.index + 1 << " lacks "
            << c.mustContain;
    }
}

// Join puts the separator only between parts, never before the first or after the last. A single
// CR LF inside a part is kept and does not split it, since only the doubled pair separates
// paragraphs.
TEST(GuideTopics, SplitAndJoinAreInverse)
{
    const QStringList parts{QStringLiteral("uno"), QStringLiteral("due\r\nancora"), QStringLiteral("tre")};
    const QString text = GuideTopics::joinParagraphs(parts);
    EXPECT_EQ(text, QStringLiteral("uno\r\n\r\ndue\r\nancora\r\n\r\ntre"));
    EXPECT_EQ(GuideTopics::splitParagraphs(text), parts);
}

// mailToMaker returns the mailto link inside double quotes, with spaces and the comma left literal
// rather than percent-encoded. quoted() wraps any string, spaces included, in double quotes.
TEST(MakerLinks, MailToMakerIsQuotedAndNotPercentEncoded)
{
    EXPECT_EQ(Links::mailToMaker(),
        QStringLiteral("\"mailto:info@example.com?subject=Software Bollavia&body=Salve, desidererei avere le "
                       "seguenti informazioni sul software in oggetto:\""));
    EXPECT_EQ(Links::quoted(QStringLiteral("C:/Programmi/Bolla via/Guida.pdf")),
        QStringLiteral("\"C:/Programmi/Bolla via/Guida.pdf\""));
}

} // namespace
