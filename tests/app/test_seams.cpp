/*
 * Tests the seams through which the program shows messages and file dialogs, opens outside targets
 * and reads the clock. While a SeamRecorder is alive it stands in for the real dialogs. Answers
 * queued with answer, answerFile and cancelFile are used up in call order, and each request is
 * recorded so it can be checked later. Once the recorder is destroyed, the real QMessageBox and
 * QFileDialog are used again. Tests of the real windows use AlDialogo, which runs a blocking
 * action, passes the dialog it opens to a callback and then closes it as its Chiusura argument
 * says. FixedClock pins Oggi and Adesso only for its own lifetime.
 */
#include "Modale.h"
#include "SeamRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

// Registering both enums lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(Messaggi::Tipo)
Q_DECLARE_METATYPE(Messaggi::Risposta)

class TestSeams : public QObject
{
    Q_OBJECT
private slots:
    void recorderAnswersInOrder();
    void recorderWorksInsideModalDialog();
    void realBoxHasTheKindsButtons_data();
    void realBoxHasTheKindsButtons();
    void fileDialogAnswers();
    void realSaveDialogAddsExtension();
    void openRecordsExactCommand();
    void openTarget_data();
    void openTarget();
    void clockCanBeFixed();
};

// Two answers are queued for five calls. The first two calls use them up in order, and the other
// three get the default answer for their kind.
void TestSeams::recorderAnswersInOrder()
{
    SeamRecorder rec;
    const QString avviso = QStringLiteral("Attenzione: manca il nome.\n\r\n\rRiprovare.");
    rec.answer(Messaggi::Risposta::Annulla);
    rec.answer(Messaggi::Risposta::No);
    // The notice uses the first queued answer, Annulla, even though Ok is its default.
    QCOMPARE(Messaggi::Avviso(nullptr, avviso), Messaggi::Risposta::Annulla);
    // The question uses the second queued answer, No, so it returns false. Its third argument is
    // the title, and it shows up as m[1].titolo.
    QVERIFY(!Messaggi::Domanda(nullptr, QStringLiteral("Eliminare?"), QStringLiteral(" Elimina")));
    // Queue empty: a question gets Yes, a notice OK.
    QVERIFY(Messaggi::Domanda(nullptr, QStringLiteral("Ancora?")));
    // The error box is reached with the queue already empty, so it gets its default, Ok.
    QCOMPARE(Messaggi::Errore(nullptr, QStringLiteral("Errore.\r\n\r\nFine")), Messaggi::Risposta::Ok);
    Messaggi::Semplice(nullptr, QStringLiteral("Fatto."));

    // Semplice returns nothing but is still recorded, which is why five calls give five entries.
    const auto& m = rec.messages();
    QCOMPARE(m.size(), 5);
    QCOMPARE(m[0].tipo, Messaggi::Tipo::Avviso);
    QCOMPARE(m[0].testo, avviso);
    // A message called without a title is recorded under the program's default title, leading
    // blank included.
    QCOMPARE(m[0].titolo, QStringLiteral(" Quirvane"));
    QCOMPARE(m[1].tipo, Messaggi::Tipo::Domanda);
    QCOMPARE(m[1].titolo, QStringLiteral(" Elimina"));
    QCOMPARE(m[3].tipo, Messaggi::Tipo::Errore);
    QCOMPARE(m[3].testo, QStringLiteral("Errore.\r\n\r\nFine"));
    QCOMPARE(m[4].tipo, Messaggi::Tipo::Semplice);
    // Zero pending answers shows that the two queued answers were used and none was left over.
    QCOMPARE(rec.pendingAnswers(), 0);
}

// The recorder must answer a question asked while a modal exec loop is running, with the open
// dialog as parent.
void TestSeams::recorderWorksInsideModalDialog()
{
    SeamRecorder rec;
    rec.answer(Messaggi::Risposta::No);
    QDialog dialogo;
    bool risposta = true;
    int esito = -1;
    // AlDialogo runs exec, calls the second lambda while the dialog is open, and then accepts it,
    // so esito ends up as Accepted.
    QVERIFY(AlDialogo<QDialog>([&] { esito = dialogo.exec(); },
                               [&](QDialog* d) { risposta = Messaggi::Domanda(d, QStringLiteral("Sovrascrivere?")); },
                               Chiusura::Accetta));
    QCOMPARE(esito, int(QDialog::Accepted));
    // The queued No turns into false. It started as true so that a missed call would show.
    QVERIFY(!risposta);
    QCOMPARE(rec.messageTexts(), QStringList{QStringLiteral("Sovrascrivere?")});
}

