/*
 * Maps the errno values a user can act on, several of them sharing one phrase, to fixed Italian
 * text, and lets every other number fall through to the C library's message.
 */
#include "ErroriSistema.h"

#include <cerrno>
#include <cstring>

QString DescrizioneErrore(int numero)
{
    switch (numero) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case EROFS:
        return QStringLiteral("il disco è protetto da scrittura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il disco è pieno");
    case ENOENT:
        return QStringLiteral("il percorso non esiste");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso è un file, non una cartella");
    case ENAMETOOLONG:
        return QStringLiteral("il percorso è troppo lungo");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura del disco");
    default:
        // That message is decoded from the local 8-bit encoding.
        return QString::fromLocal8Bit(std::strerror(numero));
    }
}
