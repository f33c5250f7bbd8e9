/*
 * Turns a spreadsheet's rows into member cards. Each heading is normalised and matched against a
 * synonym table to guess the destination it fills. TabellaImportata keeps each row as one
 * NUL-separated UTF-8 block and hands it back as cells. ControllaRiga builds the card for a row
 * and collects its notices, using the column map and an IndiceArchivio read from the archive once.
 * The same check runs for the counts, the import and the report, so all three agree as long as
 * they get the same options and index.
 */
#include "ImportazioneSoci.h"

#include "CelleSoci.h"
#include "FoglioCsv.h"
#include "Quota.h"
#include "app/Convenzioni.h"
#include "checks/ControlliIdentificativi.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/LetturaFogli.h"
#include "storage/WholeFile.h"

#include <QRegularExpression>
#include <array>

namespace {

using S = TSchedaSocio;
using Parte = DestinazioneColonna::Parte;

// A heading or a synonym as compared: lower case, without accents, punctuation as blanks, single blanks.
QString Normalizzata(const QString& testo)
{
    // Form D splits an accented letter into its base letter and a combining mark, so dropping the
    // marks turns "Città" into "citta"; every other character that is neither letter nor digit
    // becomes a blank, so "E-mail" reads "e mail".
    const QString scomposta = testo.normalized(QString::NormalizationForm_D).toLower();
    QString uscita;
    uscita.reserve(scomposta.size());
    for (QChar c : scomposta) {
        if (c.isMark())
            continue;
        uscita += c.isLetterOrNumber() ? c : u' ';
    }
    return uscita.simplified();
}

struct Sinonimi
{
    // An index into Destinazioni(): 1 is "Cognome e nome" and 21 is "E-mail", in that table's
    // order.
    int destinazione;
    const char* parole; // '|' between synonyms
};

// The headings each destination answers to, Italian then English.
const Sinonimi kSinonimi[] = {
    {1, "cognome e nome|nominativo|nome e cognome|nome completo|socio|full name|name|member|member name"},
    {2, "cognome|surname|last name|lastname|family name"},
    {3, "nome|first name|firstname|given name"},
    {4,
     "tessera|n tessera|tessera n|numero tessera|n tess|tessera numero|card|card number|membership number|member id"},
    {5, "quota|quota associativa|importo|quota annuale|fee|membership fee|amount"},
    {6, "luogo di nascita|luogo nascita|nato a|nata a|place of birth|birthplace|birth place"},
    {7, "data di nascita|data nascita|nato il|nata il|date of birth|birth date|birthdate|dob"},
    {8, "codice fiscale|cf|cod fisc|cod fiscale|codfisc|tax code|fiscal code"},
    {9, "data iscrizione|data di iscrizione|iscrizione|iscritto il|registration date|joined|join date|joining date"},
    {10, "indirizzo|indirizzo di residenza|via|residenza|address|street|street address"},
    {11, "citta|comune|localita|city|town"},
    {12, "prov|provincia|sigla provincia|province"},
    {13, "cap|codice postale|zip|zip code|postcode|post code|postal code"},
    {14, "qualifiche|qualifica|qualifications|qualification"},
    {15, "incarico|incarico ricoperto|carica|ruolo|role|office held|position"},
    {16, "iban|codice iban"},
    {17, "note|nota|annotazioni|notes|note|remarks|comments"},
    {18, "scadenza|scadenza iscrizione|data scadenza|scadenza tessera|expiry|expiry date|expires|expiration|"
         "expiration date"},
    {19, "preavviso|giorni preavviso|giorni di preavviso|notice|notice days"},
    {20, "telefono|cellulare|recapito|recapito telefonico|tel|cell|telefono cellulare|phone|mobile|telephone|"
         "phone number"},
    {21, "email|e mail|mail|posta elettronica|indirizzo email|indirizzo e mail|email address"},
};

struct Sinonimo
{
    QStringList parole;
    int destinazione;
};

const std::vector<Sinonimo>& ElencoSinonimi()
{
    // Built on first use from kSinonimi, with each synonym normalised like a heading and split
    // into its words, so prefix matching can compare whole words.
    static const std::vector<Sinonimo> elenco = [] {
        std::vector<Sinonimo> v;
        for (const Sinonimi& s : kSinonimi)
            for (const QString& parola : QString::fromUtf8(s.parole).split(u'|'))
                v.push_back({Normalizzata(parola).split(u' '), s.destinazione});
        // The longest first, so that "cognome e nome" wins over "cognome" when a heading starts with it.
        std::stable_sort(v.begin(), v.end(),
                         [](const Sinonimo& a, const Sinonimo& b) { return a.parole.size() > b.parole.size(); });
        return v;
    }();
    return elenco;
}

// True only for a non-empty text made entirely of ASCII digits: "30" passes, while "30 giorni",
// "-5" and "" fail.
bool Cifre(const QString& testo)
{
    for (QChar c : testo)
        if (c < u'0' || c > u'9')
            return false;
    return !testo.isEmpty();
}

// The name key ignores extra blanks and case, so "ROSSI  Mario" and "rossi mario" meet in the
// index.
QString ChiaveNome(const QString& nome)
{
    return nome.simplified().toCaseFolded();
}

QString ChiaveData(const QString& data)
{
    // A date that parses is rewritten in the program's own form, so two spellings of the same day
    // give one key; any other text is only trimmed.
    const std::optional<QDate> d = TestoInData(data);
    return d ? DataInTesto(*d) : Trim(data);
}

QString CodiceCompatto(const QString& codice)
{
    // Upper case without blanks: "mi" becomes "MI", "rss mra 80a01 h501u" becomes
    // "RSSMRA80A01H501U".
    QString c = codice.toUpper();
    c.remove(u' ');
    return c;
}

// Looks the field up in Destinazioni() to get its combo-box label for the notices; a field with no
// whole-field entry gets the empty string.
const QString& Voce(QString TSchedaSocio::*campo)
{
    for (const DestinazioneColonna& d : Destinazioni())
        if (d.campo == campo && d.parte == Parte::Intero)
            return d.voce;
    static const QString nessuna;
    return nessuna;
}

bool CampoData(QString TSchedaSocio::*campo)
{
    return campo == &S::DataNasc || campo == &S::PartitaIva || campo == &S::DataSca;
}

} // namespace

