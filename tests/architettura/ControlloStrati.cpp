/*
 * Checks the include structure of a source tree. ControllaStrati lists every .h and .cpp file
 * under the given folder in sorted order and assigns each a layer from its relative path. For each
 * include that resolves to a file inside the folder, RegolaInfranta decides whether that layer may
 * include the target's layer. Comments and literals are blanked first by SoloCodice so that only
 * real directives and names count. Each seam class in kCuciture may appear only in its own file.
 * Findings are collected in a Rapporto with file, line, rule and detail, and DescriviRegola and
 * Violazione::testo turn them into text.
 */
#include "ControlloStrati.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

// The layers a source file can belong to, decided only by its path relative to the folder being
// checked.
enum class Strato
{
    Archivi,      // storage/
    Controlli,    // checks/Controlli*
    NucleoReport, // reports/core/
    App,
    FinestreControlli, // the rest of checks/
    Report,            // the rest of reports/
    Anagrafica,        // archive/
    Registro,          // register/
    Altro,             // tools/ and whatever else
};

// The first matching prefix wins, so reports/core/ must be tested before reports/:
// "reports/core/x.cpp" gives NucleoReport, and "reports/y.cpp" gives Report.
Strato StratoDi(const QString& percorso)
{
    const auto in = [&percorso](const char* cartella) { return percorso.startsWith(QLatin1String(cartella)); };
    if (in("storage/"))
        return Strato::Archivi;
    // mid(7) skips "checks/", so only files placed directly in checks/ and named Controlli… count
    // as check routines. "checks/ControlliCF.cpp" gives Controlli, while "checks/ControlliX/a.cpp"
    // gives FinestreControlli.
    if (in("checks/"))
        return percorso.startsWith(QLatin1String("checks/Controlli")) && !percorso.mid(7).contains(u'/')
                   ? Strato::Controlli
                   : Strato::FinestreControlli;
    if (in("reports/core/"))
        return Strato::NucleoReport;
    if (in("reports/"))
        return Strato::Report;
    if (in("app/"))
        return Strato::App;
    if (in("archive/"))
        return Strato::Anagrafica;
    if (in("register/"))
        return Strato::Registro;
    return Strato::Altro;
}

// The rule an include from one layer into another breaks, if any. app/ and register/ may include anything.
std::optional<Regola> RegolaInfranta(Strato da, Strato a)
{
    // The check windows and the reports share this test: neither may reach into archive/ or
    // register/.
    const auto finestraDellAnagraficaODelRegistro = a == Strato::Anagrafica || a == Strato::Registro;
    switch (da) {
    case Strato::Archivi:
        return a == Strato::Archivi ? std::nullopt : std::optional(Regola::Archivi);
    case Strato::Controlli:
        return a == Strato::Archivi || a == Strato::Controlli ? std::nullopt : std::optional(Regola::Controlli);
    case Strato::NucleoReport:
        return a == Strato::Archivi || a == Strato::NucleoReport ? std::nullopt : std::optional(Regola::NucleoReport);
    case Strato::Anagrafica:
        // archive/ may include anything except register/.
        return a == Strato::Registro ? std::optional(Regola::FinestreArchivio) : std::nullopt;
    case Strato::FinestreControlli:
        return finestraDellAnagraficaODelRegistro ? std::optional(Regola::FinestreControlli) : std::nullopt;
    case Strato::Report:
        return finestraDellAnagraficaODelRegistro ? std::optional(Regola::FinestreReport) : std::nullopt;
    // These layers have no rule, so every include from them is accepted.
    case Strato::App:
    case Strato::Registro:
    case Strato::Altro:
        break;
    }
    return std::nullopt;
}

// Ties a seam class name to the single file, relative to the checked folder, that may use it.
struct Cucitura
{
    const char* classe;
    const char* modulo;
};
// The Qt classes that block or leave the process, each with the one file that may use it.
const Cucitura kCuciture[] = {
    {"QMessageBox", "app/Messaggi.cpp"},
    {"QFileDialog", "app/Dialoghi.cpp"},
    {"QDesktopServices", "app/OpenURL.cpp"},
    {"QCamera", "app/Fotocamera.cpp"},
};

