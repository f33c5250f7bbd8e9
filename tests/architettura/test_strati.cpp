// The layers of the sources, read from the files: every include goes down the order storage <- check routines and
// report core <- app <- windows, and the Qt classes that block or leave the process are used only in their seams.

#include "ControlloStrati.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes `contenuto` to `percorso` under `radice`, making the parent folders first. It returns
// true only when the folder exists and every byte was written, so a short write fails the test
// instead of leaving a truncated file for the checker to read.
bool Scrivi(const QDir& radice, const QString& percorso, const QByteArray& contenuto)
{
    // For a top-level name the parent is "." and for "reports/core/Prova.cpp" it is
    // "reports/core". mkpath also succeeds when the folder already exists, as it does for every
    // later file of the tree in the same folder.
    if (!radice.mkpath(QFileInfo(percorso).path()))
        return false;
    QFile f(radice.filePath(percorso));
    return f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size();
}

// Each violation becomes its "file:line: what was found: the rule" text, so whole reports can be
// compared with QCOMPARE and printed line by line.
QStringList Testi(const QList<Violazione>& violazioni)
{
    QStringList testi;
    for (const Violazione& v : violazioni)
        testi << v.testo();
    return testi;
}

} // namespace

class TestStrati : public QObject
{
    Q_OBJECT
private slots:
    void sourcesKeepTheLayersAndTheSeams();
    void findsWhatBreaksThem_data();
    void findsWhatBreaksThem();
};

// Runs the checker over the real source tree, whose folder is fixed at build time through
// QUIRVANE_SORGENTI.
void TestStrati::sourcesKeepTheLayersAndTheSeams()
{
    const Rapporto rapporto = ControllaStrati(QStringLiteral(QUIRVANE_SORGENTI));
    // A wrong folder must not pass for a clean one.
    QVERIFY2(rapporto.fileLetti > 100,
             qPrintable(QStringLiteral("%1 files read in " QUIRVANE_SORGENTI).arg(rapporto.fileLetti)));
    // A leading newline and one violation per line let a failure show the whole report at once.
    QVERIFY2(rapporto.violazioni.isEmpty(), qPrintable(u'\n' + Testi(rapporto.violazioni).join(u'\n')));
}

// Each row adds one file to the small tree and gives the exact texts expected, in line order; an
// empty list means the file breaks nothing.
void TestStrati::findsWhatBreaksThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("attese");

    QTest::newRow("archive includes register")
        << "archive/Prova.cpp"
        << QByteArray("#include \"Anagrafica.h\"\n"
                      "#include \"app/Finestre.h\"\n"
                      "#include \"register/Registro.h\"\n")
        << QStringList{"archive/Prova.cpp:3: includes \"register/Registro.h\": archive/ does not include register/"};
    // "../archive/Anagrafica.h" is reported as "archive/Anagrafica.h". The relative path is
    // resolved against checks/ before the rule is applied, so "../" cannot hide a forbidden
    // include.
    QTest::newRow("check window reaches archive by a relative path")
        << "checks/Prova.cpp"
        << QByteArray("#include \"ControlliIdentificativi.h\"\n#include \"../archive/Anagrafica.h\"\n")
        << QStringList{"checks/Prova.cpp:2: includes \"archive/Anagrafica.h\": the check windows (checks/) include "
                       "neither archive/ nor register/"};
    // The third include, with blanks before and after '#', is still found. "Formati.h" resolves to
    // storage/ and passes.
    QTest::newRow("storage includes app")
        << "storage/Prova.h" << QByteArray("#pragma once\n#include \"Formati.h\"\n  #  include \"app/Finestre.h\"\n")
        << QStringList{"storage/Prova.h:3: includes \"app/Finestre.h\": storage/ includes nothing but storage/"};
    // A file is a check routine by its Controlli prefix. Its bare "Calendario.h" resolves to
    // checks/Calendario.h, a window file, and is refused, while storage/ is allowed.
    QTest::newRow("check routine includes a check window")
        << "checks/ControlliProva.cpp" << QByteArray("#include \"storage/Formati.h\"\n#include \"Calendario.h\"\n")
        << QStringList{"checks/ControlliProva.cpp:2: includes \"checks/Calendario.h\": the check routines "
                       "(checks/Controlli*) include only storage/ and themselves"};
    // The bare "Report.h" resolves to reports/core/ and passes; reports/ReportOutput.h lies above
    // the core and is refused.
    QTest::newRow("report core includes the reports above it")
        << "reports/core/Prova.cpp" << QByteArray("#include \"Report.h\"\n#include \"reports/ReportOutput.h\"\n")
        << QStringList{"reports/core/Prova.cpp:2: includes \"reports/ReportOutput.h\": the report core "
                       "(reports/core/) includes only storage/ and itself"};
    // Angle-bracket includes are resolved and checked like quoted ones.
    QTest::newRow("reports include register")
        << "reports/Prova.h" << QByteArray("#include \"reports/core/Report.h\"\n#include <register/Registro.h>\n")
        << QStringList{"reports/Prova.h:2: includes \"register/Registro.h\": reports/ includes neither archive/ nor "
                       "register/"};
    // A register window may include any layer, here archive/ and app/ by full and relative path,
    // so nothing is expected.
    QTest::newRow("register and app may include any layer")
        << "register/Prova.cpp"
        << QByteArray(
               "#include \"archive/Anagrafica.h\"\n#include \"app/Finestre.h\"\n#include \"../app/Messaggi.h\"\n")
        << QStringList();
    QTest::newRow("message box used directly")
        << "archive/Prova.cpp"
        << QByteArray("#include <QMessageBox>\n"
                      "void Avvisa()\n"
                      "{\n"
                      "    QMessageBox::warning(nullptr, \"Quirvane\", \"Attenzione\");\n"
                      "}\n")
        << QStringList{"archive/Prova.cpp:1: uses QMessageBox: QMessageBox is used only in its seam app/Messaggi.cpp",
                       "archive/Prova.cpp:4: uses QMessageBox: QMessageBox is used only in its seam app/Messaggi.cpp"};
    // The include by its QtWidgets/ path, a static call and a plain declaration all count as uses.
    // QDesktopServices and QCamera are caught with no include at all.
    QTest::newRow("the other seams gone round")
        << "register/Prova.cpp"
        << QByteArray("#include <QtWidgets/QFileDialog>\n"
                      "const QString f = QFileDialog::getOpenFileName();\n"
                      "const bool a = QDesktopServices::openUrl(QUrl());\n"
                      "QCamera camera;\n")
        << QStringList{
               "register/Prova.cpp:1: uses QFileDialog: QFileDialog is used only in its seam app/Dialoghi.cpp",
               "register/Prova.cpp:2: uses QFileDialog: QFileDialog is used only in its seam app/Dialoghi.cpp",
               "register/Prova.cpp:3: uses QDesktopServices: QDesktopServices is used only in its seam app/OpenURL.cpp",
               "register/Prova.cpp:4: uses QCamera: QCamera is used only in its seam app/Fotocamera.cpp"};
    // Names inside line and block comments, escaped and raw strings, and character literals count
    // for nothing. The separator in 1'000 must not open a character literal that swallows the rest
    // of the line. QCameraDevice is matched as a whole identifier, not as a QCamera prefix.
    QTest::newRow("names in comments and texts are no use")
        << "archive/Prova.cpp"
        << QByteArray("// Not a QMessageBox: the seam shows it.\n"
                      "/* #include \"register/Registro.h\"\n"
                      "   QFileDialog */\n"
                      "const char* t = \"QDesktopServices \\\" QCamera\";\n"
                      "const char* r = R\"x(QMessageBox \")x\";\n"
                      "const int n = 1'000; const char c = '\\'';\n"
                      "QCameraDevice dispositivo; // another class\n")
        << QStringList();
}

