// Member import into a register row: the list of cards, finding and printing it, and the double click that
// copies a card into the row whose arrow opened the window.

#include "CartellaTemporanea.h"
#include "EditoreProva.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Tracciati.h"
#include "Utente.h"
#include "archive/PannelloElenco.h"
#include "register/ImportaSoci.h"
#include "reports/ReportOutput.h"
#include "storage/Codifica.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace EditoreProva;

namespace {

// Soci.pro cards by field name, built from the shared record layout.
const QHash<QString, tracciato::Campo> kCampiScheda = {
    {"Dipendente", tracciato::scheda::Dipendente},
    {"Cittadinanza", tracciato::scheda::Cittadinanza},
    {"Stipendio", tracciato::scheda::Stipendio},
    {"Luogo", tracciato::scheda::Luogo},
    {"DataNasc", tracciato::scheda::DataNasc},
    {"CodFisc", tracciato::scheda::CodFisc},
    {"PartitaIva", tracciato::scheda::PartitaIva},
    {"Indirizzo", tracciato::scheda::Indirizzo},
    {"Citta", tracciato::scheda::Citta},
    {"Prov", tracciato::scheda::Prov},
    {"Cap", tracciato::scheda::Cap},
    {"Note", tracciato::scheda::Note},
    {"DataSca", tracciato::scheda::DataSca},
    {"Recapito", tracciato::scheda::Recapito},
};
using Scheda = QMap<QString, QString>;

// A card is one zero-filled record of tracciato::scheda::Dimensione bytes. Only the named fields
// are written at their layout positions, the rest stay zero.
QByteArray Record(const Scheda& scheda)
{
    QByteArray r(tracciato::scheda::Dimensione, '\0');
    for (auto i = scheda.begin(); i != scheda.end(); ++i)
        tracciato::Scrivi(r, kCampiScheda.value(i.key()), i.value());
    return r;
}

// n cards give n times Dimensione bytes, in the order given, which is the file order the tests
// rely on.
QByteArray Archivio(const QList<Scheda>& schede)
{
    QByteArray file;
    for (const Scheda& s : schede)
        file += Record(s);
    return file;
}

// The member line put together column by column: 30 + 7 + 16 + 8 + 10 + 7 + 15 + 7, then the note.
QString Riga(const QString& nome, const QString& cf, const QString& scad, const QString& tel, const QString& note)
{
    // Pads t on the right with spaces to n characters. E.g. "Verdi Luca" (10) gets 20 spaces to
    // fill the 30-character name column.
    auto col = [](const QString& t, int n) { return t + QString(n - t.size(), u' '); };
    return col(nome, 30) + "  C.F. " + col(cf, 16) + "  Scad. " + col(scad, 10) + "  Tel. " + col(tel, 15) +
           " Note: " + note;
}

// A card with all fourteen fields of kCampiScheda set, so every imported field has a source.
const Scheda kRossi = {
    {"Dipendente", "Rossi Mario"},
    {"CodFisc", "RSSMRA80A01H501U"},
    {"DataSca", "31/12/2025"},
    {"Recapito", "06 1234567"},
    {"Note", "Consiglio"},
    {"Luogo", "Roma"},
    {"DataNasc", "01/01/1980"},
    {"Indirizzo", "Via Roma 1"},
    {"Cap", "00100"},
    {"Citta", "Roma"},
    {"Prov", "RM"},
    {"Cittadinanza", "T-0042"},
    {"PartitaIva", "15/01/2024"},
    {"Stipendio", "25,00"},
};

// The nine row fields an import writes, and the card fields they come from.
const char* const kImportati[] = {"Socio",    "LuogoNasc", "DataNasc", "CodFisc", "Indirizzo",
                                  "Telefono", "Tessera",   "DataAmm",  "Quota"};

} // namespace

// Tests of the member import window, opened from the editor's row arrows: its list, find, print
// and the double click that fills one row.
class TestImportaSoci : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsNamedCardsInListOrder();
    void findMovesAndWraps();
    void findOnAnEmptyArchive();
    void importWritesOnlyTheNineFieldsOfItsRow_data();
    void importWritesOnlyTheNineFieldsOfItsRow();
    void addressBlanksGoWhenThePageIsSaved();
    void closeOrNoLineImportsNothing_data();
    void closeOrNoLineImportsNothing();
    void equalLinesImportTheirOwnCard();
    void printsTheListAsShown();
    void partOfTheWindowSet();

