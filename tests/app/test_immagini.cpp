#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>

namespace {

// Every picture of the resource file, with the size its control is laid out for.
struct Immagine
{
    const char* nome;
    int larghezza;
    int altezza;
};

const Immagine kImmagini[] = {
    {"iconaProgramma.svg", 64, 64},
    // start window
    {"icoNome.svg", 600, 80},
    {"imgSottotitolo.svg", 900, 30},
    {"imgAnagrafica.svg", 368, 368},
    {"imgRegistro.svg", 368, 368},
    {"btnAnagrafica.svg", 442, 79},
    {"btnRegistro.svg", 442, 79},
    {"imgInfo.svg", 48, 48},
    {"imgGuida.svg", 48, 48},
    {"imgCopyright.svg", 48, 48},
    {"imgEsci.svg", 48, 48},
    {"imgCartella.svg", 48, 48},
    {"logoCartellaDati.svg", 560, 70},
    {"imgBackup.svg", 48, 48},
    {"logoBackup.svg", 640, 70},
    {"imgSito.svg", 961, 22},
    // password, help, information and splash windows
    {"logoPassword.svg", 420, 90},
    {"logoCambiaPassword.svg", 420, 90},
    {"logoGuida.svg", 670, 70},
    {"imgPDF.svg", 32, 32},
    {"logoInfo.svg", 480, 120},
    {"imgEmail.svg", 32, 32},
    {"logoSplash.svg", 520, 260},
    {"imgWeb.svg", 32, 32},
    // working windows
    {"icoNuovo.svg", 32, 32},
    {"icoSalva.svg", 32, 32},
    {"icoDuplica.svg", 32, 32},
    {"icoPrimo.svg", 32, 32},
    {"icoIndietro.svg", 32, 32},
    {"icoAvanti.svg", 32, 32},
    {"icoUltimo.svg", 32, 32},
    {"icoTrova.svg", 32, 32},
    {"icoStampa.svg", 32, 32},
    {"icoAnteprima.svg", 32, 32},
    {"icoEsporta.svg", 32, 32},
    {"icoCalendario.svg", 32, 32},
    {"icoAllega.svg", 32, 32},
    {"icoCestino.svg", 32, 32},
    {"icoWebcam.svg", 32, 32},
    {"icoFoto.svg", 32, 32},
    {"icoZoom.svg", 32, 32},
    {"icoImporta.svg", 32, 32},
    {"icoTessera.svg", 32, 32},
    {"icoAnonimizza.svg", 32, 32},
    {"icoStatistiche.svg", 32, 32},
    {"fotoSegnaposto.svg", 150, 190},
    {"imgBianco.svg", 366, 274},
    {"disegnoWebcam.svg", 366, 274},
    {"disegnoFotocamera.svg", 366, 274},
    // identifier check windows
    {"logoCodFisc.svg", 520, 80},
    {"logoPartitaIva.svg", 520, 80},
    {"logoIban.svg", 520, 80},
    // export window
    {"logoEsporta.svg", 480, 80},
    {"icoMano.svg", 64, 48},
    {"imgFoglio.svg", 64, 64},
    {"imgPorta.svg", 48, 48},
    // member card editor and attachments
    {"imgIntestazione.svg", 560, 46},
    {"icoScaduti.svg", 32, 32},
    {"icoGomma.svg", 32, 32},
    {"icoControlla.svg", 32, 32},
    {"imgDecoro.svg", 134, 134},
    {"imgIstruzioniAllegati.svg", 543, 49},
    // register menu, creation and list, page editor
    {"titoloRegistro.svg", 600, 80},
    {"istruzioniCreaRegistro.svg", 760, 170},
    {"istruzioniApriRegistro.svg", 760, 190},
    {"icoControllaCodice.svg", 32, 32},
    // register frontispiece: window and printed sheet
    {"logoFrontespizio.svg", 560, 64},
    {"imgNumero.svg", 56, 64},
    {"imgTotaleSoci.svg", 170, 64},
    {"frontespizioTitolo.svg", 605, 45},
    {"frontespizioNumero.svg", 30, 26},
    {"frontespizioTotaleSoci.svg", 174, 23},
    // member card printing: windows and printed sheet
    {"logoCartellaScheda.svg", 82, 68},
    {"istruzioniAnteprimaAna.svg", 336, 72},
    {"istruzioniStampaAna.svg", 336, 72},
    {"istruzioniAnteprimaAna2.svg", 336, 46},
    {"istruzioniStampaAna2.svg", 336, 46},
    {"decoroStampaScheda.svg", 72, 88},
    // member search and expiry lists
    {"logoTrovaSoci.svg", 830, 80},
    {"logoRisultati.svg", 830, 80},
    {"logoScadute.svg", 830, 80},
    {"logoSospesi.svg", 830, 80},
    // register page preview and printing
    {"logoAnteprimaRegistro.svg", 520, 80},
    {"istruzioniAnteprimaRegistro.svg", 520, 56},
    {"logoStampaRegistro.svg", 520, 80},
    {"istruzioniStampaRegistro.svg", 520, 56},
    // member import and register page search
    {"logoImportaSoci.svg", 830, 80},
    {"logoTrovaRegistro.svg", 830, 80},
};

} // namespace

class TestImmagini : public QObject
{
    Q_OBJECT
private slots:
    void resourceHoldsExactlyTheListedPictures();
    void everyPictureRendersAtItsSize_data();
    void everyPictureRendersAtItsSize();
};

void TestImmagini::resourceHoldsExactlyTheListedPictures()
{
    QSet<QString> attese;
    for (const Immagine& i : kImmagini)
        attese.insert(QString::fromLatin1(i.nome));
    const QStringList presenti = QDir(QStringLiteral(":/immagini")).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(presenti.begin(), presenti.end()), attese);
}

void TestImmagini::everyPictureRendersAtItsSize_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QSize>("dimensione");
    for (const Immagine& i : kImmagini)
        QTest::newRow(i.nome) << QStringLiteral(":/immagini/") + QLatin1String(i.nome) << QSize(i.larghezza, i.altezza);
}

void TestImmagini::everyPictureRendersAtItsSize()
{
    QFETCH(QString, percorso);
    QFETCH(QSize, dimensione);

    // Goes through the SVG image-format plugin, as QPixmap and QIcon do in the windows.
    const QImage immagine = QImage(percorso).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!immagine.isNull(), qPrintable(percorso));
    QCOMPARE(immagine.size(), dimensione);

    // A file that parses but draws nothing (wrong units, a broken path) would still load: count painted pixels.
    qint64 dipinti = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(immagine.constScanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            dipinti += qAlpha(riga[x]) > 0;
    }
    QVERIFY2(dipinti * 100 >= qint64(dimensione.width()) * dimensione.height() * 3,
             qPrintable(QStringLiteral("%1: only %2 painted pixels").arg(percorso).arg(dipinti)));
}

QTEST_MAIN(TestImmagini)
#include "test_immagini.moc"
