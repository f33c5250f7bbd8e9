// Soci.pro and the register files: byte layout, counts, appends, overwrites and failures.

#include "CartellaTemporanea.h"
#include "Tracciati.h"
#include "storage/Codifica.h"
#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
namespace scheda = tracciato::scheda;
namespace pagina = tracciato::pagina;
using tracciato::Scrivi;

// Returns `length` bytes starting at `from`. `QByteArray::mid` gives back fewer bytes when the
// slice runs past the end, so a wrong offset shows up as a failed comparison rather than a crash.
QByteArray tagliata(const QByteArray& all, qint64 from, qint64 length)
{
    return all.mid(from, length);
}
} // namespace

// QTest runs each private slot as a test. A slot ending in `_data` fills the table of rows that
// the slot of the same name reads with `QFETCH`. The tests open `TArchivioSoci` with no path and
// then read Soci.pro from the `CartellaTemporanea`, so they rely on that folder being where the
// archive is opened.
class TestArchivi : public QObject
{
    Q_OBJECT
private slots:
    void schedaAtDocumentedOffsets();
    void schedaReadClampsLengthAndIgnoresTail();
    void archiveCountsWholeCardsAndAppendsAfterThem();
    void overwriteChangesOnlyItsRecord();
    void visitsEveryCardInOrder();
    void missingArchiveIsCreatedEmpty();
    void openFailureIsReported();
    void readPastEndIsAnError();
    void photoAndAttachmentPaths();
    void attachmentNameFitsTheField_data();
    void attachmentNameFitsTheField();
    void paginaAtDocumentedOffsets();
    void registerPagesCountAppendOverwrite();
    void registerCreateListDelete();
    void registerNameRefused_data();
    void registerNameRefused();
    // The three tests that run `APPENDER_PATH` start separate processes, so the appends and
    // overwrites compete across processes, not threads of one process.
    void concurrentAppendsKeepEveryRecord_data();
    void concurrentAppendsKeepEveryRecord();
    void overwriteIfUnchanged();
    void batchAppendIsWholeOrNothing_data();
    void batchAppendIsWholeOrNothing();
    void batchAppendStaysTogetherBesideOtherAppends();
    void concurrentOverwritesLoseNoUpdate();
};

void TestArchivi::schedaAtDocumentedOffsets()
{
    CartellaTemporanea cartella;
    TSchedaSocio s;
    // Leading and trailing blanks are expected to be dropped: the bytes below hold "Rossi Mario"
    // with length 11.
    s.Dipendente = QStringLiteral("  Rossi Mario  ");
    s.Cittadinanza = QStringLiteral("A12");
    s.Stipendio = QStringLiteral("25,00");
    s.Citta = QStringLiteral("Forlì");
    s.Prov = QStringLiteral("FC");
    s.Note = QString(60, u'x');
    s.DataSca = QStringLiteral("31/12/2026");
    s.Preavviso = QStringLiteral("30");
    s.Email = QStringLiteral("mario@esempio.it");
    s.Desc03 = QStringLiteral("€ ricevuta");

    // The expected record starts as all zeros, so every field not set here, and every byte after a
    // field's text, must be written as zero.
    QByteArray atteso(scheda::Dimensione, '\0');
    Scrivi(atteso, scheda::Dipendente, "Rossi Mario");
    Scrivi(atteso, scheda::Cittadinanza, "A12");
    Scrivi(atteso, scheda::Stipendio, "25,00");
    // Letters are stored one byte each in Windows-1252: ì is 0xEC, and below € is 0x80.
    Scrivi(atteso, scheda::Citta, "Forl\xec");
    Scrivi(atteso, scheda::Prov, "FC");
    Scrivi(atteso, scheda::Note, QByteArray(60, 'x'));
    Scrivi(atteso, scheda::DataSca, "31/12/2026");
    Scrivi(atteso, scheda::Preavviso, "30");
    Scrivi(atteso, scheda::Email, "mario@esempio.it");
    Scrivi(atteso, scheda::Desc03, "\x80 ricevuta");

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // On an empty file the appended card is the first, and the returned number counts from 1.
    QCOMPARE(archivio.AccodaScheda(s), 1);
    archivio.Chiudi();
    // The whole file is compared, so the append must write exactly one record and nothing more.
    QCOMPARE(cartella.leggi(QStringLiteral("Soci.pro")), atteso);

    // A 60-character name is kept as its first 50; an unencodable letter becomes "?".
    s.Dipendente = QString(60, u'N');
    s.Luogo = QStringLiteral("Łódź");
    const QByteArray record = s.Codifica();
    // Byte 0 of a field is its length, here 50, the capacity, and the text follows it.
    QCOMPARE(tagliata(record, scheda::Dipendente.offset, 51), QByteArray(1, char(50)) + QByteArray(50, 'N'));
    // "Łódź" gives length 4, then "?" for Ł, 0xF3 for ó, "d", and "?" for ź.
    QCOMPARE(tagliata(record, scheda::Luogo.offset, 5), QByteArray("\x04?\xf3") + "d?");
}