const std::vector<DestinazioneColonna>& Destinazioni()
{
    // The order is fixed: kSinonimi, the column map and the 22 slots of ControllaRiga all use
    // these positions as numbers.
    static const std::vector<DestinazioneColonna> d = {
        {QStringLiteral("(non importare)"), nullptr, Parte::Intero},
        {QStringLiteral("Cognome e nome"), &S::Dipendente, Parte::Intero},
        {QStringLiteral("Cognome"), &S::Dipendente, Parte::Cognome},
        {QStringLiteral("Nome"), &S::Dipendente, Parte::Nome},
        {QStringLiteral("Tessera n."), &S::Cittadinanza, Parte::Intero},
        {QStringLiteral("Quota"), &S::Stipendio, Parte::Intero},
        {QStringLiteral("Luogo di nascita"), &S::Luogo, Parte::Intero},
        {QStringLiteral("Data di nascita"), &S::DataNasc, Parte::Intero},
        {QStringLiteral("Codice fiscale"), &S::CodFisc, Parte::Intero},
        {QStringLiteral("Data iscrizione"), &S::PartitaIva, Parte::Intero},
        {QStringLiteral("Indirizzo"), &S::Indirizzo, Parte::Intero},
        {QStringLiteral("Città"), &S::Citta, Parte::Intero},
        {QStringLiteral("Prov."), &S::Prov, Parte::Intero},
        {QStringLiteral("CAP"), &S::Cap, Parte::Intero},
        {QStringLiteral("Qualifiche"), &S::Qualifiche, Parte::Intero},
        {QStringLiteral("Incarico"), &S::Familiari, Parte::Intero},
        {QStringLiteral("IBAN"), &S::Iban, Parte::Intero},
        {QStringLiteral("Note"), &S::Note, Parte::Intero},
        {QStringLiteral("Scadenza iscrizione"), &S::DataSca, Parte::Intero},
        {QStringLiteral("Giorni preavviso"), &S::Preavviso, Parte::Intero},
        {QStringLiteral("Recapito telefonico"), &S::Recapito, Parte::Intero},
        {QStringLiteral("E-mail"), &S::Email, Parte::Intero},
    };
    return d;
}

