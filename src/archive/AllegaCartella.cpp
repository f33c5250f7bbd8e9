/*
 * Runs the attachments window. CreaAllegato builds three slots, each with a read-only name box, an
 * eraser, Sfoglia and Apri buttons, and a description box. Apri fills the slots from the six
 * labels that Finestre::EtichetteAllegati returns for the key, and stores that key in lblMemory.
 * Sfoglia copies the picked file into the attachment folder under a name that NomeAllegato fits to
 * the card, and ApriFile opens that copy with the system handler. btnApplicaClick looks the labels
 * up again by the same key and writes the trimmed texts back; Annulla writes nothing back.
 */
#include "AllegaCartella.h"

#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Dialoghi.h"
#include "app/Finestre.h"
#include "app/Messaggi.h"
#include "app/Modale.h"
#include "app/OpenURL.h"
#include "app/PulsantiImmagine.h"
#include "storage/Codifica.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>

namespace {

// Asked only when the destination already exists, its name was not adapted, and the picked file is
// not the destination itself.
const QString DomandaSovrascrivi =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");

// Copies through a temporary file renamed at the end: a failed copy leaves the old copy as it was.
bool CopiaFile(const QString& origine, const QString& destinazione)
{
    QFile sorgente(origine);
    // If the source cannot be opened, the destination is never touched.
    if (!sorgente.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file beside the destination; the destination changes only at
    // commit().
    QSaveFile copia(destinazione);
    // Unbuffered: a write that finds the disk full fails at once. A buffered small file would meet the full
    // disk only when committed, and QSaveFile would then rename the truncated copy over the old one.
    if (!copia.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    QByteArray blocco;
    // Reads 1 MiB blocks (1 << 20 = 1048576 bytes). An empty block means either end of file or a
    // read error, so the error is checked after the loop.
    while (!(blocco = sorgente.read(1 << 20)).isEmpty())
        if (copia.write(blocco) != blocco.size()) {
            // A short write discards the temporary file, and the old destination stays as it was.
            copia.cancelWriting();
            return false;
        }
    // Tells a read error apart from a normal end of file, because both end the loop the same way.
    if (sorgente.error() != QFileDevice::NoError) {
        copia.cancelWriting();
        return false;
    }
    // The result of the copy is the result of renaming the finished temporary file over the
    // destination.
    return copia.commit();
}

// The same bytes: a copy made before under that name may serve again.
bool StessoContenuto(const QString& a, const QString& b)
{
    QFile uno(a), due(b);
    // Sizes are compared before anything is opened, so files of different length return false at
    // once. A file that cannot be opened also counts as different.
    if (uno.size() != due.size() || !uno.open(QIODevice::ReadOnly) || !due.open(QIODevice::ReadOnly))
        return false;
    // Both files have the same size, so they reach the end together. Any block pair that differs
    // stops the comparison.
    while (!uno.atEnd())
        if (uno.read(1 << 20) != due.read(1 << 20))
            return false;
    // A read error can make both blocks come back empty and look equal, so the bytes count as the
    // same only if neither file reports an error.
    return uno.error() == QFileDevice::NoError && due.error() == QFileDevice::NoError;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    FinestraDialogo(this, 634, 534);
    SfondoGradiente(this, QColor(0xEB, 0xE9, 0xE9));

    auto* sfondo = new QFrame(this);
    sfondo->setObjectName(QStringLiteral("shpSfondo"));
    // Inset by 10 pixels on each side of the 634 x 534 window: 634 - 20 = 614 and 534 - 20 = 514.
    sfondo->setGeometry(10, 10, 614, 514);
    sfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: #FFFFFF; border: 1px solid #B9C7D5; }"));

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("imgIstruzioniAllegati"), false);
    imgLogo->move(45, 20);
    // lblMemory holds the editor key that Apri sets and btnApplicaClick reads back.
    lblMemory = CreaMemoria(this);

    // Slot k owns lblCampo(2k+1) and lblCampo(2k+2): "Nome" and "Descrizione".
    CreaAllegato(0, lblCampo01, lblCampo02, imgCancella01, btnSfoglia01);
    CreaAllegato(1, lblCampo03, lblCampo04, imgCancella02, btnSfoglia02);
    CreaAllegato(2, lblCampo05, lblCampo06, imgCancella03, btnSfoglia03);
    // The public per-slot names point at the same widgets that the m_file, m_descrizioni and
    // m_apri arrays hold; CreaAllegato fills the arrays first.
    txtFile01 = m_file[0], txtFile02 = m_file[1], txtFile03 = m_file[2];
    txtDesc01 = m_descrizioni[0], txtDesc02 = m_descrizioni[1], txtDesc03 = m_descrizioni[2];
    btnApri01 = m_apri[0], btnApri02 = m_apri[1], btnApri03 = m_apri[2];

    btnApplica = new QPushButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setObjectName(QStringLiteral("btnApplica"));
    btnApplica->setGeometry(344, 470, 150, 34);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(504, 470, 110, 34);
    // With autoDefault off, a dialog button does not become the default on focus, so pressing
    // Enter in a box does not click Applica or Annulla.
    for (QPushButton* b : {btnApplica, btnAnnulla}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    // Cancelling writes nothing back to the editor. Files already copied by Sfoglia stay in the
    // attachment folder.
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    QWidget* ordine[] = {txtFile01, btnSfoglia01, btnApri01,    txtDesc01, txtFile02, btnSfoglia02, btnApri02,
                         txtDesc02, txtFile03,    btnSfoglia03, btnApri03, txtDesc03, btnApplica,   btnAnnulla};
    // Links each widget to the next one: 14 widgets give 13 links, which is why the loop stops one
    // short of the end.
    for (size_t i = 0; i + 1 < std::size(ordine); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);

    // Centres the dialog on the primary screen. With no screen, the dialog stays where it was
    // placed.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

// Builds slot k (0..2) in a frame at y = 80 + 128k, that is 80, 208 and 336. Each frame is 120
// pixels high, which leaves an 8-pixel gap between slots.
void TfrmAllegaCartella::CreaAllegato(int k, QLabel*& nome, QLabel*& descrizione, ImmagineCliccabile*& cancella,
                                      QPushButton*& sfoglia)
{
    // Two-digit, 1-based slot number: k = 0 gives "01", and it suffixes every object name in the
    // slot.
    const QString n = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
    auto* riquadro = new QFrame(this);
    riquadro->setObjectName(QStringLiteral("shpAllegato") + n);
    riquadro->setGeometry(20, 80 + 128 * k, 594, 120);
    // The selector is scoped to the frame's object name. QLabel derives from QFrame, so without
    // the name the gradient and border would also reach the labels inside.
    riquadro->setStyleSheet(QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
                                           "#A8CAE5, stop:1 #FFFFFF); border: 1px solid #9DB4CB; border-radius: 4px; }")
                                .arg(riquadro->objectName()));
    shpAllegato[size_t(k)] = riquadro;

    const QFont etichetta(QStringLiteral("Verdana"), 9, QFont::Bold);
    const QString ordinale = QString::number(k + 1) + QStringLiteral("° file allegato:");
    nome = new QLabel(QStringLiteral("Nome ") + ordinale, riquadro);
    // The captions are numbered 2k+1 and 2k+2: slot k = 1 gets lblCampo03 and lblCampo04.
    nome->setObjectName(QStringLiteral("lblCampo%1").arg(2 * k + 1, 2, 10, QLatin1Char('0')));
    nome->setFont(etichetta);
    nome->setGeometry(10, 6, 380, 18);
    auto* file = new QLineEdit(riquadro);
    file->setObjectName(QStringLiteral("txtFile") + n);
    // The user cannot type a name: only Sfoglia, Apri and the eraser change it.
    file->setReadOnly(true);
    file->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    file->setStyleSheet(QStringLiteral("QLineEdit { color: #707070; background: #F4F6F8; }"));
    file->setGeometry(10, 26, 380, 28);
    cancella = IconaCliccabile(riquadro, QStringLiteral("imgCancella") + n, QStringLiteral("icoGomma"), QSize(22, 22));
    cancella->move(396, 29);
    sfoglia = new QPushButton(QStringLiteral("Sfoglia..."), riquadro);
    sfoglia->setObjectName(QStringLiteral("btnSfoglia") + n);
    sfoglia->setGeometry(426, 25, 90, 30);
    auto* apri = new QPushButton(QStringLiteral("Apri"), riquadro);
    apri->setObjectName(QStringLiteral("btnApri") + n);
    apri->setGeometry(522, 25, 62, 30);
    apri->setEnabled(false);
    for (QPushButton* b : {sfoglia, apri}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
    }
    descrizione = new QLabel(QStringLiteral("Descrizione ") + ordinale, riquadro);
    descrizione->setObjectName(QStringLiteral("lblCampo%1").arg(2 * k + 2, 2, 10, QLatin1Char('0')));
    descrizione->setFont(etichetta);
    descrizione->setGeometry(10, 60, 380, 18);
    auto* testo = new QLineEdit(riquadro);
    testo->setObjectName(QStringLiteral("txtDesc") + n);
    testo->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    testo->setGeometry(10, 80, 574, 30);

    m_file[size_t(k)] = file;
    m_descrizioni[size_t(k)] = testo;
    m_apri[size_t(k)] = apri;
    // setText from Apri or Sfoglia also emits textChanged, so Apri is enabled only while a
    // non-blank name is shown.
    connect(file, &QLineEdit::textChanged, apri, [apri](const QString& t) { apri->setEnabled(!Trim(t).isEmpty()); });
    // The eraser empties only the slot. The copied file stays on disk.
    connect(cancella, &ImmagineCliccabile::clic, file, &QLineEdit::clear);
    // k is captured by value, so each slot's button acts on its own index.
    connect(sfoglia, &QPushButton::clicked, this, [this, k] { Sfoglia(k); });
    connect(apri, &QPushButton::clicked, this, [this, k] { ApriFile(k); });
}

void TfrmAllegaCartella::Apri(QWidget* chiamante, const QString& chiave)
{
    // The set-up lambda reads the six labels: entry k is slot k's name and entry k+3 is its
    // description. A null entry leaves that box empty.
    ApriModale<TfrmAllegaCartella>(chiamante, [&chiave](TfrmAllegaCartella* finestra) {
        finestra->lblMemory->setText(chiave);
        const std::array<QLabel*, 6> etichette = Finestre::EtichetteAllegati(chiave);
        for (size_t k = 0; k < 3; ++k) {
            if (etichette[k])
                finestra->m_file[k]->setText(Trim(etichette[k]->text()));
            if (etichette[k + 3])
                finestra->m_descrizioni[k]->setText(Trim(etichette[k + 3]->text()));
        }
    });
    // Back to the editor, also where no window manager hands the activation back.
    if (chiamante)
        chiamante->window()->activateWindow();
}

void TfrmAllegaCartella::Sfoglia(int k)
{
    const QString scelto = Dialoghi::ApriFile(this, QStringLiteral("Selezionare il file da allegare:"), QString(),
                                              QStringLiteral("Tutti i file (*)"));
    // An empty result means the file dialog was cancelled.
    if (scelto.isEmpty())
        return;
    // Only the file name is kept; the folder the file came from is not stored.
    const QString originale = QFileInfo(scelto).fileName();
    // The name becomes a path in the attachment folder: one that could point elsewhere is refused.
    if (PercorsoAllegato(originale).isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: il nome del file scelto non può essere usato per un "
                                              "allegato.\r\n\r\nRinominare il file e ripetere l'operazione."));
        return;
    }
    // The card keeps the name in Windows-1252 within its field: a name it could not hold exactly would point at
    // no file after Save. Such a name is adapted, and numbered rather than laid over another attachment.
    const QString nome = NomeAllegato(originale, CapacitaNomeAllegato, [&scelto](const QString& candidato) {
        // A candidate name counts as taken only when a file exists under it that is neither the
        // picked file itself nor has the same bytes. A matching file lets the name be reused
        // without a new copy.
        const QString percorso = PercorsoAllegato(candidato);
        return QFileInfo::exists(percorso) &&
               QFileInfo(scelto).canonicalFilePath() != QFileInfo(percorso).canonicalFilePath() &&
               !StessoContenuto(scelto, percorso);
    });
    // The comparison is with the trimmed original, so a name that differs only by surrounding
    // blanks does not count as renamed.
    const bool rinominato = nome != Trim(originale);
    const QString destinazione = PercorsoAllegato(nome);
    // The name is shown before any copy is attempted.
    m_file[size_t(k)]->setText(nome);

    // A copy that fails is said: the slot keeps the name, which would otherwise pass for an attachment on disk.
    const auto copiaFallita = [this] {
        Messaggi::Errore(this, QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei "
                                              "documenti allegati.\r\n\r\nAccertarsi di possedere i privilegi di "
                                              "scrittura nella cartella di installazione del programma e che il "
                                              "disco non sia pieno."));
    };
    const auto avvisaNome = [this, rinominato, &nome] {
        if (rinominato)
            Messaggi::Informazione(this, QStringLiteral("Il nome del file contiene caratteri non ammessi o è troppo "
                                                        "lungo: il file è stato allegato con il nome\r\n\r\n%1")
                                             .arg(nome));
    };
    // mkpath also succeeds when the folder already exists. A failure is reported the same way as a
    // failed copy.
    if (!QDir().mkpath(PercorsoDati(NomiFile::CartellaAllegati))) {
        copiaFallita();
        return;
    }
    if (QFileInfo::exists(destinazione)) {
        // A file picked inside the attachment folder is its own copy already, and so is the same content under an
        // adapted name.
        if (rinominato || QFileInfo(scelto).canonicalFilePath() == QFileInfo(destinazione).canonicalFilePath()) {
            // An adapted name that already exists was accepted by the predicate above only because
            // it is the same file or holds the same bytes, so no copy is needed.
            avvisaNome();
            return;
        }
        // If the user declines, the existing file is kept and the slot still shows the name.
        if (!Messaggi::Domanda(this, DomandaSovrascrivi))
            return;
    }
    if (!CopiaFile(scelto, destinazione))
        copiaFallita();
    else
        avvisaNome();
}

void TfrmAllegaCartella::ApriFile(int k)
{
    const QString nome = Trim(m_file[size_t(k)]->text());
    if (nome.isEmpty())
        return;
    // An empty path means the name cannot be placed in the attachment folder, which is the same
    // test Sfoglia applies.
    const QString percorso = PercorsoAllegato(nome);
    if (percorso.isEmpty()) {
        Messaggi::Avviso(this, QStringLiteral("Attenzione: il nome del file allegato non è valido: il file non può "
                                              "essere aperto."));
        return;
    }
    TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // The labels are looked up again by key, not kept from Apri.
    const std::array<QLabel*, 6> etichette = Finestre::EtichetteAllegati(lblMemory->text());
    if (!etichette[0])
        return; // no editor answers to the key: nothing to write back
    for (size_t k = 0; k < 3; ++k) {
        // The texts are written back trimmed. Entry k gets the name and entry k+3 the description,
        // as Apri read them.
        etichette[k]->setText(Trim(m_file[k]->text()));
        etichette[k + 3]->setText(Trim(m_descrizioni[k]->text()));
    }
    accept();
}
