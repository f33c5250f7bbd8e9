// The member card editor driven as the secretary drives it: new cards, saving, validation, browsing, duplicating,
// the fee format, the field filters, the calendar field and the information line.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "app/Avvio.h"
#include "app/Finestre.h"
#include "app/Guida.h"
#include "app/PulsantiImmagine.h"
#include "archive/Anagrafica.h"
#include "archive/FotoSocio.h"
#include "checks/Calendario.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace prova;

namespace {

// Each expected message is compared character for character with what the recorder captured,
// including the "\r\n" and "\n\r" breaks exactly as written.
const QString Inserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString Modificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString ModificataAltrove =
    QStringLiteral("Attenzione: la scheda è stata modificata da un'altra postazione dopo che è stata visualizzata."
                   "\r\n\r\nSi vuole sovrascriverla con i dati correnti?");
const QString NessunaScheda = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString AccessoNegato =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
                   "privilegi di scrittura nella cartella di installazione del programma.");

// Collects the frames whose object name starts with "eff" and that are showing right now. The
// tests use it to see which of these frames the editor displays.
QList<QFrame*> rettangoliVisibili(QWidget* finestra)
{
    QList<QFrame*> visibili;
    for (QFrame* f : finestra->findChildren<QFrame*>())
        if (f->objectName().startsWith(QLatin1String("eff")) && f->isVisible())
            visibili << f;
    return visibili;
}

} // namespace

// Each test gets a fresh temporary folder, message recorder, fixed clock and open editor in init,
// and cleanup releases them.
class TestAnagrafica : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnAnEmptyCardEveryTime();
    void firstSaveAppendsSecondOverwrites();
    void saveRefuses_data();
    void saveRefuses();
    void saveFailureKeepsTheCard_data();
    void saveFailureKeepsTheCard();
    void anotherWorkstationSavedTheCard_data();
    void anotherWorkstationSavedTheCard();
    void duplicateAppendsACopy();
    void navigation_data();
    void navigation();
    void emptyArchive_data();
    void emptyArchive();
    void feeFormatting_data();
    void feeFormatting();
    void fieldFilters_data();
    void fieldFilters();
    void calendarField();
    void enterChainReachesTheCalendar();
    void informationLine_data();
    void informationLine();
    void mailAndHelp();

private:
    void scriviArchivio(const QList<QByteArray>& schede);
    // Reads the raw bytes of Soci.pro, so the tests can compare whole records exactly.
    QByteArray archivio() const { return m_cartella->leggi(QStringLiteral("Soci.pro")); }
    void vaiA(int posizione);
    void importaData(const QDate& data);

    // The temporary folder that holds Soci.pro and the Schedario photos for the current test.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    // Captures the messages the editor shows and the URLs it opens, and supplies the preset answer
    // to questions.
    std::unique_ptr<SeamRecorder> m_seams;
    // Fixes "now" at 5 March 2025, 10:00. calendarField relies on this when it expects the
    // calendar to open on that day.
    std::unique_ptr<FixedClock> m_orologio;
    // Not owned by the test. Finestre::Distruggi in cleanup disposes of it, and the pointer is
    // then reset.
    TfrmAnagrafica* w = nullptr;
};

// The folder, recorder and clock are created before ApriEditore runs. A failed QVERIFY here aborts
// the test function.
void TestAnagrafica::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    w = ApriEditore();
    QVERIFY(w);
}

// Destroys the windows first, then releases the clock, recorder and folder in the reverse order of
// init.
void TestAnagrafica::cleanup()
{
    Finestre::Distruggi();
    w = nullptr;
    m_orologio.reset();
    m_seams.reset();
    m_cartella.reset();
}

// Joins the records back to back with no separator. The file is a sequence of records of
// Dimensione bytes each.
void TestAnagrafica::scriviArchivio(const QList<QByteArray>& schede)
{
    m_cartella->scrivi(QStringLiteral("Soci.pro"), schede.join());
}

// Reaches a position by pressing First and then Next (posizione - 1) times. For example, vaiA(3)
// presses First and Next twice, then expects lblPosizione "3". It clears the recorder so that
// browsing messages are not counted by the test.
void TestAnagrafica::vaiA(int posizione)
{
    clicca(w->cmdPrimo);
    for (int p = 1; p < posizione; ++p)
        clicca(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QString::number(posizione));
    m_seams->clear();
}

