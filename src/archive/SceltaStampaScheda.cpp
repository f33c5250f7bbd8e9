/*
 * Builds the window shared by the card editor's sheet outputs, and keeps the user's choice as text
 * in the hidden lblMemory rather than reading the radio buttons. Each non-spontaneous show copies
 * the editor's photo, or the placeholder portrait, into the hidden imgLogo. The print button then
 * reads lblMemory and picks repFoto or repScheda. It passes that sheet, the editor's current card,
 * the copied photo and Adesso() to CompilaSchedaSocio, then hands the sheet to the subclass's
 * Emetti and accepts the window.
 */
#include "SceltaStampaScheda.h"

#include "Anagrafica.h"
#include "FotoSocio.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/PulsantiImmagine.h"
#include "reports/SchedaSocioStampa.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

// btnStampaClick compares the trimmed label text against exactly these two values, so any other
// text in lblMemory leaves no sheet chosen.
const QString SceltaStampaScheda::SceltaConFoto = QStringLiteral("con");
const QString SceltaStampaScheda::SceltaSenzaFoto = QStringLiteral("senza");

namespace {

// Fixed client size. Every child below is placed at absolute pixel positions inside it, so
// changing these means moving the children too.
constexpr int kLarghezza = 364;
constexpr int kAltezza = 361;

// The style is scoped by an objectName selector, so it reaches only this frame and not frames
// inside it, such as shpScelta inside panScelta.
QFrame* Rettangolo(QWidget* genitore, const char* nome, const QRect& riquadro, const QString& stile)
{
    auto* r = new QFrame(genitore);
    r->setObjectName(QLatin1String(nome));
    r->setGeometry(riquadro);
    r->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(r->objectName(), stile));
    return r;
}

// Every option sits at x 102, right of the decoration image at x 12. Callers choose only y: 35 and
// 69 give two 26-pixel rows inside shpScelta, which spans y 21 to 109.
QRadioButton* Scelta(QWidget* genitore, const char* nome, const QString& testo, int y)
{
    auto* opzione = new QRadioButton(testo, genitore);
    opzione->setObjectName(QLatin1String(nome));
    opzione->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    opzione->setStyleSheet(StileScelte());
    opzione->setGeometry(102, y, 230, 26);
    opzione->setCursor(Qt::PointingHandCursor);
    return opzione;
}

} // namespace

