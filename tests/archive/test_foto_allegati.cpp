// The card's photo (file of the position, load, save to disk, remove, zoom) and the attachments window.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SchedeProva.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/PulsantiImmagine.h"
#include "archive/AllegaCartella.h"
#include "archive/FotoSocio.h"
#include "archive/Zoom.h"
#include "storage/Percorsi.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace prova;

namespace {

// The colour at the centre, near enough after JPEG compression.
bool ColoreVicino(const QImage& immagine, QColor atteso)
{
    // Compares only the centre pixel, allowing each channel to differ by less than 12. For
    // example, Qt::darkGreen (0, 128, 0) read back as (5, 120, 3) still passes, because JPEG
    // compression shifts colours slightly.
    const QColor c = immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
    return qAbs(c.red() - atteso.red()) < 12 && qAbs(c.green() - atteso.green()) < 12 &&
           qAbs(c.blue() - atteso.blue()) < 12;
}

// A BMP file header and info header claiming a picture of the given size, with no pixels after it.
QByteArray IntestazioneBmp(qint32 larghezza, qint32 altezza)
{
    // A 54-byte buffer is exactly the 14-byte BMP file header plus the 40-byte info header. Every
    // byte not set below stays zero.
    QByteArray h(54, '\0');
    // Writes v little-endian, as BMP requires: byte i holds bits 8*i to 8*i+7.
    auto scrivi32 = [&h](int offset, quint32 v) {
        for (int i = 0; i < 4; ++i)
            h[offset + i] = char((v >> (8 * i)) & 0xFF);
    };
    h[0] = 'B';
    h[1] = 'M';
    // Offset 2 is the file size and offset 10 is where pixel data starts. Both are 54, so the
    // declared data begins exactly where the buffer ends.
    scrivi32(2, 54);
    scrivi32(10, 54);
    scrivi32(14, 40);
    // Width and height are cast to unsigned and written raw. Only the declared size changes
    // between the rows that use this.
    scrivi32(18, quint32(larghezza));
    scrivi32(22, quint32(altezza));
    // One colour plane (offset 26) and 24 bits per pixel (offset 28) make the header look like an
    // ordinary true-colour bitmap.
    h[26] = 1;
    h[28] = 24;
    return h;
}

} // namespace

class TestFotoAllegati : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void photoOfTheShownCard_data();
    void photoOfTheShownCard();
    void bitmapLoadedAndSavedAsJpeg();
    void removeKeepsTheFileUntilSave();
    void saveToDisk();
    void zoomShowsThePhotoAndClosesOnClick();
    void attachmentsCopyAndWriteBack();
    void attachmentsCancelAndRefusals();
    void attachmentStoredUnderAnotherName_data();
    void attachmentStoredUnderAnotherName();

private:
    // Writes Soci.pro holding two cards, so the navigation buttons have a first and a last card to
    // move between.
    void unaScheda() { m_cartella->scrivi(QStringLiteral("Soci.pro"), Scheda("Rossi") + Scheda("Bianchi")); }
    QString sorgente(const QString& nome, const QByteArray& contenuto);

    // Recreated in init and dropped in cleanup, so each test function starts from a fresh card
    // folder.
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
    // Unlike the card folder, this directory lives as long as the test object. Files written
    // through sorgente by one test are still present in later ones.
    QTemporaryDir m_altrove;
    TfrmAnagrafica* w = nullptr;
};

void TestFotoAllegati::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
    // Every test drives this editor window. QVERIFY stops the test early if it could not be
    // opened.
    w = ApriEditore();
    QVERIFY(w);
}

void TestFotoAllegati::cleanup()
{
    // Windows are destroyed before the recorder and the card folder are released, and the dangling
    // pointer is cleared.
    Finestre::Distruggi();
    w = nullptr;
    m_seams.reset();
    m_cartella.reset();
}

QString TestFotoAllegati::sorgente(const QString& nome, const QByteArray& contenuto)
{
    // The name may contain a subfolder, as in "altro/carta.pdf". The parent directory is created
    // first so two sources can share a file name.
    const QString percorso = m_altrove.filePath(nome);
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    // If the file cannot be opened, the path is still returned, but nothing is written to it.
    if (f.open(QIODevice::WriteOnly))
        f.write(contenuto);
    return percorso;
}