private:
    // Every row field and header field of the editor, by control name.
    QMap<QString, QString> campiEditore() const;
    // Fills every field of the editor with a text naming the field.
    void riempiEditore();

    // Temporary folder holding Prova.lib and the Soci.pro each test writes.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Most tests require that no message was shown.
    std::unique_ptr<SeamRecorder> m_seams;
    // Page editor opened on Prova.lib; its four arrows impSocio_A to impSocio_D open the import
    // for rows A to D.
    TfrmRegistro* m_editor = nullptr;
};

void TestImportaSoci::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    m_editor = Apri(m_cartella->file(QStringLiteral("Prova.lib")));
    QVERIFY(m_editor);
}

void TestImportaSoci::cleanup()
{
    // The handler set in printsTheListAsShown captures that test's locals by reference. It is
    // cleared so it does not outlive them.
    reports::setPrintHandler({});
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

// Only controls named "txt..." are taken. The snapshot covers row and header fields alike, so any
// change outside the nine expected fields shows up in the comparison.
QMap<QString, QString> TestImportaSoci::campiEditore() const
{
    QMap<QString, QString> campi;
    for (QLineEdit* e : m_editor->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("txt")))
            campi.insert(e->objectName(), e->text());
    return campi;
}

// Each field gets a text naming it, so a value written into the wrong field is visible.
void TestImportaSoci::riempiEditore()
{
    for (QLineEdit* e : m_editor->findChildren<QLineEdit*>())
        if (e->objectName().startsWith(QLatin1String("txt")))
            e->setText(QStringLiteral("prima ") + e->objectName());
}

void TestImportaSoci::listsNamedCardsInListOrder()
{
    // Of five cards, the one without a name and the one whose name is only blanks are not listed.
    // The other three are sorted without regard to case: bianchi, Rossi, Verdi. The phone is cut
    // to its 15-character column, "+39 333 1234567".
    m_cartella->scrivi(QStringLiteral("Soci.pro"),
                       Archivio({{{"Dipendente", "Verdi Luca"}},
                                 {{"Note", "card without a name"}},
                                 kRossi,
                                 {{"Dipendente", "   "}, {"CodFisc", "BLNKBLNK80A01H501U"}},
                                 {{"Dipendente", "bianchi anna"}, {"Recapito", "+39 333 1234567 int. 2"}}}));
    QStringList righe;
    QString titolo, memoria;
    int selezionata = 0;
    QWidget* fuoco = nullptr;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_B); },
                                       [&](TfrmImportaSoci* w) {
                                           righe = w->lstRecords->Righe();
                                           titolo = w->windowTitle();
                                           memoria = w->lblMemory->text();
                                           selezionata = w->lstRecords->RigaSelezionata();
                                           fuoco = w->focusWidget();
                                           // The window opens with focus on the find field.
                                           QCOMPARE(fuoco, static_cast<QWidget*>(w->txtTrova));
                                           QVERIFY(!w->lblMemory->isVisible());
                                       },
                                       Chiusura::Rifiuta));
    QCOMPARE(titolo, QStringLiteral(" Importazione dati socio da archivio anagrafico"));
    // The label holds the name of the row that opened the window (B here) while staying hidden.
    QCOMPARE(memoria, QStringLiteral("socio_b"));
    // No line is selected when the window opens.
    QCOMPARE(selezionata, -1);
    const QStringList attese = {
        Riga("bianchi anna", "", "", "+39 333 1234567", ""),
        Riga("Rossi Mario", "RSSMRA80A01H501U", "31/12/2025", "06 1234567", "Consiglio"),
        Riga("Verdi Luca", "", "", "", ""),
    };
    QCOMPARE(righe, attese);
    QVERIFY(m_seams->messages().isEmpty());
}