void TestArchivi::schedaReadClampsLengthAndIgnoresTail()
{
    QByteArray record(scheda::Dimensione, '\0');
    // Province: capacity 2, length byte says 200 (written by other software); the next field follows.
    tracciato::ScriviGrezzo(record, scheda::Prov, 200, "RM");
    Scrivi(record, scheda::Cap, "00100");
    // Name: length 5 with leftovers of a longer old name after it.
    Scrivi(record, scheda::Dipendente, "Bianchi Luca");
    // Only the length byte changes, so "hi Luca" stays after the first five letters and must not
    // be read.
    record[scheda::Dipendente.offset] = 5;
    // Every byte value decodes; the unassigned 0x81 keeps its code.
    Scrivi(record, scheda::Note, "\x81\x8d\x8f\x90\x9d");
    const TSchedaSocio s = TSchedaSocio::Decodifica(record.constData());
    QCOMPARE(s.Prov, QStringLiteral("RM"));
    QCOMPARE(s.Cap, QStringLiteral("00100"));
    // Length 5 applied to "Bianchi Luca" gives "Bianc".
    QCOMPARE(s.Dipendente, QStringLiteral("Bianc"));
    QCOMPARE(s.Note.size(), 5);
    QCOMPARE(s.Note.at(0).unicode(), char16_t(0x81));
    // Six bytes, the length byte plus five letters, must encode back unchanged, so 0x81, 0x8D,
    // 0x8F, 0x90 and 0x9D each return to their own byte.
    QCOMPARE(s.Codifica().mid(scheda::Note.offset, 6), record.mid(scheda::Note.offset, 6));
}

void TestArchivi::archiveCountsWholeCardsAndAppendsAfterThem()
{
    CartellaTemporanea cartella;
    // Three cards plus a 100-byte fragment: the count is the number of whole cards, 3, and the
    // fragment is not a card.
    QByteArray esistente(scheda::Dimensione * 3 + 100, 'z');
    cartella.scrivi(QStringLiteral("Soci.pro"), esistente);

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    QCOMPARE(archivio.NumeroSchede(), 3);
    TSchedaSocio s;
    s.Dipendente = QStringLiteral("Verdi Anna");
    // The new card is the 4th and is written at offset 3 * Dimensione, over the fragment.
    QCOMPARE(archivio.AccodaScheda(s), 4);
    QCOMPARE(archivio.NumeroSchede(), 4);
    archivio.Chiudi();

    const QByteArray dopo = cartella.leggi(QStringLiteral("Soci.pro"));
    // The size is exactly four cards: the 100 'z' bytes are overwritten, not kept after the new
    // card.
    QCOMPARE(dopo.size(), scheda::Dimensione * 4);
    QCOMPARE(dopo.left(3 * scheda::Dimensione), esistente.left(3 * scheda::Dimensione));
    // 0x0a is 10, the length of "Verdi Anna".
    QCOMPARE(dopo.mid(3 * scheda::Dimensione, 11), QByteArray("\x0aVerdi Anna"));
}

void TestArchivi::overwriteChangesOnlyItsRecord()
{
    CartellaTemporanea cartella;
    QByteArray esistente(scheda::Dimensione * 3, '\0');
    // Each byte gets a value from its position, so a write that strays into a neighbouring card
    // changes bytes that the comparisons below would catch.
    for (int i = 0; i < esistente.size(); ++i)
        esistente[i] = char(i % 251);
    cartella.scrivi(QStringLiteral("Soci.pro"), esistente);

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    TSchedaSocio s;
    s.Dipendente = QStringLiteral("Neri Paolo");
    // The index counts from 0 and the returned number from 1: card index 1 is card number 2.
    QCOMPARE(archivio.ScriviScheda(1, s), 2);
    QCOMPARE(archivio.LeggiScheda(1).Dipendente, QStringLiteral("Neri Paolo"));
    archivio.Chiudi();

    const QByteArray dopo = cartella.leggi(QStringLiteral("Soci.pro"));
    QCOMPARE(dopo.size(), esistente.size());
    // The cards before and after the written one are compared byte for byte with the originals.
    QCOMPARE(dopo.left(scheda::Dimensione), esistente.left(scheda::Dimensione));
    QCOMPARE(dopo.mid(scheda::Dimensione, scheda::Dimensione), s.Codifica());
    QCOMPARE(dopo.mid(2 * scheda::Dimensione), esistente.mid(2 * scheda::Dimensione));
}

void TestArchivi::visitsEveryCardInOrder()
{
    CartellaTemporanea cartella;
    // More cards than one read block holds, so that the block boundaries are crossed.
    const int n = 1000;
    QByteArray file;
    for (int i = 0; i < n; ++i) {
        QByteArray record(scheda::Dimensione, '\0');
        Scrivi(record, scheda::Dipendente, QByteArray::number(i));
        file += record;
    }
    file += QByteArray(500, '\x7f'); // trailing fragment
    cartella.scrivi(QStringLiteral("Soci.pro"), file);

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    int attesa = 0;
    // The callback gets the 0-based index and the decoded card. It returns false at the first
    // mismatch, so `attesa` stops at the first index out of order or with the wrong name.
    archivio.LeggiTutte([&](int indice, const TSchedaSocio& s) {
        if (indice != attesa || s.Dipendente != QString::number(indice))
            return false;
        ++attesa;
        return true;
    });
    // `attesa` reaching 1000 means all 1000 cards came, in order, across the read blocks.
    QCOMPARE(attesa, n);

    int visitate = 0;
    // Returning false stops the visit. The 10th call computes ++visitate = 10, 10 < 10 is false,
    // and no 11th call follows, so `visitate` stays 10.
    archivio.LeggiTutte([&](int, const TSchedaSocio&) { return ++visitate < 10; });
    QCOMPARE(visitate, 10);
}

