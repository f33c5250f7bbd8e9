// The import window: columns guessed from their headings, the checks of each row, duplicates, the round trip of
// every export format back into an empty data folder, a full disk in the middle of an import, the report, and the
// card editor's button that opens it.

#include "CartellaPiena.h"
#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/Anagrafica.h"
#include "archive/EsportaSoci.h"
#include "archive/GrigliaSoci.h"
#include "archive/ImportaArchivio.h"
#include "storage/Formati.h"
#include "storage/SchedaSocio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A codice fiscale that the checks accept. The duplicates test writes it in lower case in its file
// and still expects it to match card 1, so the code comparison ignores case.
const QString kCodiceValido = QStringLiteral("RSSMRA80A01H501U");

void ScriviArchivio(const std::vector<TSchedaSocio>& schede)
{
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    for (const TSchedaSocio& s : schede)
        archivio.AccodaScheda(s);
    archivio.Chiudi();
}

// Returns an empty array when the file cannot be opened, so a missing report fails the later size
// checks instead of throwing.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY here only returns from this helper. QtTest still records the failure, but the
// calling test goes on.
void Scrivi(const QString& percorso, const QByteArray& contenuto)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size());
}

// Cards as the editor saves them (fee with two decimals, notice "0", codes in capitals), with what a spreadsheet
// likes to spoil: leading zeros, accents, markup characters, quotes, separators, formula-like texts, long notes.
std::vector<TSchedaSocio> SchedeInsidiose()
{
    // Card a fills most fields with texts a spreadsheet tends to alter. The round trip expects
    // every one of them back byte for byte.
    TSchedaSocio a;
    a.Dipendente = QStringLiteral("D'Angelo Niccolò");
    // Leading zeros that a numeric cell would drop.
    a.Cittadinanza = QStringLiteral("007");
    a.Stipendio = QStringLiteral("35,00");
    a.Luogo = QStringLiteral("Forlì");
    a.DataNasc = QStringLiteral("01/02/1990");
    a.CodFisc = kCodiceValido;
    // A date-like text in a field that is not a date, which a spreadsheet could turn into a date
    // value.
    a.PartitaIva = QStringLiteral("02/03/2024");
    a.Indirizzo = QStringLiteral("Via dell'Òrto, 5; scala B");
    a.Citta = QStringLiteral("Città di Castello");
    a.Prov = QStringLiteral("PG");
    a.Cap = QStringLiteral("00184");
    a.Qualifiche = QStringLiteral("-5 punti");
    // Starts with "=", so a spreadsheet could take it for a formula.
    a.Familiari = QStringLiteral("=SOMMA(A1:A3)");
    a.Iban = QStringLiteral("IT02L1234512345123456789012");
    // The text comes to 22 + 200 + 2 = 224 characters, under the 250 limit that controlliRiga
    // shows for Note. So it must come back untruncated.
    a.Note = QStringLiteral("\"Citazione\" & <nota>; ") + QString(200, u'x') + QStringLiteral(" €");
    a.DataSca = QStringLiteral("31/12/2026");
    a.Preavviso = QStringLiteral("0");
    a.Recapito = QStringLiteral("0612345");
    a.Email = QStringLiteral("niccolo@example.it");

    TSchedaSocio b;
    b.Dipendente = QStringLiteral("Rossi & Figli <S.r.l.>");
    // Reads as a number in exponent notation.
    b.Cittadinanza = QStringLiteral("1e5");
    b.Stipendio = QStringLiteral("1234,50");
    // A leap day, valid only because 2000 is a leap year.
    b.DataNasc = QStringLiteral("29/02/2000");
    // The runs of spaces must survive; import must not collapse them.
    b.Indirizzo = QStringLiteral("Via  Roma,   3");
    b.Recapito = QStringLiteral("+39 02999");
    // An address no mail check would accept. The round trip still expects it unchanged.
    b.Email = QStringLiteral("@rossi");
    b.DataSca = QStringLiteral("01/01/2025");
    b.Preavviso = QStringLiteral("0");

    // A nearly empty card, so empty fields go through every format too.
    TSchedaSocio c;
    c.Dipendente = QStringLiteral("Bianchi Anna");
    c.Stipendio = QStringLiteral("0,00");
    c.DataSca = QStringLiteral("28/02/2025");
    c.Preavviso = QStringLiteral("0");
    return {a, b, c};
}

} // namespace

