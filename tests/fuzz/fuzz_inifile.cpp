// INI content from untrusted bytes, looked up and rewritten in memory as the file routines do:
// a batch lookup agrees with single lookups, a written value reads back, and writing one key changes no
// other key's value and is idempotent.

#include "Verifica.h"
#include "storage/Codifica.h"
#include "storage/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {
QString Nome(FuzzedDataProvider& dati)
{
    const std::string s = dati.ConsumeRandomLengthString(24);
    return cp1252::decode(s.data(), int(s.size()));
}

QString Leggi(const QByteArray& contenuto, const QString& sezione, const QString& chiave)
{
    return readIniStringsFromBytes(contenuto, sezione, {chiave}).constFirst();
}

// What a lookup gives back for a written value: its Windows-1252 form, trimmed, less one pair of quotes.
QString ValoreLetto(const QString& scritto)
{
    QString v = Trim(cp1252::decode(cp1252::encode(scritto)));
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* byte, size_t dimensione)
{
    FuzzedDataProvider dati(byte, dimensione);
    const QString sezione = Nome(dati);
    const QString altraSezione = Nome(dati);
    const QString chiave = Nome(dati);
    const QString altraChiave = Nome(dati);
    const QString valore = Nome(dati);
    const std::string resto = dati.ConsumeRemainingBytesAsString();
    const QByteArray contenuto(resto.data(), qsizetype(resto.size()));

    const QStringList insieme = readIniStringsFromBytes(contenuto, sezione, {chiave, altraChiave});
    VERIFICA(insieme.size() == 2);
    VERIFICA(insieme[0] == Leggi(contenuto, sezione, chiave));
    VERIFICA(insieme[1] == Leggi(contenuto, sezione, altraChiave));
    for (const QString& v : insieme)
        VERIFICA(!v.contains(u'\r') && !v.contains(u'\n'));

    const auto scritto = iniWithStrings(contenuto, sezione, {{chiave, valore}});
    if (!scritto)
        return 0;
    VERIFICA(Leggi(*scritto, sezione, chiave) == ValoreLetto(valore));
    VERIFICA(iniWithStrings(*scritto, sezione, {{chiave, valore}}) == scritto);
    VERIFICA(Leggi(*scritto, altraSezione, altraChiave) ==
             (QString::compare(Trim(altraSezione), Trim(sezione), Qt::CaseInsensitive) == 0 &&
                      QString::compare(Trim(altraChiave), Trim(chiave), Qt::CaseInsensitive) == 0
                  ? ValoreLetto(valore)
                  : Leggi(contenuto, altraSezione, altraChiave)));
    return 0;
}