void TestArchivi::missingArchiveIsCreatedEmpty()
{
    CartellaTemporanea cartella;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // A missing Soci.pro is created by `ApriOCrea`, with 0 cards and 0 bytes.
    QCOMPARE(archivio.NumeroSchede(), 0);
    archivio.Chiudi();
    QVERIFY(QFileInfo::exists(cartella.file(QStringLiteral("Soci.pro"))));
    QCOMPARE(QFileInfo(cartella.file(QStringLiteral("Soci.pro"))).size(), 0);
}

void TestArchivi::openFailureIsReported()
{
    CartellaTemporanea cartella;
    // A folder standing where the archive must be.
    QVERIFY(QDir(cartella.percorso()).mkdir(QStringLiteral("Soci.pro")));
    TArchivioSoci archivio;
    // Opening a folder as the archive fails, and the failure surfaces as `ErroreArchivio` rather
    // than as an empty archive.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ApriOCrea());

    // Points the program folder to a path whose parent folders do not exist. `ApriOCrea` does not
    // create them, so it throws.
    ImpostaCartellaProgramma(cartella.file(QStringLiteral("manca/ancora")));
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ApriOCrea());
}

void TestArchivi::readPastEndIsAnError()
{
    CartellaTemporanea cartella;
    cartella.scrivi(QStringLiteral("Soci.pro"), QByteArray(scheda::Dimensione * 2, '\0'));
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // Indices 0 and 1 exist in a two-card file. Index 2 is past the end and throws rather than
    // returning an empty card.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.LeggiScheda(2));
    // The failure closed the file; a new action opens it again.
    archivio.ApriOCrea();
    // Another program shortened the archive: the card on screen is past the end and is not written,
    // which would leave a hole of zeros in the file.
    QFile::resize(cartella.file(QStringLiteral("Soci.pro")), scheda::Dimensione);
    // After shrinking to one card, index 1 is the first position past the last card.
    // `ScriviScheda` throws there, and the size check after it shows the file was not extended.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviScheda(1, TSchedaSocio()));
    QCOMPARE(QFileInfo(cartella.file(QStringLiteral("Soci.pro"))).size(), scheda::Dimensione);
}

void TestArchivi::photoAndAttachmentPaths()
{
    CartellaTemporanea cartella;
    // The member number is trimmed, so " 12 " gives Socio_12.jpg, and the Schedario folder exists
    // once the path has been asked for.
    QCOMPARE(PercorsoFotoSocio(QStringLiteral(" 12 ")), cartella.percorso() + QStringLiteral("Schedario/Socio_12.jpg"));
    QVERIFY(QFileInfo(cartella.file(QStringLiteral("Schedario"))).isDir());
    // Blanks inside an attachment name are kept.
    QCOMPARE(PercorsoAllegato(QStringLiteral("verbale 2024.pdf")),
             cartella.percorso() + QStringLiteral("Documenti_Allegati/verbale 2024.pdf"));
    // Each name that could leave Documenti_Allegati (either separator, or "..") or that is empty,
    // blank or holds a control character gives an empty path. `QVERIFY2` prints the refused name
    // on failure.
    for (const char* rifiutato : {"../Soci.pro", "a/b.pdf", "a\\b.pdf", "..", "", "   ", "x\ty"})
        QVERIFY2(PercorsoAllegato(QString::fromLatin1(rifiutato)).isEmpty(), rifiutato);
}

