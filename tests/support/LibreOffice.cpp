/*
 * Runs LibreOffice's soffice headless with a throwaway profile to convert a file. For reading, it
 * converts to a semicolon-separated CSV in a temporary folder and parses the result into rows of
 * cells. Leggi builds on Converti, then LeggiCsv turns the text into a Foglio and marks quoted
 * cells as text. Every failure returns an empty result and writes the reason through errore, which
 * therefore must not be null.
 */
#include "LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace LibreOffice {

Foglio LeggiCsv(const QByteArray& csv)
{
    // A leading UTF-8 byte order mark is dropped, so it does not end up in the first cell's text.
    const QString testo = QString::fromUtf8(csv.startsWith("\xEF\xBB\xBF") ? csv.mid(3) : csv);
    Foglio foglio;
    QList<Cella> riga;
    Cella cella;
    bool traVirgolette = false;
    // inizioCella stays true until the cell receives a character. A quote opens quoted text only
    // at that point; a quote later in a cell is kept as an ordinary character.
    bool inizioCella = true;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (traVirgolette) {
            // Inside quotes, a doubled quote stands for one literal quote, while separators and
            // line breaks stay in the text. For example, "a""b;c" yields a"b;c.
            if (c == u'"' && i + 1 < testo.size() && testo.at(i + 1) == u'"') {
                cella.testo += u'"';
                ++i;
            } else if (c == u'"') {
                // After the closing quote, any characters up to the next separator are appended to
                // the same cell.
                traVirgolette = false;
            } else {
                cella.testo += c;
            }
        } else if (c == u'"' && inizioCella) {
            traVirgolette = true;
            cella.testuale = true;
            inizioCella = false;
        } else if (c == u';') {
            riga.append(cella);
            cella = Cella();
            inizioCella = true;
        } else if (c == u'\n' || c == u'\r') {
            // CRLF counts as a single line end. A lone CR or LF counts as one each, so an empty
            // line becomes a row with one empty cell.
            if (c == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n')
                ++i;
            riga.append(cella);
            foglio.append(riga);
            riga.clear();
            cella = Cella();
            inizioCella = true;
        } else {
            cella.testo += c;
            inizioCella = false;
        }
    }
    // A last line without a line break still becomes a row. Text that ends with a line break adds
    // no extra empty row: "a;b\n" gives one row of two cells.
    if (!inizioCella || !riga.isEmpty()) {
        riga.append(cella);
        foglio.append(riga);
    }
    return foglio;
}

QString Converti(const QString& file, const QString& formato, const QString& cartella, QString* errore,
                 const QString& filtroIngresso)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        *errore = QStringLiteral("soffice is not installed (package libreoffice-calc)");
        return {};
    }
    // lavoro is deleted when Converti returns. The output goes to cartella, which belongs to the
    // caller.
    QTemporaryDir lavoro;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A private profile: no first-start dialogs, no lock shared with another conversion running at the same time.
    ambiente.insert(QStringLiteral("HOME"), lavoro.path());
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("it_IT.UTF-8"));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    p.setProcessEnvironment(ambiente);
    // Merges standard error into standard output, so the failure messages below carry both.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argomenti = {QStringLiteral("-env:UserInstallation=file://") + lavoro.path() +
                                 QStringLiteral("/profilo"),
                             QStringLiteral("--headless")};
    if (!filtroIngresso.isEmpty())
        argomenti << QStringLiteral("--infilter=") + filtroIngresso;
    argomenti << QStringLiteral("--convert-to") << formato << QStringLiteral("--outdir") << cartella << file;
    p.start(soffice, argomenti);
    // Waits up to three minutes. A timeout, a crash or a nonzero exit fails with soffice's output
    // as the reason.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        *errore = QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(p.readAll());
        return {};
    }
    // soffice names its output after the input's complete base name, with the part of formato
    // before ':' as the extension. For example, Soci.xls with "csv:…" gives cartella/Soci.csv.
    const QString uscita = cartella + u'/' + QFileInfo(file).completeBaseName() + u'.' + formato.section(u':', 0, 0);
    // A clean exit does not prove that a file was written, so the expected path is checked.
    if (!QFileInfo::exists(uscita)) {
        *errore = QStringLiteral("soffice wrote nothing: ") + QString::fromLocal8Bit(p.readAll());
        return {};
    }
    return uscita;
}

Foglio Leggi(const QString& file, QString* errore, const QString& filtroIngresso)
{
    // ';' between cells, '"' around texts, UTF-8, and every text cell quoted, so that quotes tell text from numbers.
    QTemporaryDir uscita;
    // The CSV lives in uscita, which is deleted only when Leggi returns, after the file has been
    // read.
    const QString csv = Converti(file, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,true"),
                                 uscita.path(), errore, filtroIngresso);
    // Converti has already filled errore.
    if (csv.isEmpty())
        return {};
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = QStringLiteral("soffice wrote no CSV");
        return {};
    }
    return LeggiCsv(f.readAll());
}

} // namespace LibreOffice