void TestFotoAllegati::photoOfTheShownCard_data()
{
    QTest::addColumn<QByteArray>("file"); // the content of Schedario/Socio_1.jpg; empty: no file
    QTest::addColumn<QSize>("attesa");    // invalid: the placeholder
    // Encodes a solid blue image of the given size into JPEG bytes in memory, ready to be written
    // as the card's photo file.
    auto jpeg = [](QSize dimensione) {
        QByteArray dati;
        QBuffer buffer(&dati);
        buffer.open(QIODevice::WriteOnly);
        Tinta(dimensione, Qt::blue).save(&buffer, "JPG");
        return dati;
    };
    QTest::newRow("photo") << jpeg(QSize(400, 300)) << QSize(400, 300);
    // 3000 x 2000 is expected back as 2400 x 1600. Both sides shrink by the same factor of 0.8, so
    // the aspect ratio is kept.
    QTest::newRow("camera picture read scaled") << jpeg(QSize(3000, 2000)) << QSize(2400, 1600);
    QTest::newRow("no file") << QByteArray() << QSize();
    QTest::newRow("not a picture") << QByteArray("Rossi, Mario\r\n") << QSize();
    // A well-formed header with no pixel data after it must not produce a picture. The expected
    // size is invalid, so the placeholder is expected.
    QTest::newRow("header of 12000 x 9000, no pixels") << IntestazioneBmp(12000, 9000) << QSize();
    // 60000 x 60000 is also expected to fall back to the placeholder.
    QTest::newRow("header of an impossible size") << IntestazioneBmp(60000, 60000) << QSize();
}

void TestFotoAllegati::photoOfTheShownCard()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, attesa);
    unaScheda();
    // Card 2 first, with no photo, so that the placeholder of card 1 is a fresh result.
    QVERIFY(QDir(m_cartella->percorso()).mkpath(QStringLiteral("Schedario")));
    if (!file.isEmpty())
        m_cartella->scrivi(QStringLiteral("Schedario/Socio_1.jpg"), file);
    clicca(w->cmdUltimo);
    // A red 10 x 10 photo on card 2 means a stale image would be caught if card 1 failed to
    // replace it.
    w->ImpostaFoto(Tinta(QSize(10, 10), Qt::red));
    clicca(w->cmdPrimo);

    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    // A valid size means the loaded photo is checked by size. An invalid one means the shown image
    // must equal the placeholder pixmap.
    if (attesa.isValid())
        QCOMPARE(w->Foto().size(), attesa);
    else
        QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    // Every row, including the broken files, must finish without any message box.
    QVERIFY(m_seams->messages().isEmpty());
}

