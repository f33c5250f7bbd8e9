/*
 * Decides which folder holds the data and makes it ready before the rest of the program runs.
 * Avvia gathers the sources with FontiCorrenti and lets Risolvi pick one by priority, with Prepara
 * creating it when allowed and testing it with a real write. Applica then records the folder and
 * its origin, and only after that does PreparaArchivioPassword copy the first-access store,
 * because the store's permissions depend on the folder in use. The origin lives in one
 * function-local static that OrigineAttuale and MotivoBlocco read, and a remembered choice goes
 * through the user settings under a single key.
 */
#include "SceltaCartella.h"

#include "ImpostazioniUtente.h"
#include "Messaggi.h"
#include "storage/ErroriSistema.h"
#include "storage/PaginaRegistro.h"
#include "storage/Percorsi.h"
#include "storage/SchedaSocio.h"
#include "storage/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SceltaCartella {
namespace {

// Key under which RicordaScelta writes and SceltaRicordata reads the user's folder; both must use
// this same one.
const QString ChiaveScelta = QStringLiteral("CartellaDati");

// Origin of the folder in use, shared by Applica, OrigineAttuale and MotivoBlocco; it stays
// Predefinita until Applica runs.
Origine& origineAttuale()
{
    static Origine origine = Origine::Predefinita;
    return origine;
}

// Resolves percorso against base, or against the process's current folder when base is empty; an
// absolute percorso is kept as it is. cleanPath drops "." and ".." parts and any trailing
// separator, so "dati/../archivio/" under "/home/u" gives "/home/u/archivio".
QString Assoluta(const QString& percorso, const QString& base)
{
    return QDir::cleanPath(QDir(base.isEmpty() ? QDir::currentPath() : base).absoluteFilePath(percorso));
}

// mkdir of every missing component, so that a failure can say why. A component made here gets exactly the
// permissions of a new data folder (owner-only for the private default one), whatever the mask is now.
QString CreaCartella(const QString& cartella, bool privata)
{
    // mkdir applies the process mask to this mode, which is why each folder made below is chmod-ed
    // to it afterwards.
    const mode_t permessi = mode_t(PermessiNuovaCartella(privata));
    const QFileInfo info(cartella);
    // An existing folder, or a link to one, needs nothing; anything else at the path, a dangling
    // link included, is refused before any mkdir.
    if (info.isDir())
        return QString();
    if (info.exists() || info.isSymLink())
        return QStringLiteral("al suo posto c'è un file, non una cartella");
    QString parziale;
    // Walks from the root one component at a time, so "/a/b/c" tries "/a", "/a/b", then "/a/b/c",
    // and an error names the first component that fails; empty parts from doubled slashes are
    // skipped.
    for (const QString& parte : cartella.split(u'/', Qt::SkipEmptyParts)) {
        parziale += u'/' + parte;
        if (QFileInfo(parziale).isDir())
            continue;
        const QByteArray nome = QFile::encodeName(parziale);
        // EEXIST is not treated as an error: the component may have appeared between the isDir
        // test and mkdir, and the check below still catches a file there.
        if (::mkdir(nome.constData(), permessi) == 0)
            ::chmod(nome.constData(), permessi);
        else if (errno != EEXIST)
            return QStringLiteral("non è stato possibile crearla (%1)").arg(DescrizioneErrore(errno));
        // After mkdir or EEXIST the component must be a folder, otherwise the rest of the path
        // would run through a file.
        if (!QFileInfo(parziale).isDir())
            return QStringLiteral("al posto di %1 c'è un file, non una cartella").arg(parziale);
    }
    return QString();
}

// With creaSeManca false, a missing folder is reported rather than made, while a path taken by a
// file still gets CreaCartella's message. Only the default origin creates owner-only folders. The
// write test runs only once the folder is in place.
Esito Prepara(const QString& cartella, Origine origine, bool creaSeManca)
{
    Esito esito{cartella, origine, QString()};
    const QFileInfo info(cartella);
    if (!info.isDir() && !creaSeManca && !info.exists())
        esito.errore = QStringLiteral("la cartella non esiste (un disco esterno o una cartella di rete "
                                      "non collegati?)");
    else
        esito.errore = CreaCartella(cartella, origine == Origine::Predefinita);
    if (esito.errore.isEmpty())
        esito.errore = MotivoNonScrivibile(cartella);
    return esito;
}

} // namespace

