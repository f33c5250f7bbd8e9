// The export window's other formats: Soci.xlsx, Soci.ods and Soci.csv read back by LibreOffice Calc cell by
// cell, the bytes of Soci.csv, a cancelled or failed export leaving yesterday's file whole, and the format the
// user chose remembered for the next time.

#include "CartellaPiena.h"
#include "CartellaTemporanea.h"
#include "ColonneEsportate.h"
#include "LibreOffice.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Aspetto.h"
#include "archive/ExpAnagrafica.h"
#include "archive/FoglioCsv.h"
#include "archive/GrigliaSoci.h"
#include "storage/Codifica.h"
#include "storage/SchedaSocio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// These are export column indexes in the 18-heading order. 2 is "Quota associativa"; 4, 6 and 15
// are "Data di nascita", "Data iscrizione" and "Scadenza iscrizione".
const int kQuota = 2;
const QList<int> kDate = {4, 6, 15};

// Soci.csv as a user opens it in Calc: ";" between cells, UTF-8, Italian, quoted fields as text, dates and
// numbers recognised. Formulas are evaluated, as Calc does by default.
const QString kFiltroCsv = QStringLiteral("Text - txt - csv (StarCalc):59,34,76,1,,1040,true,true");
// The import dialog left as it comes: neither quoted fields as text nor special numbers.
const QString kFiltroCsvPredefinito = QStringLiteral("Text - txt - csv (StarCalc):59,34,76,1,,1040,false,false");

std::vector<TSchedaSocio> SchedeInsidiose()
{
    TSchedaSocio zeri;
    zeri.Dipendente = QStringLiteral("D'Angelo Niccolò");
    zeri.Cittadinanza = QStringLiteral("007");
    zeri.Stipendio = QStringLiteral("35,00");
    zeri.Luogo = QStringLiteral("Forlì");
    zeri.DataNasc = QStringLiteral("01/02/1990");
    zeri.CodFisc = QStringLiteral("DNGNCL90B01D704Z");
    zeri.PartitaIva = QStringLiteral("02/03/2024");
    zeri.Indirizzo = QStringLiteral("Via dell'Òrto, 5; scala B");
    zeri.Citta = QStringLiteral("Città di Castello");
    zeri.Prov = QStringLiteral("RM");
    zeri.Cap = QStringLiteral("00184");
    zeri.Iban = QStringLiteral("IT02L1234512345123456789012");
    zeri.DataSca = QStringLiteral("31/12/2026");
    zeri.Recapito = QStringLiteral("0612345");
    zeri.Email = QStringLiteral("niccolo@example.it");

    TSchedaSocio segni;
    segni.Dipendente = QStringLiteral("Rossi & Figli <S.r.l.>");
    segni.Cittadinanza = QStringLiteral("1e5");
    segni.Stipendio = QStringLiteral("12,5");
    segni.Luogo = QStringLiteral("@home");
    segni.DataNasc = QStringLiteral("31/02/2024"); // no such day: text
    segni.CodFisc = QStringLiteral("-5");
    segni.PartitaIva = QStringLiteral("15/05/1899"); // before the spreadsheets' first date: text
    segni.Indirizzo = QStringLiteral("Via  Roma,   3");
    segni.Prov = QStringLiteral("<>");
    segni.Cap = QStringLiteral("02999");
    segni.Qualifiche = QStringLiteral("\"Allenatore\"; 2° livello");
    segni.Familiari = QStringLiteral("=SOMMA(A1:A3)");
    segni.Iban = QStringLiteral("TRUE");
    const QString nota = QStringLiteral("-5 > 3 & 4 < 7; \"citazione\" ");
    // nota is 28 characters long, so 220 x's follow. The note is 250 characters in all, which
    // csvBytes rebuilds as 248 - 28 x's.
    segni.Note = nota + QString(248 - nota.size(), u'x') + QStringLiteral(" €");
    segni.DataSca = QStringLiteral("2026-12-31"); // not dd/mm/yyyy: text
    segni.Recapito = QStringLiteral("+39 02999");
    segni.Email = QStringLiteral("a\"b@example.it");

    TSchedaSocio gratis;
    gratis.Dipendente = QStringLiteral("Bianchi Anna");
    // "gratis" is not digits, so it must stay text. In migliaia, "1234,5" must become an amount
    // and 29/02/2000, a leap day, a date.
    gratis.Stipendio = QStringLiteral("gratis");
    gratis.DataSca = QStringLiteral("28/02/2025");

    TSchedaSocio migliaia;
    migliaia.Dipendente = QStringLiteral("Circolo \"Amici\"");
    migliaia.Stipendio = QStringLiteral("1234,5");
    migliaia.DataNasc = QStringLiteral("29/02/2000");

    // The empty card in the middle: Calc drops a trailing empty row but keeps this one.
    return {zeri, segni, TSchedaSocio(), gratis, migliaia};
}