void TestFotoAllegati::bitmapLoadedAndSavedAsJpeg()
{
    const QString bmp = m_altrove.filePath(QStringLiteral("verde.bmp"));
    QVERIFY(Tinta(QSize(120, 90), Qt::darkGreen).save(bmp, "BMP"));
    m_seams->answerFile(bmp);
    clicca(w->btnCaricaFoto);
    // Exactly one file request is recorded, and its kind, title and filter are checked as given.
    QCOMPARE(m_seams->fileRequests().size(), 1);
    const Dialoghi::Richiesta r = m_seams->fileRequests().first();
    QCOMPARE(r.tipo, Dialoghi::Richiesta::Tipo::Apri);
    QCOMPARE(r.titolo, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."));
    QCOMPARE(r.filtro, QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // The bitmap chosen in the dialog is shown at its own 120 x 90 size.
    QCOMPARE(w->Foto().size(), QSize(120, 90));

    // A cancelled dialog changes nothing.
    m_seams->cancelFile();
    clicca(w->btnCaricaFoto);
    QCOMPARE(w->Foto().size(), QSize(120, 90));

    // Text is typed into the field and the date is set before Save is clicked.
    QTest::keyClicks(w->txtDipendente, QStringLiteral("Verdi"));
    w->txtDataSca->setText(QStringLiteral("31/12/2025"));
    clicca(w->btnSalva);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    // The card's photo file is read back by content. Its format must be JPEG even though a BMP was
    // loaded, and its size and colour must match.
    QImageReader salvata(m_cartella->file(QStringLiteral("Schedario/Socio_1.jpg")));
    QCOMPARE(salvata.format(), QByteArray("jpeg"));
    const QImage letta = salvata.read();
    QCOMPARE(letta.size(), QSize(120, 90));
    QVERIFY(ColoreVicino(letta, Qt::darkGreen));

    // A file that is no picture leaves the placeholder, silently.
    m_seams->clear();
    // A file named .jpg whose content is plain text.
    m_seams->answerFile(sorgente(QStringLiteral("finto.jpg"), "non sono una foto"));
    clicca(w->btnCaricaFoto);
    QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestFotoAllegati::removeKeepsTheFileUntilSave()
{
    unaScheda();
    // Writes a red 40 x 30 JPEG straight to card 1's photo path, before the card is shown.
    QVERIFY(ScriviFotoJpeg(Tinta(QSize(40, 30), Qt::red), PercorsoFotoSocio(QStringLiteral("1"))));
    clicca(w->cmdPrimo);
    QCOMPARE(w->Foto().size(), QSize(40, 30));

    // Removing the photo only changes the display. Leaving the card and returning reloads the 40 x
    // 30 file from disk.
    clicca(w->btnCancFoto);
    QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    clicca(w->cmdAvanti);
    clicca(w->cmdIndietro);
    QCOMPARE(w->Foto().size(), QSize(40, 30));

    // Removing and then saving makes the removal stick. The save confirmation is the last recorded
    // message.
    clicca(w->btnCancFoto);
    clicca(w->btnSalva);
    QCOMPARE(m_seams->messageTexts().last(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    clicca(w->cmdAvanti);
    clicca(w->cmdIndietro);
    // After the round trip the card shows a 366 x 274 image that is not red, so the 40 x 30 red
    // photo is no longer loaded.
    QCOMPARE(w->Foto().size(), QSize(366, 274));
    QVERIFY(!ColoreVicino(w->Foto(), Qt::red));
}

void TestFotoAllegati::saveToDisk()
{
    // Here no card is shown, and the photo is set directly on the editor.
    w->ImpostaFoto(Tinta(QSize(64, 48), Qt::yellow));
    const QString destinazione = m_altrove.filePath(QStringLiteral("ritratto.jpg"));
    m_seams->answerFile(destinazione);
    clicca(w->btnSalvaFoto);
    // The save dialog's kind, title, filter, proposed name and extension are all checked as
    // recorded.
    const Dialoghi::Richiesta r = m_seams->fileRequests().first();
    QCOMPARE(r.tipo, Dialoghi::Richiesta::Tipo::Salva);
    QCOMPARE(r.titolo, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."));
    QCOMPARE(r.filtro, QStringLiteral("File Jpeg (*.jpg)"));
    QCOMPARE(r.nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(r.estensione, QStringLiteral("jpg"));
    // The chosen destination must now hold a 64 x 48 JPEG, and the card keeps its photo.
    QImageReader scritta(destinazione);
    QCOMPARE(scritta.format(), QByteArray("jpeg"));
    QCOMPARE(scritta.size(), QSize(64, 48));
    QCOMPARE(w->Foto().size(), QSize(64, 48));

    // A file that cannot be written: the card shows the placeholder, no message.
    m_seams->answerFile(m_altrove.filePath(QStringLiteral("manca/ritratto.jpg")));
    clicca(w->btnSalvaFoto);
    QCOMPARE(w->Foto(), w->imgBianco->pixmap().toImage());
    QVERIFY(m_seams->messages().isEmpty());
}

void TestFotoAllegati::zoomShowsThePhotoAndClosesOnClick()
{
    const QImage foto = Tinta(QSize(80, 60), Qt::cyan);
    w->ImpostaFoto(foto);
    bool chiusa = false;
    // The first lambda opens the zoom window and the second inspects it. Clicking the picture is
    // expected to close it, matching Chiusura::DallAzione.
    QVERIFY(AlDialogo<TfrmZoom>([&] { clicca(w->btnZoomFoto); },
                                [&](TfrmZoom* z) {
                                    QCOMPARE(z->windowTitle(),
                                             QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
                                    QCOMPARE(z->imgFoto->Foto(), foto);
                                    clicca(z->imgFoto);
                                    // Visibility is recorded inside the callback and checked after
                                    // AlDialogo returns.
                                    chiusa = !z->isVisible();
                                },
                                Chiusura::DallAzione));
    QVERIFY(chiusa);
    // Closing the zoom leaves the card's photo unchanged.
    QCOMPARE(w->Foto(), foto);
}

void TestFotoAllegati::attachmentsCopyAndWriteBack()
{
    unaScheda();
    clicca(w->cmdPrimo);
    w->lblFile01->setText(QStringLiteral("vecchio.pdf"));
    // The description carries leading and trailing spaces. The dialog shows it trimmed, and the
    // card gets it back trimmed after Applica.
    w->lblDesc01->setText(QStringLiteral("  carta d'identità  "));
    const QString carta = sorgente(QStringLiteral("carta.pdf"), "prima copia");
    const QString altraCarta = sorgente(QStringLiteral("altro/carta.pdf"), "seconda copia");
    const QString copia = m_cartella->file(QStringLiteral("Documenti_Allegati/carta.pdf"));

    QVERIFY(AlDialogo<TfrmAllegaCartella>(
        [&] { clicca(w->btnAllegati); },
        [&](TfrmAllegaCartella* a) {
            QCOMPARE(a->windowTitle(), QStringLiteral(" Allega file"));
            QCOMPARE(a->lblMemory->text(), QStringLiteral("anagrafica"));
            QCOMPARE(a->txtFile01->text(), QStringLiteral("vecchio.pdf"));
            QCOMPARE(a->txtDesc01->text(), QStringLiteral("carta d'identità"));
            // An Apri button is enabled only where its slot names a file. At this point only slot
            // 1 does.
            QVERIFY(a->btnApri01->isEnabled());
            QVERIFY(!a->btnApri02->isEnabled());
            QVERIFY(!a->btnApri03->isEnabled());

            m_seams->answerFile(carta);
            clicca(a->btnSfoglia02);
            QCOMPARE(m_seams->fileRequests().last().titolo, QStringLiteral("Selezionare il file da allegare:"));
            // The slot shows only the file name, not the source path, and the copy lands in
            // Documenti_Allegati.
            QCOMPARE(a->txtFile02->text(), QStringLiteral("carta.pdf"));
            QVERIFY(a->btnApri02->isEnabled());
            QVERIFY(m_seams->messages().isEmpty());

            // Another carta.pdf: No keeps the first copy, and the slot names it.
            m_seams->answerFile(altraCarta);
            // No answers the overwrite question raised because carta.pdf is already in the
            // attachment folder.
            m_seams->answer(Messaggi::Risposta::No);
            clicca(a->btnSfoglia03);
            QCOMPARE(
                m_seams->messageTexts(),
                QStringList{QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file "
                                           "con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?")});
            QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Domanda);
            // With No, slot 3 still names carta.pdf, and the folder keeps the first copy's
            // content.
            QCOMPARE(a->txtFile03->text(), QStringLiteral("carta.pdf"));
            QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/carta.pdf")), QByteArray("prima copia"));
            // Yes replaces it.
            m_seams->answerFile(altraCarta);
            clicca(a->btnSfoglia03);
            // The second pick of the same file brings no No answer, and the stored copy now holds
            // the second content.
            QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/carta.pdf")), QByteArray("seconda copia"));

            clicca(a->btnApri02);
            // The opened path is the copy inside the attachment folder, wrapped in double quotes.
            QCOMPARE(m_seams->opened(), QStringList{QLatin1Char('"') + copia + QLatin1Char('"')});

            // Clearing slot 1 empties its file name and disables its Apri button, but leaves its
            // description.
            clicca(a->imgCancella01);
            QVERIFY(a->txtFile01->text().isEmpty());
            QVERIFY(!a->btnApri01->isEnabled());
            QTest::keyClicks(a->txtDesc02, QStringLiteral(" tessera "));
            clicca(a->btnApplica);
            QVERIFY(!a->isVisible());
        },
        Chiusura::DallAzione));

    // After Applica, slot 1 has no file but keeps the trimmed description. Slots 2 and 3 both name
    // carta.pdf, and " tessera " arrives trimmed.
    QCOMPARE(w->lblFile01->text(), QString());
    QCOMPARE(w->lblDesc01->text(), QStringLiteral("carta d'identità"));
    QCOMPARE(w->lblFile02->text(), QStringLiteral("carta.pdf"));
    QCOMPARE(w->lblDesc02->text(), QStringLiteral("tessera"));
    QCOMPARE(w->lblFile03->text(), QStringLiteral("carta.pdf"));

    // The card stores them at Save.
    clicca(w->btnSalva);
    const QByteArray archivio = m_cartella->leggi(QStringLiteral("Soci.pro"));
    // The archive stores slot 1 empty and slot 2 as carta.pdf for record 0 once Save is clicked.
    QCOMPARE(Testo(archivio, 0, File01), QByteArray());
    QCOMPARE(Testo(archivio, 0, File02), QByteArray("carta.pdf"));
}

void TestFotoAllegati::attachmentsCancelAndRefusals()
{
    w->lblFile01->setText(QStringLiteral("vecchio.pdf"));
    // A name that would not stay inside the attachment folder.
    const QString strano = sorgente(QStringLiteral("a\\b.pdf"), "x");
    // A file picked inside the attachment folder is its own copy: nothing asked, nothing lost.
    QVERIFY(QDir(m_cartella->percorso()).mkpath(QStringLiteral("Documenti_Allegati")));
    m_cartella->scrivi(QStringLiteral("Documenti_Allegati/gia.pdf"), "contenuto");
    const QString gia = m_cartella->file(QStringLiteral("Documenti_Allegati/gia.pdf"));
    const QString carta = sorgente(QStringLiteral("carta.pdf"), "prima copia");

    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                          [&](TfrmAllegaCartella* a) {
                                              // A cancelled file dialog leaves slot 2 empty.
                                              m_seams->cancelFile();
                                              clicca(a->btnSfoglia02);
                                              QVERIFY(a->txtFile02->text().isEmpty());

                                              // The source file's name contains a backslash. One
                                              // warning (Avviso) is expected, and the slot stays
                                              // empty.
                                              m_seams->answerFile(strano);
                                              clicca(a->btnSfoglia02);
                                              QCOMPARE(m_seams->messages().size(), 1);
                                              QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Avviso);
                                              QVERIFY(a->txtFile02->text().isEmpty());

                                              // Picking gia.pdf from the attachment folder itself
                                              // adds no message, since the count stays 1, and
                                              // fills slot 3 with its name.
                                              m_seams->answerFile(gia);
                                              clicca(a->btnSfoglia03);
                                              QCOMPARE(m_seams->messages().size(), 1);
                                              QCOMPARE(a->txtFile03->text(), QStringLiteral("gia.pdf"));

                                              // carta.pdf is copied into slot 2, then Annulla
                                              // closes the dialog without writing back to the
                                              // card.
                                              m_seams->answerFile(carta);
                                              clicca(a->btnSfoglia02);
                                              clicca(a->btnAnnulla);
                                          },
                                          Chiusura::DallAzione));

    // gia.pdf keeps its content, and no file with the backslash name was created in the folder.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/gia.pdf")), QByteArray("contenuto"));
    QVERIFY(!QFileInfo::exists(m_cartella->file(QStringLiteral("Documenti_Allegati/a\\b.pdf"))));
    // Annulla writes nothing back; the copy made stays.
    QCOMPARE(w->lblFile01->text(), QStringLiteral("vecchio.pdf"));
    QVERIFY(w->lblFile02->text().isEmpty());
    // The copy made before Annulla is still in the attachment folder.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/carta.pdf")), QByteArray("prima copia"));

    // A stored name that is no bare file name is not handed to the desktop.
    w->lblFile01->setText(QStringLiteral("../Soci.pro"));
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                          [&](TfrmAllegaCartella* a) {
                                              clicca(a->btnApri01);
                                              QVERIFY(m_seams->opened().isEmpty());
                                              // The recorder was not cleared, so the count is the
                                              // earlier warning plus one message from Apri, and
                                              // nothing is opened. Chiusura::Chiudi is passed
                                              // because clicking Apri does not close the window.
                                              QCOMPARE(m_seams->messages().size(), 2);
                                          },
                                          Chiusura::Chiudi));
}

void TestFotoAllegati::attachmentStoredUnderAnotherName_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("presente"); // what Documenti_Allegati/_ód_.pdf already holds, if anything
    QTest::addColumn<QString>("atteso");

    // Ł and ź become underscores while ó is kept, giving "_ód_.pdf".
    QTest::newRow("not Windows-1252") << QStringLiteral("Łódź.pdf") << QByteArray() << QStringLiteral("_ód_.pdf");
    QTest::newRow("taken by another file")
        << QStringLiteral("Łódź.pdf") << QByteArray("altro verbale") << QStringLiteral("_ód_ (2).pdf");
    QTest::newRow("taken by the same file")
        << QStringLiteral("Łódź.pdf") << QByteArray("verbale") << QStringLiteral("_ód_.pdf");
    // 248 'v' plus ".pdf" gives 252 characters. The stored name keeps 246 'v' plus ".pdf", which
    // is 250 characters.
    QTest::newRow("252 characters") << QString(248, u'v') + QStringLiteral(".pdf") << QByteArray()
                                    << QString(246, u'v') + QStringLiteral(".pdf");
}

