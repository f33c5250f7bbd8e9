// The help topics: the fixed opening words of every paragraph, the make-up and titles of the seven topics,
// and the paragraphs that exist in two wordings.

#include "app/TestiGuida.h"

#include <QtTest>

// The enum is registered so that argomenti_data can store topics in a data column.
Q_DECLARE_METATYPE(ArgomentoGuida)

namespace {

// Testo puts this separator between paragraphs, so splitting on it gives the paragraphs back one
// by one.
const QString kSep = QStringLiteral("\r\n\r\n");

// Both ends are included: Intervallo(19, 27) gives the nine numbers 19 to 27. If da is greater
// than a, the list is empty.
QList<int> Intervallo(int da, int a)
{
    QList<int> numeri;
    for (int n = da; n <= a; ++n)
        numeri << n;
    return numeri;
}

} // namespace

class TestTestiGuida : public QObject
{
    Q_OBJECT

private slots:
    void paragrafi_data();
    void paragrafi();
    void paragrafiFuoriIntervallo();
    void argomenti_data();
    void argomenti();
    void guidaAvvio();
    void compilazioneUgualePerElencoEPagine();
    void paragrafiInDueVersioni();
    void testoEsportazione();
    void elencoArgomenti();
};

// There is one row for each of paragraphs 1 to 39. A row holds the paragraph's opening words, or
// its whole text when intero is true.
void TestTestiGuida::paragrafi_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<bool>("intero");

    // The table is built from UTF-8 literals because several openings contain accented letters.
    // Each one is turned into a QString with fromUtf8 below.
    const struct
    {
        int numero;
        const char* inizio;
        bool intero;
    } casi[] = {
        {1, "Quirvane è un software rivolto ad enti associativi, quali le associazioni sportive dilettantistiche",
         false},
        {2, "Come è noto, il Libro Soci è il registro che ogni ente associativo deve obbligatoriamente conservare",
         false},
        {3, "L'ambiente per la gestione del Libro Soci mette a disposizione due applicazioni", false},
        {4, "L'applicazione Creazione Libro Soci permette di generare un nuovo registro", false},
        {5, "Per individuare il Libro Soci creato senza possibilità di errore", false},
        {6, "Una volta indicato il nome del Libro Soci nell'apposita casella di testo", false},
        {7,
         "L'icona del cestino consente di eliminare il Libro Soci selezionato. Questa funzione va utilizzata con "
         "molta cautela dal momento che un Libro Soci eliminato non può essere recuperato.",
         true},
        {8,
         "Il pulsante Frontespizio permette di creare e stampare la pagina da utilizzare come copertina del Libro "
         "Soci.",
         false},
        {9, "Il fatto che tutti i file degli archivi sono posizionati nella cartella di installazione del programma",
         false},
        {10,
         "L'applicazione Compilazione Libro Soci consente di gestire le singole pagine del registro, che devono "
         "essere numerate progressivamente.",
         false},
        {11, "Per compilare una nuova pagina del Libro Soci, bisogna fare clic sul pulsante Nuovo", false},
        {12,
         "Quando si preme il pulsante Nuovo, vengono mantenuti i dati relativi al numero identificativo del Libro "
         "Soci",
         false},
        {13,
         "Nel Libro Soci sono annotati i nominativi e i dati di tutti i soggetti regolarmente iscritti "
         "all'associazione.",
         false},
        {14,
         "E' possibile velocizzare la registrazione degli associati nel Libro Soci importando i dati dall'archivio "
         "anagrafico.",
         false},
        {15,
         "La funzione Allega file consente di associare a ciascuna pagina del Libro Soci tre file di qualsiasi genere "
         "che potrebbero contenere, ad esempio, documenti riguardanti gli iscritti presenti nella pagina.",
         true},
        {16, "Il pulsante Trova consente di ottenere l'elenco di tutte le pagine del Libro Soci", false},
        {17, "In qualsiasi momento è possibile visualizzare l'anteprima di stampa della pagina corrente del Libro Soci",
         false},
        {18,
         "L'applicazione Archivio Anagrafico consente di schedare dettagliatamente tutti gli iscritti alla propria "
         "associazione",
         false},
        {19, "La scheda anagrafica permette, inoltre, di prendere nota della prossima scadenza dell'iscrizione", false},
        {20, "Per inserire una scheda anagrafica in archivio, bisogna fare clic sul pulsante Nuovo", false},
        {21, "Per allegare una foto del socio, si può acquisirne l'immagine con la propria WebCam", false},
        {22, "La foto del socio viene ridotta in scala automaticamente", false},
        {23, "A ciascuna scheda è possibile allegare non solo una foto del socio ma anche file esterni di ogni genere",
         false},
        {24,
         "Il pulsante Duplica serve a registrare più velocemente una nuova scheda anagrafica simile ad una già "
         "presente in archivio.",
         false},
        {25,
         "Appositi pulsanti consentono di controllare la validità del codice fiscale del socio e dell'IBAN bancario.",
         false},
        {26,
         "Il pulsante Trova permette di trovare le schede dei soci in archivio utilizzando uno o più filtri di "
         "ricerca contemporaneamente.",
         false},
        {27, "La scheda di ciascun socio può essere visualizzata in anteprima o stampata su carta con o senza foto.",
         false},
        {28,
         "Quirvane può essere utilizzato anche in una rete locale se si ha necessità di condividere gli archivi fra "
         "più postazioni di lavoro.",
         true},
        {29,
         "L'accesso al software è protetto da una password aggiornabile dall'utente che può essere cambiata tutte le "
         "volte che si desidera. Per il primo accesso al programma, bisogna utilizzare la parola chiave "
         "\"pergolatimbrox\" (scritta senza le virgolette). La password tiene le persone fuori dal programma, non "
         "fuori dai file: chi può leggere la cartella dei dati può leggere tutte le schede anche senza conoscerla. La "
         "cartella dei dati va quindi protetta dal computer: un account personale per chi la usa, la cifratura del "
         "disco e, se la cartella è condivisa in rete, l'accesso riservato alle sole postazioni dell'associazione.",
         true},
        {30, "Quirvane può essere utilizzato anche su chiavetta USB.", false},
        {31, "Quirvane è quindi lo strumento ideale per le associazioni senza fine di lucro", false},
        {32,
         "L'applicazione Compilazione Libro Soci consente di gestire le singole pagine del registro degli iscritti, "
         "che devono essere numerate progressivamente.",
         false},
        {33,
         "Per selezionare il Libro Soci da compilare bisogna fare clic sulla scritta Libro Soci nella finestra di "
         "partenza del programma",
         false},
        {34,
         "Una volta entrati nell'ambiente per la compilazione delle schede del Libro Soci, per compilare una nuova "
         "pagina",
         false},
        {35,
         "L'applicazione Archivio Anagrafico consente di schedare dettagliatamente tutti gli iscritti alla propria "
         "associazione",
         false},
        {36,
         "Il pulsante Esporta archivio consente di esportare le schede anagrafiche dei soci in un foglio di lavoro di "
         "Microsoft Excel",
         false},
        {37, "Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di Excel.",
         false},
        {38, "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.",
         true},
        {39,
         "Il pulsante Anonimizza serve quando un ex socio chiede la cancellazione dei propri dati: cancella "
         "definitivamente tutti i dati personali della scheda visualizzata",
         false},
    };
    // "%d" names each row after its paragraph number, so a failure reports which paragraph broke.
    for (const auto& c : casi)
        QTest::addRow("%d", c.numero) << c.numero << QString::fromUtf8(c.inizio) << c.intero;
}