void TestArchivi::attachmentNameFitsTheField_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("occupati"); // names already taken by other files
    QTest::addColumn<QString>("atteso");

    // 246 letters plus ".pdf" makes 250, the most the field holds, as the "exactly 250 bytes" row
    // shows.
    const QString a246 = QString(246, u'a');
    // A name that fits and is free comes back as given.
    QTest::newRow("fits") << QStringLiteral("verbale 2024.pdf") << QStringList() << QStringLiteral("verbale 2024.pdf");
    // The window asks before overwriting a name the user chose.
    QTest::newRow("fits, taken") << QStringLiteral("verbale.pdf") << QStringList{QStringLiteral("verbale.pdf")}
                                 << QStringLiteral("verbale.pdf");
    QTest::newRow("blanks at the ends") << QStringLiteral("  nota.txt ") << QStringList() << QStringLiteral("nota.txt");
    // Each character with no Windows-1252 byte becomes "_". ó has one (0xF3) and stays.
    QTest::newRow("not Windows-1252") << QStringLiteral("Łódź.pdf") << QStringList() << QStringLiteral("_ód_.pdf");
    // When the changed name is taken, " (2)" is inserted before the extension, then " (3)" if that
    // is taken too.
    QTest::newRow("not Windows-1252, taken")
        << QStringLiteral("Łódź.pdf") << QStringList{QStringLiteral("_ód_.pdf")} << QStringLiteral("_ód_ (2).pdf");
    QTest::newRow("not Windows-1252, taken twice")
        << QStringLiteral("Łódź.pdf") << QStringList{QStringLiteral("_ód_.pdf"), QStringLiteral("_ód_ (2).pdf")}
        << QStringLiteral("_ód_ (3).pdf");
    // A character outside the BMP is two UTF-16 units but becomes a single "_".
    QTest::newRow("outside the BMP, one _ each")
        << QStringLiteral("foto \U0001F600.jpg") << QStringList() << QStringLiteral("foto _.jpg");
    QTest::newRow("in the extension") << QStringLiteral("relazione.d\u014Dc") << QStringList()
                                      << QStringLiteral("relazione.d_c");
    // An "a" followed by a combining grave is composed into the single letter à before the name is
    // fitted.
    QTest::newRow("decomposed accent composed")
        << QStringLiteral("Citta\u0300.pdf") << QStringList() << QStringLiteral("Citt\u00E0.pdf");
    // 248 + 4 = 252 characters. The stem is cut to 246 so that ".pdf" survives, making 250 in all.
    QTest::newRow("252 characters") << QString(248, u'a') + QStringLiteral(".pdf") << QStringList()
                                    << a246 + QStringLiteral(".pdf");
    // The shortened name clashes, and " (2)" takes 4 more characters, so the stem shrinks to 242:
    // 242 + 4 + 4 = 250.
    QTest::newRow("clash after shortening")
        << QString(248, u'a') + QStringLiteral(".pdf") << QStringList{a246 + QStringLiteral(".pdf")}
        << QString(242, u'a') + QStringLiteral(" (2).pdf");
    QTest::newRow("exactly 250 bytes") << a246 + QStringLiteral(".pdf") << QStringList()
                                       << a246 + QStringLiteral(".pdf");
    // à and € are one byte each in the field, however many in UTF-8.
    const QString lettere250 = QString(123, u'\u00E0') + QString(123, u'\u20AC') + QStringLiteral(".pdf");
    // 123 + 123 + 4 = 250 characters of one byte each, so nothing is cut although the UTF-8 form
    // is much longer.
    QTest::newRow("250 Windows-1252 letters") << lettere250 << QStringList() << lettere250;
    // 247 + 4 = 251, one over, so one à is removed.
    QTest::newRow("251 Windows-1252 letters") << QString(247, u'\u00E0') + QStringLiteral(".pdf") << QStringList()
                                              << QString(246, u'\u00E0') + QStringLiteral(".pdf");
    // 245 d + " ffff" + ".pdf" is 254 characters. Cutting the stem to 246 leaves 245 d and a
    // blank, and the blank is dropped as well, giving 249.
    QTest::newRow("blank at the cut dropped") << QString(245, u'd') + QStringLiteral(" ffff.pdf") << QStringList()
                                              << QString(245, u'd') + QStringLiteral(".pdf");
    // With no extension the whole name is cut to 250. On a clash it is cut to 246 so that " (2)"
    // fits.
    QTest::newRow("no extension") << QString(300, u'c') << QStringList() << QString(250, u'c');
    QTest::newRow("no extension, clash after shortening")
        << QString(300, u'c') << QStringList{QString(250, u'c')} << QString(246, u'c') + QStringLiteral(" (2)");
    QTest::newRow("extension only") << QStringLiteral(".pdf") << QStringList() << QStringLiteral(".pdf");
    QTest::newRow("extension only, not Windows-1252")
        << QStringLiteral(".\u0142") << QStringList() << QStringLiteral("._");
    // When the extension alone is too long it is cut as well: "." plus 249 x makes 250.
    QTest::newRow("extension only, too long")
        << QStringLiteral(".") + QString(300, u'x') << QStringList() << QStringLiteral(".") + QString(249, u'x');
}

void TestArchivi::attachmentNameFitsTheField()
{
    QFETCH(QString, nome);
    QFETCH(QStringList, occupati);
    QFETCH(QString, atteso);

    // The card and the page give their attachment names the same room.
    for (tracciato::Campo c : {tracciato::scheda::File01, tracciato::scheda::File02, tracciato::scheda::File03,
                               tracciato::pagina::File01, tracciato::pagina::File02, tracciato::pagina::File03})
        QCOMPARE(c.capacita, CapacitaNomeAllegato);

    // The predicate says whether a candidate name is already in use. Here it looks only at the
    // row's list.
    const QString nuovo =
        NomeAllegato(nome, CapacitaNomeAllegato, [&](const QString& n) { return occupati.contains(n); });
    QCOMPARE(nuovo, atteso);
    // The card's field gives back exactly that name.
    QByteArray campo(CapacitaNomeAllegato + 1, '\0');
    // The buffer is capacity + 1 bytes, the length byte plus the text, the same shape a field has
    // inside the record.
    ScriviShortText(campo.data(), CapacitaNomeAllegato, nuovo);
    QCOMPARE(LeggiShortText(campo.constData(), CapacitaNomeAllegato), nuovo);
}

