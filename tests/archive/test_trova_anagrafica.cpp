// The member search: filters, the result list, finding and printing it, and loading a card into the editor.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/ElencoSoci.h"
#include "archive/PannelloElenco.h"
#include "archive/TrovaAnagrafica.h"
#include "reports/ReportOutput.h"
#include "storage/Percorsi.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace prova;

namespace {

using CampoScheda = QString TSchedaSocio::*;
using Filtri = QList<QPair<QString, QString>>;

// Only name, town and tax code come from the arguments, and every card gets the same expiry and
// notice values. So two cards built with equal arguments differ only in fields set afterwards.
TSchedaSocio Socio(const QString& nome, const QString& citta = QString(), const QString& cf = QString())
{
    TSchedaSocio s;
    s.Dipendente = nome;
    s.Citta = citta;
    s.CodFisc = cf;
    s.DataSca = QStringLiteral("31/12/2025");
    s.Preavviso = QStringLiteral("0");
    return s;
}

// 35 characters long. The first 30 are "Abbondanzieri Bartolomeo Gianm", which is what the list
// rows are expected to show for this card.
const QString NomeLungo = QStringLiteral("Abbondanzieri Bartolomeo Gianmarino");

// The archive of most tests, in file order.
std::vector<TSchedaSocio> Archivio()
{
    // The vector index plus one is the card's position in the archive; for example, Verdi Rossi at
    // index 4 is the card the editor later shows as position 5. Tests that change a card address
    // it by this index.
    return {Socio(QStringLiteral("ROSSI Mario"), QStringLiteral("Roma")),
            Socio(QStringLiteral("Rossi Anna"), QStringLiteral("Milano")),
            Socio(QStringLiteral("Bianchi Luca"), QStringLiteral("Roma")),
            Socio(QStringLiteral("Rossini Carla"), QStringLiteral("Romagnano Sesia")),
            Socio(QStringLiteral("Verdi Rossi"), QStringLiteral("ROMA")),
            Socio(QStringLiteral("mario Neri"), QStringLiteral("Citt\u00E0 di Castello")),
            Socio(QStringLiteral("Gialli Ugo"), QStringLiteral("CITT\u00C0 NUOVA")),
            Socio(NomeLungo, QStringLiteral("Bari"))};
}

// Writes the cards' encodings back to back in vector order, replacing the archive in the temporary
// folder, so the file order is the vector order.
void Scrivi(const CartellaTemporanea& cartella, const std::vector<TSchedaSocio>& schede)
{
    QByteArray file;
    for (const TSchedaSocio& s : schede)
        file += s.Codifica();
    cartella.scrivi(NomiFile::ArchivioSoci, file);
}

// The names at the start of the listed lines, in list order.
QStringList RigheStampate(const reports::PreparedReport& stampa)
{
    // Collects the lines of every txtRiepilogo item on every page, in page order, so a list that
    // runs onto several pages compares as one list.
    QStringList righe;
    for (const reports::PreparedPage& pagina : stampa.pages)
        for (const reports::PreparedItem* item : pagina.itemsNamed(QStringLiteral("txtRiepilogo")))
            righe += item->lines;
    return righe;
}

QString TitoloStampato(const reports::PreparedReport& stampa)
{
    // Looks only at the first page; if it has no title item the result is an empty string, so the
    // comparison fails rather than crashing.
    const auto titoli = stampa.pages.value(0).itemsNamed(QStringLiteral("txtTitolo"));
    return titoli.isEmpty() ? QString() : titoli.first()->lines.join(u'\n');
}

} // namespace

// Each private slot is a Qt Test case. Qt Test runs init before each case and cleanup after it, so
// every case starts with a new folder, recorder and editor.
class TestTrovaAnagrafica : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void eachBoxSearchesItsField_data();
    void eachBoxSearchesItsField();
    void panelsAndBusyNotice();
    void enterOrderAndHighlight();
    void missingArchiveIsCreated();
    void unreadableArchive();
    void doubleClickLoadsItsOwnCard_data();
    void doubleClickLoadsItsOwnCard();
    void doubleClickWithoutCallerKeyOrLine();
    void printsTheLinesAsShown();
    void openedFromTheEditor();