void TestTestiGuida::paragrafi()
{
    QFETCH(int, numero);
    QFETCH(QString, inizio);
    QFETCH(bool, intero);

    const QString testo = TestiGuida::Paragrafo(numero);
    // A row marked intero holds the whole paragraph, so an exact match is all the test needs.
    if (intero) {
        QCOMPARE(testo, inizio);
        return;
    }
    // The paragraph is printed as the failure message so a wrong text can be seen directly.
    QVERIFY2(testo.startsWith(inizio), qPrintable(testo));
    // The summary goes on after the opening words: at least one more full sentence.
    const QString seguito = testo.mid(inizio.size());
    // More than 40 characters after the opening words, once trimmed, is taken as the sign that at
    // least one more sentence follows.
    QVERIFY2(seguito.trimmed().size() > 40, qPrintable(testo));
    QVERIFY2(testo.endsWith(QLatin1Char('.')), qPrintable(testo));
    // A paragraph is one line of text: breaks belong to the separator only, and no double blanks from joins.
    QVERIFY(!testo.contains(QLatin1Char('\r')) && !testo.contains(QLatin1Char('\n')));
    // A double blank would show that two pieces were joined with a blank on both sides.
    QVERIFY2(!testo.contains(QLatin1String("  ")), qPrintable(testo));
    // A paragraph that equals its own trimmed text has no leading or trailing whitespace.
    QCOMPARE(testo, testo.trimmed());
}