void TestArchivi::paginaAtDocumentedOffsets()
{
    TPaginaRegistro p;
    p.Numero = QStringLiteral("1/2025");
    p.Denominazione = QStringLiteral("ASD Atletica Italia");
    p.Segretario = QStringLiteral("Gialli Rita");
    p.Righe[0].Ordine = QStringLiteral("1");
    p.Righe[0].Socio = QStringLiteral("Rossi Mario");
    p.Righe[1].Quota = QStringLiteral("25,00");
    p.Righe[2].DataUsc = QStringLiteral("01/02/2025");
    p.Righe[3].Annotazioni = QStringLiteral("dimesso");
    // 185 letters go into a field that holds 120, so the encoding keeps the first 120, as the
    // expected bytes and the decoded page both show.
    p.Righe[3].Indirizzo = QString(185, u'v');
    p.File02 = QStringLiteral("verbale.pdf");
    p.Desc03 = QStringLiteral("ricevuta");

    QByteArray atteso(pagina::Dimensione, '\0');
    Scrivi(atteso, pagina::Numero, "1/2025");
    Scrivi(atteso, pagina::Denominazione, "ASD Atletica Italia");
    Scrivi(atteso, pagina::Segretario, "Gialli Rita");
    // `Riga(i, field)` gives the field's place in row i of the page, so row fields are checked in
    // rows 0 to 3.
    Scrivi(atteso, pagina::Riga(0, pagina::Ordine), "1");
    Scrivi(atteso, pagina::Riga(0, pagina::Socio), "Rossi Mario");
    Scrivi(atteso, pagina::Riga(1, pagina::Quota), "25,00");
    Scrivi(atteso, pagina::Riga(2, pagina::DataUsc), "01/02/2025");
    Scrivi(atteso, pagina::Riga(3, pagina::Annotazioni), "dimesso");
    Scrivi(atteso, pagina::Riga(3, pagina::Indirizzo), QByteArray(120, 'v'));
    Scrivi(atteso, pagina::File02, "verbale.pdf");
    Scrivi(atteso, pagina::Desc03, "ricevuta");
    // Comparing the whole encoded page also checks that unset rows and fields are zeros.
    QCOMPARE(p.Codifica(), atteso);

    // Decoding the expected bytes must give back the values, including the shortened address.
    const TPaginaRegistro letta = TPaginaRegistro::Decodifica(atteso.constData());
    QCOMPARE(letta.Righe[3].Indirizzo, QString(120, u'v'));
    QCOMPARE(letta.Righe[1].Quota, QStringLiteral("25,00"));
    QCOMPARE(letta.Desc03, QStringLiteral("ricevuta"));

    // The field table names row fields with their letter, as the editor's controls are named.
    int righe = 0;
    // Looks for the DataAmm field of the third row, named with the letter C for index 2. Exactly
    // one entry must carry that name, at the offset `Riga(2, DataAmm)` gives.
    for (const auto& c : TPaginaRegistro::Campi())
        if (c.nome == QStringLiteral("DataAmm_C")) {
            QCOMPARE(c.offset, pagina::Riga(2, pagina::DataAmm).offset);
            ++righe;
        }
    QCOMPARE(righe, 1);
    // The page's field table and the layout table must list the same number of fields.
    QCOMPARE(int(TPaginaRegistro::Campi().size()), int(pagina::Campi().size()));
}

void TestArchivi::registerPagesCountAppendOverwrite()
{
    CartellaTemporanea cartella;
    QByteArray esistente(2 * pagina::Dimensione, '\0');
    // Varied byte values make any stray write into the old pages show up in the comparison below.
    for (int i = 0; i < esistente.size(); ++i)
        esistente[i] = char((i * 7) % 256);
    cartella.scrivi(QStringLiteral("Soci 2025.lib"), esistente);

    TArchivioRegistro registro;
    // `PercorsoRegistro` trims the blanks around the name and resolves it in the temporary folder,
    // where the file was written.
    registro.ApriOCrea(TArchivioRegistro::PercorsoRegistro(QStringLiteral(" Soci 2025.lib ")));
    QCOMPARE(registro.NumeroPagine(), 2);
    TPaginaRegistro p;
    p.Numero = QStringLiteral("7");
    // Two pages exist, so the appended page is number 3, counted from 1.
    QCOMPARE(registro.AccodaPagina(p), 3);
    registro.Chiudi();
    QByteArray dopo = cartella.leggi(QStringLiteral("Soci 2025.lib"));
    QCOMPARE(dopo.size(), 3 * pagina::Dimensione);
    // The two old pages are left byte for byte.
    QCOMPARE(dopo.left(2 * pagina::Dimensione), esistente);

    // Overwriting page 2 of 3 changes bytes 4759 to 9517 only.
    registro.ApriOCrea(cartella.file(QStringLiteral("Soci 2025.lib")));
    p.Numero = QStringLiteral("8");
    // Index 1 is page number 2. `LeggiPagina` fills `letta` and returns the same number.
    QCOMPARE(registro.ScriviPagina(1, p), 2);
    TPaginaRegistro letta;
    QCOMPARE(registro.LeggiPagina(1, letta), 2);
    QCOMPARE(letta.Numero, QStringLiteral("8"));
    registro.Chiudi();
    const QByteArray finale = cartella.leggi(QStringLiteral("Soci 2025.lib"));
    QCOMPARE(finale.left(pagina::Dimensione), dopo.left(pagina::Dimensione));
    QCOMPARE(finale.mid(pagina::Dimensione, pagina::Dimensione), p.Codifica());
    QCOMPARE(finale.mid(2 * pagina::Dimensione), dopo.mid(2 * pagina::Dimensione));

    QStringList visitate;
    registro.ApriOCrea(cartella.file(QStringLiteral("Soci 2025.lib")));
    // Visits all three pages with 0-based indices. The last one is the page appended earlier,
    // whose number is "7".
    registro.LeggiTutte([&](int indice, const TPaginaRegistro& pagina) {
        visitate << QString::number(indice) + u'=' + pagina.Numero;
        return true;
    });
    QCOMPARE(visitate.last(), QStringLiteral("2=7"));
    QCOMPARE(visitate.size(), 3);

    // A register file that vanished between two actions comes back empty.
    registro.Chiudi();
    QFile::remove(cartella.file(QStringLiteral("Soci 2025.lib")));
    registro.ApriOCrea(cartella.file(QStringLiteral("Soci 2025.lib")));
    QCOMPARE(registro.NumeroPagine(), 0);
}

