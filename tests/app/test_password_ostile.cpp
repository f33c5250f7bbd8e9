// Damaged password stores (unins000.dll) through the password and change-password windows: nobody gets in
// on a store that does not hold the password, nothing crashes, a failed change leaves the store exactly as
// it was, and a successful one rewrites only the password line.

#include "ByteCasuali.h"
#include "CartellaTemporanea.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Finestre.h"
#include "app/Password.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Store = QStringLiteral("unins000.dll");
// Stand for no file at all and for a folder in the store's place.
const QByteArray Nessuno = "<nessuno>";
const QByteArray Cartella = "<cartella>";
// "SEGRETO" and "NUOVA1" scrambled by hand from the documented key sequence (start 7381, then
// (key + s) * 48139 + 36941 modulo 65536, each byte XOR the key's high byte).
const QByteArray Segreto = "4F0526C075C683";
const QByteArray Nuova = "522123C0D55E";

const QString Errata = QStringLiteral("Attenzione: password errata.");
const QString ErroreLettura = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                             "della password. Si consiglia di reinstallare il software.");
const QString VecchiaErrata = QStringLiteral("Attenzione: vecchia password errata.");
const QString ErroreModifica = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                              "modifica della password. Si consiglia di reinstallare il software.");
const QString Completata = QStringLiteral("Modifica della password completata con successo.");

enum Esito
{
    Accettata,
    Rifiutata,
    Illeggibile
};

// Random lowercase letters: text without a single line break.
QByteArray Lettere(quint32 seme, int byte)
{
    QByteArray b = Casuale(seme, byte);
    for (char& c : b)
        c = char('a' + quint8(c) % 26);
    return b;
}

QByteArray Sezione(const QByteArray& valore)
{
    return "[Accesso]\r\nValore=" + valore + "\r\n";
}

} // namespace

class TestPasswordOstile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanupTestCase() { Finestre::Distruggi(); }
    void login_data() { archivi(); }
    void login();
    void change_data() { archivi(); }
    void change();

private:
    // The damaged stores, each tried through both windows. `riga` is the password line a change replaces.
    static void archivi();
    void accedi(const QString& testo);
    void prepara(const QByteArray& archivio);

    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<SeamRecorder> m_seams;
};

void TestPasswordOstile::archivi()
{
    QTest::addColumn<QByteArray>("archivio");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QByteArray>("riga");

    QTest::newRow("no file") << Nessuno << int(Rifiutata) << QByteArray();
    QTest::newRow("folder in its place") << Cartella << int(Rifiutata) << QByteArray();
    QTest::newRow("empty") << QByteArray("") << int(Rifiutata) << QByteArray();
    QTest::newRow("random bytes") << Casuale(11, 4096) << int(Rifiutata) << QByteArray();
    QTest::newRow("section missing") << "[Altro]\r\nValore=" + Segreto + "\r\n" << int(Rifiutata) << QByteArray();
    QTest::newRow("key missing") << "[Accesso]\r\nChiave=" + Segreto + "\r\n" << int(Rifiutata) << QByteArray();
    QTest::newRow("section without bracket") << "[Accesso\r\nValore=" + Segreto + "\r\n"
                                             << int(Rifiutata) << QByteArray();
    QTest::newRow("empty value") << Sezione("") << int(Rifiutata) << QByteArray();
    QTest::newRow("non-hex pair") << Sezione("4F05ZZC075C683") << int(Illeggibile) << QByteArray();
    QTest::newRow("binary value") << Sezione("\x81\x8D\x8F\x90\x9D\xFF") << int(Illeggibile) << QByteArray();
    QTest::newRow("odd number of digits") << Sezione(Segreto + "5") << int(Accettata) << "Valore=" + Segreto + "5\r\n";
    QTest::newRow("odd, last one not hex") << Sezione(Segreto + "Z") << int(Accettata) << "Valore=" + Segreto + "Z\r\n";
    QTest::newRow("garbage and NULs around")
        << Casuale(12, 3000) + "\r\n" + Sezione(Segreto) + QByteArray("\0\0\0", 3) + Casuale(13, 500) << int(Accettata)
        << "Valore=" + Segreto + "\r\n";
    QTest::newRow("lower case, blanks, other case") << "[ accesso ]\r\n  VALORE =  " + Segreto.toLower() + "  \r\n"
                                                    << int(Accettata) << "  VALORE =  " + Segreto.toLower() + "  \r\n";
    QTest::newRow("CR line ends, no final break")
        << "[Altro]\rX=1\r[Accesso]\rValore=" + Segreto << int(Accettata) << "Valore=" + Segreto;
    QTest::newRow("LF line ends") << "[Accesso]\nValore=" + Segreto + "\n[Altro]\nX=1\n"
                                  << int(Accettata) << "Valore=" + Segreto + "\n";
    QTest::newRow("duplicate sections and keys") << Sezione(Segreto) + "Valore=5DC5F4CCB8\r\n" + Sezione("5DC5F4CCB8")
                                                 << int(Accettata) << "Valore=" + Segreto + "\r\n";
    QTest::newRow("UTF-8 byte order mark")
        << "\xEF\xBB\xBF" + Sezione(Segreto) << int(Accettata) << "Valore=" + Segreto + "\r\n";
    QTest::newRow("huge, store at the end")
        << Casuale(14, 4 << 20) + "\r\n" + Sezione(Segreto) << int(Accettata) << "Valore=" + Segreto + "\r\n";
    QTest::newRow("huge value") << Sezione(Segreto.repeated(150000)) << int(Rifiutata) << QByteArray();
    QTest::newRow("one 1 MB line") << Lettere(15, 1 << 20) << int(Rifiutata) << QByteArray();
}

