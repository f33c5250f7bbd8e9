// Files replaced whole: written in chunks, and a failure at any point leaves the old file as it was.

#include "storage/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Pieces of growing sizes, each filled with its own letter, so that a lost or repeated chunk shows.
QList<QByteArray> Pezzi(const QList<int>& dimensioni)
{
    QList<QByteArray> pezzi;
    for (int i = 0; i < dimensioni.size(); ++i)
        pezzi << QByteArray(dimensioni.at(i), char('a' + i % 26));
    return pezzi;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    void piecesAcrossChunks_data();
    void piecesAcrossChunks();
    void failedWriteKeepsOldFile();
};

void TestWholeFile::piecesAcrossChunks_data()
{
    QTest::addColumn<QList<int>>("dimensioni");
    QTest::addColumn<int>("blocco");
    QTest::newRow("small pieces fill several chunks") << QList<int>{3, 5, 1, 7, 2, 8, 4} << 8;
    QTest::newRow("pieces exactly a chunk") << QList<int>{8, 8, 3, 8} << 8;
    QTest::newRow("pieces larger than a chunk") << QList<int>{2, 30, 1, 17, 0, 5} << 8;
    QTest::newRow("nothing") << QList<int>{} << 8;
    QTest::newRow("default chunk, several MB") << QList<int>{700000, 900000, 1 << 20, 3, 1500000} << 0;
}

void TestWholeFile::piecesAcrossChunks()
{
    QFETCH(QList<int>, dimensioni);
    QFETCH(int, blocco);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("Soci.xls"));
    QFile vecchio(percorso);
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("an older and longer file that must be replaced entirely");
    vecchio.close();

    const QList<QByteArray> pezzi = Pezzi(dimensioni);
    QByteArray atteso;
    for (const QByteArray& p : pezzi)
        atteso += p;
    qint64 totale = -1;
    const auto produci = [&](ChunkSink& sink) {
        for (const QByteArray& p : pezzi)
            sink.append(p);
        totale = sink.total();
    };
    QVERIFY(blocco > 0 ? writeWholeFileStreamed(percorso, produci, blocco) : writeWholeFileStreamed(percorso, produci));
    QCOMPARE(totale, qint64(atteso.size()));
    QCOMPARE(Leggi(percorso), atteso);
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Soci.xls")});
}

void TestWholeFile::failedWriteKeepsOldFile()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("Soci.xls"));
    const QByteArray vecchio = "<html>export of yesterday</html>";
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(vecchio);
    f.close();

    // A child process whose files may not grow beyond 3 MB: the fourth 1 MB chunk fails as on a full disk,
    // whoever runs the test (root included).
    const pid_t figlio = fork();
    QVERIFY(figlio >= 0);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{3 << 20, 3 << 20};
        setrlimit(RLIMIT_FSIZE, &limite);
        bool fallita = false;
        int pezziDopo = 0;
        const bool scritto = writeWholeFileStreamed(percorso, [&](ChunkSink& sink) {
            const QByteArray riga(1000, 'x');
            for (int i = 0; i < 10000; ++i) {
                sink.append(riga);
                if (fallita)
                    ++pezziDopo;
                fallita = fallita || sink.failed();
            }
        });
        // 2: written although it should not; 3: the failure went unnoticed while producing.
        _exit(scritto ? 2 : (fallita && pezziDopo > 0 ? 0 : 3));
    }
    int stato = 0;
    QCOMPARE(waitpid(figlio, &stato, 0), figlio);
    QVERIFY(WIFEXITED(stato));
    QCOMPARE(WEXITSTATUS(stato), 0);
    QCOMPARE(Leggi(percorso), vecchio);
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Soci.xls")});
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"
