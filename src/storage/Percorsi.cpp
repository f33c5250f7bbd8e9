#include "Percorsi.h"

#include "Codifica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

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

// The mask the program was started with, read once before it is ever changed.
mode_t mascheraIniziale()
{
    static const mode_t maschera = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return maschera;
}

bool& cartellaPrivata()
{
    static bool privata = false;
    return privata;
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

void ImpostaCartellaProgramma(const QString& cartella, bool privata)
{
    cartellaImpostata() =
        cartella.isEmpty() ? QString() : conSeparatore(QDir::cleanPath(QDir(cartella).absolutePath()));
    // One switch for every writer: record files, whole files, photos, attachments, exports and the folders for
    // them all create through the system's open() and mkdir(), which apply the mask.
    const mode_t iniziale = mascheraIniziale();
    cartellaPrivata() = privata && !cartella.isEmpty();
    ::umask(cartellaPrivata() ? mode_t(077) : iniziale);
}

bool CartellaProgrammaPrivata()
{
    return cartellaPrivata();
}

unsigned PermessiNuovaCartella(bool privata)
{
    return privata ? 0700u : unsigned(0777 & ~mascheraIniziale());
}

unsigned PermessiNuovoFile(bool privata)
{
    return privata ? 0600u : unsigned(0666 & ~mascheraIniziale());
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

QString NomeAllegato(const QString& nome, int capacita, const std::function<bool(const QString&)>& occupato)
{
    const QString originale = Trim(nome);
    // Code points, not UTF-16 units: a character outside the BMP is one "_", not two.
    QList<uint> lettere = originale.normalized(QString::NormalizationForm_C).toUcs4();
    for (uint& c : lettere)
        if (!cp1252::encodable(c))
            c = u'_';
    // Every character left is one UTF-16 unit and one byte in the field, so lengths below count bytes.
    const QString adattato = QString::fromUcs4(reinterpret_cast<const char32_t*>(lettere.constData()), lettere.size());
    if (adattato == originale && adattato.size() <= capacita)
        return originale;

    // An extension as long as half the field is no extension to keep: the name is then cut as a whole.
    const qsizetype punto = adattato.lastIndexOf(u'.');
    const bool conEstensione = punto > 0 && adattato.size() - punto <= capacita / 2;
    const QString base = conEstensione ? adattato.left(punto) : adattato;
    const QString estensione = conEstensione ? adattato.mid(punto) : QString();

    for (int n = 1;; ++n) {
        QString numero = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        const qsizetype spazio = qMax<qsizetype>(capacita - estensione.size() - numero.size(), 0);
        // The field trims its text: no blank may end up at either end of the stored name.
        const QString testa = Trim(base.left(spazio));
        if (testa.isEmpty())
            numero = numero.mid(1);
        const QString candidato = testa + numero + estensione;
        if (!occupato || !occupato(candidato))
            return candidato;
    }
}
