#pragma once
// The body every list window shares (member search results, expiry lists, member import, register page
// search): a banner, the "Trova" line, the list of records, "Stampa" and "Chiudi". The window owns the
// panel, fills its list and decides what a double click does; the panel finds lines and prints them.
//
//     m_elenco = new PannelloElenco(this, QStringLiteral("logoScadute"), QStringLiteral("Riepilogo ..."));
//     m_convenzioni->catena({m_elenco->txtTrova, m_elenco->btnTrova});   // Enter moves to "Trova"
//     connect(m_elenco->lstRecords, &ElencoSoci::doppioClic, this, ...);  // row, or -1
//     connect(m_elenco->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);

#include "ElencoSoci.h"
#include "reports/core/Report.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ImmagineCliccabile;

class PannelloElenco : public QWidget
{
    Q_OBJECT
public:
    // Fills an 862 x 560 window (or a panel of that size). `banner` names the picture at the top;
    // `titoloStampa` is the title of the printed list.
    PannelloElenco(QWidget* parent, const QString& banner, const QString& titoloStampa);

    // Every time the window is shown: the last search text and txtTrova emptied.
    void Azzera();
    // Replaces the list in one go (sorted in list order or kept as given).
    void Riempi(std::vector<VoceElenco> voci, bool ordina) { lstRecords->Riempi(std::move(voci), ordina); }
    void Riempi(RigheCompatte righe, bool ordina) { lstRecords->Riempi(std::move(righe), ordina); }
    void Svuota() { lstRecords->Svuota(); }

    // "Trova" and "Stampa" (the buttons call these).
    void Trova();
    void Stampa();

    reports::Report& Report() { return m_frxReport; }

    QFrame* shpSfondo;
    ImmagineCliccabile* imgLogo;
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    QFrame* shpLente;
    ImmagineCliccabile* imgLente;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    QFrame* shpLista;
    ElencoSoci* lstRecords;
    QLabel* lblRigo03;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

private:
    QString m_titoloStampa;
    QString m_ultimoTesto;
    reports::Report m_frxReport;
};

// A push button of the list windows' style.
QPushButton* PulsanteElenco(QWidget* parent, const QString& nome, const QString& testo, const QRect& geometria);
// A rectangle for decoration, in a colour, with rounded corners.
QFrame* RettangoloElenco(QWidget* parent, const QString& nome, const QString& sfondo, const QRect& geometria);