void TestArchivi::registerCreateListDelete()
{
    CartellaTemporanea cartella;
    // A register holding "keep", a folder whose name ends in .lib, and the members' archive: none
    // of them may be overwritten, listed by mistake or deleted by mistake.
    cartella.scrivi(QStringLiteral("Soci 2024.lib"), QByteArray("keep"));
    QDir(cartella.percorso()).mkdir(QStringLiteral("Cartella.lib"));
    cartella.scrivi(QStringLiteral("Soci.pro"), QByteArray());

    using C = TArchivioRegistro::Creazione;
    // ".lib" is added to the name. An existing file is reported as `GiaEsistente`, and its content
    // is left alone.
    QCOMPARE(TArchivioRegistro::CreaFileRegistro(QStringLiteral("Soci 2024")), C::GiaEsistente);
    QCOMPARE(cartella.leggi(QStringLiteral("Soci 2024.lib")), QByteArray("keep"));
    // Blanks around the name are trimmed, and the new file is empty.
    QCOMPARE(TArchivioRegistro::CreaFileRegistro(QStringLiteral("  Soci 2025  ")), C::Creato);
    QCOMPARE(QFileInfo(cartella.file(QStringLiteral("Soci 2025.lib"))).size(), 0);
    // The extension is added even when the name already ends in .lib, giving "x.lib.lib".
    QCOMPARE(TArchivioRegistro::CreaFileRegistro(QStringLiteral("x.lib")), C::Creato);

    const QStringList elenco = TArchivioRegistro::ElencoRegistri();
    // Only files ending in .lib are listed, in this order. The folder Cartella.lib and Soci.pro
    // are left out.
    QCOMPARE(elenco, QStringList({QStringLiteral("Soci 2024.lib"), QStringLiteral("Soci 2025.lib"),
                                  QStringLiteral("x.lib.lib")}));
    // `NomeRegistro` strips one ".lib" only.
    QCOMPARE(TArchivioRegistro::NomeRegistro(QStringLiteral("x.lib.lib")), QStringLiteral("x.lib"));

    // Deletion takes the file name with its extension and removes only that file, leaving
    // Soci.pro.
    QVERIFY(TArchivioRegistro::EliminaFileRegistro(QStringLiteral("Soci 2024.lib")));
    QVERIFY(!QFileInfo::exists(cartella.file(QStringLiteral("Soci 2024.lib"))));
    QVERIFY(QFileInfo::exists(cartella.file(QStringLiteral("Soci.pro"))));
    // Deleting what is not there, or what is not a file, is reported as not done.
    QVERIFY(!TArchivioRegistro::EliminaFileRegistro(QStringLiteral("Soci 2024.lib")));
    QVERIFY(!TArchivioRegistro::EliminaFileRegistro(QStringLiteral("Cartella.lib")));
    // A name holding a separator is refused and reported as not deleted.
    QVERIFY(!TArchivioRegistro::EliminaFileRegistro(QStringLiteral("../Soci 2025.lib")));
}

void TestArchivi::registerNameRefused_data()
{
    QTest::addColumn<QString>("nome");
    // Each row is a name that would leave the folder, is blank, or holds a control character.
    QTest::newRow("separator") << QStringLiteral("../fuori");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("blank") << QStringLiteral("   ");
    QTest::newRow("control") << QStringLiteral("Soci\n2025");
}

void TestArchivi::registerNameRefused()
{
    QFETCH(QString, nome);
    CartellaTemporanea cartella;
    // Refusal throws `ErroreArchivio`. The checks after it confirm that nothing was created in the
    // folder or beside it.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, TArchivioRegistro::CreaFileRegistro(nome));
    QVERIFY(QDir(cartella.percorso()).isEmpty());
    QVERIFY(!QFileInfo::exists(cartella.percorso() + QStringLiteral("../fuori.lib")));
}

void TestArchivi::concurrentAppendsKeepEveryRecord_data()
{
    // The column picks the appender's mode: "soci" appends cards to Soci.pro, "registro" appends
    // pages to the register path given as the third argument.
    QTest::addColumn<QString>("tipo");
    QTest::newRow("cards") << QStringLiteral("soci");
    QTest::newRow("pages") << QStringLiteral("registro");
}