// A letter typed in the expiry field opens the calendar. The handler selects the date and presses
// Importa, which closes the dialog. The wait afterwards makes sure later key clicks reach the
// editor again.
void TestAnagrafica::importaData(const QDate& data)
{
    QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(w->txtDataSca, Qt::Key_A); },
                                      [data](TfrmCalendario* c) {
                                          c->calAppuntamenti->setSelectedDate(data);
                                          clicca(c->btnImportaData);
                                      },
                                      Chiusura::DallAzione));
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The start window is hidden while the editor is shown. Leaving the editor shows the start window
// again.
void TestAnagrafica::opensOnAnEmptyCardEveryTime()
{
    QVERIFY(!Finestre::Avvio()->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral(" Quirvane - Archivio Anagrafico"));

    // An empty card has every field blank except the fee "0,00" and the notice days "0". It also
    // has no attachment, no position, the placeholder photo, the focus on the name and the ready
    // text in the information line.
    auto verificaVuota = [this] {
        for (QLineEdit* campo : w->Campi()) {
            const QString atteso = campo == w->txtStipendio   ? QStringLiteral("0,00")
                                   : campo == w->txtPreavviso ? QStringLiteral("0")
                                                              : QString();
            QCOMPARE(campo->text(), atteso);
        }
        for (QLabel* allegato : w->Allegati())
            QVERIFY(allegato->text().isEmpty());
        QVERIFY(w->lblPosizione->text().isEmpty());
        QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
        QCOMPARE(QApplication::focusWidget(), w->txtDipendente);
        QCOMPARE(w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    };
    verificaVuota();

    // The archive is written after the editor has opened. First reads it from disk anyway.
    scriviArchivio({Scheda("Rossi Mario", {{File01, "carta.pdf"}})});
    clicca(w->cmdPrimo);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Rossi Mario"));
    QCOMPARE(w->lblFile01->text(), QStringLiteral("carta.pdf"));

    // Esci only hides the window. Reopening it from the start window still shows an empty card,
    // although card 1 was on screen when it was hidden.
    clicca(w->btnEsci);
    QVERIFY(!w->isVisible());
    QVERIFY(Finestre::Avvio()->isVisible());
    // The window manager hands the activation to the start window.
    Finestre::Avvio()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Finestre::Avvio()));
    clicca(Finestre::Avvio()->imgAnagrafica);
    QVERIFY(QTest::qWaitForWindowActive(w));
    verificaVuota();

    // The title-bar close does the same as Esci.
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(Finestre::Avvio()->isVisible());
    // Leaving the editor, by either path, shows no message.
    QVERIFY(m_seams->messages().isEmpty());
}

void TestAnagrafica::firstSaveAppendsSecondOverwrites()
{
    // The surrounding spaces are trimmed on save, as the stored record shows. Return moves the
    // focus to the next field.
    QTest::keyClicks(w->txtDipendente, QStringLiteral("  Rossi Mario  "));
    QTest::keyClick(w->txtDipendente, Qt::Key_Return);
    QTest::keyClicks(w->txtCittadinanza, QStringLiteral("T-001"));
    QTest::keyClick(w->txtCittadinanza, Qt::Key_Return);
    w->txtStipendio->clear();
    // A comma with one decimal becomes "12,50" once formatted.
    QTest::keyClicks(w->txtStipendio, QStringLiteral("12,5"));
    importaData(QDate(2025, 12, 31));
    // A cleared notice-days field is saved as "0".
    w->txtPreavviso->clear();
    // Typed in lowercase and stored as "RSSMRA85": the field's filter uppercases it.
    QTest::keyClicks(w->txtCodFisc, QStringLiteral("rssmra85"));
    // Still in the tax code field: Save moves the focus away first.
    clicca(w->btnSalva);

    // A card with no position is appended, the information message Inserita is shown, and the card
    // becomes position 1.
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(w->txtPreavviso->text(), QStringLiteral("0"));
    QCOMPARE(w->txtStipendio->text(), QStringLiteral("12,50"));
    QVERIFY(rettangoliVisibili(w).isEmpty());
    // Fields not listed here keep the empty values that Record gives them.
    QCOMPARE(archivio(), Record({{Dipendente, "Rossi Mario"},
                                 {Cittadinanza, "T-001"},
                                 {Stipendio, "12,50"},
                                 {CodFisc, "RSSMRA85"},
                                 {DataSca, "31/12/2025"},
                                 {Preavviso, "0"}}));
    // The photo of a card saved without one is the placeholder, as JPEG.
    QImageReader foto(m_cartella->file(QStringLiteral("Schedario/Socio_1.jpg")));
    // A card saved with no photo still gets Schedario/Socio_1.jpg: the 366×274 placeholder,
    // written as JPEG.
    QCOMPARE(foto.format(), QByteArray("jpeg"));
    QCOMPARE(foto.size(), QSize(366, 274));

    m_seams->clear();
    // The card now has position 1, so this save overwrites it and shows Modificata.
    w->txtDipendente->clear();
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Rossi Maria"));
    // The fee is formatted when Save takes the focus from it.
    w->txtStipendio->setFocus();
    w->txtStipendio->clear();
    QTest::keyClicks(w->txtStipendio, QStringLiteral("7"));
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    const QByteArray dopo = archivio();
    // Still exactly one record long: the card was rewritten in place, not appended.
    QCOMPARE(dopo.size(), Dimensione);
    QCOMPARE(Testo(dopo, 0, Dipendente), QByteArray("Rossi Maria"));
    QCOMPARE(Testo(dopo, 0, Stipendio), QByteArray("7,00"));
}