// Predefinita falls out of the switch to the last return, which also answers any value outside the
// enumeration.
QString DescrizioneOrigine(Origine origine)
{
    switch (origine) {
    case Origine::RigaDiComando:
        return QStringLiteral("indicata sulla riga di comando");
    case Origine::Variabile:
        return QStringLiteral("indicata dalla variabile QUIRVANE_CARTELLA");
    case Origine::Programma:
        return QStringLiteral("cartella del programma");
    case Origine::Utente:
        return QStringLiteral("scelta dall'utente");
    case Origine::Predefinita:
        break;
    }
    return QStringLiteral("cartella predefinita");
}

// Each source is read once, at call time: the environment and working folder from the process, the
// remembered choice from the user settings.
Fonti FontiCorrenti(const QString& rigaDiComando)
{
    Fonti f;
    f.rigaDiComando = rigaDiComando;
    f.variabile = QProcessEnvironment::systemEnvironment().value(Variabile);
    f.cartellaEseguibile = CartellaEseguibile();
    f.sceltaUtente = SceltaRicordata();
    f.home = QDir::homePath();
    f.cartellaLavoro = QDir::currentPath();
    return f;
}

// The first non-empty source wins and is never combined with the next. Command line and variable
// are made absolute against cartellaLavoro, so "dati" with "/home/u" becomes "/home/u/dati". The
// executable's folder is taken only if it already holds a password store and passes the write
// test; it is neither created nor prepared, and when it fails the choice moves on with no error,
// unlike the other sources, whose failures are returned.
Esito Risolvi(const Fonti& f)
{
    if (!f.rigaDiComando.isEmpty())
        return Prepara(Assoluta(f.rigaDiComando, f.cartellaLavoro), Origine::RigaDiComando, true);
    if (!f.variabile.isEmpty())
        return Prepara(Assoluta(f.variabile, f.cartellaLavoro), Origine::Variabile, true);
    if (!f.cartellaEseguibile.isEmpty()) {
        const QString eseguibile = QDir::cleanPath(f.cartellaEseguibile);
        if (QFileInfo(eseguibile + u'/' + NomiFile::Password).isFile() && MotivoNonScrivibile(eseguibile).isEmpty())
            return Esito{eseguibile, Origine::Programma, QString()};
    }
    if (!f.sceltaUtente.isEmpty())
        return Prepara(QDir::cleanPath(f.sceltaUtente), Origine::Utente, false);
    // The last resort is NomePredefinito under home, created when missing.
    return Prepara(QDir::cleanPath(f.home + u'/' + NomePredefinito), Origine::Predefinita, true);
}

Esito PreparaScelta(const QString& cartella)
{
    return Prepara(QDir::cleanPath(cartella), Origine::Utente, true);
}