void ScriviArchivio(const std::vector<TSchedaSocio>& schede)
{
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    for (const TSchedaSocio& s : schede)
        archivio.AccodaScheda(s);
    archivio.Chiudi();
}

// Writes encoded cards straight to the path: copies of the first card, named "Socio 1" onward. A
// failed QVERIFY here returns from this helper only.
void ScriviSchedeNumerate(const QString& percorso, int numero)
{
    QByteArray contenuto;
    TSchedaSocio s = SchedeInsidiose()[0];
    for (int i = 1; i <= numero; ++i) {
        s.Dipendente = QStringLiteral("Socio %1").arg(i);
        contenuto += s.Codifica();
    }
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size());
}

// What Calc must show for a card's field: a valid dd/mm/yyyy date from 1900 on as a date, a fee of digits with an
// optional decimal comma as an amount in euro (in Calc's plain number format when it comes from a CSV), anything
// else as text, exactly as the card holds it (behind an apostrophe in a CSV when it could start a formula).
LibreOffice::Cella Atteso(const QString& campo, int colonna, bool csv)
{
    // An empty field is an empty non-text cell. This also means front() below never sees an empty
    // string.
    if (campo.isEmpty())
        return {QString(), false};
    // A field passes the pattern first, then the date check. 31/02/2024 matches the pattern but is
    // an invalid QDate, and 15/05/1899 is before 1900, so both fall through to text.
    if (kDate.contains(colonna) &&
        QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(campo).hasMatch()) {
        const QDate data = QDate::fromString(campo, QStringLiteral("dd/MM/yyyy"));
        if (data.isValid() && data.year() >= 1900)
            return {campo, false};
    }
    // "12,5" gives 12.5. In xlsx or ods that is "12,50 €", through the Italian locale with two
    // decimals. In csv the 'g' format gives "12,5", and "35,00" reads "35".
    if (colonna == kQuota && QRegularExpression(QStringLiteral("^\\d+(,\\d+)?$")).match(campo).hasMatch()) {
        const double valore = QString(campo).replace(u',', u'.').toDouble();
        if (csv)
            return {QString::number(valore, 'g', 15).replace(u'.', u','), false};
        // "1234,5" comes out as "1.234,50 €", with the Italian thousands separator.
        return {QLocale(QLocale::Italian, QLocale::Italy).toString(valore, 'f', 2) + QStringLiteral(" €"), false};
    }
    // In a CSV a leading "=", "+", "-" or "@" gets an apostrophe, and the cell stays text; "-5"
    // reads "'-5".
    if (csv && QStringLiteral("=+-@").contains(campo.front()))
        return {u'\'' + campo, true};
    return {campo, true};
}