// The checks run in a fixed order: name, fee, expiry, then whether the date exists. Each row fills
// every field before the one that fails. Missing fields give Avviso and an impossible date gives
// Semplice. campo is the field that must receive the focus.
void TestAnagrafica::saveRefuses_data()
{
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<QByteArray>("quota");
    QTest::addColumn<QByteArray>("scadenza");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("campo");
    const int avviso = int(Messaggi::Tipo::Avviso);
    QTest::newRow("name blank") << QByteArray() << QByteArray() << QByteArray() << avviso
                                << QStringLiteral("Attenzione: per salvare la scheda è necessario indicare cognome e "
                                                  "nome del socio.")
                                << QStringLiteral("txtDipendente");
    QTest::newRow("fee blank") << QByteArray("Rossi") << QByteArray() << QByteArray() << avviso
                               << QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'importo "
                                                 "della quota associativa.")
                               << QStringLiteral("txtStipendio");
    QTest::newRow("expiry blank") << QByteArray("Rossi") << QByteArray("5,00") << QByteArray() << avviso
                                  << QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data "
                                                    "di scadenza dell'iscrizione.")
                                  << QStringLiteral("txtDataSca");
    // 2025 is not a leap year, so February has 28 days and 30/02/2025 is refused.
    QTest::newRow("no such day") << QByteArray("Rossi") << QByteArray("5,00") << QByteArray("30/02/2025")
                                 << int(Messaggi::Tipo::Semplice)
                                 << QStringLiteral("Attenzione: la data di scadenza 30/02/2025 non esiste.\n\r\n\rPer "
                                                   "poter salvare la scheda è necessario indicare una data valida "
                                                   "nel formato gg/mm/aaaa.")
                                 << QStringLiteral("txtDataSca");
}

void TestAnagrafica::saveRefuses()
{
    QFETCH(QByteArray, nome);
    QFETCH(QByteArray, quota);
    QFETCH(QByteArray, scadenza);
    QFETCH(int, tipo);
    QFETCH(QString, messaggio);
    QFETCH(QString, campo);
    // A card written by other software, notice days blank.
    const QByteArray scheda = Record({{Dipendente, nome}, {Stipendio, quota}, {DataSca, scadenza}});
    scriviArchivio({scheda});
    vaiA(1);
    clicca(w->btnSalva);

    QCOMPARE(m_seams->messageTexts(), QStringList{messaggio});
    QCOMPARE(int(m_seams->messages().first().tipo), tipo);
    // The save moves the focus to the field that failed the check.
    QCOMPARE(QApplication::focusWidget()->objectName(), campo);
    // Notice days are set before the checks; the file is not touched.
    QCOMPARE(w->txtPreavviso->text(), QStringLiteral("0"));
    QCOMPARE(archivio(), scheda);
    QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Schedario/Socio_1.jpg"))));
}

void TestAnagrafica::saveFailureKeepsTheCard_data()
{
    // true: a stored card whose record the file no longer contains. false: a new card that cannot
    // be written because Soci.pro is a folder.
    QTest::addColumn<bool>("schedaInArchivio");
    QTest::newRow("new card, a folder named Soci.pro") << false;
    QTest::newRow("stored card, file shortened meanwhile") << true;
}