// Existence and type are checked first so that their messages are plainer than an errno from open.
QString MotivoNonScrivibile(const QString& cartella)
{
    const QFileInfo info(cartella);
    if (!info.exists())
        return QStringLiteral("la cartella non esiste");
    if (!info.isDir())
        return QStringLiteral("al suo posto c'è un file, non una cartella");
    // A real write: permission bits, read-only mounts and full disks all show here, and for root alike.
    const QByteArray prova =
        QFile::encodeName(QDir::cleanPath(cartella) + QStringLiteral("/.quirvane_prova_%1").arg(::getpid()));
    // O_EXCL makes open fail rather than reuse a file of the same name; the process id in the name
    // keeps two running instances on one shared folder from colliding.
    const int fd = ::open(prova.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("non è possibile scrivervi (%1)").arg(DescrizioneErrore(errno));
    const bool scritto = ::write(fd, "Q", 1) == 1;
    // errno is kept before close and unlink, which may overwrite it.
    const int errore = scritto ? 0 : errno;
    ::close(fd);
    ::unlink(prova.constData());
    if (!scritto)
        return QStringLiteral("non è possibile scrivervi (%1)").arg(DescrizioneErrore(errore));
    return QString();
}

QString ModelloArchivioPassword()
{
    // FileProgramma falls back to the executable's folder, where a plain unins000.dll is a portable folder's own
    // store (its user's password), never the first-access one.
    const QString installato = FileProgramma(NomiFile::Password);
    // An installed store whose path begins with the executable's folder is skipped, so that
    // fallback is never taken as the template; the build template is tried next, and empty means
    // none exists.
    if (QFileInfo(installato).isFile() && !installato.startsWith(CartellaEseguibile()))
        return installato;
    const QString build = FileProgramma(NomiFile::ModelloPassword);
    return QFileInfo(build).isFile() ? build : QString();
}

bool PreparaArchivioPassword(const QString& cartella)
{
    const QString archivio = QDir::cleanPath(cartella) + u'/' + NomiFile::Password;
    const QFileInfo esistente(archivio);
    // A symlink counts even when dangling, so nothing is ever written through or over it.
    if (esistente.exists() || esistente.isSymLink())
        return true;
    const QString modello = ModelloArchivioPassword();
    QFile f(modello);
    // False with no template, an unreadable one or, below, an empty one or a failed write; an
    // existing store has already returned true.
    if (modello.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contenuto = f.readAll();
    if (contenuto.isEmpty() || !writeWholeFile(archivio, contenuto))
        return false;
    // A folder about to be chosen is prepared while the one in use (perhaps the private default) sets the mask:
    // the store gets the permissions of a new file of its own folder, readable by every workstation of a share.
    const bool privata = CartellaProgrammaPrivata() && QDir::cleanPath(cartella) + u'/' == CartellaProgramma();
    ::chmod(QFile::encodeName(archivio).constData(), mode_t(PermessiNuovoFile(privata)));
    return true;
}

void Applica(const Esito& esito)
{
    // The second argument marks the default folder as private, matching how Prepara created it.
    ImpostaCartellaProgramma(esito.cartella, esito.origine == Origine::Predefinita);
    origineAttuale() = esito.origine;
}

Origine OrigineAttuale()
{
    return origineAttuale();
}

QString MotivoBlocco()
{
    switch (origineAttuale()) {
    case Origine::RigaDiComando:
        return QStringLiteral("La cartella è stata indicata all'avvio con l'opzione --cartella: per usarne un'altra, "
                              "avviare il programma senza l'opzione o con un'altra cartella.");
    case Origine::Variabile:
        return QStringLiteral("La cartella è indicata dalla variabile d'ambiente QUIRVANE_CARTELLA: per usarne "
                              "un'altra, cambiare o togliere la variabile e riavviare il programma.");
    case Origine::Programma:
        return QStringLiteral("Il programma usa i dati della cartella in cui si trova (uso portatile, per esempio "
                              "da chiavetta USB): a ogni avvio userà di nuovo questa cartella.");
    case Origine::Utente:
    case Origine::Predefinita:
        break;
    }
    return QString();
}

QString SceltaRicordata()
{
    // Empty when nothing was saved, which Risolvi reads as no remembered choice.
    return ImpostazioniUtente().value(ChiaveScelta).toString();
}

bool RicordaScelta(const QString& cartella)
{
    QSettings impostazioni = ImpostazioniUtente();
    impostazioni.setValue(ChiaveScelta, QDir::cleanPath(cartella));
    impostazioni.sync();
    // sync writes now, so status reports a failure to save rather than only the in-memory change.
    return impostazioni.status() == QSettings::NoError;
}

bool Avvia(const QString& rigaDiComando)
{
    // Sources are read at this moment, so a variable or choice changed later counts only at the
    // next start.
    Esito esito = Risolvi(FontiCorrenti(rigaDiComando));
    // Applied first, so that the first-access store is created with the folder's permissions.
    if (esito.valida())
        Applica(esito);
    // The store is prepared only for a usable folder, and its failure becomes the reason shown
    // below.
    if (esito.valida() && !PreparaArchivioPassword(esito.cartella))
        esito.errore = QStringLiteral("non è stato possibile copiarvi l'archivio della password di primo accesso");
    if (!esito.valida()) {
        // The text uses \r\n breaks for the dialog; the copy on stderr turns each into a space to
        // keep it on one line.
        const QString testo =
            QStringLiteral("Attenzione: non è possibile usare la cartella dei dati\r\n\r\n%1\r\n\r\n"
                           "Motivo: %2.\r\n\r\nLa cartella è %3. Il programma verrà chiuso.")
                .arg(QDir::toNativeSeparators(esito.cartella), esito.errore, DescrizioneOrigine(esito.origine));
        std::fprintf(stderr, "quirvane: %s\n",
                     qPrintable(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
        Messaggi::Errore(nullptr, testo);
        return false;
    }
    return true;
}

int NumeroSchede(const QString& cartella)
{
    const QFileInfo archivio(QDir::cleanPath(cartella) + u'/' + NomiFile::ArchivioSoci);
    if (!archivio.isFile())
        return -1;
    // Integer division counts whole cards only: a 1000-byte file with 300-byte cards gives 3,
    // ignoring the trailing 100 bytes.
    return int(archivio.size() / TSchedaSocio::Dimensione);
}

int NumeroRegistri(const QString& cartella)
{
    // Counts files, hidden ones included, whose name ends with the register extension; subfolders
    // are not searched and a missing folder gives 0.
    return int(QDir(cartella)
                   .entryList({QStringLiteral("*") + NomiFile::EstensioneRegistro}, QDir::Files | QDir::Hidden)
                   .size());
}

} // namespace SceltaCartella