void TestFotoAllegati::attachmentStoredUnderAnotherName()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, presente);
    QFETCH(QString, atteso);
    unaScheda();
    clicca(w->cmdPrimo);
    const QString scelto = sorgente(nome, "verbale");
    // The path a row may fill beforehand, so the "taken" rows meet an existing file.
    const QString occupato = QStringLiteral("Documenti_Allegati/_ód_.pdf");
    if (!presente.isEmpty()) {
        QVERIFY(QDir(m_cartella->percorso()).mkpath(QStringLiteral("Documenti_Allegati")));
        m_cartella->scrivi(occupato, presente);
    }

    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                          [&](TfrmAllegaCartella* a) {
                                              m_seams->answerFile(scelto);
                                              clicca(a->btnSfoglia01);
                                              QCOMPARE(a->txtFile01->text(), atteso);
                                              clicca(a->btnApplica);
                                          },
                                          Chiusura::DallAzione));
    // Exactly one Informazione message is expected, ending with the name actually used.
    QCOMPARE(m_seams->messages().size(), 1);
    QCOMPARE(m_seams->messages().first().tipo, Messaggi::Tipo::Informazione);
    QCOMPARE(m_seams->messages().first().testo,
             QStringLiteral("Il nome del file contiene caratteri non ammessi o è troppo lungo: il file è stato "
                            "allegato con il nome\r\n\r\n") +
                 atteso);
    // The copy under the new name holds the source content. A file that was already there is left
    // unchanged.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Documenti_Allegati/") + atteso), QByteArray("verbale"));
    if (!presente.isEmpty())
        QCOMPARE(m_cartella->leggi(occupato), presente);

    clicca(w->btnSalva);
    // The archive stores the name as Latin-1 bytes, which "ó" and plain 'v' both fit.
    QCOMPARE(Testo(m_cartella->leggi(QStringLiteral("Soci.pro")), 0, File01), atteso.toLatin1());
    // Read back from the file, the card names the copy, and Apri opens it.
    clicca(w->cmdAvanti);
    clicca(w->cmdIndietro);
    QCOMPARE(w->lblFile01->text(), atteso);
    QVERIFY(AlDialogo<TfrmAllegaCartella>([&] { clicca(w->btnAllegati); },
                                          [&](TfrmAllegaCartella* a) { clicca(a->btnApri01); }, Chiusura::Chiudi));
    // Apri opens the renamed copy in the attachment folder, quoted like any other attachment.
    QCOMPARE(m_seams->opened(),
             QStringList{QLatin1Char('"') + m_cartella->file(QStringLiteral("Documenti_Allegati/") + atteso) +
                         QLatin1Char('"')});
}

QTEST_MAIN(TestFotoAllegati)
#include "test_foto_allegati.moc"