// Each row gives a message kind, the standard button set the real box must offer, the button to
// click, and the answer the call must return. Notice, error and information boxes offer Ok and
// Cancel, the plain box only Ok, and questions Yes and No.
void TestSeams::realBoxHasTheKindsButtons_data()
{
    QTest::addColumn<Messaggi::Tipo>("tipo");
    QTest::addColumn<int>("pulsanti");
    QTest::addColumn<int>("premuto");
    QTest::addColumn<Messaggi::Risposta>("risposta");
    const int okAnnulla = QMessageBox::Ok | QMessageBox::Cancel;
    // Semplice returns nothing, so mostra writes Ok itself for this row.
    QTest::newRow("plain") << Messaggi::Tipo::Semplice << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                           << Messaggi::Risposta::Ok;
    QTest::newRow("warning cancelled") << Messaggi::Tipo::Avviso << okAnnulla << int(QMessageBox::Cancel)
                                       << Messaggi::Risposta::Annulla;
    QTest::newRow("error") << Messaggi::Tipo::Errore << okAnnulla << int(QMessageBox::Ok) << Messaggi::Risposta::Ok;
    QTest::newRow("information") << Messaggi::Tipo::Informazione << okAnnulla << int(QMessageBox::Cancel)
                                 << Messaggi::Risposta::Annulla;
    QTest::newRow("question no") << Messaggi::Tipo::Domanda << int(QMessageBox::Yes | QMessageBox::No)
                                 << int(QMessageBox::No) << Messaggi::Risposta::No;
    QTest::newRow("question yes") << Messaggi::Tipo::Domanda << int(QMessageBox::Yes | QMessageBox::No)
                                  << int(QMessageBox::Yes) << Messaggi::Risposta::Si;
}

void TestSeams::realBoxHasTheKindsButtons()
{
    QFETCH(Messaggi::Tipo, tipo);
    QFETCH(int, pulsanti);
    QFETCH(int, premuto);
    QFETCH(Messaggi::Risposta, risposta);
    {
        SeamRecorder rec; // gone again before the box is shown: the real box must come back
    }
    // The text mixes a tag with odd line breaks. The box must keep it exactly as given and show it
    // as plain text, so the tag is never rendered.
    const QString testo = QStringLiteral("Riga uno <b>\n\r\n\rRiga due");
    int visti = 0;
    QString testoVisto, titoloVisto;
    Qt::TextFormat formato = Qt::AutoText;
    // Chiusa is not expected by any row, so a branch that never assigns ottenuta fails the final
    // comparison.
    Messaggi::Risposta ottenuta = Messaggi::Risposta::Chiusa;
    const auto mostra = [&] {
        switch (tipo) {
        case Messaggi::Tipo::Semplice:
            Messaggi::Semplice(nullptr, testo);
            ottenuta = Messaggi::Risposta::Ok;
            break;
        case Messaggi::Tipo::Avviso:
            ottenuta = Messaggi::Avviso(nullptr, testo);
            break;
        case Messaggi::Tipo::Errore:
            ottenuta = Messaggi::Errore(nullptr, testo);
            break;
        case Messaggi::Tipo::Informazione:
            ottenuta = Messaggi::Informazione(nullptr, testo);
            break;
        case Messaggi::Tipo::Domanda:
            ottenuta = Messaggi::Domanda(nullptr, testo) ? Messaggi::Risposta::Si : Messaggi::Risposta::No;
            break;
        }
    };
    // DallAzione leaves the closing to the callback: clicking the button closes the box and lets
    // the blocked call return.
    QVERIFY(AlDialogo<QMessageBox>(
        mostra,
        [&](QMessageBox* box) {
            visti = int(box->standardButtons());
            testoVisto = box->text();
            titoloVisto = box->windowTitle();
            formato = box->textFormat();
            // The int from the data row is cast back to StandardButton so button() finds the
            // matching button of that kind to click.
            box->button(QMessageBox::StandardButton(premuto))->click();
        },
        Chiusura::DallAzione));
    QCOMPARE(visti, pulsanti);
    QCOMPARE(testoVisto, testo);
    // With no title argument, the real box also gets the default title.
    QCOMPARE(titoloVisto, QStringLiteral(" Quirvane"));
    QCOMPARE(formato, Qt::PlainText);
    QCOMPARE(ottenuta, risposta);
}

// answerFile queues a path and cancelFile queues a cancel, and the two file calls use them up in
// that order.
void TestSeams::fileDialogAnswers()
{
    SeamRecorder rec;
    rec.answerFile(QStringLiteral("/tmp/foto uno.jpg"));
    rec.cancelFile();
    const QString filtro = QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
    QCOMPARE(Dialoghi::ApriFile(nullptr, QStringLiteral("Scegli"), QStringLiteral("/tmp"), filtro),
             QStringLiteral("/tmp/foto uno.jpg"));
    // SalvaFile gets the queued cancel, so it returns an empty string.
    QCOMPARE(Dialoghi::SalvaFile(nullptr, QStringLiteral("Salva"), QStringLiteral("/home"),
                                 QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"),
                                 QStringLiteral("jpg")),
             QString());
    // Nothing queued: cancel.
    QCOMPARE(Dialoghi::ApriFile(nullptr, QString(), QString(), QString()), QString());

    const auto& r = rec.fileRequests();
    // The third, unanswered call is recorded too, giving three requests.
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[0].tipo, Dialoghi::Richiesta::Tipo::Apri);
    QCOMPARE(r[0].titolo, QStringLiteral("Scegli"));
    QCOMPARE(r[0].cartella, QStringLiteral("/tmp"));
    QCOMPARE(r[0].filtro, filtro);
    QCOMPARE(r[1].tipo, Dialoghi::Richiesta::Tipo::Salva);
    QCOMPARE(r[1].nomeProposto, QStringLiteral("Foto.jpg"));
    QCOMPARE(r[1].estensione, QStringLiteral("jpg"));
    // File requests are kept apart from messages, so the message list stays empty.
    QVERIFY(rec.messages().isEmpty());
}

