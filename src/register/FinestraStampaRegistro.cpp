/*
 * Base dialog of the register page's preview and print windows. The constructor lays out logo,
 * instructions and two buttons from the Aspetto it is given. Annulla rejects. The output button
 * fills repScheda from the open editor through CompilaScheda, calls the subclass's Emetti and then
 * accepts. The dialog accepts even when Finestre::Registro gives no editor; nothing is then
 * output.
 */
#include "FinestraStampaRegistro.h"

#include "Registro.h"
#include "app/Aspetto.h"
#include "app/Finestre.h"
#include "reports/PaginaLibroSoci.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// Fixed dialog size; logo and instruction pictures are centred horizontally within its 560 pixels.
constexpr int kLarghezza = 560;
constexpr int kAltezza = 250;

QPushButton* Pulsante(QWidget* genitore, const QString& nome, const QString& testo, const QString& icona)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(nome);
    if (!icona.isEmpty()) {
        pulsante->setIcon(QIcon(Immagine(icona)));
        pulsante->setIconSize(QSize(22, 22));
    }
    pulsante->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    pulsante->setCursor(Qt::PointingHandCursor);
    // Auto-default off, so a button taking focus does not become the dialog's default for Enter.
    pulsante->setAutoDefault(false);
    return pulsante;
}

// Reads either a line edit or a label, trimmed; a null pointer or any other widget type gives an
// empty string, so a field the editor lacks prints empty.
QString Testo(const QWidget* campo)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(campo))
        return Trim(edit->text());
    if (auto* etichetta = qobject_cast<const QLabel*>(campo))
        return Trim(etichetta->text());
    return QString();
}

} // namespace

FinestraStampaRegistro::FinestraStampaRegistro(QWidget* parent, const Aspetto& aspetto)
    : QDialog(parent), repScheda(CreaPaginaLibroSoci())
{
    ImpostaFormati();
    setObjectName(aspetto.nomeClasse);
    setWindowTitle(aspetto.titolo);
    FinestraDialogo(this, kLarghezza, kAltezza);
    SfondoGradiente(this, Colori::BluAcciaio);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), aspetto.logo, false);
    imgLogo->move((kLarghezza - imgLogo->width()) / 2, 20);
    imgIstruzioni = new ImmagineCliccabile(this, QStringLiteral("imgIstruzioni"), aspetto.istruzioni, false);
    imgIstruzioni->move((kLarghezza - imgIstruzioni->width()) / 2, 112);

    btnAnnulla = Pulsante(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QString());
    btnStampa = Pulsante(this, QStringLiteral("btnStampa"), aspetto.testoPulsante, aspetto.iconaPulsante);
    const int larghezzaPulsante = 170;
    // Buttons align right with the instruction picture: if it ends at x 520, Stampa spans 350 to
    // 520 and Annulla 208 to 338, 12 pixels apart.
    const int destra = imgIstruzioni->x() + imgIstruzioni->width();
    btnStampa->setGeometry(destra - larghezzaPulsante, 190, larghezzaPulsante, 40);
    btnAnnulla->setGeometry(btnStampa->x() - 12 - 130, 190, 130, 40);
    setTabOrder(btnStampa, btnAnnulla);

    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &FinestraStampaRegistro::btnStampaClick);
}

void FinestraStampaRegistro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (evento->spontaneous())
        return;
    // Centred over the editor that opened it; over the screen when there is none.
    QRect sopra;
    // The parent counts only while visible; otherwise the primary screen's free area is used, and
    // with neither the position is left alone.
    if (QWidget* genitore = parentWidget(); genitore && genitore->isVisible())
        sopra = genitore->frameGeometry();
    else if (QScreen* schermo = QApplication::primaryScreen())
        sopra = schermo->availableGeometry();
    if (sopra.isValid())
        move(pos() + sopra.center() - frameGeometry().center());
    btnStampa->setFocus();
}

void FinestraStampaRegistro::CompilaScheda(reports::Report& report, const TfrmRegistro& editor)
{
    // Template objects are found by name; a name the template lacks is skipped silently.
    auto metti = [&report](const QString& oggetto, const QString& testo) {
        if (reports::TextObject* t = report.findText(oggetto))
            t->setText(testo);
    };
    // Fields are found by object name among the editor's children, so the names here must match
    // the editor's widgets.
    auto campo = [&editor](const QString& nome) { return Testo(editor.findChild<QWidget*>(nome)); };

    report.page().setOrientation(QPageLayout::Landscape);
    metti(QStringLiteral("txtNumero"), QStringLiteral("LIBRO SOCI N. ") + campo(QStringLiteral("txtNumero")));
    // A page not yet saved has no number: "Pag. " alone.
    metti(QStringLiteral("txtPagina"), QStringLiteral("Pag. ") + Testo(editor.lblPosizione));
    for (const char* nome : {"txtPresidente", "txtSegretario", "txtDenominazione"})
        metti(QLatin1String(nome), campo(QLatin1String(nome)));
    metti(QStringLiteral("txtCodFisc"), QStringLiteral("CODICE FISCALE:  ") + campo(QStringLiteral("txtCodFisc")));
    // Each row letter is crossed with each column name; for a column "Quota" and letter L the
    // field "txtQuota_L" prints as "€ " plus its text.
    for (const char lettera : TPaginaRegistro::LettereRighe) {
        for (const QString& nomeCampo : CampiRigaLibroSoci()) {
            const QString nome = QStringLiteral("txt") + nomeCampo + u'_' + QLatin1Char(lettera);
            const QString testo = campo(nome);
            metti(nome, nomeCampo == u"Quota" ? QStringLiteral("€ ") + testo : testo);
        }
    }
    // prepare runs once, after every text is set.
    report.prepare();
}

void FinestraStampaRegistro::btnStampaClick()
{
    // With no editor there is nothing to fill, and Emetti is not called.
    if (const TfrmRegistro* editor = Finestre::Registro()) {
        CompilaScheda(repScheda, *editor);
        Emetti();
    }
    accept();
}