private:
    TfrmTrovaAnagrafica* Apri();
    void Cerca(const QList<QPair<QString, QString>>& filtri);

    // Temporary folder that holds the archive and photos of the current case; Scrivi fills it.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Tests read its messages() and messageTexts() to check which notices the window raised and of
    // what kind.
    std::unique_ptr<SeamRecorder> m_seams;
    // Owned by the test; each call to Apri replaces it, deleting the window it held before.
    std::unique_ptr<TfrmTrovaAnagrafica> m_finestra;
    // Not owned by the test; it is what ApriEditore returned in init.
    TfrmAnagrafica* m_editore = nullptr;
};

void TestTrovaAnagrafica::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    m_editore = ApriEditore();
    QVERIFY(m_editore);
}

void TestTrovaAnagrafica::cleanup()
{
    // The handler installed in printsTheLinesAsShown captures a local vector by reference that no
    // longer exists once that case returns, so the handler is cleared first.
    reports::setPrintHandler({});
    // The search window is deleted while the editor given to its constructor still exists. The
    // recorder and the folder follow, in reverse order of init.
    m_finestra.reset();
    Finestre::Distruggi();
    m_seams.reset();
    m_cartella.reset();
}

TfrmTrovaAnagrafica* TestTrovaAnagrafica::Apri()
{
    m_finestra = std::make_unique<TfrmTrovaAnagrafica>(m_editore);
    // This caller key is what makes a double click load the card into the editor;
    // doubleClickWithoutCallerKeyOrLine changes it to show the other case.
    m_finestra->lblMemory->setText(QStringLiteral("anagrafica"));
    m_finestra->show();
    // A null return makes each caller's QVERIFY(Apri()) fail the case.
    if (!QTest::qWaitForWindowExposed(m_finestra.get()))
        return nullptr;
    // The editor's own activation may still be on its way: let it pass, then bring the window to the front.
    QCoreApplication::processEvents();
    m_finestra->activateWindow();
    // Returns the window only once it is active, because the focus and key checks below need it to
    // receive keyboard input.
    return QTest::qWaitForWindowActive(m_finestra.get()) ? m_finestra.get() : nullptr;
}

