/*
 * Edits the frontispiece data kept in one section of the settings INI file and previews or prints
 * it. m_voci pairs each INI key with its field; its order drives loading, saving, tab order and
 * the report filling. showEvent loads the file on each programmatic show. done saves on every
 * closing route and keeps the dialog open only when the write fails and the user declines to
 * close. Preview and print fill repScheda from the fields without saving.
 */
#include "FrontespizioReg.h"

#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Messaggi.h"
#include "reports/FrontespizioLibroSoci.h"
#include "reports/ReportOutput.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/IniFile.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

// Taken from ChiaviFrontespizio::Sezione so code outside this dialog reading the same file finds
// the same section.
const QString TfrmFrontespizioReg::SezioneIni = ChiaviFrontespizio::Sezione;

namespace {

constexpr int kLarghezza = 880;
constexpr int kAltezza = 680;
constexpr int kMargine = 24; // inside the white panel
constexpr int kLarghezzaPannello = 840;
constexpr int kAltezzaCampo = 30;
constexpr int kAltezzaNumero = 64;

QString PercorsoImpostazioni()
{
    return PercorsoDati(NomiFile::Impostazioni);
}

// Native separators, so the path in the messages looks like the platform's own.
QString NomeVisibile(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

QString TestoLetturaNonRiuscita()
{
    return QStringLiteral("Attenzione: impossibile leggere i dati del frontespizio dal file\n%1\n\n"
                          "I campi vengono mostrati vuoti.")
        .arg(NomeVisibile(PercorsoImpostazioni()));
}

QString TestoScritturaNonRiuscita()
{
    return QStringLiteral("Attenzione: impossibile salvare i dati del frontespizio nel file\n%1\n\n"
                          "Il file non è stato modificato. Chiudendo la finestra i dati inseriti andranno persi.\n\n"
                          "Chiudere comunque la finestra?")
        .arg(NomeVisibile(PercorsoImpostazioni()));
}

// The value as it is kept and printed: trimmed, on one line (a pasted line break would break the INI line
// and push the printed text out of its cell).
QString TestoCampo(const QLineEdit* campo)
{
    // "\r\n" is replaced first so it becomes one space: "Via Roma\r\n12" gives "Via Roma 12", not
    // two spaces.
    QString testo = campo->text();
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    testo.replace(u'\r', u' ');
    testo.replace(u'\n', u' ');
    return Trim(testo);
}

// Reading an INI value drops one pair of enclosing double quotes: a value that has them gets a second pair, so
// that it reads back as typed.
QString ValoreIni(const QString& testo)
{
    // E.g. typed "Alfa" with its quotes is written as ""Alfa"", which reads back as "Alfa" with
    // one pair; a lone " (size 1) is left as is.
    if (testo.size() >= 2 && testo.startsWith(u'"') && testo.endsWith(u'"'))
        return u'"' + testo + u'"';
    return testo;
}

// A file that stands there but cannot be read (a folder at its path, no permission) is worth a notice: the
// fields would otherwise show empty without a word.
bool FileIllegibile(const QString& percorso)
{
    const QFileInfo info(percorso);
    // A missing path means no notice, only empty fields; a dangling symbolic link reports exists()
    // false but is counted as present, and since it is not a file it gets the notice.
    if (!info.exists() && !info.isSymLink())
        return false;
    QFile file(percorso);
    // The file is opened only as a test; QFile closes it when it goes out of scope.
    return !info.isFile() || !file.open(QIODevice::ReadOnly);
}

QLabel* Etichetta(QWidget* genitore, const char* nome, const QString& testo, int x, int y, int larghezza)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(QLatin1String(nome));
    etichetta->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    etichetta->setStyleSheet(QStringLiteral("color: #1F3F6E;"));
    etichetta->setGeometry(x, y, larghezza, 18);
    return etichetta;
}

// A positive altezza makes a large centred 36-point field (the two number fields); otherwise 12
// point and kAltezzaCampo tall.
QLineEdit* Campo(QWidget* genitore, const char* nome, int lunghezza, int x, int y, int larghezza, int altezza = 0)
{
    auto* campo = new QLineEdit(genitore);
    campo->setObjectName(QLatin1String(nome));
    campo->setMaxLength(lunghezza);
    const bool grande = altezza > 0;
    campo->setFont(QFont(QStringLiteral("Verdana"), grande ? 36 : 12, QFont::Bold));
    campo->setGeometry(x, y, larghezza, grande ? altezza : kAltezzaCampo);
    // Kept under the focus colours, which replace the frame and with it the room around the text.
    campo->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px 4px; }"));
    if (grande)
        campo->setAlignment(Qt::AlignCenter);
    return campo;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo, const QString& icona, int x, int y)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(QLatin1String(nome));
    if (!icona.isEmpty()) {
        pulsante->setIcon(QIcon(Immagine(icona)));
        pulsante->setIconSize(QSize(22, 22));
    }
    pulsante->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    pulsante->setGeometry(x, y, 130, 40);
    pulsante->setCursor(Qt::PointingHandCursor);
    pulsante->setAutoDefault(false);
    return pulsante;
}

} // namespace