void TestImportaSoci::findMovesAndWraps()
{
    m_cartella->scrivi(QStringLiteral("Soci.pro"), Archivio({{{"Dipendente", "Rossi Mario"}},
                                                             {{"Dipendente", "Neri Anna"}},
                                                             {{"Dipendente", "MARIO Verdi"}},
                                                             {{"Dipendente", "Bianchi Marta"}}}));
    // The list: Bianchi Marta, MARIO Verdi, Neri Anna, Rossi Mario.
    const struct
    {
        const char* testo;
        int attesa;
    } passi[] = {
        {"mario", 1}, {"mario", 3}, {"mario", 1}, // the next line containing it, then back to the first
        {"mar", 0},                               // a new text starts from the top, first line included
        {"zzz", 0},                               // found nowhere: the selection stays
        {"anna", 2},
    };
    QList<int> viste;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_A); },
                                       [&](TfrmImportaSoci* w) {
                                           for (const auto& p : passi) {
                                               w->txtTrova->setText(QString::fromLatin1(p.testo));
                                               clicca(w->btnTrova);
                                               viste << w->lstRecords->RigaSelezionata();
                                           }
                                       },
                                       Chiusura::Rifiuta));
    QList<int> attese;
    for (const auto& p : passi)
        attese << p.attesa;
    QCOMPARE(viste, attese);
    QVERIFY(m_seams->messages().isEmpty());
}

void TestImportaSoci::findOnAnEmptyArchive()
{
    // Starting from -1 proves the count was read inside the dialog.
    int righe = -1;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_D); },
                                       [&](TfrmImportaSoci* w) {
                                           righe = w->lstRecords->Conteggio();
                                           QTest::keyClicks(w->txtTrova, QStringLiteral("rossi"));
                                           // Enter only moves to "Trova"; the button searches.
                                           QTest::keyClick(w->txtTrova, Qt::Key_Return);
                                           QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->btnTrova));
                                           // Pressing Enter has shown no message yet; only the
                                           // click on Trova below searches.
                                           QVERIFY(m_seams->messages().isEmpty());
                                           clicca(w->btnTrova);
                                           // On an empty list the search shows its message but
                                           // leaves the window open.
                                           QVERIFY(w->isVisible());
                                       },
                                       Chiusura::Rifiuta));
    QCOMPARE(righe, 0);
    // No archive yet: an empty one is created.
    QVERIFY(QFileInfo(m_cartella->file(QStringLiteral("Soci.pro"))).isFile());
    QCOMPARE(m_cartella->leggi(QStringLiteral("Soci.pro")), QByteArray());
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages().first().testo,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestImportaSoci::importWritesOnlyTheNineFieldsOfItsRow_data()
{
    QTest::addColumn<int>("riga");
    QTest::addColumn<Scheda>("scheda");
    QTest::addColumn<QStringList>("attesi"); // the nine fields in the order of kImportati

    // From the expected values: Socio takes Dipendente, LuogoNasc takes Luogo, Telefono takes
    // Recapito, Tessera takes Cittadinanza, DataAmm takes PartitaIva and Quota takes Stipendio.
    // Indirizzo joins street, CAP, town and province with single spaces.
    QTest::newRow("row C, whole card")
        << 2 << kRossi
        << QStringList{
               "Rossi Mario", "Roma",       "01/01/1980", "RSSMRA80A01H501U", "Via Roma 1 00100 Roma RM", "06 1234567",
               "T-0042",      "15/01/2024", "25,00"};
    // With only the street set, the three separating spaces remain: "Via Roma 1" then three
    // spaces.
    QTest::newRow("row A, only the street") << 0 << Scheda{{"Dipendente", "Neri Anna"}, {"Indirizzo", "Via Roma 1"}}
                                            << QStringList{"Neri Anna", "", "", "", "Via Roma 1   ", "", "", "", ""};
    // Name, CAP, town and fee are trimmed, but the empty street still leaves its separator. "
    // 20100 Milano " comes from "", "20100", "Milano" and "".
    QTest::newRow("row D, blanks around the card's texts")
        << 3
        << Scheda{{"Dipendente", "  Verdi Luca "}, {"Cap", " 20100 "}, {"Citta", " Milano"}, {"Stipendio", " 10,50 "}}
        << QStringList{"Verdi Luca", "", "", "", " 20100 Milano ", "", "", "", "10,50"};
    // Empty street and CAP give two leading spaces before "Torino TO".
    QTest::newRow("row B, town and province only")
        << 1 << Scheda{{"Dipendente", "Gialli Pia"}, {"Citta", "Torino"}, {"Prov", "TO"}}
        << QStringList{"Gialli Pia", "", "", "", "  Torino TO", "", "", "", ""};
}

