// The calendar writes the picked day into the field its key names, in the editor's single instance.

#include "CartellaTemporanea.h"
#include "Modale.h"
#include "SeamRecorder.h"
#include "Utente.h"
#include "app/Finestre.h"
#include "archive/Anagrafica.h"
#include "checks/Calendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each test runs with a fresh temporary folder, a clock fixed at 5 March 2024, 9:30, and freshly
// created application windows; cleanup destroys them in reverse order.
class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void importByKey_data();
    void importByKey();
    void opensOnTodayAndCancels();

private:
    std::unique_ptr<CartellaTemporanea> m_cartella;
    std::unique_ptr<FixedClock> m_orologio;
};

void TestCalendario::init()
{
    m_cartella = std::make_unique<CartellaTemporanea>();
    // A fixed "now", so the calendar's opening day can be checked exactly.
    m_orologio = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    Finestre::Crea();
}

void TestCalendario::cleanup()
{
    Finestre::Distruggi();
    m_orologio.reset();
    m_cartella.reset();
}

void TestCalendario::importByKey_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<bool>("scritta");
    // The key is matched after trimming blanks but is case-sensitive, so "DataSca" is refused; an
    // unknown or empty key writes nothing.
    QTest::newRow("expiry date") << "datasca" << true;
    QTest::newRow("blanks around") << " datasca " << true;
    QTest::newRow("other case") << "DataSca" << false;
    QTest::newRow("unknown") << "datanascita" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCalendario::importByKey()
{
    QFETCH(QString, chiave);
    QFETCH(bool, scritta);
    QLineEdit* campo = Finestre::Anagrafica()->txtDataSca;
    // A known earlier value shows whether the field was overwritten.
    campo->setText(QStringLiteral("01/01/2000"));
    // Opened from another window: the date still goes to the card editor.
    QWidget altra;
    bool apertaDopo = true;
    QVERIFY(AlDialogo<TfrmCalendario>([&] { TfrmCalendario::Apri(&altra, chiave); },
                                      [&](TfrmCalendario* c) {
                                          // 9 July 2024 must arrive as "09/07/2024": day first,
                                          // with leading zeros.
                                          c->calAppuntamenti->setSelectedDate(QDate(2024, 7, 9));
                                          clicca(c->btnImportaData);
                                          // With a key it does not know the window stays, and is closed by hand.
                                          apertaDopo = c->isVisible();
                                          if (apertaDopo)
                                              c->close();
                                      },
                                      Chiusura::DallAzione));
    // The window closes by itself exactly when it has written the date.
    QCOMPARE(apertaDopo, !scritta);
    QCOMPARE(campo->text(), scritta ? QStringLiteral("09/07/2024") : QStringLiteral("01/01/2000"));
}

void TestCalendario::opensOnTodayAndCancels()
{
    QLineEdit* campo = Finestre::Anagrafica()->txtDataSca;
    campo->clear();
    QDate oggi;
    QVERIFY(AlDialogo<TfrmCalendario>([&] { TfrmCalendario::Apri(Finestre::Anagrafica(), QStringLiteral("datasca")); },
                                      [&](TfrmCalendario* c) {
                                          QCOMPARE(c->windowTitle(), QStringLiteral(" Importazione data"));
                                          QCOMPARE(c->lblCampo001->text(), QStringLiteral("Importare una data:"));
                                          QCOMPARE(c->lblMemory->text(), QStringLiteral("datasca"));
                                          // The key is kept in lblMemory, which stays hidden.
                                          QVERIFY(!c->lblMemory->isVisible());
                                          oggi = c->calAppuntamenti->selectedDate();
                                          c->calAppuntamenti->setSelectedDate(QDate(2024, 12, 24));
                                          // Cancelling after choosing another day leaves the empty
                                          // field empty.
                                          clicca(c->btnAnnulla);
                                      },
                                      Chiusura::DallAzione));
    // The calendar opened on the fixed clock's day, not on the machine's real date.
    QCOMPARE(oggi, QDate(2024, 3, 5));
    QVERIFY(campo->text().isEmpty());
}

QTEST_MAIN(TestCalendario)
#include "test_calendario.moc"