void TestPasswordOstile::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    m_seams = std::make_unique<SeamRecorder>();
}

void TestPasswordOstile::cleanup()
{
    // The window set serves every case: each starts again from the password window.
    Finestre::Avvio()->hide();
    Finestre::CambiaPassword()->hide();
    m_seams.reset();
    m_cartella.reset();
}

void TestPasswordOstile::prepara(const QByteArray& archivio)
{
    if (archivio == Cartella)
        QVERIFY(QDir(m_cartella->percorso()).mkdir(Store));
    else if (archivio != Nessuno)
        m_cartella->scrivi(Store, archivio);
    Finestre::Crea();
    Finestre::Password()->Riprendi();
    QVERIFY(QTest::qWaitForWindowExposed(Finestre::Password()));
}

void TestPasswordOstile::accedi(const QString& testo)
{
    TfrmPassword* p = Finestre::Password();
    p->txtPassword->clear();
    QTest::keyClicks(p->txtPassword, testo);
    QTest::keyClick(p->txtPassword, Qt::Key_Return);
}

void TestPasswordOstile::login()
{
    QFETCH(QByteArray, archivio);
    QFETCH(int, esito);
    prepara(archivio);
    TfrmPassword* p = Finestre::Password();

    // A password the store does not hold never opens the program, whatever the store looks like.
    accedi(QStringLiteral("qualsiasi"));
    QVERIFY(p->isVisible());
    QVERIFY(!Finestre::Avvio()->isVisible());
    QCOMPARE(m_seams->messageTexts(), QStringList{esito == Illeggibile ? ErroreLettura : Errata});
    m_seams->clear();

    accedi(QStringLiteral("  segreto "));
    QCOMPARE(Finestre::Avvio()->isVisible(), esito == Accettata);
    QCOMPARE(p->isVisible(), esito != Accettata);
    QCOMPARE(m_seams->messageTexts(),
             esito == Accettata ? QStringList() : QStringList{esito == Illeggibile ? ErroreLettura : Errata});
    // Refused: the field is emptied; unreadable store: the window stays as it was.
    if (esito != Accettata)
        QCOMPARE(p->txtPassword->text(), esito == Illeggibile ? QStringLiteral("  segreto ") : QString());
    if (archivio == Cartella)
        QVERIFY(QFileInfo(m_cartella->file(Store)).isDir());
    else if (archivio == Nessuno)
        QVERIFY(!QFileInfo::exists(m_cartella->file(Store)));
    else
        QCOMPARE(m_cartella->leggi(Store), archivio);
}

void TestPasswordOstile::change()
{
    QFETCH(QByteArray, archivio);
    QFETCH(int, esito);
    QFETCH(QByteArray, riga);
    prepara(archivio);
    TfrmCambiaPassword* c = Finestre::CambiaPassword();
    clicca(Finestre::Password()->btnCambiaPassword);
    QVERIFY(c->isVisible());
    QTest::keyClicks(c->txtPasswordOld, QStringLiteral("segreto"));
    QTest::keyClicks(c->txtPasswordNew, QStringLiteral("nuova1"));
    QTest::keyClicks(c->txtConferma, QStringLiteral("nuova1"));
    clicca(c->cmdOK);

    const QString atteso = esito == Accettata ? Completata : esito == Illeggibile ? ErroreModifica : VecchiaErrata;
    QCOMPARE(m_seams->messageTexts(), QStringList{atteso});
    QCOMPARE(c->isVisible(), esito != Accettata);
    if (esito != Accettata) {
        // Nothing written: the store is exactly what it was (no file, no folder content, the same bytes).
        if (archivio == Cartella)
            QVERIFY(QDir(m_cartella->file(Store)).isEmpty());
        else if (archivio == Nessuno)
            QVERIFY(!QFileInfo::exists(m_cartella->file(Store)));
        else
            QCOMPARE(m_cartella->leggi(Store), archivio);
        return;
    }

    // Only the password line changed; the new store opens with the new password and not with the old one.
    QByteArray dopo = archivio;
    const qsizetype dove = dopo.indexOf(riga);
    QVERIFY(dove >= 0);
    dopo.replace(dove, riga.size(), "Valore=" + Nuova + "\r\n");
    QCOMPARE(m_cartella->leggi(Store), dopo);
    m_seams->clear();
    accedi(QStringLiteral("segreto"));
    QCOMPARE(m_seams->messageTexts(), QStringList{Errata});
    accedi(QStringLiteral("NUOVA1"));
    QVERIFY(Finestre::Avvio()->isVisible());
}

QTEST_MAIN(TestPasswordOstile)
#include "test_password_ostile.moc"