// This test uses the real save dialog without a recorder. A bare name picked in the dialog comes
// back with the given extension added, inside the chosen folder, so "Tessera" becomes the folder
// path plus "Tessera.jpg".
void TestSeams::realSaveDialogAddsExtension()
{
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QString titolo, scelto;
    // Accepted as the Save button does it.
    QVERIFY(AlDialogo<QFileDialog>(
        [&] {
            scelto = Dialoghi::SalvaFile(nullptr, QStringLiteral("Salva la foto"), cartella.path(),
                                         QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"),
                                         QStringLiteral("jpg"));
        },
        [&](QFileDialog* dialogo) {
            titolo = dialogo->windowTitle();
            dialogo->selectFile(QStringLiteral("Tessera"));
        },
        Chiusura::Accetta));
    QCOMPARE(titolo, QStringLiteral("Salva la foto"));
    QCOMPARE(scelto, cartella.filePath(QStringLiteral("Tessera.jpg")));

    // The placeholder is not empty, so comparing with an empty string proves that ApriFile
    // returned empty when the dialog was rejected.
    QString aperto = QStringLiteral("(not answered)");
    // Rifiuta rejects the open dialog. The callback has nothing to do.
    QVERIFY(AlDialogo<QFileDialog>(
        [&] { aperto = Dialoghi::ApriFile(nullptr, QString(), cartella.path(), QStringLiteral("Tutti i file (*)")); },
        [](QFileDialog*) {}, Chiusura::Rifiuta));
    QCOMPARE(aperto, QString());
}

// With a recorder, TMisc::Open records each command exactly as passed, outer quotes included,
// instead of handing it to the desktop.
void TestSeams::openRecordsExactCommand()
{
    SeamRecorder rec;
    const QString comando =
        QStringLiteral("\"mailto:segreteria@esempio.it?subject=Rinnovo iscrizione&body=Gentile socio\"");
    TMisc::Open(comando);
    TMisc::Open(QStringLiteral("\"/opt/Quirvane/Guida.pdf\""));
    QCOMPARE(rec.opened(), (QStringList{comando, QStringLiteral("\"/opt/Quirvane/Guida.pdf\"")}));

    // What the desktop would get: a mail address whose subject and body keep their blanks.
    const QUrl url = TMisc::Destinazione(comando);
    // Destinazione drops the outer quotes and parses the rest. For a mail command, the scheme is
    // mailto and the path is the bare address.
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("segreteria@esempio.it"));
    // Values are read FullyDecoded, so the blanks come back as spaces however the URL stores them.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Rinnovo iscrizione"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Gentile socio"));
}

// Quoted and unquoted commands are both accepted. Local paths map to the file scheme with the path
// unchanged, including blanks. A web address keeps its scheme, and its path is the part after the
// host.
void TestSeams::openTarget_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("percorso");
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/opt/Quirvane/Documenti_Allegati/verbale assemblea.pdf\"") << QStringLiteral("file")
        << QStringLiteral("/opt/Quirvane/Documenti_Allegati/verbale assemblea.pdf");
    QTest::newRow("folder without quotes")
        << QStringLiteral("/opt/Quirvane/") << QStringLiteral("file") << QStringLiteral("/opt/Quirvane/");
    QTest::newRow("web site") << QStringLiteral("\"https://www.esempio.it/quirvane\"") << QStringLiteral("https")
                              << QStringLiteral("/quirvane");
    QTest::newRow("mail") << QStringLiteral("\"mailto:info@esempio.it\"") << QStringLiteral("mailto")
                          << QStringLiteral("info@esempio.it");
}

void TestSeams::openTarget()
{
    QFETCH(QString, comando);
    QFETCH(QString, schema);
    QFETCH(QString, percorso);
    const QUrl url = TMisc::Destinazione(comando);
    // isValid shows that the command parsed as a URL at all before scheme and path are compared.
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), schema);
    QCOMPARE(url.path(), percorso);
}

// The fixed moment is half a minute before midnight, so Oggi must take its date from that moment.
void TestSeams::clockCanBeFixed()
{
    const QDateTime momento(QDate(2024, 3, 5), QTime(23, 59, 30));
    {
        FixedClock orologio(momento);
        QCOMPARE(Oggi(), QDate(2024, 3, 5));
        QCOMPARE(Adesso(), momento);
    }
    // Once the FixedClock goes out of scope, Adesso follows the real clock again: within a minute
    // of currentDateTime.
    QVERIFY(qAbs(Adesso().secsTo(QDateTime::currentDateTime())) < 60);
}

// QTEST_MAIN, unlike the GUI-less variant, builds a full application object, which the real
// message boxes and file dialogs need.
QTEST_MAIN(TestSeams)
#include "test_seams.moc"