void TestImportaSoci::importWritesOnlyTheNineFieldsOfItsRow()
{
    QFETCH(int, riga);
    QFETCH(Scheda, scheda);
    QFETCH(QStringList, attesi);
    m_cartella->scrivi(QStringLiteral("Soci.pro"), Archivio({{{"Dipendente", "Altro Socio"}}, scheda}));
    riempiEditore();
    QMap<QString, QString> atteso = campiEditore();
    // Row 2 gives 'C', so the expected keys are names like txtSocio_C.
    const QString lettera = QString(QChar(u'A' + riga));
    for (int i = 0; i < 9; ++i)
        atteso[QStringLiteral("txt") + QLatin1String(kImportati[i]) + u'_' + lettera] = attesi[i];

    ImmagineCliccabile* frecce[4] = {m_editor->impSocio_A, m_editor->impSocio_B, m_editor->impSocio_C,
                                     m_editor->impSocio_D};
    bool chiusa = false;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(frecce[riga]); },
                                       [&](TfrmImportaSoci* w) {
                                           // List lines begin with the trimmed name, so the first
                                           // line starting with it belongs to the card.
                                           const QString cercata = Trim(scheda.value("Dipendente"));
                                           int r = 0;
                                           while (r < w->lstRecords->Conteggio() &&
                                                  !w->lstRecords->Righe().at(r).startsWith(cercata))
                                               ++r;
                                           QVERIFY(r < w->lstRecords->Conteggio());
                                           doppioClic(w->lstRecords, r);
                                           chiusa = !w->isVisible();
                                       },
                                       Chiusura::DallAzione));
    QVERIFY(chiusa);
    QCOMPARE(campiEditore(), atteso);
    // The import leaves the position label empty.
    QCOMPARE(m_editor->lblPosizione->text(), QString());
    // Only the editor changed: the page is stored when the user saves it.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Prova.lib")), QByteArray());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestImportaSoci::addressBlanksGoWhenThePageIsSaved()
{
    using namespace tracciato::pagina;
    // The field keeps the trailing blanks of the joined address, while the page file stores the
    // address without them.
    m_cartella->scrivi(QStringLiteral("Soci.pro"),
                       Archivio({{{"Dipendente", "Neri Anna"}, {"Indirizzo", "Via Po 3"}}}));
    // The header fields and the row order are filled in before the page is saved.
    m_editor->txtNumero->setText(QStringLiteral("1"));
    m_editor->txtDenominazione->setText(QStringLiteral("Circolo"));
    m_editor->txtCodFisc->setText(QStringLiteral("80012345678"));
    m_editor->txtOrdine_A->setText(QStringLiteral("1"));
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_A); },
                                       [&](TfrmImportaSoci* w) { doppioClic(w->lstRecords, 0); },
                                       Chiusura::DallAzione));
    QCOMPARE(m_editor->txtIndirizzo_A->text(), QStringLiteral("Via Po 3   "));
    clicca(m_editor->cmdSalva);
    const QByteArray pagina = m_cartella->leggi(QStringLiteral("Prova.lib"));
    // The saved page is exactly one page record in size.
    QCOMPARE(pagina.size(), Dimensione);
    // With tracciato::pagina in scope, the call with (0, field) resolves to that namespace's Riga
    // by overload, not to the list-line helper above.
    QCOMPARE(tracciato::Leggi(pagina, Riga(0, Socio)), QByteArray("Neri Anna"));
    QCOMPARE(tracciato::Leggi(pagina, Riga(0, Indirizzo)), QByteArray("Via Po 3"));
}

void TestImportaSoci::closeOrNoLineImportsNothing_data()
{
    QTest::addColumn<bool>("chiudi");
    QTest::newRow("Chiudi") << true;
    QTest::newRow("double click below the lines") << false;
}

