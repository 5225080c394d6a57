/*
 * Holds the text of every guide topic and the rule for cutting it into paragraphs. Each topic's
 * paragraphs are a QStringList built by a helper in the anonymous namespace. topic() joins that
 * list with paragraphSeparator() into one string and pairs it with a title, and splitParagraphs()
 * cuts the string back into the same list for the PDF layout. The guide window shows the joined
 * text whole, while all() hands the topics in a fixed order to the PDF writer. The helpers build
 * fresh lists on each call and share no state, so topic() and all() may be called in any order.
 */
#include "shell/GuideTopics.h"

namespace GuideTopics {
namespace {

// Ten paragraphs on the customer archive, used twice: alone as the Customers topic and, unchanged
// and in the same order, inside the general topic. An edit here therefore shows in both topics, in
// the window and in the PDF.
QStringList customerParagraphs()
{
    // Each element is one paragraph; none may contain paragraphSeparator(), or splitParagraphs()
    // would cut it in two and the PDF would show an extra paragraph gap at that point.
    return {
        QStringLiteral(
            "L'app Anagrafica Clienti permette di gestire l'archivio dei clienti della propria ditta. Le schede "
            "inserite possono essere consultate e aggiornate in qualsiasi momento e facilitano la compilazione dei "
            "DDT grazie ad una funzione che importa nel documento i dati anagrafici e fiscali del cliente scelto."),
        QStringLiteral(
            "Ciascuna scheda raccoglie i dati anagrafici del cliente (cognome, nome, denominazione della ditta, "
            "sesso, data e comune di nascita, indirizzo, comune, CAP e provincia di residenza), il telefono "
            "preferenziale e gli altri recapiti telefonici, l'indirizzo e-mail e quello di posta elettronica "
            "certificata (PEC), il codice fiscale, la partita IVA, il codice destinatario, il numero della carta di "
            "credito con la relativa scadenza e l'IBAN. Il campo \"Prodotti e servizi di interesse\" permette di "
            "annotare ciò che il cliente ha acquistato o potrebbe richiedere, mentre il campo \"Note\" accoglie "
            "qualsiasi altra informazione utile."),
        QStringLiteral(
            "Nella sezione dedicata al documento di riconoscimento si possono indicare il tipo di documento (ad "
            "esempio, carta d'identità, patente di guida o passaporto), il suo numero, l'ente che lo ha rilasciato, "
            "la data di rilascio e quella di scadenza. In questo modo gli estremi del documento esibito dal cliente "
            "restano sempre a portata di mano."),
        QStringLiteral(
            "Per inserire una nuova scheda, è sufficiente fare clic sul pulsante Nuovo, compilare i campi di testo "
            "e premere Salva. Si tenga presente che il cognome e il nome del cliente sono a compilazione "
            "obbligatoria. Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di lavoro, "
            "apportare le modifiche e premere Salva. Una scheda già registrata può essere richiamata utilizzando la "
            "funzione di ricerca o le frecce di scorrimento, le quali consentono di visualizzare il record "
            "precedente o quello successivo, oppure di posizionarsi in testa o in coda all'archivio."),
        QStringLiteral(
            "Il campo \"Questioni in sospeso\" serve ad annotare le pratiche non ancora concluse con il cliente. "
            "Spuntando la casella \"Da ricontattare\" e salvando la scheda, il cliente viene inserito nell'elenco "
            "dei clienti da ricontattare, che si apre con l'apposito pulsante e riporta per ciascuno di essi le "
            "questioni in sospeso. Facendo doppio clic su una voce dell'elenco si visualizza la scheda del cliente "
            "corrispondente; quando la questione è risolta, basta togliere la spunta e salvare di nuovo la scheda."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare un cliente che ha molti dati in comune con "
            "una scheda già presente in archivio, ad esempio un altro referente della stessa ditta. Per duplicare la "
            "scheda, basta visualizzare quella già registrata in archivio, fare clic sul pulsante Duplica, inserire "
            "i nuovi dati e premere Salva. La nuova scheda non riporta i file allegati alla scheda di partenza."),
        QStringLiteral(
            "La funzione di ricerca consente di trovare i clienti in archivio utilizzando uno o più filtri "
            "contemporaneamente, ad esempio il cognome, la denominazione della ditta, la partita IVA, il codice "
            "fiscale, il comune di residenza o le questioni in sospeso. Le ricerche funzionano anche con chiave "
            "parziale, ossia indicando una o più parole consecutive contenute nel campo, e vengono trovati soltanto "
            "i clienti che soddisfano tutti i filtri indicati. I risultati di ricerca possono essere stampati su "
            "carta e, facendo doppio clic su una voce dell'elenco, si visualizza la scheda del cliente."),
        QStringLiteral(
            "L'utente del software ha la possibilità di allegare fino a tre file di qualsiasi genere alla scheda di "
            "ciascun cliente, accompagnando ognuno con una breve descrizione. I file scelti vengono copiati nella "
            "cartella Documenti_Allegati che si trova nella cartella del programma e possono essere aperti in "
            "qualsiasi momento dalla finestra degli allegati. Tale funzione potrebbe risultare utile, ad esempio, "
            "per conservare contratti, preventivi o la copia del documento di riconoscimento del cliente."),
        QStringLiteral(
            "I pulsanti posti accanto ai campi del codice fiscale, della carta di credito, della partita IVA e "
            "dell'IBAN permettono di controllare la correttezza dei dati inseriti. Un codice fiscale composto da "
            "sole cifre, come quello delle società, viene controllato come partita IVA. Se la partita IVA è valida, "
            "il programma indica anche l'ufficio provinciale che l'ha rilasciata. Il pulsante posto accanto al "
            "campo e-mail apre il programma di posta elettronica con un nuovo messaggio indirizzato al cliente."),
        QStringLiteral(
            "La scheda di ogni singolo cliente può essere stampata su carta, visualizzata in anteprima di stampa o "
            "salvata in un documento PDF, mentre il pulsante Esporta archivio consente di esportare i dati "
            "anagrafici di tutti i clienti in un foglio di lavoro di Microsoft Excel."),
    };
}

// Each paragraph is kept in the pieces it was written in.
QStringList productParagraphs()
{
    // Thirteen paragraphs, shared with the general topic like the customer ones. Adjacent literals
    // inside one QStringLiteral join into one string, and the blank between two words sits either
    // at the end of one piece or at the start of the next; dropping it would glue the words
    // together. The fourth and eleventh paragraphs end in a blank that the window shows as typed,
    // while the PDF trims each paragraph before wrapping.
    return {
        QStringLiteral(
            "L'app Magazzino Prodotti permette di gestire i dati riguardanti la merce di cui la propria ditta "
            "dispone. Le schede inserite permettono di facilitare la compilazione dei DDT grazie ad una funzione di "
            "importazione dei dati. E' possibile catalogare articoli di ogni genere e visualizzare un elenco di tutti "
            "i prodotti in esaurimento."),
        QStringLiteral(
            "Per inserire una nuova scheda, è sufficiente fare clic sul pulsante Nuovo, compilare i campi di testo e "
            "premere Salva. Si tenga presente che il campo relativo"
            " al codice articolo è a compilazione obbligatoria. Per aggiornare una scheda esistente, bisogna "
            "richiamarla nella finestra di lavoro, apportare le modifiche e premere Salva. Una scheda già registrata "
            "può"
            " essere richiamata utilizzando la funzione di ricerca o le frecce di scorrimento, le quali consentono di "
            "visualizzare il record precedente o quello successivo, oppure di posizionarsi in testa o in coda"
            " all'archivio."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare un prodotto o servizio che ha molti elementi "
            "in comune con una scheda già presente in archivio. Per"
            " duplicare la scheda, basta visualizzare quella già registrata in archivio, fare clic sul pulsante "
            "Duplica, inserire i nuovi dati e premere Salva."),
        QStringLiteral(
            "La catalogazione della merce si effettua creando una scheda per ciascun bene nella quale bisogna "
            "indicare il codice dell'articolo, la tipologia merceologica di"
            " appartenenza, la marca e il modello, una descrizione delle caratteristiche principali, la presenza di "
            "eventuali elementi accessori, la sua ubicazione all'interno del magazzino, il nome del fornitore"
            " del bene con relativi recapiti, la data di acquisto e gli estremi del documento di compravendita. Il "
            "pulsante Altre informazioni apre una finestra in cui indicare l'altezza, la larghezza, la lunghezza"
            " e l'eventuale data di scadenza del prodotto. "),
        QStringLiteral(
            "Il campo \"Giacenza\" deve essere utilizzato per indicare la quantità del materiale disponibile in "
            "magazzino. Tale valore può essere aggiornato in qualsiasi momento"
            " attraverso i pulsanti del segno più e del segno meno che permettono di aggiungere o sottrarre un certo "
            "quantitativo di merce. Si tenga presente che la giacenza può anche essere aggiornata in fase di"
            " compilazione dei documenti di trasporto."),
        QStringLiteral(
            "Il pulsante Calcola va usato per calcolare il prezzo IVA inclusa dopo aver immesso il prezzo senza IVA "
            "e l'aliquota IVA negli appositi campi di testo. Il pulsante"
            " Calcola valore consente di ottenere il valore totale della merce in magazzino moltiplicando il costo "
            "di acquisto per la giacenza. Se invece si conosce soltanto il prezzo IVA inclusa, per calcolare il"
            " prezzo senza IVA bisogna immettere il prezzo con IVA e l'aliquota IVA negli appositi campi e quindi "
            "premere il pulsante Scorpora."),
        QStringLiteral(
            "Il campo \"Avviso sottoscorta\" permette di essere avvisati quando la giacenza di un articolo in "
            "magazzino diventa inferiore al valore minimo indicato. Per visualizzare"
            " l'elenco di tutti i prodotti in esaurimento, basta fare clic sul pulsante Sottoscorta."),
        QStringLiteral(
            "Il campo \"Tipologia\" serve ad associare l'articolo ad una determinata categoria merceologica. Questo "
            "significa che l'utente deve inserire lo stesso valore in tale"
            " campo all'interno della scheda di ciascun prodotto che si vuole faccia parte di un determinato "
            "inventario."),
        QStringLiteral(
            "Il campo \"Note\" consente di registrare qualsiasi informazione aggiuntiva utile per identificare "
            "l'articolo in archivio tramite l'avanzata funzione di ricerca messa"
            " a disposizione dal programma. A titolo di esempio, si potrebbe annotare se il prodotto è stato "
            "prenotato da un cliente, se presenta difetti o può essere sostituito da un articolo simile e così via."),
        QStringLiteral(
            "Le ricerche funzionano anche con chiave parziale, ossia indicando una o più parole consecutive "
            "contenute in un qualsiasi campo. Per ogni ricerca si può utilizzare"
            " uno o più campi contemporaneamente e ciò consente, ad esempio, di ottenere il riepilogo di tutta la "
            "merce comprata da un determinato fornitore oppure di tutti i materiali dotati di specifici elementi"
            " accessori. I risultati di ricerca possono essere stampati su carta."),
        QStringLiteral(
            "Il pulsante Cerca sul Web apre il motore di ricerca Google per trovare su Internet informazioni "
            "riguardanti il prodotto merceologico visualizzato in quel momento,"
            " usando come filtro le parole inserite dall'utente nei campi relativi alla marca e al modello "
            "dell'articolo. "),
        QStringLiteral(
            "L'utente del software ha la possibilità di allegare fino a tre file alla scheda di ciascun articolo. "
            "Tale funzione potrebbe risultare utile, ad esempio, per conservare"
            " documenti di qualsiasi genere riguardanti lo stesso prodotto."),
        QStringLiteral(
            "La scheda di ogni singolo articolo può essere stampata su carta o salvata in un documento PDF, mentre "
            "il pulsante Esporta archivio consente di esportare tutte le schede"
            " del magazzino in un foglio di lavoro di Microsoft Excel."),
    };
}

// Four paragraphs on the inventory window, shared with the general topic. The third one explains
// the Tipologia field in nearly the same words as the eighth product paragraph, so a change in how
// that field is described concerns both.
QStringList inventoryParagraphs()
{
    return {
        QStringLiteral(
            "L'app Inventario Merce consente di visualizzare l'inventario di tutti i prodotti del proprio magazzino "
            "o soltanto di quelli appartenenti ad una tipologia merceologica. A tal fine, basta indicare una "
            "tipologia nell'apposito campo e premere il pulsante Visualizza. Per ottenere l'inventario di tutti gli "
            "articoli in magazzino, bisogna premere il pulsante Visualizza senza indicare alcuna tipologia."),
        QStringLiteral(
            "La finestra dell'inventario mostra in apertura l'elenco dettagliato degli articoli, indicando per "
            "ciascuno di essi il codice identificativo, la marca"
            " e il modello, il costo, la giacenza e il valore ottenuto moltiplicando il costo per la giacenza. In "
            "calce alla schermata è riportato l'ammontare del capitale complessivo in magazzino che si"
            " ottiene sommando il valore di tutti gli articoli merceologici."),
        QStringLiteral(
            "Il campo \"Tipologia\" presente nella schermata per la registrazione degli articoli in magazzino è "
            "molto importante ai fini della creazione degli inventari"
            " parziali, dal momento che serve ad associare l'articolo ad una determinata categoria merceologica. "
            "Questo significa che l'utente deve inserire lo stesso valore in tale campo all'interno"
            " della scheda di ciascun prodotto che si vuole faccia parte di un determinato inventario parziale."),
        QStringLiteral(
            "Il pulsante Stampa inventario permette di ottenere su carta l'elenco della merce visualizzata in quel "
            "momento con l'indicazione in calce del valore"
            " complessivo."),
    };
}

// Seven paragraphs on the transport documents window. This is the last per-app list spliced into
// the general topic; the invoice paragraphs are not among them.
QStringList documentParagraphs()
{
    // The fifth paragraph is a single sentence, but it stays a paragraph of its own, so the PDF
    // sets it apart with its own paragraph gap.
    return {
        QStringLiteral(
            "L'app Emissione DDT permette di compilare i Documenti di Trasporto e di stamparli su carta o salvarli "
            "in un documento PDF. Gli articoli possono essere importati dal magazzino, scegliendo se aggiornare o "
            "meno la relativa giacenza, mentre i dati del cliente possono essere importati dall'archivio clienti. I "
            "dati della ditta emittente vengono salvati automaticamente alla chiusura della finestra di lavoro. Per "
            "iniziare, bisogna indicare l'anno dei documenti da emettere o da consultare e premere il pulsante Apri."),
        QStringLiteral(
            "Il programma tiene automaticamente la numerazione progressiva dei documenti. Dopo la consegna della "
            "merce, è opportuno spuntare la casella \"Consegnato\" e salvare il documento: il pulsante raffigurante "
            "un automezzo rosso visualizza infatti l'elenco dei carichi non ancora consegnati. Il documento stampato "
            "riporta i dati del trasporto (vettore, destinazione, causale, aspetto esteriore dei beni, inizio del "
            "trasporto, consegna e porto), che si inseriscono con il pulsante Dati trasporto, e gli spazi riservati "
            "alle firme."),
        QStringLiteral(
            "Per emettere un nuovo documento, basta fare clic sul pulsante Nuovo, compilare i campi e premere Salva. "
            "Il numero proposto tiene conto dei documenti già presenti nell'archivio dell'anno e la numerazione "
            "parte da 1; la funzione di impostazione dell'inizio numerazione permette di farla partire da un numero "
            "diverso. Per modificare un documento già salvato, bisogna richiamarlo nella finestra di lavoro, "
            "apportare le modifiche e premere di nuovo Salva."),
        QStringLiteral(
            "Il logo della ditta da riportare sui documenti può essere scelto da un'immagine in formato JPEG o "
            "Bitmap. I totali e l'IVA vengono calcolati automaticamente; gli articoli esenti da IVA si "
            "contrassegnano spuntando la casella \"Es.\" della relativa riga. Gli importi sono espressi in euro con "
            "un massimo di quattro cifre decimali, mentre il totale del documento viene arrotondato al centesimo."),
        QStringLiteral(
            "Per ciascun articolo è possibile indicare una percentuale di sconto, che viene detratta dall'importo "
            "della riga."),
        QStringLiteral(
            "La funzione di ricerca consente di trovare i documenti in archivio utilizzando più criteri "
            "contemporaneamente, ad esempio il numero, la data di emissione, il cliente, la partita IVA o le note. "
            "Le ricerche funzionano anche con chiave parziale e i risultati possono essere stampati su carta."),
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare tutti i Documenti di Trasporto dell'anno in un file "
            "in formato XLS, che potrà essere aperto con Microsoft Excel o con qualsiasi altro software in grado di "
            "gestire questo formato."),
    };
}

// Four paragraphs on deferred invoices. They appear only in the Invoices topic:
// generalParagraphs() mentions invoices in its first paragraph but does not append this list.
QStringList invoiceParagraphs()
{
    // The text states limits such as a 20-character document number and the day-15 date warning.
    // These are plain words here, and nothing in this file enforces them.
    return {
        QStringLiteral(
            "L'app Fatture differite trasforma i Documenti di Trasporto di un mese in fatture elettroniche "
            "differite (tipo TD24) nel formato FatturaPA, una per cliente, da inviare al Sistema di Interscambio. "
            "Indicati anno e mese, il pulsante Elenca DDT mostra per ciascun cliente, riconosciuto dalla partita "
            "IVA o, in sua mancanza, dal codice fiscale, i DDT del mese non ancora fatturati; si possono spuntare "
            "interi clienti o singoli documenti."),
        QStringLiteral(
            "La data della fattura proposta è l'ultimo giorno del mese; se è successiva al giorno 15 del mese "
            "seguente il programma avverte che la fattura risulterebbe tardiva. La casella della fattura "
            "riepilogativa riporta una sola riga per DDT e aliquota invece di ogni articolo. Il pulsante Crea "
            "fatture controlla prima tutti i documenti: se un DDT o un cliente non può essere fatturato (numero del "
            "DDT più lungo di 20 caratteri, cliente senza partita IVA né codice fiscale o con codici non validi, CAP "
            "o provincia errati, ditta emittente senza partita IVA, riga con prezzo ma senza descrizione) lo "
            "segnala e non crea nessuna fattura."),
        QStringLiteral(
            "Ogni fattura è salvata nella cartella \"Fatture elettroniche\" del programma, in una sottocartella per "
            "anno, con il nome IT seguito dalla partita IVA e dal progressivo di invio. Il Codice Destinatario e "
            "l'indirizzo PEC vengono presi dalla scheda del cliente. I DDT fatturati non vengono più proposti e la "
            "finestra del DDT ne indica la fattura."),
        QStringLiteral(
            "Il pulsante Impostazioni permette di scegliere il regime fiscale, la natura e il riferimento normativo "
            "delle righe esenti, la modalità di pagamento, il bollo virtuale, l'unità di misura, il numero della "
            "prima fattura dell'anno e il prossimo progressivo di invio. Il pulsante Elenco fatture mostra le "
            "fatture dell'anno, con la ricerca e la copia di cortesia da stampare, vedere in anteprima o salvare in "
            "PDF."),
    };
}

// The overview topic has forty paragraphs in this order. First comes one introduction. Then the
// customer, product, inventory and document lists follow in full (10 + 13 + 4 + 7 = 34). Five
// closing paragraphs end it, on spreadsheet export, shared network use, access, portable copies
// and contact. Because the per-app lists are reused as they stand, the general topic matches the
// per-app topics word for word.
QStringList generalParagraphs()
{
    // Built by appending, since a single braced list could not splice the four per-app lists in
    // between single paragraphs.
    QStringList paragraphs;
    // The introduction names the apps, including deferred invoices, and points the reader to each
    // app's own guide page opened with its Guida button.
    paragraphs << QStringLiteral(
        "Bollavia è il software pensato per le piccole ditte che consegnano merce ai propri clienti: in un unico "
        "programma riunisce l'anagrafica dei clienti, il magazzino dei prodotti, l'inventario della merce e "
        "l'emissione dei Documenti di Trasporto (DDT), con le fatture differite elettroniche dei DDT di ogni "
        "mese. Le app si aprono dal menu iniziale e ciascuna dispone di una propria pagina della guida, che si "
        "visualizza con il pulsante Guida.");
    // operator<< with a QStringList appends all of its elements, so this line adds 34 paragraphs
    // in the order customers, products, inventory, documents.
    paragraphs << customerParagraphs() << productParagraphs() << inventoryParagraphs() << documentParagraphs();
    // Spreadsheet export paragraph. It is the only one that also names the XLSX export button; the
    // per-app paragraphs mention only the XLS export.
    paragraphs << QStringLiteral(
        "Ogni archivio può essere esportato in un foglio di lavoro di Microsoft Excel in formato XLS, che potrà "
        "essere aperto con qualsiasi software in grado di gestire questo tipo di file, oppure, con il pulsante "
        "Esporta .xlsx, in una cartella di lavoro XLSX, più rapida da aprire quando gli archivi sono grandi.");
    // Shared-folder paragraph: it describes field-by-field saving, a prompt when two workstations
    // change the same field, and a failed save when an archive stays busy. These are statements
    // only; nothing here enforces them.
    paragraphs << QStringLiteral(
        "Il programma può essere utilizzato anche in una rete locale: installandolo in una cartella condivisa, "
        "più postazioni di lavoro possono consultare e aggiornare gli stessi archivi. Quando due postazioni "
        "modificano la stessa scheda, ciascuna salva soltanto i campi che ha cambiato; se entrambe hanno "
        "cambiato lo stesso campo, il programma chiede prima di sostituire il valore salvato dall'altra "
        "postazione. Se un archivio è in uso da un'altra postazione per più di qualche secondo, il salvataggio "
        "non avviene e il messaggio indica il nome della postazione.");
    // Access paragraph; the first-access password appears here as literal text, so it changes only
    // by editing this string.
    paragraphs << QStringLiteral(
        "L'accesso al programma è protetto da una password, che l'utente può cambiare in qualsiasi momento con il "
        "pulsante Cambia password della finestra di accesso. Al primo accesso bisogna digitare la password "
        "\"ritornellobuio\" senza le virgolette.");
    // Running the program from a removable drive, which also doubles as the backup method: copying
    // the program folder.
    paragraphs << QStringLiteral(
        "La cartella del programma può essere copiata su una chiavetta USB e il software può essere avviato "
        "direttamente da lì. Copiare la cartella è anche il modo più rapido per effettuare una copia di sicurezza "
        "di tutti gli archivi.");
    // Closing paragraph, the fortieth and last of the general topic.
    paragraphs << QStringLiteral(
        "Per qualsiasi informazione sul software è possibile scriverci con il collegamento presente nella finestra "
        "delle informazioni. Buon lavoro con Bollavia!");
    return paragraphs;
}

// The three export topics differ only in their title and first paragraph.
QStringList exportParagraphs(const QString &first)
{
    // Three paragraphs: the caller's own first paragraph, then two fixed ones on clicking the
    // spreadsheet icon and saving the file. The fixed pair is shared by the three export topics,
    // so editing it changes all three.
    return {
        first,
        QStringLiteral(
            "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. "
            "Questa operazione crea in tempo reale un file in"
            " formato XLS contenente le schede in archivio, che potrà essere aperto immediatamente rispondendo "
            "affermativamente al messaggio di domanda che appare."),
        QStringLiteral(
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi."),
    };
}

} // namespace

// CR LF CR LF, that is, one blank line in Windows line endings. It is the single rule shared by
// joinParagraphs() and splitParagraphs(), so changing it changes both sides together.
QString paragraphSeparator()
{
    return QStringLiteral("\r\n\r\n");
}

// Example: {"A", "B", "C"} becomes "A", separator, "B", separator, "C", which is two separators
// for three paragraphs and none at either end. An empty list gives an empty string, and a
// one-element list gives that element unchanged.
QString joinParagraphs(const QStringList &paragraphs)
{
    return paragraphs.join(paragraphSeparator());
}

// This exactly reverses joinParagraphs() as long as no paragraph contains the separator; a lone CR
// LF, as in "A\r\nB", stays inside one paragraph. Empty parts are kept. An empty text yields a
// list of one empty string, and two separators in a row yield an empty paragraph between them, so
// callers such as the PDF layout must skip empty paragraphs themselves.
QStringList splitParagraphs(const QString &text)
{
    return text.split(paragraphSeparator());
}

// Each case builds its paragraph list and joins it on every call, so the result is a fresh value
// with no shared state. Titles are fixed per id. The three export cases differ only in their title
// and in the first paragraph they pass to exportParagraphs().
GuideTopic topic(Id id)
{
    // Every case returns, so control reaches the line after the switch only for a value outside
    // the nine cases handled here.
    switch (id) {
    // The general topic is by far the longest, since it holds the customer, product, inventory and
    // document paragraphs in full.
    case Id::General:
        return {QStringLiteral("Uno sguardo a Bollavia"), joinParagraphs(generalParagraphs())};
    // The four per-app topics take their lists as they stand, so their text is the same as the
    // matching stretch of the general topic.
    case Id::Customers:
        return {QStringLiteral("App Anagrafica Clienti"), joinParagraphs(customerParagraphs())};
    case Id::Products:
        return {QStringLiteral("App Magazzino Prodotti"), joinParagraphs(productParagraphs())};
    case Id::Inventory:
        return {QStringLiteral("App Inventario Merce"), joinParagraphs(inventoryParagraphs())};
    case Id::Documents:
        return {QStringLiteral("App Emissione DDT"), joinParagraphs(documentParagraphs())};
    // Export topics pass only the paragraph that differs; exportParagraphs() adds the two shared
    // ones, so each export topic has three paragraphs.
    case Id::ExportCustomers:
        return {QStringLiteral("Esportazione archivio clienti in Microsoft Excel."),
            joinParagraphs(exportParagraphs(QStringLiteral(
                "Il pulsante Esporta archivio consente di esportare i dati anagrafici di tutti i clienti in un "
                "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di "
                "gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft "
                "Office).")))};
    case Id::ExportProducts:
        return {QStringLiteral("Esportazione magazzino prodotti in Microsoft Excel"),
            joinParagraphs(exportParagraphs(QStringLiteral(
                "Il pulsante Esporta archivio consente di esportare tutte le schede dei beni in magazzino in un "
                "foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di "
                "gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft "
                "Office).")))};
    // The document export text is the only one that limits the export to the documents of one
    // calendar year.
    case Id::ExportDocuments:
        return {QStringLiteral("Esportazione archivio DDT in Microsoft Excel"),
            joinParagraphs(exportParagraphs(QStringLiteral(
                "Il pulsante Esporta archivio consente di esportare tutti i Documenti di Trasporto emessi in un "
                "anno solare in un foglio di lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi "
                "software in grado di gestire i file in formato XLS (ad esempio, con Open Office, Libre Office o "
                "Microsoft Office).")))};
    // Invoices is the only topic whose paragraphs appear nowhere else.
    case Id::Invoices:
        return {QStringLiteral("App Fatture differite"), joinParagraphs(invoiceParagraphs())};
    }
    // An id outside the handled cases gets an empty title and an empty text. splitParagraphs() of
    // that text returns one empty paragraph, and the PDF layout drops it because it wraps to no
    // lines.
    return {};
}

// Returns the nine topics in the order the PDF numbers them: General becomes section 1 and
// Invoices section 9. Band names such as bndTitolo1 follow this numbering, so reordering the list
// reorders the PDF and renames its bands.
std::vector<GuideTopic> all()
{
    std::vector<GuideTopic> topics;
    // Each id goes through topic(), so the texts here are exactly those the guide window shows for
    // the same ids. An id missing from this list never reaches the PDF, even if topic() handles
    // it.
    for (Id id : {Id::General, Id::Customers, Id::Products, Id::Inventory, Id::Documents, Id::ExportCustomers,
             Id::ExportProducts, Id::ExportDocuments, Id::Invoices})
        topics.push_back(topic(id));
    return topics;
}

} // namespace GuideTopics