QStringList Contenuto(const QString& cartella)
{
    // Names are sorted, hidden entries included, "." and ".." left out, so two listings compare
    // reliably.
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Presses the progress window's Annulla as a user would: the window appears at the first report of the export
// and takes the click at the next one.
class AnnullaAvanzamento : public QObject
{
public:
    // Installed on the application, so it also sees the progress dialog the export creates.
    AnnullaAvanzamento() { qApp->installEventFilter(this); }
    ~AnnullaAvanzamento() override { qApp->removeEventFilter(this); }

    int mostrato = 0;
    QString etichetta, pulsante;
    bool modale = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* dialogo = qobject_cast<QProgressDialog*>(oggetto);
        // Only a QProgressDialog's Show counts. Returning false lets every event go on as usual.
        if (!dialogo || evento->type() != QEvent::Show)
            return false;
        ++mostrato;
        etichetta = dialogo->labelText();
        modale = dialogo->isModal();
        // The click is queued rather than made inside Show. It lands when the export next lets the
        // event loop run. With dialogo as the context, the call is dropped if the dialog is
        // deleted first.
        QTimer::singleShot(0, dialogo, [this, dialogo] {
            // The dialog's QPushButton child is its cancel button; its text is recorded before the
            // click.
            if (auto* annulla = dialogo->findChild<QPushButton*>()) {
                pulsante = annulla->text();
                clicca(annulla);
            }
        });
        return false;
    }
};

} // namespace

class TestEsportaFormati : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void calcReadsEveryCell_data();
    void calcReadsEveryCell();
    void csvFormulasStayTextWithCalcDefaults();
    void csvBytes();
    void csvTextCellIsItsUtf8();
    void odsPackage();
    void questionsNameTheFile_data();
    void questionsNameTheFile();
    void cancelKeepsOldFile_data();
    void cancelKeepsOldFile();
    void failureKeepsOldFile_data();
    void failureKeepsOldFile();
    void formatRemembered();

private:
    TfrmExpAnagrafica* apri();
    // Soci.<estensione> written from the archive in the chosen format, the questions answered Yes.
    void esporta(const QString& estensione);

    // This folder lives for the whole test case, so every test's settings stay inside it.
    QTemporaryDir m_configurazione;
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    std::unique_ptr<TfrmExpAnagrafica> m_finestra;
};

void TestEsportaFormati::initTestCase()
{
    // The remembered format goes to a folder of the test, never to the user's configuration.
    QVERIFY(m_configurazione.isValid());
    // This must be set before any QSettings is made. The check below stops the test case if the
    // settings file would still land outside the folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configurazione.path()));
    const QSettings impostazioni(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirvane"),
                                 QStringLiteral("Quirvane"));
    QVERIFY(impostazioni.fileName().startsWith(m_configurazione.path()));
}

void TestEsportaFormati::init()
{
    // Cleared before each test, so a format remembered by an earlier export cannot change the next
    // test's default; formatRemembered expects index 0.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quirvane"), QStringLiteral("Quirvane"))
        .clear();
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

void TestEsportaFormati::cleanup()
{
    m_finestra.reset();
    m_seams.reset();
    m_cartella.reset();
}

TfrmExpAnagrafica* TestEsportaFormati::apri()
{
    m_finestra = std::make_unique<TfrmExpAnagrafica>();
    m_finestra->show();
    if (!QTest::qWaitForWindowExposed(m_finestra.get()))
        return nullptr;
    return m_finestra.get();
}

void TestEsportaFormati::esporta(const QString& estensione)
{
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    // The combo's items carry the extension as their data.
    const int voce = w->cmbFormato->findData(estensione);
    QVERIFY(voce >= 0);
    w->cmbFormato->setCurrentIndex(voce);
    clicca(w->cmdEsporta);
    // Two messages, the second a question, mean the export succeeded and the success question was
    // asked.
    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages()[1].tipo, Messaggi::Tipo::Domanda);
}

void TestEsportaFormati::calcReadsEveryCell_data()
{
    QTest::addColumn<QString>("estensione");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("ods") << QStringLiteral("ods");
    QTest::newRow("csv") << QStringLiteral("csv");
}