class TestImportaArchivio : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void colonneIndovinate_data();
    void colonneIndovinate();
    void controlliRiga_data();
    void controlliRiga();
    void andataERitorno_data();
    void andataERitorno();
    void duplicati();
    void discoPienoLasciaArchivio();
    void rapportoEAnteprima();
    void apertoDallEditore();

private:
    // Opens a new import window and picks the given file through the window's own chooser. Returns
    // null if the window never shows.
    TfrmImportaArchivio* apri(const QString& file);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<TfrmImportaArchivio> m_finestra;
    // Holds the input and export files outside the data folder. It lives as long as the test
    // object, so it survives the folder being replaced in andataERitorno.
    QTemporaryDir m_fuori;
};

void TestImportaArchivio::init()
{
    ImpostaFormati();
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

// Teardown runs in reverse order of creation: the window goes first, then the recorder, then the
// data folder.
void TestImportaArchivio::cleanup()
{
    m_finestra.reset();
    m_seams.reset();
    m_cartella.reset();
}

TfrmImportaArchivio* TestImportaArchivio::apri(const QString& file)
{
    // Assigning destroys any window left by an earlier call.
    m_finestra = std::make_unique<TfrmImportaArchivio>();
    m_finestra->show();
    if (!QTest::qWaitForWindowExposed(m_finestra.get()))
        return nullptr;
    // The answer is queued before the click, so the file dialog opened by btnScegliFile receives
    // this path.
    m_seams->answerFile(file);
    clicca(m_finestra->btnScegliFile);
    return m_finestra.get();
}

// Each row pairs a column heading with the entry its combo should preselect. "Colore preferito"
// and a bare "Data" get no entry.
void TestImportaArchivio::colonneIndovinate_data()
{
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<QString>("voce");
    const QList<QPair<const char*, const char*>> casi = {
        {"Cognome e nome", "Cognome e nome"},
        {"NOMINATIVO", "Cognome e nome"},
        {"Cognome", "Cognome"},
        {"Nome", "Nome"},
        {"Surname", "Cognome"},
        {"First name", "Nome"},
        {"Tessera", "Tessera n."},
        {"N. tessera", "Tessera n."},
        {"Quota", "Quota"},
        {"Quota associativa 2026", "Quota"},
        {"Codice fiscale", "Codice fiscale"},
        {"CF", "Codice fiscale"},
        {"Luogo di nascita", "Luogo di nascita"},
        {"Data di nascita", "Data di nascita"},
        {"Date of birth", "Data di nascita"},
        {"Data iscrizione", "Data iscrizione"},
        {"Indirizzo di residenza", "Indirizzo"},
        {"Città", "Città"},
        {"Comune", "Città"},
        {"Prov", "Prov."},
        {"Provincia", "Prov."},
        {"CAP", "CAP"},
        {"Qualifiche", "Qualifiche"},
        {"Incarico ricoperto", "Incarico"},
        {"IBAN", "IBAN"},
        {"Note", "Note"},
        {"Scadenza", "Scadenza iscrizione"},
        {"Scadenza iscrizione", "Scadenza iscrizione"},
        {"Telefono", "Recapito telefonico"},
        {"Cellulare", "Recapito telefonico"},
        {"Recapito", "Recapito telefonico"},
        {"Email", "E-mail"},
        {"E-mail", "E-mail"},
        {"Preavviso", "Giorni preavviso"},
        {"Colore preferito", "(non importare)"},
        {"Data", "(non importare)"},
    };
    // The heading doubles as the row name.
    for (const auto& [intestazione, voce] : casi)
        QTest::newRow(intestazione) << QString::fromUtf8(intestazione) << QString::fromUtf8(voce);
}

void TestImportaArchivio::colonneIndovinate()
{
    QFETCH(QString, intestazione);
    QFETCH(QString, voce);
    // The heading alone in a file, and a second column with the same heading, which gets nothing.
    const QString file = m_fuori.filePath(QStringLiteral("colonne.csv"));
    // The heading appears twice, followed by "Nominativo", with one data row. Only the first copy
    // may take the entry.
    Scrivi(file, (intestazione + u';' + intestazione + QStringLiteral(";Nominativo\nx;y;z\n")).toUtf8());
    TfrmImportaArchivio* w = apri(file);
    QVERIFY(w);
    // The column combos are numbered from 1 in file order.
    QComboBox* prima = w->findChild<QComboBox*>(QStringLiteral("cmbColonna_1"));
    QVERIFY(prima);
    QCOMPARE(prima->currentText(), voce);
    QCOMPARE(w->findChild<QComboBox*>(QStringLiteral("cmbColonna_2"))->currentText(),
             QStringLiteral("(non importare)"));
}

void TestImportaArchivio::controlliRiga_data()
{
    // Columns: Cognome, Nome, Quota, Data di nascita, Codice fiscale, Note, Preavviso.
    QTest::addColumn<QStringList>("celle");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QString>("nascita");
    QTest::addColumn<QString>("preavviso");
    QTest::addColumn<QString>("esito");

    // 260 characters, ten over the note limit. The outcome reports "ne ha 260".
    const QString lunga(260, u'x');
    // Surname and name are trimmed and joined with one space. "12,5" becomes "12,50", "1/2/1990"
    // gets zero padding, the lower-case code is accepted, and an empty notice becomes "0".
    QTest::newRow("surname and name joined, fee and date normalised")
        << QStringList{" Rossi ", "Mario", "12,5", "1/2/1990", "rssmra80a01h501u", "", ""} << "Rossi Mario"
        << "12,50"
        << "01/02/1990"
        << "0"
        << "Da importare";
    // The euro sign and the thousands point are dropped: "€ 1.250,5" becomes "1250,50". An ISO
    // date is rewritten as day/month/year.
    QTest::newRow("ISO date, fee with euro and thousands, notice days")
        << QStringList{"Rossi", "", "€ 1.250,5", "1990-02-01", "", "", "15"} << "Rossi"
        << "1250,50"
        << "01/02/1990"
        << "15"
        << "Da importare";
    // 32905 is read as a spreadsheet day count and gives 01/02/1990. A point is taken as the
    // decimal separator, so "12.5" becomes "12,50".
    QTest::newRow("day number, fee with a point") << QStringList{"Rossi", "", "12.5", "32905", "", "", ""} << "Rossi"
                                                  << "12,50"
                                                  << "01/02/1990"
                                                  << "0"
                                                  << "Da importare";
    QTest::newRow("no fee: the editor's default") << QStringList{"Rossi", "", "", "", "", "", ""} << "Rossi"
                                                  << "0,00"
                                                  << ""
                                                  << "0"
                                                  << "Da importare";
    // Every problem in the row is listed, joined by "; ", in this order: date, fee, notice, code,
    // note. The row is still imported with defaults.
    QTest::newRow("invalid date and fee, bad code, long note, bad notice")
        << QStringList{"Rossi", "", "gratis", "31/02/1990", "RSSMRA80A01H501X", lunga, "tre"} << "Rossi"
        << "0,00"
        << ""
        << "0"
        << "Data di nascita non valida (31/02/1990): lasciata vuota; Quota non valida (gratis): importata come 0,00; "
           "Giorni preavviso non validi (tre): importati come 0; Codice fiscale errato (RSSMRA80A01H501X); "
           "Note troncato a 250 caratteri (ne ha 260)";
    // A bare year is rejected. It is not taken as a day count.
    QTest::newRow("a year is no date") << QStringList{"Rossi", "", "", "1985", "", "", ""} << "Rossi"
                                       << "0,00"
                                       << ""
                                       << "0"
                                       << "Data di nascita non valida (1985): lasciata vuota";
    // The card keeps the original text here; only the outcome says the characters will be replaced
    // by "?".
    QTest::newRow("characters Windows-1252 lacks") << QStringList{"Nguyễn Văn", "", "", "", "", "", ""} << "Nguyễn Văn"
                                                   << "0,00"
                                                   << ""
                                                   << "0"
                                                   << "Cognome e nome: caratteri non ammessi sostituiti da \"?\"";
    // A row with no name is skipped, yet its other cells are still converted.
    QTest::newRow("no name: skipped") << QStringList{"", " ", "10", "01/01/1990", "", "nota", ""} << ""
                                      << "10,00"
                                      << "01/01/1990"
                                      << "0"
                                      << "Saltata: manca il cognome e nome";
}

void TestImportaArchivio::controlliRiga()
{
    QFETCH(QStringList, celle);
    QFETCH(QString, nome);
    QFETCH(QString, quota);
    QFETCH(QString, nascita);
    QFETCH(QString, preavviso);
    QFETCH(QString, esito);
    OpzioniImportazione opzioni;
    // Builds the column map by looking up each entry in Destinazioni(). mappa[i] is the index of
    // the destination for cell i, in the order the cells are given.
    for (const char* voce :
         {"Cognome", "Nome", "Quota", "Data di nascita", "Codice fiscale", "Note", "Giorni preavviso"}) {
        const auto& d = Destinazioni();
        const auto it = std::find_if(d.begin(), d.end(),
                                     [voce](const DestinazioneColonna& x) { return x.voce == QLatin1String(voce); });
        QVERIFY(it != d.end());
        opzioni.mappa.push_back(int(it - d.begin()));
    }
    // An empty IndiceArchivio, so no row can be found as a duplicate here.
    const RigaControllata riga = ControllaRiga(celle, opzioni, IndiceArchivio());
    QCOMPARE(riga.scheda.Dipendente, nome);
    QCOMPARE(riga.scheda.Stipendio, quota);
    QCOMPARE(riga.scheda.DataNasc, nascita);
    QCOMPARE(riga.scheda.Preavviso, preavviso);
    QCOMPARE(riga.Descrizione(), esito);
    // Only cells of exactly 16 characters are checked. Both codes in the data are 16 long, so even
    // the wrong one is expected to be stored in capitals.
    if (celle[4].size() == 16)
        QCOMPARE(riga.scheda.CodFisc, celle[4].toUpper());
}

void TestImportaArchivio::andataERitorno_data()
{
    QTest::addColumn<int>("formato");
    QTest::newRow("xls") << int(FormatoEsportazione::Xls);
    QTest::newRow("xlsx") << int(FormatoEsportazione::Xlsx);
    QTest::newRow("ods") << int(FormatoEsportazione::Ods);
    QTest::newRow("csv") << int(FormatoEsportazione::Csv);
}

// Cards go from the archive to the grid, then to an exported file, then into an empty folder
// through the import window. The new Soci.pro must equal the old one byte for byte.
void TestImportaArchivio::andataERitorno()
{
    QFETCH(int, formato);
    const auto f = FormatoEsportazione(formato);
    ScriviArchivio(SchedeInsidiose());
    const QByteArray originale = m_cartella->leggi(QStringLiteral("Soci.pro"));
    // Soci.pro holds fixed-size records, one per card.
    QCOMPARE(originale.size(), 3 * TSchedaSocio::Dimensione);
    // The grid is filled from the archive as read back, not from the in-memory cards, so the
    // export starts from stored values.
    ModelloGrigliaSoci griglia;
    {
        std::vector<TSchedaSocio> schede;
        TArchivioSoci archivio;
        archivio.ApriOCrea();
        archivio.LeggiTutte([&schede](int, const TSchedaSocio& s) {
            schede.push_back(s);
            return true;
        });
        archivio.Chiudi();
        griglia.Imposta(schede);
    }
    const QString esportato = m_fuori.filePath(NomeFileEsportazione(f));
    QCOMPARE(EsportaSoci(f, esportato, griglia), EsitoEsportazione::Riuscita);

    // An empty data folder (the old one lets go of the program first).
    m_cartella.reset();
    // Replaced after the export, so the import writes into an empty archive.
    m_cartella = std::make_unique<CartellaTemporanea>();
    TfrmImportaArchivio* w = apri(esportato);
    QVERIFY(w);
    QCOMPARE(w->grdAnteprima->model()->rowCount(), 3);
    clicca(w->cmdImporta);
    // The import asks for confirmation, then reports the count. The recorder's default answer lets
    // it go ahead.
    QCOMPARE(m_seams->messageTexts(),
             (QStringList{QStringLiteral("Saranno importate 3 schede (0 con avvisi, 0 già presenti in archivio e "
                                         "saltate).\r\n\r\nSi vuole procedere?"),
                          QStringLiteral("Importazione completata: 3 schede aggiunte all'archivio.")}));
    const QByteArray importato = m_cartella->leggi(QStringLiteral("Soci.pro"));
    QCOMPARE(importato.size(), originale.size());
    // Records are compared one by one. On a mismatch, both are decoded and each field is checked,
    // so the failure names the field that changed. The final comparison still catches differences
    // outside the fields.
    for (int i = 0; i < 3; ++i) {
        const QByteArray a = originale.mid(i * TSchedaSocio::Dimensione, TSchedaSocio::Dimensione);
        const QByteArray b = importato.mid(i * TSchedaSocio::Dimensione, TSchedaSocio::Dimensione);
        if (a != b) {
            const TSchedaSocio sa = TSchedaSocio::Decodifica(a.constData()),
                               sb = TSchedaSocio::Decodifica(b.constData());
            for (const auto& c : TSchedaSocio::Campi())
                QVERIFY2(sa.*c.valore == sb.*c.valore,
                         qPrintable(QStringLiteral("card %1, %2: \"%3\" came back as \"%4\"")
                                        .arg(i + 1)
                                        .arg(QLatin1String(c.nome), sa.*c.valore, sb.*c.valore)));
        }
    }
    QCOMPARE(importato, originale);
}

void TestImportaArchivio::duplicati()
{
    // Both cards start from card c, so every field but those set here is shared.
    TSchedaSocio rossi = SchedeInsidiose()[2];
    rossi.Dipendente = QStringLiteral("Rossi Mario");
    rossi.CodFisc = kCodiceValido;
    rossi.DataNasc = QStringLiteral("01/01/1980");
    TSchedaSocio bianchi = SchedeInsidiose()[2];
    bianchi.DataNasc = QStringLiteral("05/06/1970");
    ScriviArchivio({rossi, bianchi});
    const QByteArray prima = m_cartella->leggi(QStringLiteral("Soci.pro"));

    const QString file = m_fuori.filePath(QStringLiteral("soci.csv"));
    Scrivi(file, "Cognome;Nome;Codice fiscale;Data di nascita\r\n"
                 "Verdi;Luca;rssmra80a01h501u;02/02/1982\r\n" // the same codice fiscale as card 1
                 "bianchi;ANNA;;5/6/1970\r\n"                 // name and date of birth of card 2
                 "Bianchi;Anna;;06/06/1970\r\n"               // another day: someone else
                 ";;;\r\n"                                    // not a data row
                 ";;XYZ;\r\n");                               // no name
    // The ";;;" row is not counted as data, so the preview shows four rows. Column 4 holds the
    // outcome.
    TfrmImportaArchivio* w = apri(file);
    QVERIFY(w);
    QVERIFY(w->chkSaltaDuplicati->isChecked());
    QAbstractItemModel* anteprima = w->grdAnteprima->model();
    QCOMPARE(anteprima->rowCount(), 4);
    QStringList esiti;
    for (int r = 0; r < 4; ++r)
        esiti << anteprima->index(r, 4).data().toString();
    // Verdi matches card 1 by its code, written in lower case. "bianchi ANNA" with 5/6/1970
    // matches card 2 by name and date, ignoring case and zero padding. A different day counts as
    // someone else.
    QCOMPARE(esiti, (QStringList{"Saltata: già presente in archivio (scheda n. 1)",
                                 "Saltata: già presente in archivio (scheda n. 2)", "Da importare",
                                 "Saltata: manca il cognome e nome"}));

    // Unchecked: every named row, each duplicate with its notice; answered No, nothing is written.
    w->chkSaltaDuplicati->setFocus();
    // Toggled by the keyboard, as a user would, after giving the box focus.
    QTest::keyClick(w->chkSaltaDuplicati, Qt::Key_Space);
    QVERIFY(!w->chkSaltaDuplicati->isChecked());
    // With skipping off, a duplicate becomes a notice instead of a skip.
    QCOMPARE(anteprima->index(0, 4).data().toString(), QStringLiteral("Già presente in archivio (scheda n. 1)"));
    m_seams->answer(Messaggi::Risposta::No);
    clicca(w->cmdImporta);
    // 3 = the two duplicates plus Bianchi 06/06/1970. The nameless row stays skipped. Answering No
    // writes nothing.
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Saranno importate 3 schede (2 con avvisi, 0 già presenti in archivio e "
                                        "saltate).\r\n\r\nSi vuole procedere?")});
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.pro")), prima);

    QTest::keyClick(w->chkSaltaDuplicati, Qt::Key_Space);
    QVERIFY(w->chkSaltaDuplicati->isChecked());
    // Cleared so that only this run's messages are compared.
    m_seams->clear();
    clicca(w->cmdImporta);
    QCOMPARE(m_seams->messageTexts(),
             (QStringList{QStringLiteral("Saranno importate 1 schede (0 con avvisi, 2 già presenti in archivio e "
                                         "saltate).\r\n\r\nSi vuole procedere?"),
                          QStringLiteral("Importazione completata: 1 schede aggiunte all'archivio.")}));
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // Two old cards plus the one new row. LeggiScheda counts from 0, so index 2 is card 3.
    QCOMPARE(archivio.NumeroSchede(), 3);
    const TSchedaSocio nuova = archivio.LeggiScheda(2);
    archivio.Chiudi();
    QCOMPARE(nuova.Dipendente, QStringLiteral("Bianchi Anna"));
    QCOMPARE(nuova.DataNasc, QStringLiteral("06/06/1970"));
    QCOMPARE(nuova.Stipendio, QStringLiteral("0,00"));
    QCOMPARE(nuova.Preavviso, QStringLiteral("0"));
    // The same file again: all of it is in the archive now.
    QCOMPARE(anteprima->index(2, 4).data().toString(),
             QStringLiteral("Saltata: già presente in archivio (scheda n. 3)"));
}