TfrmFrontespizioReg::TfrmFrontespizioReg(QWidget* parent) : QDialog(parent), repScheda(CreaFrontespizioLibroSoci())
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmFrontespizioReg"));
    setWindowTitle(QStringLiteral(" Frontespizio Libro Soci"));
    FinestraDialogo(this, kLarghezza, kAltezza);
    SfondoGradiente(this, Colori::BluAcciaio);

    shpSfondo = new QFrame(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    // Panel 840 x 584 from (20,20); the buttons sit below it at y 620 inside the 680-pixel dialog.
    shpSfondo->setGeometry(20, 20, kLarghezzaPannello, 584);
    shpSfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: white; border: 1px solid #4A6F91; }"));
    QWidget* p = shpSfondo;

    imgLogo = new ImmagineCliccabile(p, QStringLiteral("imgLogo"), QStringLiteral("logoFrontespizio"), false);
    imgLogo->move((kLarghezzaPannello - imgLogo->width()) / 2, 12);

    // With the constants above: piena = 840 - 48 = 792, meta = (792 - 24) / 2 = 384, and the right
    // column starts at destra = 24 + 384 + 24 = 432.
    const int piena = kLarghezzaPannello - 2 * kMargine;
    const int meta = (piena - kMargine) / 2;
    const int destra = kMargine + meta + kMargine;

    lblComune = Etichetta(p, "lblComune", QStringLiteral("Denominazione:"), kMargine, 84, piena);
    txtComune = Campo(p, "txtComune", 250, kMargine, 104, piena);
    lblProvincia = Etichetta(p, "lblProvincia", QStringLiteral("Sede legale:"), kMargine, 142, piena);
    txtProvincia = Campo(p, "txtProvincia", 250, kMargine, 162, piena);

    imgNumero = new ImmagineCliccabile(p, QStringLiteral("imgNumero"), QStringLiteral("imgNumero"), false);
    imgNumero->move(kMargine, 204);
    // The number field takes the rest of its half after the picture and a 4-pixel gap.
    txtNumero = Campo(p, "txtNumero", 50, kMargine + imgNumero->width() + 4, 204, meta - imgNumero->width() - 4,
                      kAltezzaNumero);
    imgTotaleSoci = new ImmagineCliccabile(p, QStringLiteral("imgTotaleSoci"), QStringLiteral("imgTotaleSoci"), false);
    imgTotaleSoci->move(destra, 204);
    txtPagine = Campo(p, "txtPagine", 50, destra + imgTotaleSoci->width() + 4, 204, meta - imgTotaleSoci->width() - 4,
                      kAltezzaNumero);

    lblCommittente = Etichetta(p, "lblCommittente", QStringLiteral("Attività svolte:"), kMargine, 282, piena);
    txtCommittente = Campo(p, "txtCommittente", 250, kMargine, 302, piena);
    lblImpresa = Etichetta(p, "lblImpresa", QStringLiteral("Indirizzo postale:"), kMargine, 340, piena);
    txtImpresa = Campo(p, "txtImpresa", 250, kMargine, 360, piena);
    lblOggetto =
        Etichetta(p, "lblOggetto", QStringLiteral("Codice Fiscale / Estremi Iscrizione:"), kMargine, 398, piena);
    txtOggetto = Campo(p, "txtOggetto", 250, kMargine, 418, piena);
    lblEstremi =
        Etichetta(p, "lblEstremi", QStringLiteral("Recapiti telefonici e di posta elettronica:"), kMargine, 456, piena);
    txtEstremi = Campo(p, "txtEstremi", 250, kMargine, 476, piena);
    lblDirettore = Etichetta(p, "lblDirettore", QStringLiteral("Il Presidente:"), kMargine, 514, meta);
    txtDirettore = Campo(p, "txtDirettore", 50, kMargine, 534, meta);
    lblResponsabile = Etichetta(p, "lblResponsabile", QStringLiteral("Il Segretario:"), destra, 514, meta);
    txtResponsabile = Campo(p, "txtResponsabile", 50, destra, 534, meta);

    const int yPulsanti = 620;
    // Three 130-pixel buttons with 12-pixel gaps, centred: (880 - 390 - 24) / 2 = 233, so they
    // start at x 233, 375 and 517.
    const int xPulsanti = (kLarghezza - 3 * 130 - 2 * 12) / 2;
    btnAnteprima = Pulsante(this, "btnAnteprima", QStringLiteral("Anteprima"), QStringLiteral("icoAnteprima"),
                            xPulsanti, yPulsanti);
    btnStampa =
        Pulsante(this, "btnStampa", QStringLiteral("Stampa"), QStringLiteral("icoStampa"), xPulsanti + 142, yPulsanti);
    btnChiudi = Pulsante(this, "btnChiudi", QStringLiteral("Chiudi"), QString(), xPulsanti + 284, yPulsanti);

    // The position of each pair is also its index in the value list read back and in m_letti.
    m_voci = {
        {ChiaviFrontespizio::Associazione, txtComune}, // the reminder e-mails read it too
        {QStringLiteral("Sede Legale"), txtProvincia},
        {QStringLiteral("Numero Libro"), txtNumero},
        {QStringLiteral("Totale Soci"), txtPagine},
        {QStringLiteral("Attivita Svolte"), txtCommittente},
        {QStringLiteral("Indirizzo Postale"), txtImpresa},
        {QStringLiteral("Codice Fiscale"), txtOggetto},
        {QStringLiteral("Recapiti Telefonici"), txtEstremi},
        {QStringLiteral("Firma Presidente"), txtDirettore},
        {QStringLiteral("Firma Segretario"), txtResponsabile},
    };

    m_convenzioni = new Convenzioni(this);
    QWidget* precedente = nullptr;
    // Tab order follows m_voci, then runs on to the three buttons below.
    for (const Voce& v : m_voci) {
        m_convenzioni->campo(v.campo).sfondo(ColoriCampo::AliceBlue);
        if (precedente)
            setTabOrder(precedente, v.campo);
        precedente = v.campo;
    }
    m_convenzioni->catena({txtComune, txtProvincia, txtNumero, txtPagine, txtCommittente, txtImpresa, txtOggetto,
                           txtEstremi, txtDirettore, txtResponsabile, txtComune});
    setTabOrder(txtResponsabile, btnAnteprima);
    setTabOrder(btnAnteprima, btnStampa);
    setTabOrder(btnStampa, btnChiudi);

    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmFrontespizioReg::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmFrontespizioReg::btnStampaClick);
    // Chiudi accepts; saving happens in done, not here.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the primary screen at construction, using the size FinestraDialogo has set.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TfrmFrontespizioReg::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A window system bringing the window back (its owner restored) must not replace what was typed.
    if (evento->spontaneous())
        return;
    CaricaImpostazioni();
    activateWindow();
    txtComune->setFocus();
}