// Numbers outside the defined paragraphs give an empty string. 44 is the first number above 43,
// the last paragraph used by the import topic.
void TestTestiGuida::paragrafiFuoriIntervallo()
{
    QVERIFY(TestiGuida::Paragrafo(0).isEmpty());
    QVERIFY(TestiGuida::Paragrafo(44).isEmpty());
    QVERIFY(TestiGuida::Paragrafo(-1).isEmpty());
}

// Each row gives a topic, its title, and the ordered paragraph numbers that, joined with kSep,
// must make up Testo for that topic.
void TestTestiGuida::argomenti_data()
{
    QTest::addColumn<ArgomentoGuida>("argomento");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QList<int>>("numeri");

    // This list is shared by ApriRegistro and Registro. It mixes the reworded paragraphs 32 and 34
    // with the originals of the other pages.
    const QList<int> compilazione{32, 33, 7, 8, 9, 34, 12, 13, 14, 15, 16, 17};
    // The start topic is every paragraph from 1 to 31, in order: 31 parts.
    QTest::newRow("avvio") << ArgomentoGuida::Avvio << QStringLiteral("Uno sguardo a Quirvane.") << Intervallo(1, 31);
    QTest::newRow("menu registro") << ArgomentoGuida::MenuRegistro
                                   << QStringLiteral("Creazione e compilazione di un Libro Soci.")
                                   << QList<int>{3, 4, 5, 6, 32, 7, 8, 9};
    QTest::newRow("apri registro") << ArgomentoGuida::ApriRegistro
                                   << QStringLiteral("Applicazione Compilazione Libro Soci.") << compilazione;
    QTest::newRow("crea registro") << ArgomentoGuida::CreaRegistro
                                   << QStringLiteral("Applicazione Creazione Libro Soci.") << QList<int>{4, 5, 6};
    QTest::newRow("registro") << ArgomentoGuida::Registro << QStringLiteral("Applicazione Compilazione Libro Soci.")
                              << compilazione;
    // The personal-records topic is 35, then 19 to 27, then 39: eleven paragraphs.
    QTest::newRow("anagrafica") << ArgomentoGuida::Anagrafica << QStringLiteral("Applicazione Archivio Anagrafico.")
                                << (QList<int>{35} + Intervallo(19, 27) + QList<int>{39});
    // Paragraphs 40 to 43 are not in the opening-words table and are checked only through the
    // topics that use them.
    QTest::newRow("esportazione") << ArgomentoGuida::ExpAnagrafica
                                  << QStringLiteral("Esportazione archivio soci in Microsoft Excel.")
                                  << QList<int>{36, 37, 38, 40};
    QTest::newRow("importazione") << ArgomentoGuida::ImportaArchivio
                                  << QStringLiteral("Importazione dei soci da un foglio di calcolo.")
                                  << QList<int>{41, 42, 43};
}

void TestTestiGuida::argomenti()
{
    QFETCH(ArgomentoGuida, argomento);
    QFETCH(QString, titolo);
    QFETCH(QList<int>, numeri);

    QCOMPARE(TestiGuida::Titolo(argomento), titolo);

    const QString testo = TestiGuida::Testo(argomento);
    // With no line break at either end, the separator can only sit between paragraphs.
    QVERIFY(!testo.startsWith(QLatin1Char('\r')) && !testo.startsWith(QLatin1Char('\n')));
    QVERIFY(!testo.endsWith(QLatin1Char('\r')) && !testo.endsWith(QLatin1Char('\n')));

    // A missing or extra separator changes the number of parts, so the size comparison catches it
    // before any text is compared.
    const QStringList parti = testo.split(kSep);
    QCOMPARE(parti.size(), numeri.size());
    for (int i = 0; i < numeri.size(); ++i)
        QCOMPARE(parti.at(i), TestiGuida::Paragrafo(numeri.at(i)));
}

// Every part of the start topic must be non-empty. An empty part would come from a doubled
// separator.
void TestTestiGuida::guidaAvvio()
{
    const QStringList parti = TestiGuida::Testo(ArgomentoGuida::Avvio).split(kSep);
    QCOMPARE(parti.size(), 31);
    QVERIFY(parti.first().startsWith(QStringLiteral("Quirvane è un software rivolto")));
    for (const QString& parte : parti)
        QVERIFY(!parte.isEmpty());
}

