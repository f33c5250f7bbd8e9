/*
 * Holds the help as one numbered list of paragraphs and maps each help topic to an ordered
 * selection of them. CreaParagrafi builds the list once, on the first call to Paragrafi; Paragrafo
 * reads it by 1-based number, ParagrafiArgomento gives each topic's numbers in display order, and
 * Testo joins those paragraphs with SeparatoreParagrafi. Titolo names each topic and Argomenti
 * lists them all. Paragraphs that exist in two wordings are assembled from shared constants, so
 * both wordings change together.
 */
#include "TestiGuida.h"

#include <QStringList>

namespace {

// Three paragraphs exist in two wordings: the overview of the start window and the help of the windows of
// each area. The shared parts are written once, so the two wordings cannot drift apart.
const QString kCompilazioneInizio =
    QStringLiteral("L'applicazione Compilazione Libro Soci consente di gestire le singole pagine del registro");
// Starts with a comma and a space because it is only ever appended straight after the opening,
// never used alone.
const QString kCompilazioneSeguito =
    QStringLiteral(", che devono essere numerate progressivamente. Ogni pagina stampata, compreso il frontespizio, "
                   "deve essere firmata dal presidente e dal segretario dell'associazione.");

// Starts with a space and a lower-case word so it can follow either lead-in: paragraph 11 puts
// "Per" before it, giving "Per compilare una nuova pagina...", and paragraph 34 a longer sentence
// that also ends in "per".
const QString kNuovaPaginaSeguito = QStringLiteral(
    " compilare una nuova pagina del Libro Soci, bisogna fare clic sul pulsante Nuovo, inserire i dati e premere il "
    "pulsante Salva. All'apertura del registro viene visualizzata l'ultima pagina salvata. Ogni pagina può contenere "
    "al massimo quattro soci, a ciascuno dei quali va attribuito un numero d'ordine progressivo che parte dalla prima "
    "pagina del registro e prosegue senza interruzioni nelle pagine successive.");

// Closes paragraph 29, whose own text ends with a space before it, and is returned alone by
// ProtezionePassword.
const QString kProtezionePassword = QStringLiteral(
    "La password tiene le persone fuori dal programma, non fuori dai file: chi può leggere la cartella dei dati può "
    "leggere tutte le schede anche senza conoscerla. La cartella dei dati va quindi protetta dal computer: un account "
    "personale per chi la usa, la cifratura del disco e, se la cartella è condivisa in rete, l'accesso riservato alle "
    "sole postazioni dell'associazione.");

// Ends without punctuation so each user supplies its own ending: paragraph 18 closes it with a
// full stop, paragraph 35 with " e nel registro di prima nota.", so only 35 names the second
// destination.
const QString kArchivioAnagrafico = QStringLiteral(
    "L'applicazione Archivio Anagrafico consente di schedare dettagliatamente tutti gli iscritti alla propria "
    "associazione: per ciascun socio si possono registrare il cognome e il nome, il numero di tessera, la quota "
    "associativa, il luogo e la data di nascita, il codice fiscale, la data di iscrizione, l'indirizzo di residenza, "
    "le qualifiche, l'incarico ricoperto nell'associazione, l'IBAN, le note, il recapito telefonico e l'indirizzo "
    "e-mail. I dati dei soci così archiviati possono essere importati nel Libro Soci");

// Paragraph n is element n - 1, so the appending order is the numbering that ParagrafiArgomento
// refers to; inserting or moving a paragraph renumbers every later one and every list that names
// them. The numbered comments below mark each position.
QStringList CreaParagrafi()
{
    QStringList p;
    // Reserving the expected count avoids reallocations while the paragraphs are appended.
    p.reserve(TestiGuida::NumeroParagrafi);

    // 1
    p << QStringLiteral(
        "Quirvane è un software rivolto ad enti associativi, quali le associazioni sportive dilettantistiche, le "
        "associazioni culturali, ricreative e di volontariato e, in generale, tutti gli enti senza fine di lucro che "
        "devono tenere il Libro Soci. Le sue applicazioni permettono di creare una banca dati completa degli iscritti, "
        "di tenere sotto controllo le scadenze delle iscrizioni e di compilare le pagine del Libro Soci importando i "
        "dati direttamente dall'archivio anagrafico.");
    // 2
    p << QStringLiteral(
        "Come è noto, il Libro Soci è il registro che ogni ente associativo deve obbligatoriamente conservare e "
        "mantenere aggiornato. Può essere tenuto su carta oppure in formato digitale, purché possa essere stampato in "
        "tempi rapidi, e deve essere esibito agli organi di controllo in occasione di eventuali verifiche. "
        "L'associazione può istituire un nuovo Libro Soci per ogni anno solare oppure tenere un unico registro per "
        "tutta la durata della propria vita.");
    // 3
    p << QStringLiteral(
        "L'ambiente per la gestione del Libro Soci mette a disposizione due applicazioni: la prima serve a creare un "
        "nuovo registro, la seconda a compilare un Libro Soci già esistente. Per iniziare, premere il pulsante "
        "dell'applicazione desiderata: Crea nuovo Libro Soci oppure Compila Libro Soci esistente.");
    // 4
    p << QStringLiteral(
        "L'applicazione Creazione Libro Soci permette di generare un nuovo registro. Basta scrivere il nome completo "
        "del nuovo Libro Soci nella casella di testo e confermare con il pulsante sottostante. Il programma crea nella "
        "cartella dei dati un file con estensione LIB, che può contenere un numero illimitato di "
        "pagine.");
    // 5
    p << QStringLiteral(
        "Per individuare il Libro Soci creato senza possibilità di errore, è consigliabile attribuirgli un nome "
        "significativo, ad esempio \"Libro Soci ASD Atletica Italia\". Se l'associazione istituisce un nuovo registro "
        "ogni anno, conviene far seguire al nome l'anno di riferimento, ad esempio \"Libro Soci ASD Atletica Italia "
        "2025\".");
    // 6
    p << QStringLiteral(
        "Una volta indicato il nome del Libro Soci nell'apposita casella di testo, fare clic sul pulsante Applica e "
        "chiudi: il registro viene creato e si torna alla finestra di partenza del programma. Per compilarlo, fare "
        "clic sulla scritta Libro Soci, quindi sul pulsante Compila Libro Soci esistente, selezionare il registro "
        "nell'elenco e premere il pulsante Apri archivio.");
    // 7
    p << QStringLiteral(
        "L'icona del cestino consente di eliminare il Libro Soci selezionato. Questa funzione va utilizzata con molta "
        "cautela dal momento che un Libro Soci eliminato non può essere recuperato.");
    // 8
    p << QStringLiteral(
        "Il pulsante Frontespizio permette di creare e stampare la pagina da utilizzare come copertina del Libro Soci. "
        "Nel frontespizio vanno indicati i dati dell'associazione (denominazione, sede legale, attività svolte, "
        "indirizzo postale, codice fiscale o estremi di iscrizione, recapiti telefonici e di posta elettronica), i "
        "nomi del presidente e del segretario, il numero del Libro Soci e il totale dei soci. Il pulsante Anteprima "
        "mostra il frontespizio così come verrà stampato e il pulsante Stampa lo invia alla stampante.");
    // 9
    p << QStringLiteral(
        "Il fatto che tutti i file degli archivi sono posizionati nella cartella di installazione del programma rende "
        "molto semplice la copia di sicurezza dei dati: la cartella dei dati (il suo percorso è indicato nella "
        "finestra "
        "Cartella dei dati, che si apre con l'icona della cartella nella finestra di partenza) contiene tutti gli "
        "archivi. L'icona accanto apre la finestra Copia di sicurezza dei dati: il pulsante Crea copia di sicurezza "
        "scrive tutti gli archivi in un unico file, ad esempio su una chiavetta USB, e il pulsante Ripristina da una "
        "copia li rimette al loro posto dopo averli controllati, conservando i dati sostituiti.");
    // 10
    p << kCompilazioneInizio + kCompilazioneSeguito;
    // 11
    p << QStringLiteral("Per") + kNuovaPaginaSeguito;
    // 12
    p << QStringLiteral(
        "Quando si preme il pulsante Nuovo, vengono mantenuti i dati relativi al numero identificativo del Libro Soci, "
        "alla denominazione e al codice fiscale dell'associazione, al presidente e al segretario, così da non doverli "
        "digitare di nuovo. Il pulsante Duplica, invece, mantiene tutti i campi della pagina salvata che si sta "
        "visualizzando: dopo averli modificati, basta premere Salva per registrarli come una nuova pagina.");
    // 13
    p << QStringLiteral(
        "Nel Libro Soci sono annotati i nominativi e i dati di tutti i soggetti regolarmente iscritti "
        "all'associazione. Per ciascun socio vanno indicati il numero d'ordine, il cognome e il nome, il luogo e la "
        "data di nascita, il codice fiscale, l'indirizzo di residenza, il telefono, il numero di tessera, la data di "
        "ammissione e la quota sociale; quando il socio lascia l'associazione, si annotano anche la data e il motivo "
        "dell'uscita. Ogni pagina riporta inoltre il numero del Libro Soci, la denominazione e il codice fiscale "
        "dell'associazione e i nomi del presidente e del segretario.");
    // 14
    p << QStringLiteral(
        "E' possibile velocizzare la registrazione degli associati nel Libro Soci importando i dati dall'archivio "
        "anagrafico. Fare clic sul pulsante con la freccia verde posto accanto al campo del nome del socio e, "
        "nell'elenco che appare, fare doppio clic sul socio desiderato: i suoi dati vengono copiati automaticamente "
        "nella riga corrispondente della pagina.");
    // 15
    p << QStringLiteral(
        "La funzione Allega file consente di associare a ciascuna pagina del Libro Soci tre file di qualsiasi genere "
        "che potrebbero contenere, ad esempio, documenti riguardanti gli iscritti presenti nella pagina.");
    // 16
    p << QStringLiteral(
        "Il pulsante Trova consente di ottenere l'elenco di tutte le pagine del Libro Soci, ciascuna indicata dai dati "
        "del socio riportato nella prima riga. Per richiamare una pagina, fare doppio clic sulla voce corrispondente "
        "dell'elenco. Per cercare una pagina, digitare una o più parole consecutive nella casella di ricerca e premere "
        "il pulsante Trova; premendolo di nuovo si passa alla voce successiva che contiene le stesse parole.");
    // 17
    p << QStringLiteral(
        "In qualsiasi momento è possibile visualizzare l'anteprima di stampa della pagina corrente del Libro Soci con "
        "il pulsante Anteprima e stamparla con il pulsante Stampa. Ogni pagina stampata deve essere firmata dal "
        "presidente e dal segretario. Il numero di pagina viene assegnato automaticamente dal programma e corrisponde "
        "al numero della scheda visualizzato tra le frecce di navigazione.");
    // 18
    p << kArchivioAnagrafico + QStringLiteral(".");
    // 19
    p << QStringLiteral(
        "La scheda anagrafica permette, inoltre, di prendere nota della prossima scadenza dell'iscrizione e dei giorni "
        "di preavviso con cui si desidera esserne avvisati. La data di scadenza si inserisce dal calendario, che si "
        "apre facendo clic sul campo e premendo un tasto qualsiasi. Il pulsante Scadenze visualizza l'elenco dei soci "
        "con l'iscrizione in scadenza o già scaduta, mentre il pulsante Scaduti elenca soltanto i soci con "
        "l'iscrizione scaduta. Quando un socio rinnova l'iscrizione, basta aggiornare la data di scadenza nella sua "
        "scheda e premere il pulsante Salva. Nei due elenchi, il pulsante Invia promemoria scrive un messaggio a tutti "
        "i soci elencati, con gli indirizzi in copia nascosta, e stampa l'elenco dei soci senza indirizzo e-mail con i "
        "loro numeri di telefono. La finestra di partenza indica quante iscrizioni sono scadute o in scadenza; il "
        "pulsante Statistiche mostra i grafici dell'archivio, da stampare o salvare in PDF.");
    // 20
    p << QStringLiteral(
        "Per inserire una scheda anagrafica in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi della "
        "scheda, aggiungere eventualmente la foto del socio e premere il pulsante Salva. Per modificare una scheda già "
        "archiviata, visualizzarla con le frecce di navigazione oppure cercarla con il pulsante Trova, apportare le "
        "modifiche desiderate e premere di nuovo Salva.");
    // 21
    p << QStringLiteral(
        "Per allegare una foto del socio, si può acquisirne l'immagine con la propria WebCam. Fare clic sul pulsante "
        "Acquisisci foto e, nella finestra che appare, premere Accendi webcam; quando il socio è inquadrato "
        "correttamente, premere Cattura foto per scattare la foto e poi Importa foto in scheda per importare la foto "
        "acquisita nella scheda anagrafica. Infine premere il pulsante Salva per conservare la foto insieme alla "
        "scheda.");
    // 22
    p << QStringLiteral(
        "La foto del socio viene ridotta in scala automaticamente per adattarsi al riquadro di anteprima della scheda. "
        "Facendo clic sull'icona della lente di ingrandimento, la foto viene mostrata a tutto schermo. Con il pulsante "
        "Carica foto si può invece caricare una foto in formato JPEG già presente sul computer, ad esempio "
        "un'immagine ritoccata con un programma di fotoritocco o scattata con una fotocamera digitale.");
    // 23
    p << QStringLiteral(
        "A ciascuna scheda è possibile allegare non solo una foto del socio ma anche file esterni di ogni genere, come "
        "la copia di un documento d'identità o la domanda di iscrizione. Il pulsante Allegati apre una finestra in cui "
        "scegliere fino a tre file con il pulsante Sfoglia e scrivere una descrizione per ciascuno di essi; dopo aver "
        "premuto Applica e chiudi, salvare la scheda con il pulsante Salva. Ogni file allegato può essere aperto in "
        "qualsiasi momento con il pulsante Apri.");
    // 24
    p << QStringLiteral(
        "Il pulsante Duplica serve a registrare più velocemente una nuova scheda anagrafica simile ad una già presente "
        "in archivio. Ad esempio, per iscrivere il familiare di un socio già schedato, basta visualizzare la scheda "
        "del socio, premere Duplica, modificare soltanto i dati che cambiano, come il nome, la data di nascita e il "
        "codice fiscale, e premere Salva: viene creata una nuova scheda, mentre quella originale resta invariata. La "
        "foto e gli allegati non vengono duplicati.");
    // 25
    p << QStringLiteral(
        "Appositi pulsanti consentono di controllare la validità del codice fiscale del socio e dell'IBAN bancario. "
        "Basta fare clic sul pulsante posto accanto al campo da verificare. Il pulsante che si trova accanto "
        "all'indirizzo e-mail, invece, avvia il programma di posta elettronica con l'indirizzo del socio già inserito "
        "tra i destinatari del messaggio.");
    // 26
    p << QStringLiteral(
        "Il pulsante Trova permette di trovare le schede dei soci in archivio utilizzando uno o più filtri di ricerca "
        "contemporaneamente. Ad esempio, si possono cercare tutti i soci che hanno una determinata qualifica e "
        "risiedono in una certa città, oppure quelli che riportano una determinata parola nel campo Note. Dopo aver "
        "compilato i filtri desiderati, premere Cerca e fare doppio clic su un nominativo dell'elenco per "
        "visualizzarne la scheda.");
    // 27
    p << QStringLiteral(
        "La scheda di ciascun socio può essere visualizzata in anteprima o stampata su carta con o senza foto. Basta "
        "premere il pulsante Anteprima o Stampa e scegliere, nella finestra che appare, se includere la foto. Il "
        "pulsante Tessere stampa le tessere sociali, dieci per foglio A4, con la foto del socio e un codice QR che "
        "riporta numero di tessera, nome e scadenza: quella del socio visualizzato, quelle di tutti i soci oppure "
        "quelle dei soci con scadenza in un dato anno. Il "
        "pulsante Esporta, infine, consente di esportare l'intero archivio anagrafico in un foglio di lavoro che può "
        "essere aperto con qualsiasi programma in grado di leggere i file in "
        "formato XLS.");
    // 28
    p << QStringLiteral(
        "Quirvane può essere utilizzato anche in una rete locale se si ha necessità di condividere gli archivi fra più "
        "postazioni di lavoro.");
    // 29
    p << QStringLiteral("L'accesso al software è protetto da una password aggiornabile dall'utente che può essere "
                        "cambiata tutte le "
                        "volte che si desidera. Per il primo accesso al programma, bisogna utilizzare la parola chiave "
                        "\"pergolatimbrox\" (scritta senza le virgolette). ") +
             kProtezionePassword;
    // 30
    p << QStringLiteral(
        "Quirvane può essere utilizzato anche su chiavetta USB. Basta copiare la cartella dei dati sulla chiavetta e, "
        "su ogni computer, sceglierla con il pulsante Cambia cartella della finestra Cartella dei dati: tutti gli "
        "archivi viaggiano insieme alla chiavetta. Per le copie di sicurezza, invece, conviene usare la finestra Copia "
        "di sicurezza dei dati, che all'uscita dal programma ne crea anche una automatica.");
    // 31
    p << QStringLiteral(
        "Quirvane è quindi lo strumento ideale per le associazioni senza fine di lucro che desiderano tenere "
        "l'archivio dei soci e il Libro Soci sia su carta sia in formato digitale, in modo semplice e ordinato. Grazie "
        "alla sua interfaccia intuitiva, il programma può essere utilizzato fin da subito, senza richiedere "
        "praticamente alcun tempo di apprendimento.");
    // 32
    p << kCompilazioneInizio + QStringLiteral(" degli iscritti") + kCompilazioneSeguito;
    // 33
    p << QStringLiteral(
        "Per selezionare il Libro Soci da compilare bisogna fare clic sulla scritta Libro Soci nella finestra di "
        "partenza del programma e poi sul pulsante Compila Libro Soci esistente. Nell'elenco che appare, selezionare "
        "il registro desiderato e premere il pulsante Apri archivio.");
    // 34
    p << QStringLiteral("Una volta entrati nell'ambiente per la compilazione delle schede del Libro Soci, per") +
             kNuovaPaginaSeguito;
    // 35
    p << kArchivioAnagrafico + QStringLiteral(" e nel registro di prima nota.");
    // 36
    p << QStringLiteral(
        "Il pulsante Esporta archivio consente di esportare le schede anagrafiche dei soci in un foglio di lavoro di "
        "Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i file in formato XLS (ad "
        "esempio, con Open Office, Libre Office o Microsoft Office).");
    // 37
    p << QStringLiteral(
        "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel. Questa "
        "operazione crea in tempo reale un file in formato XLS contenente le schede in archivio, che potrà essere "
        "aperto immediatamente rispondendo affermativamente al messaggio di domanda che appare.");
    // 38
    p << QStringLiteral(
        "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.");
    // 39
    p << QStringLiteral(
        "Il pulsante Anonimizza serve quando un ex socio chiede la cancellazione dei propri dati: cancella "
        "definitivamente tutti i dati personali della scheda visualizzata, la foto e i documenti allegati che nessuna "
        "altra scheda e nessuna pagina del Libro Soci utilizza. La scheda resta in archivio con la sola dicitura "
        "\"Scheda anonimizzata il\" seguita dalla data, e non compare più negli elenchi delle scadenze, nei loro "
        "conteggi, nelle statistiche, nelle esportazioni e nelle ricerche con filtri. Il Libro Soci non viene "
        "modificato, perché la legge ne richiede la "
        "conservazione. Nel riepilogo dei soci con iscrizione scaduta, il pulsante Anonimizza scaduti da più di "
        "anonimizza in una sola volta le schede dei soci scaduti da più degli anni indicati accanto.");
    // 40
    p << QStringLiteral(
        "Sotto l'icona si sceglie il formato del file: Excel 97-2003 (Soci.xls), Excel (Soci.xlsx), OpenDocument "
        "(Soci.ods) oppure CSV (Soci.csv, con il punto e virgola come separatore). In ogni formato il numero di "
        "tessera, il CAP, i telefoni e il codice fiscale restano testo, con i loro zeri iniziali; nei formati XLSX, "
        "ODS e CSV le date sono vere date e la quota è un importo in euro, su cui il foglio di calcolo può fare "
        "ordinamenti e somme. Il programma ricorda il formato scelto per la volta successiva.");
    // 41
    p << QStringLiteral(
        "Il pulsante Importa dell'Archivio Anagrafico inserisce in archivio i soci elencati in un foglio di calcolo, "
        "senza doverli digitare di nuovo. Con Scegli file si apre il file: CSV (separato da punto e virgola, virgola o "
        "tabulazione), Excel (.xlsx), OpenDocument (.ods) oppure il Soci.xls esportato dal programma. Del file si "
        "legge il primo foglio; la prima riga deve contenere le intestazioni delle colonne.");
    // 42
    p << QStringLiteral(
        "Sopra ogni colonna dell'anteprima un elenco indica il campo della scheda che la colonna riempie: il programma "
        "lo propone leggendo l'intestazione (ad esempio Cognome e nome, Codice fiscale, Data di nascita, Quota), e si "
        "può cambiare o impostare su (non importare). Le colonne Cognome e Nome vengono unite in Cognome e nome. "
        "L'ultima colonna dell'anteprima mostra l'esito di ogni riga prima che venga scritto qualsiasi dato: le righe "
        "senza nome sono saltate, le date e le quote non valide e i testi più lunghi del campo della scheda sono "
        "segnalati come avvisi.");
    // 43
    p << QStringLiteral(
        "I soci già presenti in archivio (stesso codice fiscale, oppure stesso nome e stessa data di nascita) vengono "
        "saltati, a meno di togliere il segno di spunta da Salta i soci già presenti in archivio. Il pulsante Importa "
        "chiede conferma e aggiunge tutte le schede in una sola volta: se qualcosa va storto, ad esempio il disco è "
        "pieno, nessuna scheda viene aggiunta e l'archivio resta com'era. Con Salva rapporto si salva l'elenco delle "
        "righe con il loro esito in un file CSV.");

    // Q_ASSERT checks, in debug builds only, that the 43 paragraphs appended here match
    // NumeroParagrafi, the bound Paragrafo relies on when it indexes the list.
    Q_ASSERT(p.size() == TestiGuida::NumeroParagrafi);
    return p;
}

const QStringList& Paragrafi()
{
    // A function-local static is built once, on first use, with initialisation that C++ makes
    // thread-safe; every later call returns the same list.
    static const QStringList paragrafi = CreaParagrafi();
    return paragrafi;
}

} // namespace