void TestAnagrafica::saveFailureKeepsTheCard()
{
    QFETCH(bool, schedaInArchivio);
    if (schedaInArchivio) {
        scriviArchivio({Scheda("Uno"), Scheda("Due"), Scheda("Tre")});
        // Loads card 3. The file is then cut to one record, so overwriting record 3 would write
        // past the end.
        clicca(w->cmdUltimo);
        scriviArchivio({Scheda("Uno")}); // another copy of the program cut the file
        w->txtDipendente->clear();
    } else {
        // A folder named Soci.pro stops the archive file from being opened for writing.
        QVERIFY(QDir(m_cartella->percorso()).mkdir(QStringLiteral("Soci.pro")));
        // The new card gets an expiry date here. The name follows, so only the failed write stops
        // the save, not a missing field.
        importaData(QDate(2025, 6, 30));
    }
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Nuovo nome"));
    m_seams->clear();
    clicca(w->btnSalva);

    // Both cases end with the Errore message AccessoNegato. The typed name stays on screen and the
    // position does not change: "3" for the stored card, blank for the new one.
    QCOMPARE(m_seams->messageTexts(), QStringList{AccessoNegato});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Errore);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Nuovo nome"));
    QCOMPARE(w->lblPosizione->text(), schedaInArchivio ? QStringLiteral("3") : QString());
    if (schedaInArchivio)
        QCOMPARE(archivio(), Scheda("Uno")); // nothing written past the end
    // No photo is written for position 3 in either case.
    QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Schedario/Socio_3.jpg"))));
}

void TestAnagrafica::anotherWorkstationSavedTheCard_data()
{
    QTest::addColumn<bool>("sovrascrivi");
    QTest::newRow("No keeps the other workstation's card") << false;
    QTest::newRow("Yes overwrites it") << true;
}

void TestAnagrafica::anotherWorkstationSavedTheCard()
{
    QFETCH(bool, sovrascrivi);
    scriviArchivio({Scheda("Uno"), Scheda("Due"), Scheda("Tre")});
    // Card 2 is read here. The file is then rewritten with a different card 2, which differs only
    // in its e-mail.
    vaiA(2);
    // Another copy of the program saves card 2 while it is on screen here.
    const QByteArray altrove = Scheda("Due", {{Email, "altra@postazione.it"}});
    scriviArchivio({Scheda("Uno"), altrove, Scheda("Tre")});
    w->txtDipendente->clear();
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Due Modificato"));

    // The recorder gives this answer to the Domanda question the save asks.
    m_seams->answer(sovrascrivi ? Messaggi::Risposta::Si : Messaggi::Risposta::No);
    clicca(w->btnSalva);

    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Due Modificato"));
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    // No: the question is the only message. The archive keeps the other workstation's card, no
    // photo is written, and the edits stay on screen.
    if (!sovrascrivi) {
        QCOMPARE(m_seams->messageTexts(), QStringList{ModificataAltrove});
        QCOMPARE(archivio(), Scheda("Uno") + altrove + Scheda("Tre"));
        QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Schedario/Socio_2.jpg"))));
        return;
    }
    // Yes: the card is overwritten and Modificata follows. The written record holds only the
    // screen's fields, so the other workstation's e-mail is gone.
    QCOMPARE(m_seams->messageTexts(), (QStringList{ModificataAltrove, Modificata}));
    const QByteArray scritta = Scheda("Due Modificato");
    QCOMPARE(archivio(), Scheda("Uno") + scritta + Scheda("Tre"));
    QVERIFY(QFileInfo::exists(m_cartella->file(QStringLiteral("Schedario/Socio_2.jpg"))));

    // What this workstation wrote is now what it has read: the next Save asks nothing, until the card changes
    // on disk again (here after a card appended from this screen).
    m_seams->clear();
    // What was written becomes the baseline, so this save asks nothing.
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Modificata});
    // Duplica followed by Save appends the copy as card 4. That also becomes the baseline for the
    // card now on screen.
    clicca(w->btnDuplica);
    m_seams->clear();
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("4"));
    // Record 4 on disk is replaced with "Quattro", so this save asks again. The answer No leaves
    // "Quattro" in the file.
    m_cartella->scrivi(QStringLiteral("Soci.pro"), archivio().left(3 * Dimensione) + Scheda("Quattro"));
    m_seams->clear();
    m_seams->answer(Messaggi::Risposta::No);
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{ModificataAltrove});
    QCOMPARE(Testo(archivio(), 3, Dipendente), QByteArray("Quattro"));
}

