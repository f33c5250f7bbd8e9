/*
 * Lays out a register page as a fixed-size record and handles the register files in the program
 * folder. Campi builds, once, a table of every field with its name, byte offset and capacity, and
 * a member pointer either to the page (riga -1) or to a member of one of four rows. Codifica,
 * Decodifica and both Valore overloads walk that same table, so a field added there is written and
 * read alike. TArchivioRegistro wraps a record file whose records are TPaginaRegistro::Dimensione
 * bytes, turning its qint64 indices into int. Its static helpers list, create and delete register
 * files by name.
 */
#include "PaginaRegistro.h"

#include "Codifica.h"
#include "Percorsi.h"

#include <QDir>
#include <QFile>

const std::vector<TPaginaRegistro::Campo>& TPaginaRegistro::Campi()
{
    // Built on the first call only; C++ makes the initialisation of a function-local static happen
    // once, even across threads.
    static const std::vector<Campo> campi = [] {
        std::vector<Campo> c;
        using P = TPaginaRegistro;
        using R = TRigaRegistro;
        // Page-level fields get riga -1, which makes Valore use valorePagina.
        auto testa = [&](const char* nome, int offset, int capacita, QString P::*v) {
            c.push_back({QString::fromLatin1(nome), offset, capacita, -1, v, nullptr});
        };
        // Each field starts one byte after the previous one's capacity ends: Numero covers 0 to
        // 11, and Denominazione starts at 13.
        testa("Numero", 0, 12, &P::Numero);
        testa("Denominazione", 13, 120, &P::Denominazione);
        testa("CodFisc", 134, 16, &P::CodFisc);
        testa("Presidente", 151, 50, &P::Presidente);
        testa("Segretario", 202, 50, &P::Segretario);
        const struct
        {
            const char* nome;
            int offset;
            int capacita;
            QString R::*v;
        } riga[] = {
            {"Ordine", 0, 6, &R::Ordine},
            {"Socio", 7, 50, &R::Socio},
            {"LuogoNasc", 58, 50, &R::LuogoNasc},
            {"DataNasc", 109, 10, &R::DataNasc},
            {"CodFisc", 120, 16, &R::CodFisc},
            {"Indirizzo", 137, 120, &R::Indirizzo},
            {"Telefono", 258, 30, &R::Telefono},
            {"Tessera", 289, 50, &R::Tessera},
            {"DataAmm", 340, 10, &R::DataAmm},
            {"Quota", 351, 15, &R::Quota},
            {"DataUsc", 367, 10, &R::DataUsc},
            {"Motivo", 378, 120, &R::Motivo},
            {"Annotazioni", 499, 250, &R::Annotazioni},
        };
        // Each row field is repeated four times: the name gets "_" and that row's letter, and the
        // offset is moved by k whole rows, so row 1's Socio lies DimensioneRiga bytes after row
        // 0's.
        for (int k = 0; k < 4; ++k)
            for (const auto& f : riga)
                c.push_back({QString::fromLatin1(f.nome) + u'_' + QLatin1Char(LettereRighe[k]),
                             InizioRighe + DimensioneRiga * k + f.offset, f.capacita, k, nullptr, f.v});
        testa("File01", 3253, 250, &P::File01);
        testa("File02", 3504, 250, &P::File02);
        testa("File03", 3755, 250, &P::File03);
        testa("Desc01", 4006, 250, &P::Desc01);
        testa("Desc02", 4257, 250, &P::Desc02);
        testa("Desc03", 4508, 250, &P::Desc03);
        return c;
    }();
    return campi;
}

// Linear search. A name not in the table yields the first field, Numero.
const TPaginaRegistro::Campo& TPaginaRegistro::CampoDi(const QString& nome)
{
    for (const Campo& c : Campi())
        if (c.nome == nome)
            return c;
    return Campi().front();
}

QString& TPaginaRegistro::Valore(const Campo& campo)
{
    return campo.riga < 0 ? this->*campo.valorePagina : Righe[campo.riga].*campo.valoreRiga;
}

const QString& TPaginaRegistro::Valore(const Campo& campo) const
{
    return campo.riga < 0 ? this->*campo.valorePagina : Righe[campo.riga].*campo.valoreRiga;
}

QByteArray TPaginaRegistro::Codifica() const
{
    // The record starts zeroed, so the bytes between fields, which no field writes, are always 0.
    QByteArray record(Dimensione, '\0');
    for (const Campo& c : Campi())
        ScriviShortText(record.data() + c.offset, c.capacita, Valore(c));
    return record;
}

TPaginaRegistro TPaginaRegistro::Decodifica(const char* record)
{
    TPaginaRegistro pagina;
    // record must hold at least Dimensione bytes; each field is read into a default-built page.
    for (const Campo& c : Campi())
        pagina.Valore(c) = LeggiShortText(record + c.offset, c.capacita);
    return pagina;
}