void TestTrovaAnagrafica::Cerca(const QList<QPair<QString, QString>>& filtri)
{
    // Fills each named box in list order, then presses Cerca. With an empty list it only presses
    // the button. A box that does not exist ends Cerca with the box's name in the failure, before
    // any click.
    for (const auto& [box, testo] : filtri) {
        auto* campo = m_finestra->findChild<QLineEdit*>(box);
        QVERIFY2(campo, qPrintable(box));
        // QTest types ASCII keys only.
        if (std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(campo, testo);
        else
            campo->insert(testo);
    }
    clicca(m_finestra->btnCerca);
}

void TestTrovaAnagrafica::filters_data()
{
    // A row holds the boxes to fill with their text, the expected count label, and the names
    // expected in the list in order. The no-filter row shows that the order ignores case: "mario
    // Neri" sorts before "Rossi Anna", and "ROSSI Mario" before "Rossini Carla".
    QTest::addColumn<Filtri>("filtri");
    QTest::addColumn<int>("conta");
    QTest::addColumn<QStringList>("nomi");
    using F = Filtri;
    const QString nome = QStringLiteral("txtDipendente");
    const QString citta = QStringLiteral("txtCitta");

    QTest::newRow("no filter: every card, by name") << F{} << 0
                                                    << QStringList{"Abbondanzieri Bartolomeo Gianm",
                                                                   "Bianchi Luca",
                                                                   "Gialli Ugo",
                                                                   "mario Neri",
                                                                   "Rossi Anna",
                                                                   "ROSSI Mario",
                                                                   "Rossini Carla",
                                                                   "Verdi Rossi"};
    // Both filters must match as case-insensitive substrings. "Romagnano Sesia" contains "roma",
    // so Rossini Carla stays in. Rossi Anna (Milano) is dropped. The count is 2 because two boxes
    // were filled.
    QTest::newRow("rossi and roma, any case")
        << F{{nome, "rossi"}, {citta, "roma"}} << 2 << QStringList{"ROSSI Mario", "Rossini Carla", "Verdi Rossi"};
    // The notes box holds only blanks, so it neither filters nor counts: the count is 1 and all
    // four names containing "rossi" remain.
    QTest::newRow("blanks-only filter ignored")
        << F{{nome, "rossi"}, {QStringLiteral("txtNote"), "   "}} << 1
        << QStringList{"Rossi Anna", "ROSSI Mario", "Rossini Carla", "Verdi Rossi"};
    QTest::newRow("mario in any case") << F{{nome, "mario"}} << 1 << QStringList{"mario Neri", "ROSSI Mario"};
    // The lowercase "à" matches "Città di Castello" but not "CITTÀ NUOVA", so Gialli Ugo is not
    // listed.
    QTest::newRow("accented capital not folded") << F{{citta, "citt\u00E0"}} << 1 << QStringList{"mario Neri"};
    // "Rossini Carla" has no blank after "Rossi", and "Verdi Rossi" ends right after it, so only
    // the two names with "Rossi " in them match.
    QTest::newRow("trailing blank is part of the filter")
        << F{{nome, "rossi "}} << 1 << QStringList{"Rossi Anna", "ROSSI Mario"};
    // "gianmarino" lies beyond the 30 characters shown, so the filter is applied to the stored
    // name, not to the shown line.
    QTest::newRow("35-character name shows 30")
        << F{{nome, "gianmarino"}} << 1 << QStringList{"Abbondanzieri Bartolomeo Gianm"};
    // An empty result still counts both filled boxes.
    QTest::newRow("nothing found") << F{{nome, "rossi"}, {citta, "bari"}} << 2 << QStringList{};
}

void TestTrovaAnagrafica::filters()
{
    QFETCH(Filtri, filtri);
    QFETCH(int, conta);
    QFETCH(QStringList, nomi);
    Scrivi(*m_cartella, Archivio());
    QVERIFY(Apri());

    Cerca(filtri);

    // Only a successful search is checked here: no notice of any kind may be raised.
    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(m_finestra->lblConta->text(), QString::number(conta));
    QCOMPARE(NomiElencati(m_finestra->lstRecords), nomi);
    // Plural wording whatever the number, one card included.
    QCOMPARE(m_finestra->lblTrovate->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(nomi.size()));
}

void TestTrovaAnagrafica::eachBoxSearchesItsField_data()
{
    // Pairs each box's object name, as it stands, with the card member it must search; the row
    // name says what the box holds.
    QTest::addColumn<QString>("box");
    QTest::addColumn<CampoScheda>("campo");
    QTest::newRow("name") << "txtDipendente" << &TSchedaSocio::Dipendente;
    QTest::newRow("card number") << "txtCittadinanza" << &TSchedaSocio::Cittadinanza;
    QTest::newRow("birth place") << "txtLuogo" << &TSchedaSocio::Luogo;
    QTest::newRow("birth date") << "txtDataNasc" << &TSchedaSocio::DataNasc;
    QTest::newRow("tax code") << "txtCodFisc" << &TSchedaSocio::CodFisc;
    QTest::newRow("registration date") << "txtPartitaIva" << &TSchedaSocio::PartitaIva;
    QTest::newRow("town") << "txtCitta" << &TSchedaSocio::Citta;
    QTest::newRow("qualifications") << "txtQualifiche" << &TSchedaSocio::Qualifiche;
    QTest::newRow("office") << "txtFamiliari" << &TSchedaSocio::Familiari;
    QTest::newRow("notes") << "txtNote" << &TSchedaSocio::Note;
}

void TestTrovaAnagrafica::eachBoxSearchesItsField()
{
    QFETCH(QString, box);
    QFETCH(CampoScheda, campo);
    // The marker is in the field of the second card only, and in every other field of the first.
    std::vector<TSchedaSocio> schede{Socio(QStringLiteral("Primo")), Socio(QStringLiteral("Secondo"))};
    // The first card gets the marker in every field listed by Campi except the name and the field
    // under test. If the box searched any other field, "Primo" would be listed too.
    for (const TSchedaSocio::Campo& c : TSchedaSocio::Campi())
        if (c.valore != &TSchedaSocio::Dipendente && c.valore != campo)
            schede[0].*c.valore = QStringLiteral("x-QZ7-x");
    // The marker is appended after a blank, so only a substring match finds it. The search text
    // "qz7" is lowercase against "QZ7", so the match must also ignore case.
    schede[1].*campo = schede[1].*campo + QStringLiteral(" x-QZ7-x");
    Scrivi(*m_cartella, schede);
    QVERIFY(Apri());

    Cerca({{box, QStringLiteral("qz7")}});

    // startsWith is used because the checks here don't rely on the shown line holding only the
    // name.
    const QStringList nomi = NomiElencati(m_finestra->lstRecords);
    QCOMPARE(nomi.size(), 1);
    QVERIFY(nomi.first().startsWith(QLatin1String("Secondo")));
}

void TestTrovaAnagrafica::panelsAndBusyNotice()
{
    Scrivi(*m_cartella, Archivio());
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Trova soci in archivio"));
    QCOMPARE(w->size(), QSize(862, 560));
    // Before any search the start panel shows, while the results panel, busy notice and count stay
    // hidden.
    QVERIFY(w->panAvvio->isVisible());
    QVERIFY(!w->panContainer->isVisible());
    QVERIFY(!w->lblAttendere->isVisible());
    QVERIFY(!w->lblConta->isVisible());
    QCOMPARE(w->lblConta->text(), QStringLiteral("0"));
    QCOMPARE(w->focusWidget(), w->txtDipendente);

    // The notice shows as soon as the button goes down, before the scan.
    QTest::mousePress(w->btnCerca, Qt::LeftButton, {}, w->btnCerca->rect().center());
    QVERIFY(w->lblAttendere->isVisible());
    QCOMPARE(w->lblAttendere->text(), QStringLiteral("Ricerca schede in corso. Attendere..."));
    // The search runs on release, completing the click, after the notice was checked while the
    // button was down.
    QTest::mouseRelease(w->btnCerca, Qt::LeftButton, {}, w->btnCerca->rect().center());

    QVERIFY(!w->panAvvio->isVisible());
    QVERIFY(w->panContainer->isVisible());
    QVERIFY(!w->lblAttendere->isVisible());
    QCOMPARE(w->focusWidget(), w->txtTrova);
    QCOMPARE(w->lstRecords->Conteggio(), 8);

    // Closing empties the list and hides the notice.
    clicca(w->btnChiudi);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->lstRecords->Conteggio(), 0);
    // The window is hidden, so isVisible() would be false for every child anyway; isVisibleTo(w)
    // checks the label's own hidden state.
    QVERIFY(!w->lblAttendere->isVisibleTo(w));
}

