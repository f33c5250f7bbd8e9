// The identifier checks on untrusted text. Modulo97 is compared with a plain digit-by-digit remainder;
// a valid IBAN, partita IVA or codice fiscale stops being valid when one digit or the check character changes.

#include "Verifica.h"
#include "checks/ControlliIdentificativi.h"

#include <cstdint>

namespace {
// ISO 7064 MOD 97-10 the slow way: one digit at a time, letters as two digits.
int RestoDiRiferimento(QString iban)
{
    for (QChar& c : iban)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    const qsizetype prefisso = iban.indexOf(u"IBAN");
    if (prefisso >= 0)
        iban.remove(prefisso, 4);
    int resto = 0;
    for (QChar c : iban.mid(4) + iban.left(4)) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            resto = (resto * 10 + (u - u'0')) % 97;
        else if (u >= u'A' && u <= u'Z')
            resto = (resto * 100 + (u - u'A' + 10)) % 97;
        else
            return 0;
    }
    return resto;
}

QString CambiaCifra(QString testo, qsizetype i)
{
    testo[i] = QChar(char16_t(u'0' + (testo.at(i).unicode() - u'0' + 1) % 10));
    return testo;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    if (dimensione == 0)
        return 0;
    // First byte: read the rest as UTF-8 or as Latin-1, so that both non-ASCII and raw byte texts come by.
    const auto resto = reinterpret_cast<const char*>(dati + 1);
    const QString testo = (dati[0] & 1) ? QString::fromUtf8(resto, qsizetype(dimensione - 1))
                                        : QString::fromLatin1(resto, qsizetype(dimensione - 1));

    const int modulo = Modulo97(testo);
    VERIFICA(modulo >= 0 && modulo < 97);
    VERIFICA(modulo == RestoDiRiferimento(testo));

    if (IbanValido(testo)) {
        QString compatto = testo;
        compatto.remove(u' ');
        for (qsizetype i = 0; i < compatto.size(); ++i)
            if (compatto.at(i) >= u'0' && compatto.at(i) <= u'9')
                VERIFICA(!IbanValido(CambiaCifra(compatto, i)));
    }

    if (PartitaIvaValida(testo))
        for (qsizetype i = 0; i < testo.size(); ++i)
            VERIFICA(!PartitaIvaValida(CambiaCifra(testo, i)));

    if (CodFiscValido(testo)) {
        VERIFICA(CodFiscValido(testo.toLower()));
        for (char16_t lettera = u'A'; lettera <= u'Z'; ++lettera)
            if (lettera != testo.at(15).toUpper().unicode())
                VERIFICA(!CodFiscValido(testo.left(15) + QChar(lettera)));
    }
    return 0;
}