QStringList TArchivioRegistro::ElencoRegistri()
{
    const QDir cartella(CartellaProgramma());
    // Files only, top level, the extension matched without regard to case, in the folder's name order.
    return cartella.entryList({QStringLiteral("*") + NomiFile::EstensioneRegistro}, QDir::Files | QDir::Hidden,
                              QDir::Name | QDir::IgnoreCase);
}

QString TArchivioRegistro::PercorsoRegistro(const QString& voce)
{
    // The trimmed name is appended to CartellaProgramma() with no separator added.
    return CartellaProgramma() + Trim(voce);
}

TArchivioRegistro::Creazione TArchivioRegistro::CreaFileRegistro(const QString& nome)
{
    // The file name is built from the trimmed name, but NomeFileSemplice checks the name as given.
    const QString file = Trim(nome) + NomiFile::EstensioneRegistro;
    if (!NomeFileSemplice(nome))
        throw ErroreArchivio(QStringLiteral("nome del Libro Soci non valido: \"%1\"").arg(Trim(nome)));
    const QString percorso = PercorsoRegistro(file);
    // An existing file is reported, not treated as an error. NewOnly makes the open fail, and so
    // throw, if the file appears between this check and the open.
    if (QFile::exists(percorso))
        return Creazione::GiaEsistente;
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ErroreArchivio(QStringLiteral("creazione di %1: %2").arg(percorso, f.errorString()));
    f.close();
    return Creazione::Creato;
}

bool TArchivioRegistro::EliminaFileRegistro(const QString& voce)
{
    if (!NomeFileSemplice(voce))
        return false;
    // A name that is not a simple file name returns false without touching the disk.
    return QFile::remove(PercorsoRegistro(voce));
}

QString TArchivioRegistro::NomeRegistro(const QString& voce)
{
    // Removes the last four characters; a shorter voce gives an empty text.
    return voce.left(std::max<qsizetype>(0, voce.size() - 4));
}

TArchivioRegistro::TArchivioRegistro() : m_file(TPaginaRegistro::Dimensione) {}

void TArchivioRegistro::ApriOCrea(const QString& percorso)
{
    m_file.openOrCreate(percorso);
}

void TArchivioRegistro::Apri(const QString& percorso)
{
    m_file.open(percorso);
}

int TArchivioRegistro::NumeroPagine()
{
    return int(m_file.count());
}

QByteArray TArchivioRegistro::LeggiRecord(int indice)
{
    QByteArray record(TPaginaRegistro::Dimensione, '\0');
    m_file.read(indice, record.data());
    return record;
}

// Returns the next index, so a caller can move through the pages.
int TArchivioRegistro::LeggiPagina(int indice, TPaginaRegistro& pagina)
{
    pagina = TPaginaRegistro::Decodifica(LeggiRecord(indice).constData());
    return indice + 1;
}

int TArchivioRegistro::ScriviPagina(int indice, const TPaginaRegistro& pagina)
{
    m_file.write(indice, pagina.Codifica().constData());
    return indice + 1;
}

// The wrong-size case throws before the file is touched. Whether the stored record still matches
// letto is left to writeIfUnchanged, whose result is returned.
bool TArchivioRegistro::ScriviPaginaSeInvariata(int indice, const QByteArray& letto, const TPaginaRegistro& pagina)
{
    if (letto.size() != TPaginaRegistro::Dimensione)
        throw ErroreArchivio(QStringLiteral("pagina letta non valida"));
    return m_file.writeIfUnchanged(indice, letto.constData(), pagina.Codifica().constData());
}

int TArchivioRegistro::AccodaPagina(const TPaginaRegistro& pagina)
{
    // Returns one more than the result of m_file.append, in the same way the other writers return
    // their index plus one.
    return int(m_file.append(pagina.Codifica().constData())) + 1;
}

void TArchivioRegistro::LeggiTutte(const std::function<bool(int, const TPaginaRegistro&)>& visitatore)
{
    m_file.readAll([&](qint64 indice, const char* record) {
        return visitatore(int(indice), TPaginaRegistro::Decodifica(record));
    });
}

int TArchivioRegistro::Parti()
{
    return m_file.partsForScan();
}

// Unlike LeggiTutte, the visitor gets the raw record bytes and the part number, not a decoded
// page.
int TArchivioRegistro::LeggiInParti(int parti, const std::function<void(int, int, const char*)>& visitatore,
                                    bool* errore)
{
    return m_file.readAllInParts(
        parti, [&](int parte, qint64 indice, const char* record) { visitatore(parte, int(indice), record); }, errore);
}

void TArchivioRegistro::Chiudi()
{
    m_file.close();
}