void TestAnagrafica::duplicateAppendsACopy()
{
    // Duplica on a card never saved is refused with an Avviso.
    clicca(w->btnDuplica);
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                        "questa è stata inserita in archivio.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);

    QList<QByteArray> schede;
    for (int i = 1; i <= 9; ++i)
        schede << Scheda("Socio " + QByteArray::number(i), {{File01, "carta.pdf"}, {Desc01, "documento"}});
    scriviArchivio(schede);
    QImage rossa(40, 30, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    // A 40×30 red photo is stored for card 5, so it is on screen after vaiA(5) and can be seen to
    // be replaced.
    QVERIFY(ScriviFotoJpeg(rossa, PercorsoFotoSocio(QStringLiteral("5"))));
    vaiA(5);
    QCOMPARE(w->Foto().size(), QSize(40, 30));
    // The focus sits on the birth date before duplicating. The duplicate moves it to the name.
    w->txtDataNasc->setFocus();

    clicca(w->btnDuplica);
    QCOMPARE(m_seams->messageTexts(),
             QStringList{QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                        "Al termine premere Salva per inserire la scheda in archivio.")});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    // After Duplica the position, attachments and photo are cleared, while the data fields keep
    // card 5's values.
    QVERIFY(w->lblPosizione->text().isEmpty());
    for (QLabel* allegato : w->Allegati())
        QVERIFY(allegato->text().isEmpty());
    QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Socio 5"));
    QCOMPARE(QApplication::focusWidget(), w->txtDipendente);

    m_seams->clear();
    // The copy is appended as card 10. Card 5 stays as it was. Record 10 equals Scheda("Socio 5"),
    // with no attachment fields.
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts(), QStringList{Inserita});
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("10"));
    const QByteArray dopo = archivio();
    QCOMPARE(dopo.size(), 10 * Dimensione);
    QCOMPARE(dopo.mid(4 * Dimensione, Dimensione), schede[4]);
    QCOMPARE(dopo.mid(9 * Dimensione, Dimensione), Scheda("Socio 5"));
}

void TestAnagrafica::navigation_data()
{
    // partenza 0 means no card was loaded. From there, both Next and Previous go to card 1.
    QTest::addColumn<int>("partenza"); // 0: a new card
    QTest::addColumn<QString>("freccia");
    QTest::addColumn<int>("arrivo");
    QTest::newRow("first") << 2 << QStringLiteral("cmdPrimo") << 1;
    QTest::newRow("last") << 1 << QStringLiteral("cmdUltimo") << 3;
    QTest::newRow("next") << 2 << QStringLiteral("cmdAvanti") << 3;
    QTest::newRow("previous") << 3 << QStringLiteral("cmdIndietro") << 2;
    QTest::newRow("next on the last card") << 3 << QStringLiteral("cmdAvanti") << 3;
    QTest::newRow("previous on the first card") << 1 << QStringLiteral("cmdIndietro") << 1;
    QTest::newRow("next from a new card") << 0 << QStringLiteral("cmdAvanti") << 1;
    QTest::newRow("previous from a new card") << 0 << QStringLiteral("cmdIndietro") << 1;
}

void TestAnagrafica::navigation()
{
    QFETCH(int, partenza);
    QFETCH(QString, freccia);
    QFETCH(int, arrivo);
    scriviArchivio({Scheda("Uno"), Scheda("Due"), Scheda("Tre")});
    if (partenza > 0)
        vaiA(partenza);
    // Typing not saved is lost without a question.
    w->txtDipendente->clear();
    // Typing that was never saved is discarded by navigation without any question.
    QTest::keyClicks(w->txtDipendente, QStringLiteral("non salvato"));
    clicca(w->findChild<QWidget*>(freccia));

    QVERIFY(m_seams->messages().isEmpty());
    QCOMPARE(w->lblPosizione->text(), QString::number(arrivo));
    // When the arrow cannot move (Next on the last card, Previous on the first), the card is not
    // reloaded and the typed text stays. Otherwise the loaded card replaces it.
    if (arrivo != partenza)
        QCOMPARE(w->txtDipendente->text(), QStringList({"Uno", "Due", "Tre"}).at(arrivo - 1));
    else
        QCOMPARE(w->txtDipendente->text(), QStringLiteral("non salvato"));
}

