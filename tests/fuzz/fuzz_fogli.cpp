// Spreadsheet files offered for the import, as they may come: damaged packages, broken XML, CSV with unclosed quotes
// or stray encodings. Reading never crashes, never gives a row wider than a sheet, reads the same twice, and a
// visitor that stops after the first row hears no other.

#include "Verifica.h"
#include "storage/LetturaFogli.h"

#include <QList>
#include <QStringList>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QByteArray contenuto = QByteArray::fromRawData(reinterpret_cast<const char*>(dati), qsizetype(dimensione));

    QList<QStringList> righe;
    const QString errore = LeggiFoglio(contenuto, [&righe](const QStringList& celle) {
        VERIFICA(celle.size() <= 16384);
        righe.append(celle);
        return true;
    });
    // Any bytes are a CSV or an HTML table of some kind: only packages and binary workbooks can be refused.
    const FormatoFoglio formato = RiconosciFoglio(contenuto);
    if (formato == FormatoFoglio::Csv || formato == FormatoFoglio::Html)
        VERIFICA(errore.isEmpty());

    QList<QStringList> ancora;
    VERIFICA(LeggiFoglio(contenuto, [&ancora](const QStringList& celle) {
                 ancora.append(celle);
                 return true;
             }) == errore);
    VERIFICA(ancora == righe);

    int sentite = 0;
    LeggiFoglio(contenuto, [&sentite](const QStringList&) {
        ++sentite;
        return false;
    });
    VERIFICA(sentite == (righe.isEmpty() ? 0 : 1));
    return 0;
}