void TestArchivi::concurrentAppendsKeepEveryRecord()
{
    QFETCH(QString, tipo);
    CartellaTemporanea cartella;
    // 4 processes of 150 appends each, so 600 records are expected.
    const int processi = 4, perProcesso = 150;
    const bool soci = tipo == QStringLiteral("soci");
    const int dimensione = soci ? scheda::Dimensione : pagina::Dimensione;
    // The appender ignores this path in "soci" mode and opens Soci.pro from the folder argument.
    const QString file = cartella.file(soci ? QStringLiteral("Soci.pro") : QStringLiteral("Prova.lib"));
    // A trailing fragment left by an earlier crash: the first append lands over it.
    cartella.scrivi(QFileInfo(file).fileName(), QByteArray(dimensione + 17, '\x01'));

    // `QProcess` is a `QObject` and cannot be copied, so the vector holds owning pointers.
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int p = 0; p < processi; ++p) {
        auto figlio = std::make_unique<QProcess>();
        // All processes are started before any is waited on, so their appends overlap.
        figlio->start(QStringLiteral(APPENDER_PATH),
                      {tipo, cartella.percorso(), file, QString::number(p), QString::number(perProcesso)});
        figli.push_back(std::move(figlio));
    }
    for (auto& figlio : figli) {
        // Each process has two minutes. A timeout or a non-zero exit, which the appender returns
        // on `ErroreArchivio`, fails the test.
        QVERIFY(figlio->waitForFinished(120000));
        QCOMPARE(figlio->exitCode(), 0);
    }

    const QByteArray dati = cartella.leggi(QFileInfo(file).fileName());
    // dimensione + 17 bytes count as one whole card. The first append lands over the 17-byte
    // fragment, so the file ends at 1 + 600 whole records.
    QCOMPARE(dati.size(), dimensione * (1 + processi * perProcesso));
    QSet<QByteArray> visti;
    for (int i = 1; i <= processi * perProcesso; ++i) {
        const QByteArray record = dati.mid(i * dimensione, dimensione);
        // Every record is whole: the text written by the appender, then zeros.
        const int lunghezza = static_cast<unsigned char>(record[0]);
        const QByteArray testo = record.mid(1, lunghezza);
        QVERIFY2(testo.startsWith("P") && testo.contains('-'), testo.constData());
        QCOMPARE(record.mid(1 + lunghezza, 30), QByteArray(30, '\0'));
        visti.insert(testo);
    }
    // 600 distinct "P<process>-<i>" texts: no append was lost and none was written twice.
    QCOMPARE(visti.size(), processi * perProcesso);
}

void TestArchivi::batchAppendIsWholeOrNothing_data()
{
    QTest::addColumn<QString>("fine"); // how the source ends after 300 cards
    QTest::newRow("no more cards") << QStringLiteral("fine");
    QTest::newRow("given up") << QStringLiteral("annulla");
    QTest::newRow("source fails") << QStringLiteral("eccezione");
}

void TestArchivi::batchAppendIsWholeOrNothing()
{
    QFETCH(QString, fine);
    CartellaTemporanea cartella;
    // Two existing cards that must survive every ending unchanged.
    const QByteArray prima(scheda::Dimensione * 2, 'z');
    cartella.scrivi(QStringLiteral("Soci.pro"), prima);

    // 300 cards span several blocks of the batch.
    int date = 0;
    const auto sorgente = [&](TSchedaSocio& s) {
        // After 300 cards the row decides the ending: `Annulla`, an exception, or `Fine`.
        if (date == 300) {
            if (fine == QLatin1String("annulla"))
                return TArchivioSoci::Prossima::Annulla;
            if (fine == QLatin1String("eccezione"))
                throw ErroreArchivio(QStringLiteral("prova"));
            return TArchivioSoci::Prossima::Fine;
        }
        s.Dipendente = QStringLiteral("B%1").arg(date++);
        return TArchivioSoci::Prossima::Scheda;
    };
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // -2 is neither 300 nor -1, the values expected from `AccodaSchede` here. It stays when the
    // call throws, so the checks can tell the three endings apart.
    int aggiunte = -2;
    bool eccezione = false;
    try {
        aggiunte = archivio.AccodaSchede(sorgente);
    } catch (const ErroreArchivio&) {
        eccezione = true;
    }
    archivio.Chiudi();
    const QByteArray dopo = cartella.leggi(QStringLiteral("Soci.pro"));
    if (fine == QLatin1String("fine")) {
        // With `Fine`, all 300 cards follow the 2 old ones in the order given, 302 cards in all.
        QCOMPARE(aggiunte, 300);
        QCOMPARE(dopo.size(), scheda::Dimensione * 302);
        QCOMPARE(dopo.left(prima.size()), prima);
        for (int i = 0; i < 300; ++i)
            QCOMPARE(TSchedaSocio::Decodifica(dopo.constData() + (2 + i) * scheda::Dimensione).Dipendente,
                     QStringLiteral("B%1").arg(i));
    } else {
        // `Annulla` gives -1, while an exception leaves -2 and is passed on to the caller. Either
        // way the file is byte for byte as before, with none of the 300 cards kept.
        QCOMPARE(aggiunte, fine == QLatin1String("annulla") ? -1 : -2);
        QCOMPARE(eccezione, fine == QLatin1String("eccezione"));
        QCOMPARE(dopo, prima);
    }
}

