// Where the browse arrows of both editors lead, from the record count and the position on screen.

#include "app/Navigazione.h"

#include <QTest>

// The declarations let both enums serve as data-table columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Freccia)
Q_DECLARE_METATYPE(Meta::Tipo)

class TestNavigazione : public QObject
{
    Q_OBJECT
private slots:
    void destination_data();
    void destination();
};

void TestNavigazione::destination_data()
{
    QTest::addColumn<Freccia>("freccia");
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<int>("posizione"); // 0: a record not yet stored
    QTest::addColumn<Meta::Tipo>("tipo");
    QTest::addColumn<int>("indice"); // read only for a record
    QTest::addColumn<bool>("svuota");

    const auto Record = Meta::Tipo::Record;
    const auto Nessuna = Meta::Tipo::Nessuna;
    const auto Vuoto = Meta::Tipo::Vuoto;
    // Positions count from 1 and indices from 0. With 3 records, "last" gives index 2, "next" from
    // position 1 gives index 1, and "previous" from position 3 gives index 1.
    QTest::newRow("first") << Freccia::Primo << 3 << 2 << Record << 0 << false;
    QTest::newRow("first from a new record") << Freccia::Primo << 3 << 0 << Record << 0 << false;
    QTest::newRow("first, empty archive") << Freccia::Primo << 0 << 2 << Vuoto << 0 << false;
    QTest::newRow("last") << Freccia::Ultimo << 3 << 1 << Record << 2 << false;
    QTest::newRow("last from a new record") << Freccia::Ultimo << 3 << 0 << Record << 2 << false;
    QTest::newRow("last, empty archive") << Freccia::Ultimo << 0 << 0 << Vuoto << 0 << false;
    QTest::newRow("next") << Freccia::Avanti << 3 << 1 << Record << 1 << false;
    // From an unsaved record (position 0), both "next" and "previous" lead to index 0, the first
    // record.
    QTest::newRow("next from a new record") << Freccia::Avanti << 3 << 0 << Record << 0 << false;
    // A position at or beyond the count has no next record, so the result is Nessuna with no
    // index.
    QTest::newRow("next on the last record") << Freccia::Avanti << 3 << 3 << Nessuna << 0 << false;
    QTest::newRow("next past a shortened file") << Freccia::Avanti << 3 << 5 << Nessuna << 0 << false;
    // Of the four arrows, only Avanti on an empty archive asks for the position to be cleared.
    QTest::newRow("next, empty archive") << Freccia::Avanti << 0 << 2 << Vuoto << 0 << true;
    QTest::newRow("next from a new record, empty archive") << Freccia::Avanti << 0 << 0 << Vuoto << 0 << true;
    QTest::newRow("previous") << Freccia::Indietro << 3 << 3 << Record << 1 << false;
    QTest::newRow("previous to the first") << Freccia::Indietro << 3 << 2 << Record << 0 << false;
    QTest::newRow("previous on the first record") << Freccia::Indietro << 3 << 1 << Nessuna << 0 << false;
    // Position 1 gives Nessuna even when the count is 0, while positions 0 and 2 on an empty
    // archive give Vuoto.
    QTest::newRow("previous on the first record, empty archive")
        << Freccia::Indietro << 0 << 1 << Nessuna << 0 << false;
    QTest::newRow("previous from a new record") << Freccia::Indietro << 3 << 0 << Record << 0 << false;
    QTest::newRow("previous, empty archive") << Freccia::Indietro << 0 << 2 << Vuoto << 0 << false;
    QTest::newRow("previous from a new record, empty archive") << Freccia::Indietro << 0 << 0 << Vuoto << 0 << false;
    // The record before a position past the end is not there either: the editor's read reports it.
    QTest::newRow("previous past a shortened file") << Freccia::Indietro << 3 << 6 << Record << 4 << false;
}

void TestNavigazione::destination()
{
    QFETCH(Freccia, freccia);
    QFETCH(int, conteggio);
    QFETCH(int, posizione);
    QFETCH(Meta::Tipo, tipo);
    QFETCH(int, indice);
    QFETCH(bool, svuota);
    const Meta meta = Destinazione(freccia, conteggio, posizione);
    QCOMPARE(meta.tipo, tipo);
    // The index is compared only for a record, so rows of other kinds put 0 there as filler.
    if (tipo == Meta::Tipo::Record)
        QCOMPARE(meta.indice, indice);
    QCOMPARE(meta.svuotaPosizione, svuota);
}

// No application object is built, since Destinazione is called with these three plain values
// alone.
QTEST_APPLESS_MAIN(TestNavigazione)
#include "test_navigazione.moc"