void TestImportaSoci::closeOrNoLineImportsNothing()
{
    QFETCH(bool, chiudi);
    m_cartella->scrivi(QStringLiteral("Soci.pro"), Archivio({kRossi}));
    riempiEditore();
    const QMap<QString, QString> prima = campiEditore();
    bool chiusa = false;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_C); },
                                       [&](TfrmImportaSoci* w) {
                                           if (chiudi)
                                               clicca(w->btnChiudi);
                                           else
                                               doppioClic(w->lstRecords, -1);
                                           chiusa = !w->isVisible();
                                       },
                                       Chiusura::DallAzione));
    QVERIFY(chiusa);
    // Both ways of closing must leave every editor field exactly as filled.
    QCOMPARE(campiEditore(), prima);
}

void TestImportaSoci::equalLinesImportTheirOwnCard()
{
    // Same name, tax code, expiry, phone and note: one line each, equal, in file order; born in different places.
    Scheda prima = kRossi, seconda = kRossi;
    // Only the birthplace differs, and it is not part of the list line. The two lines are
    // therefore identical, and only the imported LuogoNasc tells which card was taken.
    prima["Luogo"] = "Napoli";
    seconda["Luogo"] = "Milano";
    // "Zeta Zoe" sits between them in the file but sorts last. The two equal lines become 0 and 1,
    // in file order.
    m_cartella->scrivi(QStringLiteral("Soci.pro"), Archivio({prima, {{"Dipendente", "Zeta Zoe"}}, seconda}));
    for (int riga : {0, 1}) {
        QStringList righe;
        QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_A); },
                                           [&](TfrmImportaSoci* w) {
                                               righe = w->lstRecords->Righe();
                                               doppioClic(w->lstRecords, riga);
                                           },
                                           Chiusura::DallAzione));
        QCOMPARE(righe.size(), 3);
        QCOMPARE(righe[0], righe[1]);
        QCOMPARE(m_editor->txtLuogoNasc_A->text(), riga == 0 ? QStringLiteral("Napoli") : QStringLiteral("Milano"));
    }
}

void TestImportaSoci::printsTheListAsShown()
{
    m_cartella->scrivi(QStringLiteral("Soci.pro"), Archivio({kRossi, {{"Dipendente", "Bianchi Anna"}}}));
    reports::PreparedReport stampato;
    int stampe = 0;
    // Counts the prints and keeps the last prepared report, instead of sending it to a printer.
    reports::setPrintHandler([&](const reports::PreparedReport& p, QWidget*) {
        ++stampe;
        stampato = p;
    });
    QStringList righe;
    QVERIFY(AlDialogo<TfrmImportaSoci>([&] { clicca(m_editor->impSocio_A); },
                                       [&](TfrmImportaSoci* w) {
                                           righe = w->lstRecords->Righe();
                                           // Printing twice must reach the handler twice and leave
                                           // the window open.
                                           clicca(w->btnStampa);
                                           clicca(w->btnStampa);
                                           QVERIFY(w->isVisible());
                                       },
                                       Chiusura::Rifiuta));
    QCOMPARE(stampe, 2);
    // QList::value gives an empty page if nothing was prepared, so the comparisons below fail
    // rather than index out of range.
    const reports::PreparedPage& pagina = stampato.pages.value(0);
    QCOMPARE(pagina.itemsNamed(QStringLiteral("txtTitolo")).value(0)->lines,
             QStringList{TfrmImportaSoci::TitoloStampa});
    QCOMPARE(TfrmImportaSoci::TitoloStampa, QStringLiteral("Riepilogo soci in archivio anagrafico"));
    QCOMPARE(pagina.itemsNamed(QStringLiteral("txtRiepilogo")).value(0)->lines, righe);
    QCOMPARE(righe.size(), 2);
    // The printed lines follow the list's sorted order: Bianchi before Rossi, though Rossi comes
    // first in the file.
    QVERIFY(righe[0].startsWith(QStringLiteral("Bianchi Anna")));
}

void TestImportaSoci::partOfTheWindowSet()
{
    const QStringList classi = Finestre::Classi();
    const int registro = int(classi.indexOf(QStringLiteral("TfrmRegistro")));
    QVERIFY(registro >= 0);
    // The import window must come right after TfrmRegistro in the window set, followed by the
    // three other register windows.
    QCOMPARE(classi.mid(registro + 1, 4),
             (QStringList{"TfrmImportaSoci", "TfrmTrovaRegistro", "TfrmAnteprimaRegistro", "TfrmStampaRegistro"}));
}

QTEST_MAIN(TestImportaSoci)
#include "test_importa_soci.moc"
