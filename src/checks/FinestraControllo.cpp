/*
 * Builds the shared check dialog from a Modello: a fixed 560x290 size, a banner, an instruction, a
 * fixed-pitch code field sized to the code length, and two buttons. Subclasses call this
 * constructor, then Maiuscolo for the field rule. Their btnControllaClick ends in either
 * AvvisoLunghezza, which keeps the window open, or Esito, which closes it.
 */
#include "FinestraControllo.h"

#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Messaggi.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int Larghezza = 560;
constexpr int Altezza = 290;

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& testo, int x)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(x, 232, 130, 36);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    return b;
}
} // namespace

FinestraControllo::FinestraControllo(QWidget* parent, const Modello& modello) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(modello.classe));
    setWindowTitle(modello.titolo);
    ImpostaFormati();
    FinestraDialogo(this, Larghezza, Altezza);
    SfondoGradiente(this, modello.colore);

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), modello.logo, false);
    imgLogo->move(20, 16);

    lblTitolo = new QLabel(modello.istruzione, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 12));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setWordWrap(true);
    lblTitolo->setGeometry(20, 106, Larghezza - 40, 44);

    m_campo = new QLineEdit(this);
    m_campo->setObjectName(QString::fromLatin1(modello.campo));
    m_campo->setFont(QFont(QStringLiteral("Courier New"), 20, QFont::Bold));
    m_campo->setMaxLength(modello.lunghezza);
    // Wide enough for the whole code in the fixed-pitch font, centred.
    const int larghezzaCampo = qMin(
        Larghezza - 40, QFontMetrics(m_campo->font()).horizontalAdvance(QLatin1Char('W')) * modello.lunghezza + 28);
    m_campo->setGeometry((Larghezza - larghezzaCampo) / 2, 160, larghezzaCampo, 44);

    // The buttons sit symmetrically about the centre 280: they span 140-270 and 290-420, leaving a
    // 20-pixel gap.
    btnControlla = pulsante(this, "btnControlla", QStringLiteral("Controlla"), Larghezza / 2 - 140);
    btnChiudi = pulsante(this, "btnChiudi", QStringLiteral("Chiudi"), Larghezza / 2 + 10);
    setTabOrder(m_campo, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    m_convenzioni = new Convenzioni(this);
    m_convenzioni->campo(m_campo).successivo(btnControlla);

    // The lambda calls the virtual method at click time, when the subclass is fully built, so its
    // override runs.
    connect(btnControlla, &QPushButton::clicked, this, [this] { btnControllaClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::close);

    // The window is centred on the primary screen, not on the opener.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void FinestraControllo::Maiuscolo()
{
    m_convenzioni->campo(m_campo).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
    // A key release rewrites as well, so a text handed in by the opener is brought in line at the first key.
    AlRilascioTasto(m_campo, [this] {
        const QString riscritto = Trim(m_campo->text()).toUpper();
        // Returning when nothing changes leaves the cursor where the user put it; a real rewrite
        // moves it to the end.
        if (riscritto == m_campo->text())
            return;
        m_campo->setText(riscritto);
        m_campo->setCursorPosition(int(riscritto.size()));
    });
}

void FinestraControllo::AvvisoLunghezza(const QString& testo)
{
    Messaggi::Avviso(this, testo);
    // The focus returns to the field so the code can be corrected at once.
    m_campo->setFocus();
}

void FinestraControllo::Esito(bool valido, const QString& testoValido, const QString& testoErrato)
{
    if (valido)
        Messaggi::Informazione(this, testoValido);
    else
        Messaggi::Avviso(this, testoErrato);
    // The window closes whatever the verdict, so a second check needs the window opened again.
    close();
}

void FinestraControllo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The focus is set after the base show, when the field can take it.
    m_campo->setFocus();
}