void TfrmFrontespizioReg::CaricaImpostazioni()
{
    const QString percorso = PercorsoImpostazioni();
    QStringList chiavi;
    for (const Voce& v : m_voci)
        chiavi.append(v.chiave);
    // Values come back one per key in m_voci's order; value(i) gives an empty string for any index
    // past the list's end.
    const QStringList valori = readIniStrings(percorso, SezioneIni, chiavi);
    // The raw values are kept so SalvaImpostazioni can tell a cut value the user left untouched.
    m_letti = valori;
    for (qsizetype i = 0; i < m_voci.size(); ++i) {
        // QLineEdit cuts text longer than maxLength on setText, which is why m_letti keeps the
        // full value.
        m_voci[i].campo->setText(valori.value(i));
        // A long value shows its beginning.
        m_voci[i].campo->setCursorPosition(0);
    }
    // The notice comes after the fields are filled, so the user sees them empty behind it.
    if (FileIllegibile(percorso))
        Messaggi::Avviso(this, TestoLetturaNonRiuscita());
}

bool TfrmFrontespizioReg::SalvaImpostazioni()
{
    IniEntries voci;
    for (qsizetype i = 0; i < m_voci.size(); ++i) {
        const Voce& v = m_voci[i];
        // A value longer than its field (written by another program) is shown cut; left untouched, it is kept whole.
        const QString letto = m_letti.value(i);
        const int lunghezza = v.campo->maxLength();
        // E.g. maxLength 50 and a stored value of 60 characters: the field shows the first 50; if
        // it still equals left(50) the whole 60 are written back, and after any edit the field
        // text is written.
        const bool intatto = letto.size() > lunghezza && v.campo->text() == letto.left(lunghezza);
        // ValoreIni is applied to both, so quotes dropped on reading are put back.
        voci.append({v.chiave, ValoreIni(intatto ? letto : TestoCampo(v.campo))});
    }
    return writeIniStrings(PercorsoImpostazioni(), SezioneIni, voci);
}

// QDialog routes accept, reject, Esc and the window's close button through done, so each of them
// saves, even when nothing changed.
void TfrmFrontespizioReg::done(int risultato)
{
    // The old file stays whole when the write fails; the user decides whether the typing may go.
    if (!SalvaImpostazioni() && !Messaggi::Domanda(this, TestoScritturaNonRiuscita()))
        return;
    QDialog::done(risultato);
}

void TfrmFrontespizioReg::CompilaScheda()
{
    // Template text objects carry the same names as the fields; a field with no matching object is
    // skipped.
    repScheda.page().setOrientation(QPageLayout::Landscape);
    for (const Voce& v : m_voci)
        if (reports::TextObject* testo = repScheda.findText(v.campo->objectName()))
            testo->setText(TestoCampo(v.campo));
    repScheda.prepare();
}

void TfrmFrontespizioReg::btnAnteprimaClick()
{
    // Preview and print use the fields as they stand; nothing is written to the INI file until the
    // dialog closes.
    CompilaScheda();
    reports::showPreview(repScheda, this);
}

void TfrmFrontespizioReg::btnStampaClick()
{
    CompilaScheda();
    reports::print(repScheda, this);
}