void TestArchivi::batchAppendStaysTogetherBesideOtherAppends()
{
    // Other workstations append one card at a time while a batch goes in: the batch's cards stay together, and
    // every card of both is there.
    CartellaTemporanea cartella;
    const QString file = cartella.file(QStringLiteral("Soci.pro"));
    std::vector<std::unique_ptr<QProcess>> figli;
    // Two processes, each appending 200 single cards.
    for (int p = 0; p < 2; ++p) {
        auto figlio = std::make_unique<QProcess>();
        figlio->start(QStringLiteral(APPENDER_PATH),
                      {QStringLiteral("soci"), cartella.percorso(), file, QString::number(p), QStringLiteral("200")});
        // Waits until each process has started, so that the batch runs while they append.
        QVERIFY(figlio->waitForStarted());
        figli.push_back(std::move(figlio));
    }
    int date = 0;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // The batch of 400 must report 400 added.
    QCOMPARE(archivio.AccodaSchede([&date](TSchedaSocio& s) {
        if (date == 400)
            return TArchivioSoci::Prossima::Fine;
        s.Dipendente = QStringLiteral("B-%1").arg(date++);
        return TArchivioSoci::Prossima::Scheda;
    }),
             400);
    archivio.Chiudi();
    for (auto& figlio : figli) {
        QVERIFY(figlio->waitForFinished(120000));
        QCOMPARE(figlio->exitCode(), 0);
    }
    const QByteArray dati = cartella.leggi(QStringLiteral("Soci.pro"));
    // 400 cards from the batch plus 2 × 200 from the processes.
    QCOMPARE(dati.size(), scheda::Dimensione * 800);
    int primo = -1;
    // Finds the batch's first card. With 800 cards in all and 400 of the batch from there on, it
    // can be no later than index 400.
    for (int i = 0; i < 800 && primo < 0; ++i)
        if (TSchedaSocio::Decodifica(dati.constData() + i * scheda::Dimensione).Dipendente == u"B-0")
            primo = i;
    QVERIFY(primo >= 0 && primo <= 400);
    // The 400 batch cards must be consecutive and in order, with no single-card append between
    // them.
    for (int k = 0; k < 400; ++k)
        QCOMPARE(TSchedaSocio::Decodifica(dati.constData() + (primo + k) * scheda::Dimensione).Dipendente,
                 QStringLiteral("B-%1").arg(k));
}

void TestArchivi::overwriteIfUnchanged()
{
    CartellaTemporanea cartella;
    QByteArray esistente(scheda::Dimensione * 2, '\0');
    Scrivi(esistente, scheda::Dipendente, "Uno");
    // The fourth argument is a byte offset, so "Due" goes into the second card.
    Scrivi(esistente, scheda::Dipendente, "Due", scheda::Dimensione);
    cartella.scrivi(QStringLiteral("Soci.pro"), esistente);
    TSchedaSocio nuova;
    nuova.Dipendente = QStringLiteral("Nuovo");

    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // The bytes as shown: written.
    QVERIFY(archivio.ScriviSchedaSeInvariata(1, esistente.mid(scheda::Dimensione), nuova));
    // Bytes that are no longer on disk: nothing written.
    TSchedaSocio altra;
    altra.Dipendente = QStringLiteral("Altra");
    // The comparison is made with what is on disk when the call runs, and the previous call
    // changed that to "Nuovo".
    QVERIFY(!archivio.ScriviSchedaSeInvariata(1, esistente.mid(scheda::Dimensione), altra));
    // Past the end (the file was shortened) or with no bytes read: an error, nothing written.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviSchedaSeInvariata(2, nuova.Codifica(), altra));
    // A failure closes the file, so it is opened again before the next call.
    archivio.ApriOCrea();
    // Empty expected bytes throw, even for card 0, which exists.
    QVERIFY_THROWS_EXCEPTION(ErroreArchivio, archivio.ScriviSchedaSeInvariata(0, QByteArray(), altra));
    archivio.Chiudi();
    // Card 1 is untouched and card 2 holds the one successful write. Neither "Altra" write reached
    // the file.
    QCOMPARE(cartella.leggi(QStringLiteral("Soci.pro")), esistente.left(scheda::Dimensione) + nuova.Codifica());
}

void TestArchivi::concurrentOverwritesLoseNoUpdate()
{
    // Four workstations add one to the same card 150 times each, every time read, changed and written back only
    // if unchanged on disk: had the comparison not been made under the record's lock, updates would be lost.
    CartellaTemporanea cartella;
    QByteArray iniziale(scheda::Dimensione, '\0');
    // The name starts at "0". Each "contatore" step reads it as a number, adds one and writes it
    // back.
    Scrivi(iniziale, scheda::Dipendente, "0");
    cartella.scrivi(QStringLiteral("Soci.pro"), iniziale);
    const int processi = 4, perProcesso = 150;
    std::vector<std::unique_ptr<QProcess>> figli;
    for (int p = 0; p < processi; ++p) {
        auto figlio = std::make_unique<QProcess>();
        // The register path is left empty because "contatore" uses only Soci.pro.
        figlio->start(QStringLiteral(APPENDER_PATH), {QStringLiteral("contatore"), cartella.percorso(), QString(),
                                                      QString::number(p), QString::number(perProcesso)});
        figli.push_back(std::move(figlio));
    }
    for (auto& figlio : figli) {
        QVERIFY(figlio->waitForFinished(120000));
        QCOMPARE(figlio->exitCode(), 0);
    }
    QByteArray attesa(scheda::Dimensione, '\0');
    // 4 × 150 = 600, so the name must read "600" with the rest of the card zeros. A lost update
    // would leave a smaller number.
    Scrivi(attesa, scheda::Dipendente, QByteArray::number(processi * perProcesso));
    QCOMPARE(cartella.leggi(QStringLiteral("Soci.pro")), attesa);
}

// `QTEST_GUILESS_MAIN` supplies `main` with a `QCoreApplication`. The .moc include is needed
// because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestArchivi)
#include "test_archivi.moc"