void TestAnagrafica::emptyArchive_data()
{
    QTest::addColumn<QString>("freccia");
    // One row for each navigation arrow.
    for (const char* freccia : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"})
        QTest::newRow(freccia) << QString::fromLatin1(freccia);
}

void TestAnagrafica::emptyArchive()
{
    QFETCH(QString, freccia);
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Bianchi"));
    clicca(w->findChild<QWidget*>(freccia));
    // Every arrow on an empty archive shows NessunaScheda, leaves the position blank and keeps the
    // typed name.
    QCOMPARE(m_seams->messageTexts(), QStringList{NessunaScheda});
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    QVERIFY(w->lblPosizione->text().isEmpty());
    QCOMPARE(w->txtDipendente->text(), QStringLiteral("Bianchi"));
    // Even browsing creates the archive.
    QVERIFY(QFileInfo::exists(m_cartella->file(QStringLiteral("Soci.pro"))));
}

// Up to four decimals are kept and rounded half up, and at least two are shown. For example,
// "1,23456" becomes 1,2346 and "12,999999" becomes 13,0000, shown as "13,00". Input that cannot be
// read (two commas, a lone comma, empty) gives "0,00". The point is dropped as it is typed, so
// "12.50" becomes 1250.
void TestAnagrafica::feeFormatting_data()
{
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<QString>("attesa");
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("comma first") << ",5"
                                 << "0,50";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    QTest::newRow("four decimals kept") << "1,2346"
                                        << "1,2346";
    QTest::newRow("rounded half up") << "1,23456"
                                     << "1,2346";
    QTest::newRow("half up on the decimal digits") << "1,00005"
                                                   << "1,0001";
    QTest::newRow("rounded to the unit") << "12,999999"
                                         << "13,00";
    QTest::newRow("rounded to zero") << "0,00001"
                                     << "0,00";
    QTest::newRow("trailing comma") << "5,"
                                    << "5,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("comma alone") << ","
                                 << "0,00";
    QTest::newRow("emptied") << ""
                             << "0,00";
    QTest::newRow("point discarded") << "12.50"
                                     << "1250,00";
    QTest::newRow("twelve digits") << "999999999999"
                                   << "999999999999,00";
}

// The formatting happens when Tab leaves the field. The focus then has to land on txtLuogo.
void TestAnagrafica::feeFormatting()
{
    QFETCH(QString, digitata);
    QFETCH(QString, attesa);
    w->txtStipendio->setFocus();
    w->txtStipendio->clear();
    QTest::keyClicks(w->txtStipendio, digitata);
    QTest::keyClick(w->txtStipendio, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtLuogo);
    QCOMPARE(w->txtStipendio->text(), attesa);
}

// The fee keeps digits and commas. The tax code and IBAN are uppercased and lose spaces and
// punctuation. The notice days keep at most three digits. The province keeps two letters,
// uppercased. The e-mail loses spaces.
void TestAnagrafica::fieldFilters_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("fee") << "txtStipendio"
                         << "1a2.5,0 €"
                         << "125,0";
    QTest::newRow("tax code") << "txtCodFisc"
                              << "rss mra-85/t"
                              << "RSSMRA85T";
    QTest::newRow("notice days") << "txtPreavviso"
                                 << "3a,0"
                                 << "30";
    QTest::newRow("province") << "txtProv"
                              << " mi"
                              << "MI";
    QTest::newRow("IBAN") << "txtIban"
                          << "it60 x"
                          << "IT60X";
    QTest::newRow("e-mail") << "txtEmail"
                            << " a@b.it "
                            << "a@b.it";
    QTest::newRow("limit of the province") << "txtProv"
                                           << "mia"
                                           << "MI";
    QTest::newRow("limit of the notice days") << "txtPreavviso"
                                              << "1234"
                                              << "123";
}

// The focus never leaves the field, so the fee is not formatted: "125,0" stays as typed.
void TestAnagrafica::fieldFilters()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitato);
    QFETCH(QString, atteso);
    auto* edit = w->findChild<QLineEdit*>(campo);
    edit->setFocus();
    edit->clear();
    digita(edit, digitato);
    QCOMPARE(edit->text(), atteso);
}