int IndovinaDestinazione(const QString& intestazione)
{
    const QString n = Normalizzata(intestazione);
    if (n.isEmpty())
        return 0;
    // The exact match is tried first, so a heading equal to a short synonym is never taken by a
    // longer one.
    for (const Sinonimo& s : ElencoSinonimi())
        if (s.parole.join(u' ') == n)
            return s.destinazione;
    // "Quota associativa 2026", "Indirizzo di residenza": the heading's first words.
    const QStringList parole = n.split(u' ');
    // Only synonyms shorter than the heading are tried, longest first: "Cognome e nome del socio"
    // meets "cognome e nome" (1) before "cognome" (2). Words are compared whole, so "cognomi" does
    // not match "cognome".
    for (const Sinonimo& s : ElencoSinonimi())
        if (s.parole.size() < parole.size() && parole.mid(0, s.parole.size()) == s.parole)
            return s.destinazione;
    return 0;
}

std::vector<int> IndovinaColonne(const QStringList& intestazioni)
{
    std::vector<int> mappa;
    // Marks the destinations already taken. The flag is set even when a column gets 0, so with
    // headings "Nome", "Nome" the result is {3, 0}.
    std::vector<bool> data(Destinazioni().size(), false);
    for (const QString& intestazione : intestazioni) {
        const int d = IndovinaDestinazione(intestazione);
        mappa.push_back(d > 0 && !data[size_t(d)] ? d : 0);
        if (d > 0)
            data[size_t(d)] = true;
    }
    return mappa;
}

std::optional<QDate> DataImportata(const QString& testo)
{
    const QString t = Trim(testo);
    // The program's own date reading comes first; the patterns below are tried only when it fails.
    if (const std::optional<QDate> d = TestoInData(t))
        return d;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})([ T][0-9:.]*)?$"));
    static const QRegularExpression punti(QStringLiteral("^(\\d{1,2})[.-](\\d{1,2})[.-](\\d{4})$"));
    static const QRegularExpression seriale(QStringLiteral("^\\d{1,7}([,.]\\d+)?$"));
    QRegularExpressionMatch m = iso.match(t);
    // A match on the pattern with an impossible day gives nothing, with no fall-through to the
    // day-number case: "2024-02-30" is rejected.
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    m = punti.match(t);
    if (m.hasMatch()) {
        // Day first, then month: "05.03.2024" and "5-3-2024" both give 5 March 2024.
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (seriale.match(t).hasMatch()) {
        // A decimal comma is read as a point, so "45000,5" is read as 45000.5 before the year
        // check.
        const double numero = QString(t).replace(u',', u'.').toDouble();
        // A year alone ("1985") is no day number, whatever a spreadsheet would make of it.
        if (numero >= 1800 && numero <= 2200)
            return std::nullopt;
        return DataDaSeriale(numero);
    }
    return std::nullopt;
}

// ---- TabellaImportata ----

QString TabellaImportata::Leggi(const QString& percorso)
{
    // Cleared first, so a second read never mixes two files' headings or rows.
    m_intestazioni.clear();
    m_righe.clear();
    return LeggiFileFoglio(percorso, [this](const QStringList& celle) { return Aggiungi(celle); });
}

QString TabellaImportata::LeggiDati(const QByteArray& contenuto)
{
    m_intestazioni.clear();
    m_righe.clear();
    return LeggiFoglio(contenuto, [this](const QStringList& celle) { return Aggiungi(celle); });
}

