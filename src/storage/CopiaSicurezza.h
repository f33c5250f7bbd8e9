#pragma once
// Backups of the whole data folder as zip archives (libzip) with a manifest, their check, their restore, the list
// of the copies in a destination folder and the rotation of the automatic ones. No windows here: the backup
// window and the copy made on leaving the program drive these functions.
//
// A copy takes every data file (ManifestoCopia.h says which) under its relative path. The record files are read
// under a read lock on the whole file, the lock the program's writers wait for, so no append or overwrite from
// another workstation lands half-way; only whole records are taken. The archive is written under a temporary
// name in the destination, read back and compared with the manifest, and only then renamed into place.
//
// A restore checks the whole archive first (Verifica), and checks it again while extracting into a hidden folder
// inside the data folder. Only when every file is there and equal to the manifest do the current data files move
// into Prima_del_ripristino_<date and time>, under write locks on the record files, and the restored ones take
// their place; a failure on the way puts everything back.

#include "ManifestoCopia.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace CopiaSicurezza {

inline const QString PrefissoNome = QStringLiteral("Quirvane_copia_");
inline const QString SuffissoAutomatica = QStringLiteral("_automatica");
inline const QString PrefissoPrimaDelRipristino = QStringLiteral("Prima_del_ripristino_");
inline const QString CartellaPredefinita = QStringLiteral("Copie_di_sicurezza");

// Backups hold the whole archive, password store included: the default destination folder and every archive are
// the owner's only. Where the file system keeps no permissions (a USB stick) the archive is written all the same.
namespace Permessi {
inline constexpr unsigned Cartella = 0700;
inline constexpr unsigned Archivio = 0600;
} // namespace Permessi

// "Quirvane_copia_2026-03-05_093000.zip", "..._automatica.zip" for an automatic copy.
QString NomeCopia(const QDateTime& momento, bool automatica);

// Creates the default destination folder owner-only when it is missing; empty when it is there, otherwise why
// not, in Italian. Any other destination (a USB stick) is never created: a missing one is reported.
QString PreparaCartellaPredefinita(const QString& cartella);

// Bytes done and bytes to do; false cancels the work, which then leaves nothing behind.
using Avanzamento = std::function<bool(qint64 fatti, qint64 totale)>;

struct Esito
{
    // Why the work failed, in Italian, to follow "non è stato possibile..." or "Attenzione:"; empty on success.
    QString errore;
    bool annullata = false;
    bool riuscita() const { return errore.isEmpty() && !annullata; }
};

struct FileDati
{
    QString percorso; // relative to the data folder
    TipoFileDati tipo = TipoFileDati::Nessuno;
};

// The data files of the folder, sorted by path. Files under Prima_del_ripristino_* and any other name are left
// out. A data file whose name no copy may hold makes `errore` name it; nothing is listed then.
QList<FileDati> ElencaFileDati(const QString& cartellaDati, QString* errore = nullptr);

struct OpzioniCopia
{
    QString versione;
    QDateTime momento;
    bool automatica = false;
    Avanzamento avanzamento;
};

struct EsitoCopia : Esito
{
    QString percorso; // the archive written
    qint64 dimensioneArchivio = 0;
    ManifestoCopia manifesto;
};

// Writes a copy of the data folder into the destination folder, named NomeCopia (" (2)"-like suffixes "_2", "_3"
// when that name is taken). On any failure or cancel no archive and no temporary file remain.
EsitoCopia Crea(const QString& cartellaDati, const QString& destinazione, const OpzioniCopia& opzioni);

struct EsitoVerifica : Esito
{
    ManifestoCopia manifesto;
};

// Reads the whole archive: manifest present and sound, every entry listed in it with the size and SHA-256 it
// gives, no absolute path, ".." part, link, encrypted entry or unlisted name, no listed file missing. Touches
// nothing on disk.
EsitoVerifica Verifica(const QString& archivio, const Avanzamento& avanzamento = {});

struct EsitoRipristino : Esito
{
    QString cartellaPrecedente; // where the data files that were replaced now are
    ManifestoCopia manifesto;
};

// Restores the archive into the data folder as described above. Refused, with nothing changed, when the archive
// fails any check of Verifica or the disk has no room for it.
EsitoRipristino Ripristina(const QString& archivio, const QString& cartellaDati, const QDateTime& momento,
                           const Avanzamento& avanzamento = {});

struct CopiaTrovata
{
    QString percorso;
    qint64 dimensione = 0;
    bool automatica = false;
    std::optional<ManifestoCopia> manifesto; // nothing for an archive whose manifest cannot be read
};

// The copies (Quirvane_copia_*.zip) in the destination, newest first; only their manifests are read.
QList<CopiaTrovata> Elenco(const QString& destinazione);

// True when a data file was added, removed, or changed its size or modification time since the newest copy in the
// destination whose manifest can be read; true when there is none.
bool CambiatiDopoUltimaCopia(const QString& cartellaDati, const QString& destinazione);

// Deletes the automatic copies beyond the newest `mantieni`; copies made by hand are never touched. Returns the
// paths deleted.
QStringList Rotazione(const QString& destinazione, int mantieni);

} // namespace CopiaSicurezza