namespace TestiGuida {

// The shared privacy text on its own, the same words that close paragraph 29.
QString ProtezionePassword()
{
    return kProtezionePassword;
}

QString Paragrafo(int numero)
{
    // Numbers are 1-based; 0, negatives and anything above NumeroParagrafi give an empty string
    // instead of an out-of-range access. With 43 paragraphs, 1 reads element 0 and 43 reads
    // element 42.
    if (numero < 1 || numero > NumeroParagrafi)
        return {};
    return Paragrafi().at(numero - 1);
}

// Each list is in display order, which need not be numerical: MenuRegistro shows 32 between 6 and
// 7, and Anagrafica starts with 35 before 19.
QList<int> ParagrafiArgomento(ArgomentoGuida argomento)
{
    switch (argomento) {
    // The start window shows paragraphs 1 to 31 in order; 32 to 43 appear only in the lists of the
    // other topics.
    case ArgomentoGuida::Avvio: {
        QList<int> tutti;
        // Yields 31 entries: 1, 2, and so on up to 31.
        for (int n = 1; n <= 31; ++n)
            tutti << n;
        return tutti;
    }
    case ArgomentoGuida::MenuRegistro:
        // Uses 32, the area wording of the compilation text, not 10, which only the start window
        // shows.
        return {3, 4, 5, 6, 32, 7, 8, 9};
    case ArgomentoGuida::CreaRegistro:
        // A subset of MenuRegistro: the creation steps without the compilation part.
        return {4, 5, 6};
    case ArgomentoGuida::ApriRegistro:
    case ArgomentoGuida::Registro:
        // Both topics share this list and, in Titolo, one title, so Testo gives them identical
        // text.
        return {32, 33, 7, 8, 9, 34, 12, 13, 14, 15, 16, 17};
    case ArgomentoGuida::Anagrafica:
        // Opens with 35, the archive text that also names the register of first entries, rather
        // than 18; paragraph 39 on anonymising comes last.
        return {35, 19, 20, 21, 22, 23, 24, 25, 26, 27, 39};
    case ArgomentoGuida::ExpAnagrafica:
        // Paragraph 40, on the file format, follows the export steps 36 to 38.
        return {36, 37, 38, 40};
    case ArgomentoGuida::ImportaArchivio:
        // Paragraphs 41 to 43 belong to this topic alone; no other list names them.
        return {41, 42, 43};
    }
    // Reached only for a value outside the enumeration, giving an empty list and so an empty
    // Testo.
    return {};
}

// Each heading ends with a full stop; ApriRegistro and Registro share one, and a value outside the
// enumeration gives an empty title.
QString Titolo(ArgomentoGuida argomento)
{
    switch (argomento) {
    case ArgomentoGuida::Avvio:
        return QStringLiteral("Uno sguardo a Quirvane.");
    case ArgomentoGuida::MenuRegistro:
        return QStringLiteral("Creazione e compilazione di un Libro Soci.");
    case ArgomentoGuida::CreaRegistro:
        return QStringLiteral("Applicazione Creazione Libro Soci.");
    case ArgomentoGuida::ApriRegistro:
    case ArgomentoGuida::Registro:
        return QStringLiteral("Applicazione Compilazione Libro Soci.");
    case ArgomentoGuida::Anagrafica:
        return QStringLiteral("Applicazione Archivio Anagrafico.");
    case ArgomentoGuida::ExpAnagrafica:
        return QStringLiteral("Esportazione archivio soci in Microsoft Excel.");
    case ArgomentoGuida::ImportaArchivio:
        return QStringLiteral("Importazione dei soci da un foglio di calcolo.");
    }
    return {};
}

// Paragraphs are taken in the list's order: CreaRegistro gives paragraphs 4, 5 and 6 joined by two
// separators. A number out of range would add an empty part between separators.
QString Testo(ArgomentoGuida argomento)
{
    QStringList parti;
    for (int numero : ParagrafiArgomento(argomento))
        parti << Paragrafo(numero);
    return parti.join(SeparatoreParagrafi);
}

// All eight topics, ApriRegistro and Registro both, even though they show the same title and text.
QList<ArgomentoGuida> Argomenti()
{
    return {ArgomentoGuida::Avvio,         ArgomentoGuida::MenuRegistro,   ArgomentoGuida::CreaRegistro,
            ArgomentoGuida::ApriRegistro,  ArgomentoGuida::Registro,       ArgomentoGuida::Anagrafica,
            ArgomentoGuida::ExpAnagrafica, ArgomentoGuida::ImportaArchivio};
}

} // namespace TestiGuida