bool TabellaImportata::Aggiungi(const QStringList& celle)
{
    // A row with only blank cells is dropped before it can become the headings or a data row.
    bool vuota = true;
    for (const QString& c : celle)
        if (!Trim(c).isEmpty()) {
            vuota = false;
            break;
        }
    if (vuota)
        return true;
    if (m_intestazioni.isEmpty()) {
        // The first non-blank row becomes the headings, cut to ColonneMassime columns.
        m_intestazioni = celle.mid(0, ColonneMassime);
        return true;
    }
    // Cells beyond the headings get columns of their own, without a heading.
    while (m_intestazioni.size() < std::min<qsizetype>(celle.size(), ColonneMassime))
        m_intestazioni.append(QString());
    QByteArray riga;
    // Cells are joined with NUL separators. A NUL inside a cell becomes a blank, so Riga splits
    // the block back into exactly the cells stored.
    for (qsizetype i = 0; i < celle.size() && i < ColonneMassime; ++i) {
        if (i > 0)
            riga += '\0';
        QByteArray cella = celle[i].toUtf8();
        cella.replace('\0', ' ');
        riga += cella;
    }
    m_righe.push_back(riga);
    return true;
}

QStringList TabellaImportata::Riga(int indice) const
{
    QStringList celle;
    celle.reserve(m_intestazioni.size());
    // An index out of range gives Colonne() empty cells instead of failing.
    if (indice >= 0 && indice < Righe()) {
        const QByteArray& riga = m_righe[size_t(indice)];
        qsizetype inizio = 0;
        for (;;) {
            const qsizetype fine = riga.indexOf('\0', inizio);
            celle.append(QString::fromUtf8(riga.constData() + inizio, (fine < 0 ? riga.size() : fine) - inizio));
            if (fine < 0)
                break;
            inizio = fine + 1;
        }
    }
    // Rows stored before a longer row added heading columns have fewer cells. The padding makes
    // every result Colonne() cells long.
    while (celle.size() < m_intestazioni.size())
        celle.append(QString());
    return celle;
}

// ---- IndiceArchivio ----

IndiceArchivio IndiceArchivio::Leggi()
{
    IndiceArchivio indice;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // Positions are stored as record index plus one, so the 0 that QHash::value returns for a
    // missing key means "no card". A later card with the same key replaces an earlier one.
    archivio.LeggiTuttiRecord([&indice](int i, const char* record) {
        const QString codice = CodiceCompatto(TSchedaSocio::LeggiCampo(record, &S::CodFisc));
        if (!codice.isEmpty())
            indice.m_codici.insert(codice, i + 1);
        const QString nome = ChiaveNome(TSchedaSocio::LeggiCampo(record, &S::Dipendente));
        const QString nascita = TSchedaSocio::LeggiCampo(record, &S::DataNasc);
        // A card is indexed by name only when it also has a date of birth, mirroring the rule in
        // Trova.
        if (!nome.isEmpty() && !nascita.isEmpty())
            indice.m_nomi.insert(nome + u'|' + ChiaveData(nascita), i + 1);
        return true;
    });
    archivio.Chiudi();
    return indice;
}

int IndiceArchivio::Trova(const TSchedaSocio& scheda) const
{
    // The codice fiscale is tried first. When it matches nothing, the name and date of birth may
    // still find the card.
    const QString codice = CodiceCompatto(scheda.CodFisc);
    if (!codice.isEmpty()) {
        if (const int posizione = m_codici.value(codice))
            return posizione;
    }
    if (scheda.Dipendente.isEmpty() || scheda.DataNasc.isEmpty())
        return 0;
    // DataNasc reaches here already rewritten by ControllaRiga, and ChiaveData puts it in the same
    // form the index used.
    return m_nomi.value(ChiaveNome(scheda.Dipendente) + u'|' + ChiaveData(scheda.DataNasc));
}

// ---- the checks of a row ----

QString RigaControllata::Descrizione() const
{
    switch (esito) {
    case Esito::SenzaNome:
        return QStringLiteral("Saltata: manca il cognome e nome");
    case Esito::Duplicata:
        return QStringLiteral("Saltata: già presente in archivio (scheda n. %1)").arg(duplicataDi);
    case Esito::Importata:
        break;
    }
    return avvisi.isEmpty() ? QStringLiteral("Da importare") : avvisi.join(QStringLiteral("; "));
}