void TestTrovaAnagrafica::enterOrderAndHighlight()
{
    // No archive is written because Enter never starts a search here.
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    // Box, then the number of its rectangle (and label), row by row, left then right.
    const QList<QPair<QLineEdit*, QString>> ordine = {
        {w->txtDipendente, "01"}, {w->txtCittadinanza, "02"}, {w->txtLuogo, "09"},     {w->txtDataNasc, "10"},
        {w->txtCodFisc, "05"},    {w->txtPartitaIva, "06"},   {w->txtCitta, "07"},     {w->txtQualifiche, "08"},
        {w->txtFamiliari, "03"},  {w->txtNote, "04"},         {w->txtDipendente, "01"}};
    // Texts of lblCampo01 to lblCampo10 in that numeric order, which is not the order Enter moves
    // through.
    const QStringList etichette = {"Cognome e nome:",          "Tessera n.",
                                   "Incarico ricoperto:",      "Note:",
                                   "Codice fiscale:",          "Data iscrizione (gg/mm/aaaa):",
                                   "Citt\u00E0 di residenza:", "Qualifiche:",
                                   "Luogo di nascita:",        "Data di nascita (gg/mm/aaaa):"};
    for (int n = 1; n <= 10; ++n) {
        // The number is padded to two digits: n = 1 gives "lblCampo01" and n = 10 gives
        // "lblCampo10".
        auto* etichetta = w->findChild<QLabel*>(QStringLiteral("lblCampo%1").arg(n, 2, 10, QLatin1Char('0')));
        QVERIFY(etichetta);
        QCOMPARE(etichetta->text(), etichette.at(n - 1));
    }
    // The last pair repeats the name box, so the check covers Enter on the notes box wrapping back
    // to the first box.
    for (int i = 0; i < ordine.size(); ++i) {
        const auto& [box, numero] = ordine.at(i);
        QCOMPARE(w->focusWidget(), box);
        QStringList visibili;
        for (QFrame* f : w->findChildren<QFrame*>())
            if (f->objectName().startsWith(QLatin1String("eff")) && f->isVisible())
                visibili << f->objectName();
        QCOMPARE(visibili, QStringList{QStringLiteral("effCampo") + numero});
        // The highlight frame is 4 pixels larger on every side. A box at (10, 20) sized 100x22
        // needs a frame at (6, 16) sized 108x30. Both geometries are in parent coordinates, so
        // this holds only while frame and box share a parent.
        QCOMPARE(w->findChild<QFrame*>(visibili.value(0))->geometry(), box->geometry().adjusted(-4, -4, 4, 4));
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Enter moves, nothing else: the search has not run.
    QVERIFY(w->panAvvio->isVisible());
}

void TestTrovaAnagrafica::missingArchiveIsCreated()
{
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    // No Scrivi call, so the archive file does not exist before the search.
    QVERIFY(!QFile::exists(m_cartella->file(NomiFile::ArchivioSoci)));
    Cerca({});
    QVERIFY(QFile::exists(m_cartella->file(NomiFile::ArchivioSoci)));
    QVERIFY(w->panContainer->isVisible());
    QCOMPARE(w->lstRecords->Conteggio(), 0);
    QCOMPARE(w->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede."));

    // Trova on the empty list: the plain notice, nothing else.
    QTest::keyClicks(w->txtTrova, QStringLiteral("rossi"));
    clicca(w->btnTrova);
    // Trova on an empty list raises exactly one notice, of the plain kind.
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
}

void TestTrovaAnagrafica::unreadableArchive()
{
    // A folder where the archive should be: it cannot be opened as a file.
    QVERIFY(QDir(m_cartella->percorso()).mkdir(NomiFile::ArchivioSoci));
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    Cerca({{QStringLiteral("txtDipendente"), QStringLiteral("rossi")}});
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                        "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                        "installazione del programma.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Semplice);
    // After the failure the window is back to its state before the search: start panel shown,
    // results hidden, busy notice hidden, and the typed filter kept.
    QVERIFY(w->panAvvio->isVisible());
    QVERIFY(!w->panContainer->isVisible());
    QVERIFY(!w->lblAttendere->isVisible());
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("rossi"));
}

