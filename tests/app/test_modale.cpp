// A modal window is a fresh instance owned by its opener, run once and destroyed before the opener goes on.

#include "Modale.h"
#include "app/Modale.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

class TestModale : public QObject
{
    Q_OBJECT
private slots:
    void freshOwnedAndDestroyed_data();
    void freshOwnedAndDestroyed();
};

void TestModale::freshOwnedAndDestroyed_data()
{
    QTest::addColumn<int>("esito");
    // Besides the two standard results, a code of the window's own (7) must come back unchanged,
    // both as the return value and in the conclusion callback.
    QTest::newRow("accepted") << int(QDialog::Accepted);
    QTest::newRow("rejected") << int(QDialog::Rejected);
    QTest::newRow("own result") << 7;
}

void TestModale::freshOwnedAndDestroyed()
{
    QFETCH(int, esito);
    QWidget chiamante;
    QPointer<QDialog> preparata;
    QPointer<QDialog> aperta;
    QWidget* genitore = nullptr;
    // Each flag starts at the opposite of what the checks expect, and -1 is no row's result, so a
    // callback that never runs makes the test fail.
    bool visibileDaPreparare = true;
    int esitoLetto = -1;
    bool vivaDaConcludere = false;
    int restituito = -1;
    const auto apri = [&] {
        restituito = ApriModale<QDialog>(
            &chiamante,
            [&](QDialog* finestra) {
                preparata = finestra;
                genitore = finestra->parentWidget();
                visibileDaPreparare = finestra->isVisible();
            },
            [&](QDialog* finestra, int risultato) {
                // Both the identity and the live QPointer are checked, so the conclusion must get
                // the prepared window and must run before that window is destroyed.
                vivaDaConcludere = finestra == preparata && !preparata.isNull();
                esitoLetto = risultato;
            });
    };
    QVERIFY(AlDialogo<QDialog>(
        apri,
        [&](QDialog* finestra) {
            aperta = finestra;
            // The dialog is ended from outside with the row's result, as if the user had closed
            // it.
            finestra->done(esito);
        },
        Chiusura::DallAzione));

    QCOMPARE(genitore, &chiamante);
    QVERIFY(!visibileDaPreparare);
    QCOMPARE(aperta.data(), preparata.data());
    QCOMPARE(restituito, esito);
    QCOMPARE(esitoLetto, esito);
    QVERIFY(vivaDaConcludere);
    // Once ApriModale returns, the window is already gone, and the opener keeps no dialog child.
    QVERIFY(preparata.isNull());
    QVERIFY(chiamante.findChildren<QDialog*>().isEmpty());
}

QTEST_MAIN(TestModale)
#include "test_modale.moc"