RigaControllata ControllaRiga(const QStringList& celle, const OpzioniImportazione& opzioni,
                              const IndiceArchivio& indice)
{
    const auto& destinazioni = Destinazioni();
    // The texts each destination gets, in column order; several columns for one field are joined by a blank.
    std::array<QStringList, 22> valori;
    for (qsizetype c = 0; c < celle.size() && c < qsizetype(opzioni.mappa.size()); ++c) {
        const int d = opzioni.mappa[size_t(c)];
        // Map values outside the table are skipped like "(non importare)", and columns beyond the
        // map are ignored.
        if (d <= 0 || d >= int(destinazioni.size()))
            continue;
        const QString testo = Trim(SenzaControlli(celle[c]));
        if (!testo.isEmpty())
            valori[size_t(d)].append(testo);
    }

    RigaControllata riga;
    TSchedaSocio& s = riga.scheda;
    // Only whole-field destinations are copied. The surname and name slots (2 and 3) have no field
    // of their own and are used just below.
    for (size_t d = 1; d < destinazioni.size(); ++d)
        if (destinazioni[d].parte == Parte::Intero)
            s.*destinazioni[d].campo = valori[d].join(u' ');
    if (s.Dipendente.isEmpty())
        s.Dipendente = (valori[2] + valori[3]).join(u' ');

    const auto avviso = [&riga](const QString& testo) { riga.avvisi.append(testo); };
    // Birth, registration and expiry dates. Text that is no date is cleared with a notice rather
    // than stored as it came.
    for (QString TSchedaSocio::*campo : {&S::DataNasc, &S::PartitaIva, &S::DataSca}) {
        QString& testo = s.*campo;
        if (testo.isEmpty())
            continue;
        if (const std::optional<QDate> data = DataImportata(testo)) {
            testo = DataInTesto(*data);
        } else {
            avviso(QStringLiteral("%1 non valida (%2): lasciata vuota").arg(Voce(campo), testo));
            testo.clear();
        }
    }
    // Fee and notice days as the editor leaves them: "0,00" and "0" when not given.
    if (s.Stipendio.isEmpty()) {
        s.Stipendio = QStringLiteral("0,00");
    } else {
        const QString importo = ImportoIncollato(s.Stipendio);
        // A null result marks an amount that could not be read; the notice then says it is
        // imported as 0,00.
        if (importo.isNull())
            avviso(QStringLiteral("Quota non valida (%1): importata come 0,00").arg(s.Stipendio));
        s.Stipendio = FormattaQuota(importo);
    }
    if (s.Preavviso.isEmpty()) {
        s.Preavviso = QStringLiteral("0");
    } else if (!Cifre(s.Preavviso)) {
        avviso(QStringLiteral("Giorni preavviso non validi (%1): importati come 0").arg(s.Preavviso));
        s.Preavviso = QStringLiteral("0");
    }
    // The editor writes these without blanks, in capitals.
    for (QString TSchedaSocio::*campo : {&S::CodFisc, &S::Prov, &S::Iban})
        s.*campo = CodiceCompatto(s.*campo);
    // Either a valid codice fiscale or a valid partita IVA is accepted in this field.
    if (!s.CodFisc.isEmpty() && !CodFiscValido(s.CodFisc) && !PartitaIvaValida(s.CodFisc))
        avviso(QStringLiteral("Codice fiscale errato (%1)").arg(s.CodFisc));

    const auto& campi = TSchedaSocio::Campi();
    // Lengths are counted in code points, not UTF-16 units, so a character outside the BMP counts
    // once. Only a notice is added here; the text itself is left whole.
    for (size_t i = 0; i < 19; ++i) {
        const QString& testo = s.*campi[i].valore;
        const QList<uint> caratteri = testo.toUcs4();
        if (caratteri.size() > campi[i].capacita)
            avviso(QStringLiteral("%1 troncato a %2 caratteri (ne ha %3)")
                       .arg(Voce(campi[i].valore))
                       .arg(campi[i].capacita)
                       .arg(caratteri.size()));
        // At most one character notice per field, however many of its characters Windows-1252
        // lacks.
        for (uint c : caratteri)
            if (!cp1252::encodable(char32_t(c))) {
                avviso(QStringLiteral("%1: caratteri non ammessi sostituiti da \"?\"").arg(Voce(campi[i].valore)));
                break;
            }
    }

    // The notices above are gathered even for a row without a name, so the preview and the report
    // list them too.
    if (s.Dipendente.isEmpty()) {
        riga.esito = RigaControllata::Esito::SenzaNome;
        return riga;
    }
    // The duplicate check runs only on rows with a name. When duplicates are not skipped, the card
    // is still imported and the match becomes a notice.
    riga.duplicataDi = indice.Trova(s);
    if (riga.duplicataDi > 0) {
        if (opzioni.saltaDuplicati)
            riga.esito = RigaControllata::Esito::Duplicata;
        else
            avviso(QStringLiteral("Già presente in archivio (scheda n. %1)").arg(riga.duplicataDi));
    }
    return riga;
}