void TestImportaArchivio::discoPienoLasciaArchivio()
{
    // 200 cards need about 533 KB: the 256 KB disk fills up part-way through the batch.
    CartellaPiena disco;
    // The full disk cannot be set up everywhere. The test is skipped with the reason CartellaPiena
    // gives.
    if (!disco.motivoIndisponibile().isEmpty())
        QSKIP(qPrintable(disco.motivoIndisponibile()));
    ScriviArchivio(SchedeInsidiose());
    const QByteArray prima = disco.leggi(QStringLiteral("Soci.pro"));
    QCOMPARE(prima.size(), 3 * TSchedaSocio::Dimensione);
    const QStringList contenuto = disco.elenco();
    QByteArray csv = "Cognome e nome;Note\r\n";
    for (int i = 1; i <= 200; ++i)
        csv += "Socio " + QByteArray::number(i) + ";" + QByteArray(200, 'n') + "\r\n";
    const QString file = disco.fuori(QStringLiteral("soci.csv"));
    Scrivi(file, csv);

    TfrmImportaArchivio* w = apri(file);
    QVERIFY(w);
    clicca(w->cmdImporta);
    // The confirmation comes first, then the write error.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages()[1].tipo, Messaggi::Tipo::Errore);
    QCOMPARE(m_seams->messages()[1].testo, TfrmImportaArchivio::ErroreScrittura);
    QVERIFY(m_seams->messages()[1].testo.contains(QStringLiteral("nessuna scheda è stata aggiunta")));
    // The archive bytes and the folder listing must match their earlier state, so a failed batch
    // leaves no partial card or stray file.
    QCOMPARE(disco.leggi(QStringLiteral("Soci.pro")), prima);
    QCOMPARE(disco.elenco(), contenuto);
    // The window goes while the disk object still exists, before it is torn down at the end of the
    // scope.
    m_finestra.reset();
}