void TestTrovaAnagrafica::doubleClickLoadsItsOwnCard_data()
{
    // A row holds the list row double-clicked, the expected name, card number ("T-" plus
    // position), position, and whether the card's own photo must be shown.
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tessera");
    QTest::addColumn<QString>("posizione");
    QTest::addColumn<bool>("foto");
    // List: the long name (record 3), Gemelli (record 0), Gemelli (record 2), Unico (record 1).
    QTest::newRow("first of two equal lines") << 1 << "Gemelli Ugo"
                                              << "T-1"
                                              << "1" << true;
    // Row 2 is the second Gemelli line, record index 2, so the card number is "T-3" and the
    // position is "3". There is no photo file for it.
    QTest::newRow("second of two equal lines") << 2 << "Gemelli Ugo"
                                               << "T-3"
                                               << "3" << false;
    QTest::newRow("name longer than the line") << 0 << NomeLungo << "T-4"
                                               << "4" << false;
}

void TestTrovaAnagrafica::doubleClickLoadsItsOwnCard()
{
    QFETCH(int, riga);
    QFETCH(QString, nome);
    QFETCH(QString, tessera);
    QFETCH(QString, posizione);
    QFETCH(bool, foto);
    // Records 0 and 2 give the same line: they differ only in fields the line does not show.
    std::vector<TSchedaSocio> schede{
        Socio(QStringLiteral("Gemelli Ugo"), {}, QStringLiteral("GMLGUO70A01H501X")), Socio(QStringLiteral("Unico")),
        Socio(QStringLiteral("Gemelli Ugo"), {}, QStringLiteral("GMLGUO70A01H501X")), Socio(NomeLungo)};
    // Card numbers T-1 to T-4 follow the file order, so the loaded card can be identified even
    // when two lines read the same.
    for (int i = 0; i < int(schede.size()); ++i)
        schede[size_t(i)].Cittadinanza = QStringLiteral("T-%1").arg(i + 1);
    // Gives the second Gemelli card one more difference, in a field the line does not show.
    schede[2].Luogo = QStringLiteral("Bari");
    Scrivi(*m_cartella, schede);
    // Only the first card has a photo.
    QImage rossa(40, 30, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    // Creates the Schedario folder inside the temporary folder first, because QImage::save does
    // not create missing folders.
    QVERIFY(QDir().mkpath(m_cartella->file(QStringLiteral("Schedario"))));
    QVERIFY(rossa.save(PercorsoFotoSocio(QStringLiteral("1")), "JPG"));
    // The editor shows another card with a photo of its own beforehand.
    m_editore->MostraScheda(Socio(QStringLiteral("Prima")).Codifica(), 2);
    // Because the previously shown card already has an 80x60 photo, the photo-less rows prove that
    // the editor's photo is replaced by the blank image rather than kept.
    m_editore->ImpostaFoto(QImage(80, 60, QImage::Format_RGB32));

    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    Cerca({});
    // Rows 1 and 2 have identical text, so the window must map the clicked row to its own record,
    // not look the record up by its text.
    QCOMPARE(w->lstRecords->Righe().at(1), w->lstRecords->Righe().at(2));

    doppioClic(w->lstRecords, riga);

    QVERIFY(!w->isVisible());
    QCOMPARE(m_editore->txtDipendente->text(), nome);
    QCOMPARE(m_editore->txtCittadinanza->text(), tessera);
    QCOMPARE(m_editore->lblPosizione->text().trimmed(), posizione);
    if (foto)
        QCOMPARE(m_editore->Foto().size(), QSize(40, 30));
    else
        QCOMPARE(m_editore->Foto(), m_editore->imgBianco->pixmap().toImage());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestTrovaAnagrafica::doubleClickWithoutCallerKeyOrLine()
{
    Scrivi(*m_cartella, Archivio());
    // The editor shows "Prima" at position 5; both halves check that this card survives.
    m_editore->MostraScheda(Socio(QStringLiteral("Prima")).Codifica(), 5);

    // Another caller key: the window closes and the editor keeps its card.
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    // Set after Apri, which always writes "anagrafica".
    w->lblMemory->setText(QStringLiteral("registro"));
    Cerca({});
    doppioClic(w->lstRecords, 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(m_editore->txtDipendente->text(), QStringLiteral("Prima"));

    // A double click below the lines with nothing selected: the same.
    w = Apri();
    QVERIFY(w);
    Cerca({{QStringLiteral("txtDipendente"), QStringLiteral("bianchi")}});
    QCOMPARE(w->lstRecords->Conteggio(), 1);
    // The point is 5 pixels above the bottom of the viewport, below the single listed line, so the
    // click hits no row.
    QTest::mouseDClick(w->lstRecords->viewport(), Qt::LeftButton, {},
                       QPoint(20, w->lstRecords->viewport()->height() - 5));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_editore->txtDipendente->text(), QStringLiteral("Prima"));
    QCOMPARE(m_editore->lblPosizione->text().trimmed(), QStringLiteral("5"));
}

void TestTrovaAnagrafica::printsTheLinesAsShown()
{
    std::vector<TSchedaSocio> schede = Archivio();
    schede[1].Note = QStringLiteral("Consiglio [direttivo]");
    schede[2].Recapito = QStringLiteral("+39 333 1234567 int. 2");
    Scrivi(*m_cartella, schede);
    std::vector<reports::PreparedReport> stampe;
    // Keeps each prepared report in the vector instead of printing it; cleanup removes the
    // handler.
    reports::setPrintHandler([&](const reports::PreparedReport& p, QWidget*) { stampe.push_back(p); });
    TfrmTrovaAnagrafica* w = Apri();
    QVERIFY(w);
    // Seven of the eight cities contain "o" once case is ignored ("ROMA" and "CITTÀ NUOVA"
    // included). Only Bari is left out, hence the count of 7 below.
    Cerca({{QStringLiteral("txtCitta"), QStringLiteral("o")}});
    // Selecting and finding change nothing of what prints.
    QTest::keyClicks(w->txtTrova, QStringLiteral("bianchi"));
    clicca(w->btnTrova);

    // Printing twice shows that a print leaves the list as it was for the next one.
    clicca(w->btnStampa);
    clicca(w->btnStampa);

    QCOMPARE(stampe.size(), size_t(2));
    const QStringList attese = w->lstRecords->Righe();
    QCOMPARE(attese.size(), 7);
    for (const reports::PreparedReport& stampa : stampe) {
        QCOMPARE(RigheStampate(stampa), attese);
        QCOMPARE(TitoloStampato(stampa), QStringLiteral("Riepilogo soci in archivio"));
    }
    // The line for the card with the bracketed note must be among the printed ones, exactly as
    // RigaSocio builds it.
    QVERIFY(attese.contains(RigaSocio(schede[1])));
    // Printing does not close the window.
    QVERIFY(w->isVisible());
}

void TestTrovaAnagrafica::openedFromTheEditor()
{
    Scrivi(*m_cartella, Archivio());
    // A QPointer becomes null when its object is deleted, which the check after the dialog relies
    // on.
    QPointer<TfrmTrovaAnagrafica> aperta;
    QVERIFY(AlDialogo<TfrmTrovaAnagrafica>([&] { clicca(m_editore->btnTrova); },
                                           [&](TfrmTrovaAnagrafica* w) {
                                               aperta = w;
                                               QVERIFY(w->isModal());
                                               QCOMPARE(w->parent(), m_editore);
                                               QCOMPARE(w->lblMemory->text(), QStringLiteral("anagrafica"));
                                               QTest::keyClicks(w->txtDipendente, QStringLiteral("verdi"));
                                               clicca(w->btnCerca);
                                               doppioClic(w->lstRecords, 0);
                                           },
                                           Chiusura::DallAzione));
    // A fresh instance for each use, gone once closed.
    QVERIFY(aperta.isNull());
    // "verdi" matches only Verdi Rossi, the fifth card of Archivio, so row 0 loads it with town
    // ROMA at position 5.
    QCOMPARE(m_editore->txtDipendente->text(), QStringLiteral("Verdi Rossi"));
    QCOMPARE(m_editore->txtCitta->text(), QStringLiteral("ROMA"));
    QCOMPARE(m_editore->lblPosizione->text().trimmed(), QStringLiteral("5"));
}

// Creates the application object and runs every private slot as a test case.
QTEST_MAIN(TestTrovaAnagrafica)
#include "test_trova_anagrafica.moc"