void TestAnagrafica::calendarField()
{
    // A letter opens the calendar on today; Importa writes the day, the letter never arrives.
    QDate mostrata;
    QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(w->txtDataSca, Qt::Key_Q); },
                                      [&mostrata](TfrmCalendario* c) {
                                          // The calendar's lblMemory names the field it will fill.
                                          QCOMPARE(c->lblMemory->text(), QStringLiteral("datasca"));
                                          mostrata = c->calAppuntamenti->selectedDate();
                                          clicca(c->btnImportaData);
                                      },
                                      Chiusura::DallAzione));
    // The calendar opens on the fixed clock's date, 5 March 2025, which Importa writes as
    // "05/03/2025".
    QCOMPARE(mostrata, QDate(2025, 3, 5));
    QCOMPARE(w->txtDataSca->text(), QStringLiteral("05/03/2025"));

    // Annulla leaves the field as it was.
    QVERIFY(AlDialogo<TfrmCalendario>([&] { QTest::keyClick(w->txtDataSca, Qt::Key_5); },
                                      [](TfrmCalendario* c) {
                                          c->calAppuntamenti->setSelectedDate(QDate(2026, 1, 1));
                                          clicca(c->btnAnnulla);
                                      },
                                      Chiusura::DallAzione));
    // Annulla writes nothing, although another date was selected.
    QCOMPARE(w->txtDataSca->text(), QStringLiteral("05/03/2025"));

    // Backspace empties it, the clear icon too, and neither opens a window.
    QTest::keyClick(w->txtDataSca, Qt::Key_Backspace);
    QVERIFY(w->txtDataSca->text().isEmpty());
    // A second Backspace on an empty field also opens nothing.
    QTest::keyClick(w->txtDataSca, Qt::Key_Backspace);
    QVERIFY(w->txtDataSca->text().isEmpty());
    // 2024 is a leap year, so 29/02/2024 is accepted.
    importaData(QDate(2024, 2, 29));
    QCOMPARE(w->txtDataSca->text(), QStringLiteral("29/02/2024"));
    // The clear button empties the field. No modal window is left open.
    clicca(w->delDataSca);
    QVERIFY(w->txtDataSca->text().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAnagrafica::enterChainReachesTheCalendar()
{
    // Enter walks the card to the notes and the expiry date, where it opens the calendar.
    QStringList percorso;
    // Records the field that has the focus, then presses Enter there. Fifteen presses starting
    // from the name end with txtNote as the last field left, and the focus on the expiry field.
    for (int i = 0; i < 15; ++i) {
        percorso << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(percorso.first(), QStringLiteral("txtDipendente"));
    QCOMPARE(percorso.last(), QStringLiteral("txtNote"));
    QCOMPARE(QApplication::focusWidget(), w->txtDataSca);
    importaData(QDate(2025, 12, 31));
    QCOMPARE(w->txtDataSca->text(), QStringLiteral("31/12/2025"));
    // Tab passes the calendar field without opening it; the last group chains back to the name.
    QTest::keyClick(w->txtDataSca, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w->txtPreavviso);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->txtDipendente);
    // Afterwards only the frame for the name field is showing.
    QCOMPARE(rettangoliVisibili(w), QList<QFrame*>{w->findChild<QFrame*>(QStringLiteral("effDipendente"))});
}

void TestAnagrafica::informationLine_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QString>("testo");
    QTest::newRow("btnNuovo") << "btnNuovo"
                              << "Prepara la schermata per l'inserimento di una nuova scheda.";
    QTest::newRow("btnDuplica") << "btnDuplica"
                                << "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati "
                                   "correnti.";
    QTest::newRow("btnSalva") << "btnSalva"
                              << "Salva la scheda corrente in archivio.";
    QTest::newRow("btnTrova") << "btnTrova"
                              << "Trova una scheda in archivio.";
    QTest::newRow("btnAllegati") << "btnAllegati"
                                 << "Allega file alla scheda corrente.";
    QTest::newRow("btnAnteprima") << "btnAnteprima"
                                  << "Visualizza l'anteprima di stampa.";
    QTest::newRow("btnStampa") << "btnStampa"
                               << "Stampa la scheda corrente.";
    QTest::newRow("btnTessere") << "btnTessere"
                                << "Stampa le tessere sociali, dieci per foglio A4.";
    QTest::newRow("btnScadenze") << "btnScadenze"
                                 << "Visualizza il riepilogo dei soci con iscrizioni in scadenza o scadute.";
    QTest::newRow("btnScaduti") << "btnScaduti"
                                << "Visualizza il riepilogo dei soci con iscrizione scaduta.";
    QTest::newRow("btnEsporta") << "btnEsporta"
                                << "Esporta l'archivio in un foglio di Microsoft Excel.";
    QTest::newRow("btnImportaArchivio") << "btnImportaArchivio"
                                        << "Importa i soci da un foglio di calcolo (CSV, Excel o OpenDocument).";
    QTest::newRow("btnGuida") << "btnGuida"
                              << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("btnEsci") << "btnEsci"
                             << "Esci da questa schermata di lavoro.";
    QTest::newRow("cmdPrimo") << "cmdPrimo"
                              << "Visualizza la prima scheda in archivio.";
    QTest::newRow("cmdIndietro") << "cmdIndietro"
                                 << "Visualizza la scheda precedente in archivio.";
    QTest::newRow("cmdAvanti") << "cmdAvanti"
                               << "Visualizza la scheda successiva in archivio.";
    QTest::newRow("cmdUltimo") << "cmdUltimo"
                               << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("btnCodFisc") << "btnCodFisc"
                                << "Controlla il codice fiscale.";
    QTest::newRow("btnIban") << "btnIban"
                             << "Controlla l'IBAN.";
    QTest::newRow("btnEmail") << "btnEmail"
                              << "Invia una e-mail all'indirizzo indicato.";
    QTest::newRow("delDataSca") << "delDataSca"
                                << "Cancella la data.";
    QTest::newRow("txtDataSca") << "txtDataSca"
                                << "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal "
                                   "calendario.";
    QTest::newRow("btnCaricaFoto") << "btnCaricaFoto"
                                   << "Carica una foto esistente.";
    QTest::newRow("btnAcquisisciFoto") << "btnAcquisisciFoto"
                                       << "Acquisisci la foto da WebCam.";
    QTest::newRow("btnSalvaFoto") << "btnSalvaFoto"
                                  << "Salva la foto su disco.";
    QTest::newRow("btnZoomFoto") << "btnZoomFoto"
                                 << "Visualizza la foto nelle sue dimensioni reali.";
    QTest::newRow("btnCancFoto") << "btnCancFoto"
                                 << "Cancella la foto.";
    // The background, the decorations and the photo empty the line.
    for (const char* sfondo : {"TfrmAnagrafica", "shpSfondo", "bkgPulsanti", "imgIntestazione", "imgDecoro", "imgFoto",
                               "shpFoto", "shpFascia", "shpNavigazione"})
        QTest::newRow(sfondo) << sfondo << "";
}