void TestEsportaFormati::calcReadsEveryCell()
{
    QFETCH(QString, estensione);
    const bool csv = estensione == QLatin1String("csv");
    const std::vector<TSchedaSocio> schede = SchedeInsidiose();
    ScriviArchivio(schede);
    esporta(estensione);
    // A failed check inside esporta only returns from esporta, so the test stops here instead.
    if (QTest::currentTestFailed())
        return;

    QString errore;
    const LibreOffice::Foglio foglio = LibreOffice::Leggi(m_cartella->file(QStringLiteral("Soci.") + estensione),
                                                          &errore, csv ? kFiltroCsv : QString());
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // 1 + 5 = 6 rows: the blank card sits in the middle, so Calc keeps its row.
    QCOMPARE(foglio.size(), 1 + int(schede.size()));
    for (int c = 0; c < 18; ++c) {
        QCOMPARE(foglio[0].value(c).testo, prova::IntestazioniEsportate[c]);
        QVERIFY(foglio[0].value(c).testuale);
    }

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    for (int r = 0; r < int(schede.size()); ++r) {
        const TSchedaSocio scheda = archivio.LeggiScheda(r);
        for (int c = 0; c < 18; ++c) {
            const LibreOffice::Cella cella = foglio[r + 1].value(c);
            // The field is trimmed before Atteso decides between date, amount and text.
            const LibreOffice::Cella atteso = Atteso(Trim(scheda.*prova::CampiEsportati[c]), c, csv);
            QVERIFY2(cella.testo == atteso.testo && cella.testuale == atteso.testuale,
                     qPrintable(QStringLiteral("riga %1, %2: %3\"%4\" invece di %5\"%6\"")
                                    .arg(r + 1)
                                    .arg(prova::IntestazioniEsportate[c], cella.testuale ? "testo " : "valore ",
                                         cella.testo, atteso.testuale ? "testo " : "valore ", atteso.testo)));
        }
    }
    archivio.Chiudi();
}

void TestEsportaFormati::csvFormulasStayTextWithCalcDefaults()
{
    // With the import dialog as it comes, a quoted "=..." would be run as a formula: the apostrophe keeps every
    // formula-like text a text.
    ScriviArchivio(SchedeInsidiose());
    esporta(QStringLiteral("csv"));
    if (QTest::currentTestFailed())
        return;
    QString errore;
    const LibreOffice::Foglio foglio =
        LibreOffice::Leggi(m_cartella->file(QStringLiteral("Soci.csv")), &errore, kFiltroCsvPredefinito);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // Row 2 is segni: row 0 holds the headings and row 1 zeri.
    const QList<LibreOffice::Cella> segni = foglio.value(2);
    // Each pair is a column and the start of its text, apostrophe included. The long note is
    // matched with startsWith only.
    const QList<QPair<int, QString>> formule = {
        {3, "'@home"}, {5, "'-5"}, {12, "'=SOMMA(A1:A3)"}, {14, "'-5 > 3 & 4 < 7; \"citazione\" "}, {16, "'+39 02999"}};
    for (const auto& [colonna, testo] : formule) {
        QVERIFY2(segni.value(colonna).testo.startsWith(testo), qPrintable(segni.value(colonna).testo));
        QVERIFY(segni.value(colonna).testuale);
    }
}

void TestEsportaFormati::csvTextCellIsItsUtf8()
{
    // Written in place, character by character: the same bytes as QString::toUtf8 for every kind of character.
    QString testo = QStringLiteral("a\"b \u00E8 \u20AC \U0001F600 ");
    // QString::toUtf8 is the reference even for this character, so the expected bytes need no
    // separate rule for it.
    testo += QChar(0xD800); // a lone surrogate, as a grid edit may hold
    testo += QStringLiteral(" fine");
    QByteArray atteso = testo.toUtf8();
    // Quotes are doubled and the field is wrapped in quotes, so "a\"b" becomes "a""b" between
    // quotes.
    atteso.replace('"', "\"\"");
    QCOMPARE(CampoTestoCsv(testo), '"' + atteso + '"');
    // A formula-like text gets the apostrophe inside the quotes.
    QCOMPARE(CampoTestoCsv(QStringLiteral("=1+1")), QByteArray("\"'=1+1\""));
}