void TestImportaArchivio::rapportoEAnteprima()
{
    // More rows than the preview shows: the counts and the report cover them all.
    QByteArray csv = "Nominativo;Quota\n";
    for (int i = 1; i <= 1500; ++i)
        csv += (i == 1200 ? QByteArray() : "Socio " + QByteArray::number(i)) + ";" + (i == 3 ? "tanti" : "5") + "\n";
    const QString file = m_fuori.filePath(QStringLiteral("grande.csv"));
    Scrivi(file, csv);
    TfrmImportaArchivio* w = apri(file);
    QVERIFY(w);
    // The preview stops at RigheAnteprima rows while the counts still cover all 1500.
    QCOMPARE(w->grdAnteprima->model()->rowCount(), TfrmImportaArchivio::RigheAnteprima);
    // Counts use a thousands point. 1499 = 1500 minus the nameless row, and the one with notices
    // is row 3.
    QVERIFY2(w->lblRiepilogo->text().startsWith(QStringLiteral(
                 "Righe di dati nel file: 1.500. Da importare: 1.499 (1 con avvisi). Già presenti in archivio e "
                 "saltate: 0. Senza cognome e nome, saltate: 1.")),
             qPrintable(w->lblRiepilogo->text()));

    const QString rapporto = m_fuori.filePath(QStringLiteral("rapporto.csv"));
    m_seams->answerFile(rapporto);
    clicca(w->btnSalvaRapporto);
    QCOMPARE(m_seams->fileRequests().last().tipo, Dialoghi::Richiesta::Tipo::Salva);
    const QList<QByteArray> righe = Leggi(rapporto).split('\n');
    // 1502 = the heading, 1500 rows, and the empty piece after the final newline.
    QCOMPARE(righe.size(), 1502);
    // The report starts with a UTF-8 byte order mark, quotes every field, adds an Esito column,
    // and ends lines with CR LF; the split on "\n" leaves each "\r" in place.
    QCOMPARE(righe[0], QByteArray("\xEF\xBB\xBF\"Nominativo\";\"Quota\";\"Esito\"\r"));
    QCOMPARE(righe[1], QByteArray("\"Socio 1\";\"5\";\"Da importare\"\r"));
    QCOMPARE(righe[3], QByteArray("\"Socio 3\";\"tanti\";\"Quota non valida (tanti): importata come 0,00\"\r"));
    // An empty cell is written as an empty field, without quotes.
    QCOMPARE(righe[1200], QByteArray(";\"5\";\"Saltata: manca il cognome e nome\"\r"));
    // Saving the report writes nothing to the archive.
    QVERIFY(m_cartella->leggi(QStringLiteral("Soci.pro")).isEmpty());
}

