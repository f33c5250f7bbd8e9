/*
 * Counts how many card and register-page fields name each attachment, then deletes an anonymised
 * card's photo and the attachments nobody names any more. `Conta` builds the counts in one pass
 * over Soci.pro and every register. `Togli` subtracts an anonymised card's names, and
 * `CancellaFileAnonimizzati` consults `InUso`. So `Conta` must run first, and `Togli` must run
 * before the deletion.
 */
#include "Anonimizzazione.h"

#include "Codifica.h"
#include "PaginaRegistro.h"
#include "Percorsi.h"

#include <QFile>
#include <QFileInfo>

QStringList NomiAllegati(const TSchedaSocio& scheda)
{
    QStringList nomi;
    // A name repeated in two fields is listed twice, so `Togli` takes away two uses.
    for (const QString* nome : {&scheda.File01, &scheda.File02, &scheda.File03})
        if (!Trim(*nome).isEmpty())
            nomi << Trim(*nome);
    return nomi;
}

void AllegatiInUso::Aggiungi(const QString& nome, int quanti)
{
    const QString chiave = Trim(nome);
    if (!chiave.isEmpty())
        m_usi[chiave] += quanti;
}

void AllegatiInUso::Conta()
{
    m_usi.clear();
    TArchivioSoci soci;
    soci.ApriOCrea();
    // Fields are read straight from the raw record without building a whole card; returning true
    // continues the reading.
    soci.LeggiTuttiRecord([this](int, const char* record) {
        for (QString TSchedaSocio::*campo : {&TSchedaSocio::File01, &TSchedaSocio::File02, &TSchedaSocio::File03})
            Aggiungi(TSchedaSocio::LeggiCampo(record, campo), 1);
        return true;
    });
    soci.Chiudi();
    for (const QString& voce : TArchivioRegistro::ElencoRegistri()) {
        TArchivioRegistro registro;
        try {
            registro.Apri(TArchivioRegistro::PercorsoRegistro(voce));
        } catch (const ArchivioMancante&) {
            continue; // deleted since the folder was listed: it names nothing any more
        }
        registro.LeggiTutte([this](int, const TPaginaRegistro& pagina) {
            // These names are passed untrimmed; `Aggiungi` trims them and drops empty ones.
            for (const QString* nome : {&pagina.File01, &pagina.File02, &pagina.File03})
                Aggiungi(*nome, 1);
            return true;
        });
        registro.Chiudi();
    }
}

void AllegatiInUso::Togli(const TSchedaSocio& scheda)
{
    for (const QString& nome : NomiAllegati(scheda)) {
        auto it = m_usi.find(nome);
        // Each listed name loses one use; at zero the entry goes, so `InUso` turns false. Names
        // that are not counted are ignored.
        if (it != m_usi.end() && --it.value() <= 0)
            m_usi.erase(it);
    }
}

bool AllegatiInUso::InUso(const QString& nome) const
{
    return m_usi.contains(Trim(nome));
}

QStringList CancellaFileAnonimizzati(int posizione, const QStringList& nomi, const AllegatiInUso& usi)
{
    // The photo, found by the card's 1-based position, is always a candidate. An attachment is
    // added only when it has a path, is not in use and is not already listed.
    QStringList file{PercorsoFotoSocio(QString::number(posizione))};
    for (const QString& nome : nomi) {
        const QString percorso = PercorsoAllegato(nome);
        if (!percorso.isEmpty() && !usi.InUso(nome) && !file.contains(percorso))
            file << percorso;
    }
    QStringList rimasti;
    for (const QString& percorso : file) {
        const QFileInfo info(percorso);
        // A dangling link reports that it does not exist, so it is checked separately; an absent
        // file counts as gone, and only a failed removal is returned.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(percorso))
            rimasti << percorso;
    }
    return rimasti;
}