// The lines of a C++ file with the text of comments and of string and character literals blanked out, so that a
// class named in a comment or a message is not taken for a use. Line breaks stay where they are.
QStringList SoloCodice(const QString& sorgente)
{
    // The scanner's state at the current character. Code is the only state in which nothing is
    // blanked.
    enum
    {
        Codice,
        CommentoRiga,
        CommentoBlocco,
        Stringa,
        Carattere,
        StringaGrezza
    } stato = Codice;
    // Built when a raw string opens. For R"x(…)x", fine is ")x\"".
    QString fine; // what closes a raw string: ')' + delimiter + '"'
    // Characters are only ever replaced, never removed, and newlines are kept. The result
    // therefore has the same length and line count as sorgente, so line n of the output matches
    // line n of the input.
    QString out = sorgente;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = sorgente.at(i);
        // Past the last character, dopo is a null QChar, which matches none of the characters
        // tested.
        const QChar dopo = i + 1 < sorgente.size() ? sorgente.at(i + 1) : QChar();
        const auto cancella = [&out](qsizetype k) {
            if (out.at(k) != u'\n')
                out[k] = u' ';
        };
        switch (stato) {
        case Codice:
            // Only the first slash is blanked here. The second is blanked in the CommentoRiga
            // state on the next step.
            if (c == u'/' && dopo == u'/') {
                stato = CommentoRiga;
                cancella(i);
            } else if (c == u'/' && dopo == u'*') {
                stato = CommentoBlocco;
                cancella(i);
                cancella(++i);
            } else if (c == u'"' && i > 0 && sorgente.at(i - 1) == u'R') {
                const qsizetype aperta = sorgente.indexOf(u'(', i);
                // With no '(' after the quote, scanning stops and the rest of the source is
                // returned unblanked.
                if (aperta < 0)
                    return out.split(u'\n');
                fine = u')' + sorgente.mid(i + 1, aperta - i - 1) + u'"';
                stato = StringaGrezza;
            } else if (c == u'"') {
                stato = Stringa;
            } else if (c == u'\'' && !(i > 0 && sorgente.at(i - 1).isDigit())) {
                stato = Carattere; // a quote after a digit separates digits
            }
            break;
        case CommentoRiga:
            if (c == u'\n')
                stato = Codice;
            else
                cancella(i);
            break;
        case CommentoBlocco:
            if (c == u'*' && dopo == u'/') {
                cancella(i);
                cancella(++i);
                stato = Codice;
            } else {
                cancella(i);
            }
            break;
        case Stringa:
        case Carattere:
            // The backslash and the character after it are both blanked, so \" or \' inside a
            // literal does not close it.
            if (c == u'\\') {
                cancella(i);
                if (i + 1 < out.size())
                    cancella(++i);
            } else if (c == (stato == Stringa ? u'"' : u'\'') || c == u'\n') {
                stato = Codice;
            } else {
                cancella(i);
            }
            break;
        case StringaGrezza:
            // The ')' and the delimiter are blanked, but the final quote is kept. i moves onto
            // that quote so the loop resumes after it.
            if (sorgente.mid(i, fine.size()) == fine) {
                for (qsizetype k = i; k < i + fine.size() - 1; ++k)
                    cancella(k);
                i += fine.size() - 1;
                stato = Codice;
            } else {
                cancella(i);
            }
            break;
        }
    }
    return out.split(u'\n');
}

// The file an include names, relative to the folder read: beside the including file first, then from the top of the
// folder, as the compiler looks for it; empty when it is not in the folder (a Qt or system header).
QString FileIncluso(const QDir& radice, const QString& includente, const QString& incluso, bool traVirgolette)
{
    // The candidate paths are tried in order, and the first one that exists as a file inside the
    // folder is returned.
    QStringList candidati;
    if (traVirgolette)
        candidati << QFileInfo(radice.filePath(includente)).dir().filePath(incluso);
    candidati << radice.filePath(incluso);
    for (const QString& candidato : candidati) {
        // cleanPath resolves any ".." in the include, so the inside-the-folder test below applies
        // to the real location.
        const QString percorso = QDir::cleanPath(candidato);
        if (QFileInfo(percorso).isFile()) {
            const QString relativo = radice.relativeFilePath(percorso);
            // A relative path that starts with "../" lies outside the folder and is skipped like a
            // system header.
            if (!relativo.startsWith(QLatin1String("../")))
                return relativo;
        }
    }
    return QString();
}

} // namespace