void TestEsportaFormati::csvBytes()
{
    ScriviArchivio(SchedeInsidiose());
    esporta(QStringLiteral("csv"));
    if (QTest::currentTestFailed())
        return;
    const QByteArray csv = m_cartella->leggi(QStringLiteral("Soci.csv"));
    // The file starts with the UTF-8 byte order mark; the split below skips those three bytes.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.endsWith("\r\n"));
    // CRLF only: no bare LF or CR anywhere.
    QCOMPARE(csv.count("\r\n"), csv.count('\n'));
    QCOMPARE(csv.count("\r\n"), csv.count('\r'));
    // Every line ends in CR LF: split at LF, each keeps its CR and the last piece is empty.
    const QList<QByteArray> righe = csv.mid(3).split('\n');
    // The heading line and five card lines give 7 pieces, the last one empty after the final LF.
    QCOMPARE(righe.size(), 7);
    QVERIFY(righe[6].isEmpty());

    QCOMPARE(righe[0], QByteArray("\"Cognome e nome\";\"Tessera n.\";\"Quota associativa\";\"Luogo di nascita\";"
                                  "\"Data di nascita\";\"Codice fiscale\";\"Data iscrizione\";\"Indirizzo di "
                                  "residenza\";\"Citt\xC3\xA0\";\"Prov.\";\"CAP\";\"Qualifiche\";\"Incarico "
                                  "ricoperto\";\"IBAN\";\"Note\";\"Scadenza iscrizione\";\"Recapito telefonico\";"
                                  "\"E-mail\"\r"));
    // Amounts and valid dates are written unquoted; every other text is quoted. Empty fields are
    // nothing between two semicolons, as for Qualifiche and Incarico here.
    QCOMPARE(righe[1], QByteArray("\"D'Angelo Niccol\xC3\xB2\";\"007\";35,00;\"Forl\xC3\xAC\";01/02/1990;"
                                  "\"DNGNCL90B01D704Z\";02/03/2024;\"Via dell'\xC3\x92rto, 5; scala B\";"
                                  "\"Citt\xC3\xA0 di Castello\";\"RM\";\"00184\";;;\"IT02L1234512345123456789012\";;"
                                  "31/12/2026;\"0612345\";\"niccolo@example.it\"\r"));
    // The note starts with an apostrophe, has its quotes doubled, 220 x's, and the euro sign in
    // UTF-8.
    const QByteArray nota = "\"'-5 > 3 & 4 < 7; \"\"citazione\"\" " + QByteArray(248 - 28, 'x') + " \xE2\x82\xAC\"";
    // "12,5" is written as 12,50 with two decimals. Invalid or non-dd/mm/yyyy dates are quoted as
    // text, and the empty Città gives ";;".
    QCOMPARE(righe[2], "\"Rossi & Figli <S.r.l.>\";\"1e5\";12,50;\"'@home\";\"31/02/2024\";\"'-5\";\"15/05/1899\";"
                       "\"Via  Roma,   3\";;\"<>\";\"02999\";\"\"\"Allenatore\"\"; 2\xC2\xB0 livello\";"
                       "\"'=SOMMA(A1:A3)\";\"TRUE\";" +
                           nota + ";\"2026-12-31\";\"'+39 02999\";\"a\"\"b@example.it\"\r");
    // A blank card is 17 separators between 18 empty fields.
    QCOMPARE(righe[3], QByteArray(17, ';') + '\r');
    QCOMPARE(righe[4], QByteArray("\"Bianchi Anna\";;\"gratis\";;;;;;;;;;;;;28/02/2025;;\r"));
    // The amount has no thousands separator in the CSV.
    QCOMPARE(righe[5], QByteArray("\"Circolo \"\"Amici\"\"\";;1234,50;;29/02/2000;;;;;;;;;;;;;\r"));
}

