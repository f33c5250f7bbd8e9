#pragma once
// Reads a source folder laid out as src/ is and finds what breaks the order of the layers or goes round a seam:
//     storage/  <-  checks/Controlli* and reports/core/  <-  app/  <-  the windows (checks/, reports/, archive/,
//     register/)
// and message boxes, file dialogs, shell open and the camera reached only through their modules in app/.

#include <QList>
#include <QString>

enum class Regola
{
    Archivi,           // storage/ includes only storage/
    Controlli,         // checks/Controlli* include only storage/ and themselves
    NucleoReport,      // reports/core/ includes only storage/ and itself
    FinestreArchivio,  // archive/ does not include register/
    FinestreControlli, // the other files of checks/ include neither archive/ nor register/
    FinestreReport,    // the other files of reports/ include neither archive/ nor register/
    Interfaccia,       // a Qt class that only its seam in app/ may use
};

struct Violazione
{
    QString file; // relative to the folder read, with '/'
    int riga;     // from 1
    Regola regola;
    QString dettaglio; // the file included, or the class used
    // "file:line: what was found: the rule".
    QString testo() const;
};

struct Rapporto
{
    int fileLetti = 0;
    QList<Violazione> violazioni; // in path and line order
};

// The rule in words; for a seam, the one of the class given.
QString DescriviRegola(Regola regola, const QString& classe = QString());

// Every .h and .cpp file under `sorgenti`.
Rapporto ControllaStrati(const QString& sorgenti);