void TestImportaArchivio::apertoDallEditore()
{
    TfrmAnagrafica editore;
    editore.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editore));
    QVERIFY(editore.btnImportaArchivio->isVisible());
    QCOMPARE(editore.btnImportaArchivio->text(), QStringLiteral("Importa"));
    // Right below Esporta in the command column, inside it.
    QCOMPARE(editore.btnImportaArchivio->x(), editore.btnEsporta->x());
    // The button sits between Esporta and Guida in the same column.
    QVERIFY(editore.btnImportaArchivio->y() > editore.btnEsporta->y());
    QVERIFY(editore.btnGuida->y() > editore.btnImportaArchivio->y());
    QVERIFY(editore.bkgPulsanti->geometry().contains(editore.btnEsci->geometry()));
    QVERIFY(AlDialogo<TfrmImportaArchivio>([&] { clicca(editore.btnImportaArchivio); },
                                           [](TfrmImportaArchivio* w) {
                                               QCOMPARE(w->windowTitle(),
                                                        QStringLiteral(" Importa soci da un foglio di calcolo"));
                                               // Importing stays disabled until a file has been
                                               // chosen.
                                               QVERIFY(!w->cmdImporta->isEnabled());
                                           },
                                           Chiusura::Rifiuta));
}

QTEST_MAIN(TestImportaArchivio)
#include "test_importa_archivio.moc"
