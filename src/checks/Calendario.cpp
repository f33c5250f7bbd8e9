/*
 * Builds a fixed-layout calendar dialog whose lblMemory holds the key of the date field it serves.
 * Apri writes that key during the modal setup. On Importa the key is resolved to the field through
 * Finestre, the selected date is written there and the dialog accepts; Annulla rejects without
 * writing anything.
 */
#include "Calendario.h"

#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "app/Finestre.h"
#include "app/Modale.h"
#include "storage/Codifica.h"
#include "storage/Formati.h"
#include "storage/Orologio.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCalendario::TfrmCalendario(QWidget* parent) : QDialog(parent)
{
    ImpostaFormati();
    setObjectName(QStringLiteral("TfrmCalendario"));
    setWindowTitle(QStringLiteral(" Importazione data"));
    FinestraDialogo(this, 332, 318);
    SfondoGradiente(this, Colori::BluAcciaio);

    lblCampo001 = new QLabel(QStringLiteral("Importare una data:"), this);
    lblCampo001->setObjectName(QStringLiteral("lblCampo001"));
    lblCampo001->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    lblCampo001->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    lblCampo001->setGeometry(16, 10, 300, 24);

    bkgCalendario = new QFrame(this);
    bkgCalendario->setObjectName(QStringLiteral("bkgCalendario"));
    bkgCalendario->setGeometry(12, 40, 308, 218);
    bkgCalendario->setStyleSheet(
        QStringLiteral("QFrame#bkgCalendario { background: #D3E2EE; border: 1px solid #9DB4CB; border-radius: 4px; }"));

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(18, 46, 296, 206);
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    // Opens on today's date, so Importa pressed without a click writes today.
    calAppuntamenti->setSelectedDate(Oggi());

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnImportaData->setGeometry(62, 272, 100, 32);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(172, 272, 100, 32);
    for (QPushButton* b : {btnImportaData, btnAnnulla}) {
        b->setCursor(Qt::PointingHandCursor);
        // Without auto-default neither button becomes the dialog's default when it takes the
        // focus, so Enter does not press one of them by itself.
        b->setAutoDefault(false);
    }
    lblMemory = CreaMemoria(this);

    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);
    calAppuntamenti->setFocus();

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    // Centres on the caller's top-level window using the current rect(), so it must come after the
    // sizing above; without a parent the window is left where Qt places it.
    if (parent) {
        const QRect sopra = parent->window()->geometry();
        move(sopra.center() - rect().center());
    }
}

void TfrmCalendario::btnImportaDataClick()
{
    // The field is looked up in the single instance of its editor, whichever window opened the calendar.
    // An unknown key writes nothing and leaves the window open.
    QLineEdit* campo = Finestre::CampoCalendario(lblMemory->text());
    if (!campo)
        return;
    // The field is written before accept(), so the new text is already there when the modal run
    // returns to the editor.
    campo->setText(DataInTesto(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::Apri(QWidget* chiamante, const QString& chiave)
{
    // The key goes into lblMemory in the setup callback, and btnImportaDataClick reads it back
    // from there.
    ApriModale<TfrmCalendario>(chiamante,
                               [&chiave](TfrmCalendario* finestra) { finestra->lblMemory->setText(chiave); });
    // Back to the editor, also where no window manager hands the activation back.
    if (chiamante)
        chiamante->window()->activateWindow();
}
