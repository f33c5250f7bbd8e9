// The scrambled password as read from the store: decoding untrusted text never misbehaves, a decoded
// text scrambles back to the same digits, and every storable password survives the store's content.

#include "Verifica.h"
#include "storage/ArchivioPassword.h"
#include "storage/Codifica.h"
#include "storage/Crypt.h"
#include "storage/IniFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    const QString testo = QString::fromLatin1(reinterpret_cast<const char*>(dati), qsizetype(dimensione));

    const auto decodificata = DecodificaPassword(testo);
    const qsizetype coppie = testo.size() / 2;
    if (decodificata) {
        VERIFICA(decodificata->size() == coppie);
        for (QChar c : *decodificata)
            VERIFICA(c.unicode() <= 0xFF);
        VERIFICA(CodificaPassword(*decodificata) == testo.left(coppie * 2).toUpper());
    } else {
        bool nonEsadecimale = false;
        for (QChar c : testo.left(coppie * 2))
            nonEsadecimale |= !isxdigit(c.unicode());
        VERIFICA(nonEsadecimale);
    }

    // The same bytes as a password typed by the user.
    const QString normalizzata = NormalizzaPassword(testo);
    if (PasswordMemorizzabile(normalizzata)) {
        const QString memorizzata =
            readIniStringsFromBytes(ContenutoArchivioPassword(testo), SezioneAccesso, {ChiaveValore}).constFirst();
        const auto riletta = DecodificaPassword(memorizzata);
        VERIFICA(riletta && Trim(*riletta) == normalizzata);
    }
    return 0;
}