Conteggio ContaRighe(const TabellaImportata& tabella, const OpzioniImportazione& opzioni, const IndiceArchivio& indice)
{
    Conteggio conteggio;
    for (int r = 0; r < tabella.Righe(); ++r) {
        // Every row is checked in full, the same way as in ImportaSchede.
        const RigaControllata riga = ControllaRiga(tabella.Riga(r), opzioni, indice);
        switch (riga.esito) {
        case RigaControllata::Esito::Importata:
            ++conteggio.importate;
            if (!riga.avvisi.isEmpty())
                ++conteggio.conAvvisi;
            break;
        case RigaControllata::Esito::Duplicata:
            ++conteggio.duplicate;
            break;
        case RigaControllata::Esito::SenzaNome:
            ++conteggio.senzaNome;
            break;
        }
    }
    return conteggio;
}

int ImportaSchede(const TabellaImportata& tabella, const OpzioniImportazione& opzioni, const IndiceArchivio& indice,
                  const std::function<bool(int righe)>& avanzamento)
{
    int r = 0;
    TArchivioSoci archivio;
    archivio.ApriOCrea();
    // The callback is asked for one card at a time. `r` lives outside it, so each call resumes
    // after the last row handed over, and rows that are not imported are passed over within the
    // same call.
    const int aggiunte = archivio.AccodaSchede([&](TSchedaSocio& scheda) {
        while (r < tabella.Righe()) {
            RigaControllata riga = ControllaRiga(tabella.Riga(r), opzioni, indice);
            ++r;
            // Progress is reported every 100 rows, counting skipped rows too; a false reply
            // returns Annulla at once.
            if (avanzamento && r % 100 == 0 && !avanzamento(r))
                return TArchivioSoci::Prossima::Annulla;
            if (riga.esito == RigaControllata::Esito::Importata) {
                scheda = std::move(riga.scheda);
                return TArchivioSoci::Prossima::Scheda;
            }
        }
        return TArchivioSoci::Prossima::Fine;
    });
    archivio.Chiudi();
    return aggiunte;
}

bool ScriviRapporto(const QString& percorso, const TabellaImportata& tabella, const OpzioniImportazione& opzioni,
                    const IndiceArchivio& indice)
{
    return writeWholeFileStreamed(percorso, [&](ChunkSink& csv) {
        // The UTF-8 byte order mark, then semicolon-separated fields and CRLF line ends. Every
        // heading is followed by ';' before the "Esito" column.
        QByteArray riga = "\xEF\xBB\xBF";
        for (const QString& intestazione : tabella.Intestazioni())
            riga += CampoTestoCsv(intestazione) + ';';
        riga += CampoTestoCsv(QStringLiteral("Esito")) + "\r\n";
        csv.append(riga);
        // Once the sink reports a failure, no further rows are built or appended.
        for (int r = 0; r < tabella.Righe() && !csv.failed(); ++r) {
            riga.resize(0);
            const QStringList celle = tabella.Riga(r);
            for (const QString& cella : celle)
                riga += (cella.isEmpty() ? QByteArray() : CampoTestoCsv(cella)) + ';';
            // Each row is checked again here, so its outcome is the one the preview shows for the
            // same options and index.
            riga += CampoTestoCsv(ControllaRiga(celle, opzioni, indice).Descrizione()) + "\r\n";
            csv.append(riga);
        }
    });
}
