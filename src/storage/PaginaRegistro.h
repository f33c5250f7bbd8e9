#pragma once
// The register page record of the <name>.lib files and its access component.

#include "RecordFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TRigaRegistro
{
    QString Ordine, Socio, LuogoNasc, DataNasc, CodFisc, Indirizzo, Telefono, Tessera, DataAmm, Quota, DataUsc, Motivo,
        Annotazioni;
};

struct TPaginaRegistro
{
    static constexpr int Dimensione = 4759;
    static constexpr int InizioRighe = 253;
    static constexpr int DimensioneRiga = 750;
    static constexpr char LettereRighe[4] = {'A', 'B', 'C', 'D'};

    QString Numero, Denominazione, CodFisc, Presidente, Segretario;
    TRigaRegistro Righe[4]; // rows A, B, C, D
    QString File01, File02, File03, Desc01, Desc02, Desc03;

    // One entry per field in record order. Row fields are named with their row letter ("Socio_A");
    // the editor's control is "txt" + name (or "lbl" + name for the attachments).
    struct Campo
    {
        QString nome;
        int offset;
        int capacita;
        int riga; // 0..3 for a row field, -1 otherwise
        QString TPaginaRegistro::*valorePagina;
        QString TRigaRegistro::*valoreRiga;
    };
    static const std::vector<Campo>& Campi();
    QString& Valore(const Campo& campo);
    const QString& Valore(const Campo& campo) const;

    QByteArray Codifica() const;
    static TPaginaRegistro Decodifica(const char* record);
    // The entry of a field in Campi() by its name ("Socio_A"); the first entry for an unknown name.
    static const Campo& CampoDi(const QString& nome);
};

// Register files in the program folder, and the pages of one register. Page operations start with
// ApriOCrea and end with Chiudi (or the destructor); failures throw ErroreArchivio with the file closed.
class TArchivioRegistro
{
public:
    enum class Creazione
    {
        Creato,
        GiaEsistente
    };

    // File names ("name.lib") of the registers in the program folder, as the folder lists them.
    static QStringList ElencoRegistri();
    // Creates program folder + trimmed name + ".lib" empty unless it exists. A name that is not a bare
    // file name throws ErroreArchivio and nothing is created.
    static Creazione CreaFileRegistro(const QString& nome);
    // Deletes program folder + trimmed entry; false when the file could not be deleted.
    static bool EliminaFileRegistro(const QString& voce);
    // The list entry less its last four characters.
    static QString NomeRegistro(const QString& voce);
    // Program folder + trimmed list entry.
    static QString PercorsoRegistro(const QString& voce);

    TArchivioRegistro();
    void ApriOCrea(const QString& percorso);
    // Opens an existing register without creating it: a register that was deleted or renamed meanwhile gives
    // ArchivioMancante instead of coming back as an empty file under the user's eyes.
    void Apri(const QString& percorso);
    int NumeroPagine();
    // Reads page k; returns its page number k + 1.
    int LeggiPagina(int indice, TPaginaRegistro& pagina);
    QByteArray LeggiRecord(int indice);
    // Overwrites page k; returns its page number k + 1.
    int ScriviPagina(int indice, const TPaginaRegistro& pagina);
    // Overwrites page k only if it still holds `letto`, the bytes read when the page was shown; false,
    // with nothing written, when another workstation changed it since.
    bool ScriviPaginaSeInvariata(int indice, const QByteArray& letto, const TPaginaRegistro& pagina);
    // Writes after the last whole page; returns the new page number.
    int AccodaPagina(const TPaginaRegistro& pagina);
    // Visits the pages from the first; the visitor returns false to stop.
    void LeggiTutte(const std::function<bool(int indice, const TPaginaRegistro& pagina)>& visitatore);
    // The record bytes of every page on the machine's cores, as TArchivioSoci::LeggiInParti.
    int Parti();
    int LeggiInParti(int parti, const std::function<void(int parte, int indice, const char* record)>& visitatore,
                     bool* errore = nullptr);
    void Chiudi();

private:
    RecordFile m_file;
};
