#pragma once
// The member search of the card editor: up to ten filters, each a piece of text that must occur in its field
// of the card; "Cerca" lists every card that matches them all, sorted by name. In the list the user finds a
// line, prints the list, or double-clicks a line to load that card into the editor.

#include <QDialog>
#include <QString>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;
class ElencoSoci;
class ImmagineCliccabile;
class PannelloElenco;

class TfrmTrovaAnagrafica : public QDialog
{
    Q_OBJECT
public:
    static const QString TitoloStampa;
    // "Il presente riepilogo contiene <n> schede."
    static QString TestoTrovate(int schede);

    explicit TfrmTrovaAnagrafica(QWidget* parent = nullptr);

    // "Cerca": the whole archive read, the matching cards listed and the result panel shown; on a failure
    // the message, and the window stays on the filters.
    void Cerca();

    // The ten filter boxes in tab and Enter order.
    const std::array<QLineEdit*, 10>& Filtri() const { return m_filtri; }

    // Filter panel.
    QWidget* panAvvio;
    ImmagineCliccabile* Image1;
    QFrame* shpSpiega;
    ImmagineCliccabile* imgSpiega;
    QLabel* lblRigo04;
    QLabel* lblRigo05;
    QLabel* lblRigo06;
    QFrame* shpSfondoCampi;
    QFrame* shpCampi;
    QLabel* lblCampo01;
    QLabel* lblCampo02;
    QLabel* lblCampo03;
    QLabel* lblCampo04;
    QLabel* lblCampo05;
    QLabel* lblCampo06;
    QLabel* lblCampo07;
    QLabel* lblCampo08;
    QLabel* lblCampo09;
    QLabel* lblCampo10;
    QLineEdit* txtDipendente;
    QLineEdit* txtCittadinanza;
    QLineEdit* txtLuogo;
    QLineEdit* txtDataNasc;
    QLineEdit* txtCodFisc;
    QLineEdit* txtPartitaIva;
    QLineEdit* txtCitta;
    QLineEdit* txtQualifiche;
    QLineEdit* txtFamiliari;
    QLineEdit* txtNote;
    QFrame* effCampo01;
    QFrame* effCampo02;
    QFrame* effCampo03;
    QFrame* effCampo04;
    QFrame* effCampo05;
    QFrame* effCampo06;
    QFrame* effCampo07;
    QFrame* effCampo08;
    QFrame* effCampo09;
    QFrame* effCampo10;
    ImmagineCliccabile* icoTrova02;
    ImmagineCliccabile* icoTrova03;
    QPushButton* btnAnnulla;
    QPushButton* btnCerca;
    QLabel* lblAttendere;
    // The number of filled filters, from "Cerca" to the end of the scan.
    QLabel* lblConta;
    // "anagrafica": a double-clicked card goes into the card editor.
    QLabel* lblMemory;

    // Result panel (the shared list body) and its controls.
    PannelloElenco* panContainer;
    ImmagineCliccabile* imgLogo;
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    ImmagineCliccabile* imgLente;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    ElencoSoci* lstRecords;
    QLabel* lblRigo03;
    QLabel* lblTrovate;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void CreaFiltri();
    void lstRecordsDblClick(int riga);

    std::array<QLineEdit*, 10> m_filtri{};
    Convenzioni* m_convenzioni;
};