void TestEsportaFormati::odsPackage()
{
    // The package's first entry is the mimetype, stored, without extra field, so that its type reads at offset 38.
    ScriviArchivio(SchedeInsidiose());
    esporta(QStringLiteral("ods"));
    if (QTest::currentTestFailed())
        return;
    const QByteArray ods = m_cartella->leggi(QStringLiteral("Soci.ods"));
    const QByteArray tipo = "application/vnd.oasis.opendocument.spreadsheet";
    // Reads a little-endian 16-bit field of the ZIP local file header.
    const auto intero16 = [&ods](int i) { return int(uchar(ods[i])) | int(uchar(ods[i + 1])) << 8; };
    QVERIFY(ods.startsWith("PK\x03\x04"));
    // In that header, the compression method is at 8, the name length at 26, the extra-field
    // length at 28 and the name at 30. An 8-byte name and no extra field put the content at 38.
    QCOMPARE(intero16(8), 0);  // stored
    QCOMPARE(intero16(26), 8); // name length
    QCOMPARE(intero16(28), 0); // extra field length
    QCOMPARE(ods.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(ods.mid(38, tipo.size()), tipo);
}

void TestEsportaFormati::questionsNameTheFile_data()
{
    QTest::addColumn<QString>("estensione");
    QTest::addColumn<QString>("domanda");
    const QString riuscita = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n");
    // xls keeps the Excel wording; every other format names its file.
    QTest::newRow("xls") << "xls" << riuscita + QStringLiteral("Si vuole aprire il file di Excel?");
    QTest::newRow("xlsx") << "xlsx" << riuscita + QStringLiteral("Si vuole aprire il file Soci.xlsx?");
    QTest::newRow("ods") << "ods" << riuscita + QStringLiteral("Si vuole aprire il file Soci.ods?");
    QTest::newRow("csv") << "csv" << riuscita + QStringLiteral("Si vuole aprire il file Soci.csv?");
}

void TestEsportaFormati::questionsNameTheFile()
{
    QFETCH(QString, estensione);
    QFETCH(QString, domanda);
    ScriviArchivio(SchedeInsidiose());
    esporta(estensione);
    if (QTest::currentTestFailed())
        return;
    const QString file = QStringLiteral("Soci.") + estensione;
    QCOMPARE(m_seams->messageTexts(),
             (QStringList{QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi minuti a seconda "
                                         "del numero di schede presenti in archivio.\r\n\r\nSi vuole esportare i "
                                         "dati adesso?"),
                          domanda}));
    QCOMPARE(m_seams->opened(), QStringList{u'"' + m_cartella->file(file) + u'"'});
    // Only the archive and the export: no temporary file left.
    QStringList attesi{file, QStringLiteral("Soci.pro")};
    // Sorted to match Contenuto's order.
    attesi.sort();
    QCOMPARE(Contenuto(m_cartella->percorso()), attesi);
}

void TestEsportaFormati::cancelKeepsOldFile_data()
{
    QTest::addColumn<QString>("estensione");
    for (const char* e : {"xls", "xlsx", "ods", "csv"})
        QTest::newRow(e) << QString::fromLatin1(e);
}

void TestEsportaFormati::cancelKeepsOldFile()
{
    QFETCH(QString, estensione);
    const QString file = QStringLiteral("Soci.") + estensione;
    // Enough cards for a few progress reports.
    ScriviSchedeNumerate(m_cartella->file(QStringLiteral("Soci.pro")), 3000);
    const QByteArray vecchio = "export of yesterday";
    // The old file exists before the window opens; the listing is taken with it in place.
    m_cartella->scrivi(file, vecchio);
    const QStringList prima = Contenuto(m_cartella->percorso());
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    w->cmbFormato->setCurrentIndex(w->cmbFormato->findData(estensione));

    // The filter acts only for this export and is removed when it goes out of scope.
    AnnullaAvanzamento annulla;
    clicca(w->cmdEsporta);

    // The progress window appears exactly once and is modal.
    QCOMPARE(annulla.mostrato, 1);
    QCOMPARE(annulla.etichetta, QStringLiteral("Esportazione in corso…"));
    QCOMPARE(annulla.pulsante, QStringLiteral("Annulla"));
    QVERIFY(annulla.modale);
    // Only the first question: no success, no error.
    QCOMPARE(m_seams->messages().size(), 1);
    QVERIFY(m_seams->opened().isEmpty());
    // The old bytes survive the cancel, and no new entry is left in the folder.
    QCOMPARE(m_cartella->leggi(file), vecchio);
    QCOMPARE(Contenuto(m_cartella->percorso()), prima);
}

