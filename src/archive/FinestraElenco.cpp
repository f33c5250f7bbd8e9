/*
 * Builds the body shared by the list windows and drives its life cycle. The constructor lays out
 * the dialog, copies the PannelloElenco's widgets into the public fields that subclasses use, and
 * wires closing and the double click. Each show not made by the window system resets the panel and
 * calls the subclass's Elenca under a wait cursor, and each such hide empties the panel. A double
 * click passes the chosen line's record index and text to Scegli, then closes with accept.
 */
#include "FinestraElenco.h"

#include "ElencoSoci.h"
#include "PannelloElenco.h"
#include "app/Aspetto.h"
#include "app/Convenzioni.h"
#include "storage/Formati.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

FinestraElenco::FinestraElenco(QWidget* parent, const char* classe, const QString& titolo, const QString& banner,
                               const QString& titoloStampa)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(classe));
    setWindowTitle(titolo);
    FinestraDialogo(this, 862, 560);
    SfondoGradiente(this, Qt::black, Qt::white);
    ImpostaFormati();

    panElenco = new PannelloElenco(this, banner, titoloStampa);
    panElenco->setObjectName(QStringLiteral("panElenco"));
    imgLogo = panElenco->imgLogo;
    lblRigo01 = panElenco->lblRigo01;
    lblRigo02 = panElenco->lblRigo02;
    imgLente = panElenco->imgLente;
    txtTrova = panElenco->txtTrova;
    btnTrova = panElenco->btnTrova;
    lstRecords = panElenco->lstRecords;
    lblRigo03 = panElenco->lblRigo03;
    btnStampa = panElenco->btnStampa;
    btnChiudi = panElenco->btnChiudi;
    lblMemory = CreaMemoria(this);

    m_convenzioni = new Convenzioni(this);
    m_convenzioni->catena({txtTrova, btnTrova});
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstRecords, &ElencoSoci::doppioClic, this, &FinestraElenco::lstRecordsDblClick);

    if (QScreen* schermo = QApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());
}

void FinestraElenco::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The window system bringing the window back must not reload the list under the user.
    if (evento->spontaneous())
        return;
    // Azzera runs before Elenca, so each listing starts from a reset panel rather than adding to
    // the last one.
    panElenco->Azzera();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Elenca();
    QApplication::restoreOverrideCursor();
    // The window is raised and the search box focused only after the list is filled and the cursor
    // restored.
    activateWindow();
    txtTrova->setFocus();
}

void FinestraElenco::hideEvent(QHideEvent* evento)
{
    // Spontaneous hides, such as minimising, keep the list, so the list is still there when the
    // window comes back.
    if (!evento->spontaneous())
        panElenco->Svuota();
    QDialog::hideEvent(evento);
}

void FinestraElenco::lstRecordsDblClick(int riga)
{
    // A negative row picks nothing, and the window still closes with accept.
    if (riga >= 0)
        Scegli(lstRecords->Modello()->IndiceRecord(riga), lstRecords->Modello()->Riga(riga));
    accept();
}