// Both topics share a title and a text, and twelve parts matches the length of the compilazione
// list.
void TestTestiGuida::compilazioneUgualePerElencoEPagine()
{
    QCOMPARE(TestiGuida::Titolo(ArgomentoGuida::Registro), TestiGuida::Titolo(ArgomentoGuida::ApriRegistro));
    const QString testo = TestiGuida::Testo(ArgomentoGuida::Registro);
    QCOMPARE(testo, TestiGuida::Testo(ArgomentoGuida::ApriRegistro));
    QCOMPARE(testo.split(kSep).size(), 12);
}

// Each check rebuilds the reworded paragraph from its original, so the two wordings cannot drift
// apart without a failure.
void TestTestiGuida::paragrafiInDueVersioni()
{
    // 32 is 10 with "degli iscritti" after "del registro".
    const QString p10 = TestiGuida::Paragrafo(10);
    const QString registro = QStringLiteral("pagine del registro");
    // If the phrase is missing, indexOf gives -1 and dopoRegistro is one less than the phrase
    // length. If the phrase is at position 0, dopoRegistro equals that length. Either case fails
    // the next check.
    const int dopoRegistro = p10.indexOf(registro) + registro.size();
    QVERIFY(dopoRegistro > registro.size());
    QCOMPARE(TestiGuida::Paragrafo(32),
             p10.left(dopoRegistro) + QStringLiteral(" degli iscritti") + p10.mid(dopoRegistro));

    // 34 is 11 introduced by its own opening words.
    const QString p11 = TestiGuida::Paragrafo(11);
    // The capital letter that opens paragraph 11 is dropped with mid(1) and replaced by a
    // lower-case "p" after the new opening words.
    QCOMPARE(TestiGuida::Paragrafo(34),
             QStringLiteral("Una volta entrati nell'ambiente per la compilazione delle schede del Libro Soci, p") +
                 p11.mid(1));

    // 35 is 18 whose last sentence also names the cash book as a target of the import.
    const QString p18 = TestiGuida::Paragrafo(18);
    // chopped(1) removes the closing period of 18 before the extra words and a new period are
    // added.
    QCOMPARE(TestiGuida::Paragrafo(35), p18.chopped(1) + QStringLiteral(" e nel registro di prima nota."));
    // The last sentence is everything after the last ". ". The +2 skips the period and the blank.
    const QString ultimaFrase18 = p18.mid(p18.lastIndexOf(QStringLiteral(". ")) + 2);
    QVERIFY2(ultimaFrase18.contains(QStringLiteral("importat")), qPrintable(ultimaFrase18));
}

// The export topic is checked word for word. Paragraphs 36, 37 and 38 are written out in full, and
// paragraph 40 is taken as it stands.
void TestTestiGuida::testoEsportazione()
{
    const QString atteso =
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare le schede anagrafiche dei soci in un foglio di "
            "lavoro di Microsoft Excel, che potrà essere aperto con qualsiasi software in grado di gestire i "
            "file in formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office).") +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic sull'icona di "
                       "Excel. Questa operazione crea in tempo reale un file in") +
        QStringLiteral(" formato XLS contenente le schede in archivio, che potrà essere aperto immediatamente "
                       "rispondendo affermativamente al messaggio di domanda che appare.") +
        QStringLiteral("\r\n\r\n") +
        QStringLiteral(
            "A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome qualsiasi.") +
        QStringLiteral("\r\n\r\n") + TestiGuida::Paragrafo(40);
    QCOMPARE(TestiGuida::Testo(ArgomentoGuida::ExpAnagrafica), atteso);
    // The formats the window offers, each named.
    for (const char* formato : {"Soci.xls", "Soci.xlsx", "Soci.ods", "Soci.csv"})
        QVERIFY2(TestiGuida::Paragrafo(40).contains(QLatin1String(formato)), formato);
}

void TestTestiGuida::elencoArgomenti()
{
    const QList<ArgomentoGuida> elenco = TestiGuida::Argomenti();
    // Eight entries, with each of the eight values counted exactly once, means no topic is missing
    // or repeated.
    QCOMPARE(elenco.size(), 8);
    for (ArgomentoGuida a : {ArgomentoGuida::Avvio, ArgomentoGuida::MenuRegistro, ArgomentoGuida::CreaRegistro,
                             ArgomentoGuida::ApriRegistro, ArgomentoGuida::Registro, ArgomentoGuida::Anagrafica,
                             ArgomentoGuida::ExpAnagrafica, ArgomentoGuida::ImportaArchivio})
        QCOMPARE(elenco.count(a), 1);
}

// These texts need no windows, so the GUI-less entry point is enough.
QTEST_GUILESS_MAIN(TestTestiGuida)
#include "test_testiguida.moc"
