/*
 * Builds the help dialog with fixed geometry: a logo, a red title, a read-only word-wrapped text
 * box, a link with a PDF icon that opens the guide file, and a Chiudi button. Mostra opens a fresh
 * modal instance through ApriModale and fills it for the requested topic through ImpostaArgomento.
 * ImpostaArgomento sets the title and converts the topic's CR LF pairs to line feeds before the
 * text reaches the box.
 */
#include "Guida.h"

#include "Aspetto.h"
#include "Modale.h"
#include "OpenURL.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TfrmGuida::TfrmGuida(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    FinestraDialogo(this, 670, 572);
    SfondoGradiente(this, QColor(0xB0, 0xD4, 0xF1));

    imgLogo = new ImmagineCliccabile(this, QStringLiteral("imgLogo"), QStringLiteral("logoGuida"), false);
    imgLogo->move(0, 0);

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblTitolo->setStyleSheet(QStringLiteral("color: #DC143C;"));
    lblTitolo->setGeometry(20, 80, 630, 32);

    txtGuida = new QPlainTextEdit(this);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtGuida->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    txtGuida->setGeometry(20, 118, 630, 380);

    imgPDF = new ImmagineCliccabile(this, QStringLiteral("imgPDF"), QStringLiteral("imgPDF"));
    imgPDF->move(20, 518);
    lnkWeb = new Collegamento(this, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"));
    lnkWeb->setGeometry(60, 520, 380, 28);
    lnkWeb->associaImmagine(imgPDF);
    // The guide's path is enclosed in double quotes before it is handed to TMisc::Open.
    connect(lnkWeb, &Collegamento::clic, this,
            [] { TMisc::Open(QLatin1Char('"') + FileProgramma(NomiFile::Guida) + QLatin1Char('"')); });

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(540, 516, 110, 34);
    btnChiudi->setCursor(Qt::PointingHandCursor);
    // Chiudi accepts the dialog, so a modal exec ends with QDialog::Accepted.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // The dialog is centred on the primary screen's available area. With 1920 by 1040 available
    // and a 670 by 572 dialog, the centres are (959,519) and (334,285), so it moves to (625,234).
    // Without a screen it keeps its default position.
    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void TfrmGuida::ImpostaArgomento(const QString& titolo, const QString& testo)
{
    lblTitolo->setText(titolo);
    // The topics separate their paragraphs with CR LF pairs; the text box wants plain line feeds.
    QString righe = testo;
    // Only CR LF pairs are changed: "Uno\r\nDue" becomes "Uno\nDue", while a lone CR is left as it
    // is.
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtGuida->setPlainText(righe);
}

void TfrmGuida::Mostra(QWidget* chiamante, ArgomentoGuida argomento)
{
    // The topic is captured by value, and the lambda fills whatever fresh instance ApriModale
    // passes to it.
    ApriModale<TfrmGuida>(chiamante, [argomento](TfrmGuida* finestra) {
        finestra->ImpostaArgomento(TestiGuida::Titolo(argomento), TestiGuida::Testo(argomento));
    });
}
