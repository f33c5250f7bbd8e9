#include "OpenURL.h"

#include "storage/Codifica.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

TMisc::Gestore& gestoreAttivo()
{
    static TMisc::Gestore gestore;
    return gestore;
}

} // namespace

QUrl TMisc::Destinazione(const QString& sCommand)
{
    QString destinazione = Trim(sCommand);
    if (destinazione.size() >= 2 && destinazione.startsWith(u'"') && destinazione.endsWith(u'"'))
        destinazione = Trim(destinazione.mid(1, destinazione.size() - 2));
    if (destinazione.isEmpty())
        return QUrl();
    // "mailto:", "http://" and the like; a scheme needs two letters at least, so "C:" stays a path.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (!destinazione.startsWith(u'/') && schema.match(destinazione).hasMatch())
        return QUrl(destinazione, QUrl::TolerantMode); // blanks in a mail subject become %20
    return QUrl::fromLocalFile(destinazione);
}

void TMisc::Open(const QString& sCommand)
{
    const Gestore gestore = gestoreAttivo();
    if (gestore) {
        gestore(sCommand);
        return;
    }
    const QUrl url = Destinazione(sCommand);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void TMisc::ImpostaGestore(Gestore gestore)
{
    gestoreAttivo() = std::move(gestore);
}