void TestEsportaFormati::failureKeepsOldFile_data()
{
    QTest::addColumn<QString>("estensione");
    QTest::addColumn<bool>("discoPieno"); // else a folder stands where the file goes
    for (const char* e : {"xls", "xlsx", "ods", "csv"}) {
        // Each extension gets a row with a folder in the way and a row with a full disk.
        QTest::addRow("%s, folder in the way", e) << QString::fromLatin1(e) << false;
        QTest::addRow("%s, disk full", e) << QString::fromLatin1(e) << true;
    }
}

void TestEsportaFormati::failureKeepsOldFile()
{
    QFETCH(QString, estensione);
    QFETCH(bool, discoPieno);
    const QString file = QStringLiteral("Soci.") + estensione;
    const QByteArray vecchio = "export of yesterday";
    std::unique_ptr<CartellaPiena> disco;
    QString cartella = m_cartella->percorso();
    QString vecchioFile = file;
    if (discoPieno) {
        disco = std::make_unique<CartellaPiena>();
        if (!disco->motivoIndisponibile().isEmpty())
            QSKIP(qPrintable(disco->motivoIndisponibile()));
        cartella = disco->percorso();
    } else {
        // A folder with the export's own name stands where the file goes; the old content lives
        // inside it.
        QVERIFY(QDir(cartella).mkdir(file));
        vecchioFile = file + QStringLiteral("/dentro.txt");
    }
    ScriviArchivio(SchedeInsidiose());
    {
        QFile f(cartella + vecchioFile);
        // flush pushes the old bytes to the file before riempi fills the disk.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(vecchio) == vecchio.size() && f.flush());
    }
    if (disco)
        QVERIFY(disco->riempi());
    const QStringList prima = Contenuto(cartella);
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    w->cmbFormato->setCurrentIndex(w->cmbFormato->findData(estensione));

    clicca(w->cmdEsporta);

    QCOMPARE(m_seams->messages().size(), 2);
    QCOMPARE(m_seams->messages()[1].tipo, Messaggi::Tipo::Semplice);
    QCOMPARE(m_seams->messages()[1].testo,
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di "
                            "Excel non sia già aperto."));
    QVERIFY(m_seams->opened().isEmpty());
    QFile f(cartella + vecchioFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), vecchio);
    QCOMPARE(Contenuto(cartella), prima);
    // The window is closed while disco still exists; disco is destroyed only when the function
    // returns.
    m_finestra.reset();
}

void TestEsportaFormati::formatRemembered()
{
    TfrmExpAnagrafica* w = apri();
    QVERIFY(w);
    QStringList voci;
    for (int i = 0; i < w->cmbFormato->count(); ++i)
        voci << w->cmbFormato->itemText(i);
    QCOMPARE(voci, (QStringList{"Excel 97-2003 (.xls)", "Excel (.xlsx)", "OpenDocument (.ods)", "CSV (.csv)"}));
    // xls is the default, because init cleared the settings.
    QCOMPARE(w->cmbFormato->currentIndex(), 0);

    // Chosen with the keyboard, as a user does.
    w->cmbFormato->setFocus();
    // Two Down keys move from xls past xlsx to ods.
    QTest::keyClick(w->cmbFormato, Qt::Key_Down);
    QTest::keyClick(w->cmbFormato, Qt::Key_Down);
    QCOMPARE(w->cmbFormato->currentText(), QStringLiteral("OpenDocument (.ods)"));
    clicca(w->cmdEsci);
    // Esci hides the window; destroying it then lets the next window start afresh.
    QVERIFY(!w->isVisible());
    m_finestra.reset();

    w = apri();
    QVERIFY(w);
    // The new window opens on the format chosen before.
    QCOMPARE(w->cmbFormato->currentText(), QStringLiteral("OpenDocument (.ods)"));
    clicca(w->cmdEsporta);
    // With no answers queued, the export writes Soci.ods in the remembered format.
    QVERIFY(QFile::exists(m_cartella->file(QStringLiteral("Soci.ods"))));
}

QTEST_MAIN(TestEsportaFormati)
#include "test_esporta_formati.moc"