// Each row gets a fresh temporary tree, which is removed when `cartella` goes out of scope, so
// rows never see each other's files.
void TestStrati::findsWhatBreaksThem()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, attese);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QDir radice(cartella.path());
    // A small tree of every layer; the seams use their classes, as they may.
    const QList<QPair<QString, QByteArray>> albero = {
        {"storage/Formati.h", "#pragma once\n"},
        {"checks/ControlliIdentificativi.h", "#include \"storage/Formati.h\"\n"},
        {"checks/Calendario.h", "#include \"app/Finestre.h\"\n"},
        {"reports/core/Report.h", "#include \"storage/Formati.h\"\n"},
        {"reports/ReportOutput.h", "#include \"core/Report.h\"\n"},
        {"app/Finestre.h", "#include \"archive/Anagrafica.h\"\n#include \"register/Registro.h\"\n"},
        {"app/Messaggi.h", "#pragma once\n"},
        {"app/Messaggi.cpp", "#include <QMessageBox>\nQMessageBox box;\n"},
        {"app/Dialoghi.cpp", "#include <QFileDialog>\nQFileDialog dialogo;\n"},
        {"app/OpenURL.cpp", "#include <QDesktopServices>\nbool a = QDesktopServices::openUrl(QUrl());\n"},
        {"app/Fotocamera.cpp", "#include <QCamera>\nQCamera camera;\n"},
        {"archive/Anagrafica.h", "#include \"app/Finestre.h\"\n"},
        {"register/Registro.h", "#include \"archive/Anagrafica.h\"\n"},
    };
    // Every tree file must pass on its own, because the expected list holds only the row file's
    // violations; e.g. checks/Calendario.h includes app/, as a window may.
    for (const auto& [percorso, testo] : albero)
        QVERIFY(Scrivi(radice, percorso, testo));
    // The row file is written last, at a path the tree does not use, so it adds exactly one file.
    QVERIFY(Scrivi(radice, file, contenuto));

    const Rapporto rapporto = ControllaStrati(cartella.path());
    // 13 tree files plus the row file give 14, proving every .h and .cpp was read once, none
    // skipped or doubled.
    QCOMPARE(rapporto.fileLetti, int(albero.size()) + 1);
    // Comparing the whole text lists checks order, line numbers and rule wording together.
    QCOMPARE(Testi(rapporto.violazioni), attese);
}

// The checker only reads files, so the test runs without a window system.
QTEST_GUILESS_MAIN(TestStrati)
#include "test_strati.moc"
