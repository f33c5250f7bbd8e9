#include "Percorsi.h"

#include "Codifica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& cartellaImpostata()
{
    static QString cartella;
    return cartella;
}

QString& cartellaFileProgramma()
{
    static QString cartella;
    return cartella;
}

QString conSeparatore(QString cartella)
{
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    return cartella;
}
} // namespace

QString CartellaEseguibile()
{
    static const QString cartella = [] {
        if (QCoreApplication::instance())
            return conSeparatore(QCoreApplication::applicationDirPath());
        return conSeparatore(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
    }();
    return cartella;
}

QString CartellaProgramma()
{
    if (!cartellaImpostata().isEmpty())
        return cartellaImpostata();
    return CartellaEseguibile();
}

void ImpostaCartellaProgramma(const QString& cartella)
{
    cartellaImpostata() =
        cartella.isEmpty() ? QString() : conSeparatore(QDir::cleanPath(QDir(cartella).absolutePath()));
}

QString FileProgramma(const QString& nome)
{
    if (!cartellaFileProgramma().isEmpty())
        return cartellaFileProgramma() + nome;
    const QString installato = QDir::cleanPath(CartellaEseguibile() + QStringLiteral("../share/quirvane/") + nome);
    if (QFileInfo::exists(installato))
        return installato;
    const QString accanto = CartellaEseguibile() + nome;
    return QFileInfo::exists(accanto) ? accanto : installato;
}

void ImpostaCartellaFileProgramma(const QString& cartella)
{
    cartellaFileProgramma() =
        cartella.isEmpty() ? QString() : conSeparatore(QDir::cleanPath(QDir(cartella).absolutePath()));
}

QString PercorsoDati(const QString& nome)
{
    return CartellaProgramma() + nome;
}

QString PercorsoFotoSocio(const QString& posizione)
{
    QString p = posizione;
    p.remove(u' ');
    const QString cartella = PercorsoDati(NomiFile::CartellaFoto);
    QDir().mkpath(cartella);
    return cartella + QStringLiteral("/Socio_") + p + QStringLiteral(".jpg");
}

bool NomeFileSemplice(const QString& nome)
{
    const QString t = Trim(nome);
    if (t.isEmpty() || t == u"." || t == u"..")
        return false;
    for (QChar c : t)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

QString PercorsoAllegato(const QString& nomeFile)
{
    if (!NomeFileSemplice(nomeFile))
        return QString();
    return PercorsoDati(NomiFile::CartellaAllegati) + u'/' + Trim(nomeFile);
}