void TestAnagrafica::informationLine()
{
    QFETCH(QString, controllo);
    QFETCH(QString, testo);
    // The line is seeded with "prima", so an empty expected text proves the line was cleared, not
    // just left unchanged.
    w->panInfo->setText(QStringLiteral("prima"));
    // findChild searches only the children, so the editor itself is matched by its own object
    // name.
    QWidget* c = controllo == w->objectName() ? w : w->findChild<QWidget*>(controllo);
    QVERIFY(c);
    // A point of the control that no child covers.
    const QPoint punto(1, 1);
    // The mouse move is sent straight to the control at (1,1), the point that no child covers.
    QMouseEvent movimento(QEvent::MouseMove, punto, c->mapToGlobal(punto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c, &movimento);
    QCOMPARE(w->panInfo->text(), testo);
}

void TestAnagrafica::mailAndHelp()
{
    QTest::keyClicks(w->txtEmail, QStringLiteral("mario.rossi@example.it"));
    clicca(w->btnEmail);
    w->txtEmail->clear();
    clicca(w->btnEmail);
    // Each press opens a quoted mailto URL through the recorder. An empty address still opens
    // "mailto:".
    QCOMPARE(m_seams->opened(),
             QStringList({QStringLiteral("\"mailto:mario.rossi@example.it\""), QStringLiteral("\"mailto:\"")}));

    QString titolo;
    // The help window shows the editor's page title. The test closes it itself (Chiusura::Chiudi).
    QVERIFY(AlDialogo<TfrmGuida>([&] { clicca(w->btnGuida); },
                                 [&titolo](TfrmGuida* g) { titolo = g->lblTitolo->text(); }, Chiusura::Chiudi));
    QCOMPARE(titolo, QStringLiteral("Applicazione Archivio Anagrafico."));
}

// The moc include is needed because this .cpp file declares a Q_OBJECT class.
QTEST_MAIN(TestAnagrafica)
#include "test_anagrafica.moc"