SceltaStampaScheda::SceltaStampaScheda(QWidget* parent, const Testi& testi)
    : QDialog(parent), repFoto(CreaSchedaConFoto()), repScheda(CreaSchedaSenzaFoto())
{
    ImpostaFormati();
    setObjectName(testi.classe);
    setWindowTitle(testi.titolo);
    FinestraDialogo(this, kLarghezza, kAltezza);
    SfondoGradiente(this, Colori::BluAcciaio);

    shpSfondo = Rettangolo(this, "shpSfondo", {8, 8, 348, 148},
                           QStringLiteral("background: white; border: 1px solid #9DB4CB; border-radius: 6px;"));
    icoIstruzioni01 = new ImmagineCliccabile(this, QStringLiteral("icoIstruzioni01"), testi.istruzioni01, false);
    icoIstruzioni01->move(14, 14);
    shpSepara = Rettangolo(this, "shpSepara", {14, 91, 336, 3},
                           QStringLiteral("border: none; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                          "stop:0 #4682B4, stop:1 #FFFFFF);"));
    icoIstruzioni02 = new ImmagineCliccabile(this, QStringLiteral("icoIstruzioni02"), testi.istruzioni02, false);
    icoIstruzioni02->move(14, 102);

    panScelta = Rettangolo(this, "panScelta", {8, 166, 348, 130},
                           QStringLiteral("background: white; border: 1px solid #9DB4CB; border-radius: 6px;"));
    shpScelta = Rettangolo(panScelta, "shpScelta", {94, 21, 242, 88},
                           QStringLiteral("border: 1px solid #C6D6E6; border-radius: 5px; background: "
                                          "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF4FA, stop:1 #FFFFFF);"));
    imgLogo01 =
        new ImmagineCliccabile(panScelta, QStringLiteral("imgLogo01"), QStringLiteral("decoroStampaScheda"), false);
    imgLogo01->move(12, 21);
    optUno = Scelta(panScelta, "optUno", testi.conFoto, 35);
    optDue = Scelta(panScelta, "optDue", testi.senzaFoto, 69);
    // This must agree with the SceltaConFoto text set into lblMemory below, because the label, not
    // the buttons, decides which sheet is produced.
    optUno->setChecked(true);

    btnStampa = PulsanteDialogo(this, "btnStampa", testi.pulsante, testi.iconaPulsante, {84, 310, 160, 38});
    btnAnnulla = PulsanteDialogo(this, "btnAnnulla", QStringLiteral("Annulla"), QString(), {252, 310, 104, 38});
    // Enter starts the output, as the button that ends the window's work.
    btnStampa->setDefault(true);
    // With autoDefault off, giving focus to Annulla does not make it take over Enter from
    // btnStampa.
    btnAnnulla->setAutoDefault(false);

    lblMemory = CreaMemoria(this);
    lblMemory->setText(SceltaConFoto);
    // Both images stay hidden. imgLogo holds the photo passed to the sheet, and imgBianco holds
    // the pixmap CopiaFoto falls back on.
    imgLogo = new RiquadroFoto(this, QStringLiteral("imgLogo"));
    imgLogo->setGeometry(0, 0, 230, 307);
    imgLogo->hide();
    imgBianco = new QLabel(this);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    // Drawn large: on paper the placeholder fills the photo box.
    imgBianco->setPixmap(ImmagineScalata(QStringLiteral("fotoSegnaposto"), QSize(450, 570)));
    imgBianco->setGeometry(0, 0, 230, 307);
    imgBianco->hide();

    setTabOrder(optUno, optDue);
    setTabOrder(optDue, btnStampa);
    setTabOrder(btnStampa, btnAnnulla);

    connect(optUno, &QRadioButton::clicked, this, &SceltaStampaScheda::optUnoClick);
    connect(optDue, &QRadioButton::clicked, this, &SceltaStampaScheda::optDueClick);
    connect(btnStampa, &QPushButton::clicked, this, &SceltaStampaScheda::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    // Centred over the card editor.
    if (parent) {
        const QRect sopra = parent->window()->geometry();
        // rect().center() is relative to the dialog, so subtracting it from the parent window's
        // centre gives the top-left corner. For example, a centre of (500, 400) minus (181, 180)
        // places the window at (319, 220).
        move(sopra.center() - rect().center());
    }
}

TfrmAnagrafica* SceltaStampaScheda::Editore() const
{
    // qobject_cast yields null when there is no parent or the parent is another kind of widget.
    // The fallback may also be null, and both callers below handle a null result.
    if (auto* editore = qobject_cast<TfrmAnagrafica*>(parentWidget()))
        return editore;
    return Finestre::Anagrafica();
}

void SceltaStampaScheda::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only
    // the program's own show copies the photo again and moves focus to the first option.
    if (evento->spontaneous())
        return;
    CopiaFoto();
    activateWindow();
    optUno->setFocus();
}

void SceltaStampaScheda::CopiaFoto()
{
    const TfrmAnagrafica* editore = Editore();
    const QImage foto = editore ? editore->Foto() : QImage();
    // A null image, either with no editor or with no photo, is replaced by the placeholder pixmap
    // converted to an image.
    imgLogo->ImpostaFoto(foto.isNull() ? imgBianco->pixmap().toImage() : foto);
}

void SceltaStampaScheda::optUnoClick()
{
    lblMemory->setText(SceltaConFoto);
}

void SceltaStampaScheda::optDueClick()
{
    lblMemory->setText(SceltaSenzaFoto);
}

void SceltaStampaScheda::btnStampaClick()
{
    // The trimmed label text must equal one of the two constants exactly.
    const QString scelta = Trim(lblMemory->text());
    reports::Report* report = nullptr;
    if (scelta == SceltaConFoto)
        report = &repFoto;
    else if (scelta == SceltaSenzaFoto)
        report = &repScheda;
    // With an unrecognised choice nothing is filled or emitted, but the window is still accepted.
    if (report) {
        const TfrmAnagrafica* editore = Editore();
        // With no editor, a default-constructed card is used.
        const TSchedaSocio scheda = editore ? editore->SchedaCorrente() : TSchedaSocio();
        CompilaSchedaSocio(*report, scheda, imgLogo->Foto(), Adesso());
        Emetti(*report);
    }
    // The window is accepted after Emetti returns, whatever Emetti did.
    accept();
}