// Gives the text of a broken rule. classe is read only for Interfaccia, where it names the seam
// class and, when known, its file.
QString DescriviRegola(Regola regola, const QString& classe)
{
    switch (regola) {
    case Regola::Archivi:
        return QStringLiteral("storage/ includes nothing but storage/");
    case Regola::Controlli:
        return QStringLiteral("the check routines (checks/Controlli*) include only storage/ and themselves");
    case Regola::NucleoReport:
        return QStringLiteral("the report core (reports/core/) includes only storage/ and itself");
    case Regola::FinestreArchivio:
        return QStringLiteral("archive/ does not include register/");
    case Regola::FinestreControlli:
        return QStringLiteral("the check windows (checks/) include neither archive/ nor register/");
    case Regola::FinestreReport:
        return QStringLiteral("reports/ includes neither archive/ nor register/");
    case Regola::Interfaccia:
        for (const Cucitura& c : kCuciture)
            if (classe == QLatin1String(c.classe))
                return QStringLiteral("%1 is used only in its seam %2").arg(classe, QLatin1String(c.modulo));
        // Reached only when classe is not in kCuciture, so no file can be named.
        return QStringLiteral("%1 is used only in its seam").arg(classe);
    }
    return QString();
}

// Builds a line such as archive/A.cpp:12: includes "register/B.h": archive/ does not include
// register/. For a seam finding it reads "uses" followed by the class name.
QString Violazione::testo() const
{
    const QString trovato = regola == Regola::Interfaccia ? QStringLiteral("uses ") + dettaglio
                                                          : QStringLiteral("includes \"%1\"").arg(dettaglio);
    return QStringLiteral("%1:%2: %3: %4").arg(file).arg(riga).arg(trovato, DescriviRegola(regola, dettaglio));
}

Rapporto ControllaStrati(const QString& sorgenti)
{
    // The directive test runs on the blanked line, so a commented-out include is ignored.
    static const QRegularExpression direttiva(QStringLiteral("^\\s*#\\s*include\\b"));
    // The file name is read from the original line because blanking has already erased the text
    // inside quotes.
    static const QRegularExpression include(QStringLiteral("#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    const QDir radice(sorgenti);
    // The class name as a whole word: QCameraDevice is not QCamera.
    QList<QPair<Cucitura, QRegularExpression>> parole;
    for (const Cucitura& c : kCuciture)
        parole.append({c, QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(c.classe)))});

    QStringList file;
    // Both filters are applied in every subfolder. The paths are stored relative to the folder so
    // that StratoDi can test their prefixes.
    for (QDirIterator it(sorgenti, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        file << radice.relativeFilePath(it.next());
    // Sorting fixes the order of files, and so of the reported violations, whatever order the
    // directory listing returns.
    std::sort(file.begin(), file.end());

    Rapporto rapporto;
    for (const QString& percorso : file) {
        QFile f(radice.filePath(percorso));
        // A file that cannot be opened is skipped and is not counted in fileLetti.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++rapporto.fileLetti;
        const QStringList righe = QString::fromUtf8(f.readAll()).split(u'\n');
        // righe and codice have the same number of lines, so the index n addresses the same source
        // line in both.
        const QStringList codice = SoloCodice(righe.join(u'\n'));
        const Strato strato = StratoDi(percorso);
        for (qsizetype n = 0; n < righe.size(); ++n) {
            const int riga = int(n) + 1;
            QStringList classiUsate;
            if (direttiva.match(codice.at(n)).hasMatch()) {
                const QRegularExpressionMatch m = include.match(righe.at(n));
                if (!m.hasMatch())
                    continue;
                // The captured name is trimmed so blanks inside the quotes or brackets do not
                // change the lookup.
                const QString incluso = m.captured(2).trimmed();
                // A header of one of the seam classes, whatever the path it is reached by.
                classiUsate << QFileInfo(incluso).fileName();
                // captured(1) is the opening character, so only quoted includes search beside the
                // including file first.
                const QString trovato = FileIncluso(radice, percorso, incluso, m.captured(1) == QLatin1String("\""));
                // An include that resolves outside the folder is not checked against the layers,
                // but its file name was still added for the seam check.
                if (!trovato.isEmpty())
                    if (const auto regola = RegolaInfranta(strato, StratoDi(trovato)))
                        rapporto.violazioni.append({percorso, riga, *regola, trovato});
            }
            // Every line is checked against every seam class, so a single line can give both an
            // include violation and a seam violation.
            for (const auto& [cucitura, parola] : parole) {
                const QString classe = QLatin1String(cucitura.classe);
                const bool usata = classiUsate.contains(classe) || parola.match(codice.at(n)).hasMatch();
                // The seam's own file is exempt. In any other file, each line that uses the class
                // adds one Interfaccia violation.
                if (usata && percorso != QLatin1String(cucitura.modulo))
                    rapporto.violazioni.append({percorso, riga, Regola::Interfaccia, classe});
            }
        }
    }
    return rapporto;
}
