#pragma once
// The member card editor: one card of Soci.pro at a time, browsed by position, created, duplicated and saved.
// From here the user reaches the photo, the attachments, the identifier checks and the calendar. The window
// holds its state in its controls (the 19 fields, the six hidden attachment labels, lblPosizione, imgFoto) and in
// one hidden value: the bytes of the card as they were read, so that a Save notices when another workstation
// changed the card meanwhile.

#include "storage/SchedaSocio.h"

#include <QImage>
#include <QWidget>
#include <array>

enum class Freccia;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Convenzioni;
class ImmagineCliccabile;
class PulsanteImmagine;
class RiquadroFoto;

class TfrmAnagrafica : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAnagrafica(QWidget* parent = nullptr);

    // Puts a stored card (its record's bytes as read from the file) on screen: the 19 fields and the six
    // attachment labels, each trimmed, `posizione` (1-based) in lblPosizione, then its photo (CaricaFotoSocio).
    // The card shown before is replaced silently.
    void MostraScheda(const QByteArray& record, int posizione);
    // The card on screen as a record (every text trimmed; the record cuts it to its field's capacity).
    TSchedaSocio SchedaCorrente() const;
    // A new empty card: fee "0,00", notice days "0", no attachments, placeholder photo, no position, focus on
    // the name.
    void PulisciScheda();

    // The photo file of the position in lblPosizione into imgFoto; the placeholder when it cannot be read.
    void CaricaFotoSocio();
    // The photo shown, whatever it is, as JPEG under the position in lblPosizione; the placeholder on failure.
    void SalvaFotoSocio();
    // The photo shown (the placeholder included) and its replacement; a null image shows the placeholder.
    QImage Foto() const;
    void ImpostaFoto(const QImage& foto);
    void MostraSegnaposto();

    // The 19 fields in record order and the six attachment labels (File01..File03, Desc01..Desc03).
    const std::array<QLineEdit*, 19>& Campi() const { return m_campi; }
    const std::array<QLabel*, 6>& Allegati() const { return m_allegati; }

    QWidget* panContainer;
    QFrame* shpSfondo;
    QLabel* imgIntestazione;

    QLineEdit* txtDipendente;
    QLineEdit* txtCittadinanza;
    QLineEdit* txtStipendio;
    QLineEdit* txtLuogo;
    QLineEdit* txtDataNasc;
    QLineEdit* txtCodFisc;
    QLineEdit* txtPartitaIva;
    QLineEdit* txtIndirizzo;
    QLineEdit* txtCitta;
    QLineEdit* txtProv;
    QLineEdit* txtCap;
    QLineEdit* txtQualifiche;
    QLineEdit* txtFamiliari;
    QLineEdit* txtIban;
    QLineEdit* txtNote;
    QLineEdit* txtDataSca;
    QLineEdit* txtPreavviso;
    QLineEdit* txtRecapito;
    QLineEdit* txtEmail;

    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;

    QFrame* shpNavigazione;
    ImmagineCliccabile* cmdPrimo;
    ImmagineCliccabile* cmdIndietro;
    QLabel* lblPosizione;
    ImmagineCliccabile* cmdAvanti;
    ImmagineCliccabile* cmdUltimo;

    QFrame* bkgPulsanti;
    PulsanteImmagine* btnNuovo;
    PulsanteImmagine* btnDuplica;
    PulsanteImmagine* btnSalva;
    PulsanteImmagine* btnTrova;
    PulsanteImmagine* btnAllegati;
    PulsanteImmagine* btnAnteprima;
    PulsanteImmagine* btnStampa;
    PulsanteImmagine* btnTessere;
    PulsanteImmagine* btnScadenze;
    PulsanteImmagine* btnScaduti;
    PulsanteImmagine* btnStatistiche;
    PulsanteImmagine* btnEsporta;
    PulsanteImmagine* btnImportaArchivio;
    PulsanteImmagine* btnAnonimizza;
    PulsanteImmagine* btnGuida;
    PulsanteImmagine* btnEsci;
    QLabel* imgDecoro;

    ImmagineCliccabile* btnCodFisc;
    ImmagineCliccabile* btnIban;
    ImmagineCliccabile* btnEmail;
    ImmagineCliccabile* delDataSca;
    QPushButton* btnFocus;

    QFrame* shpFoto;
    RiquadroFoto* imgFoto;
    QLabel* imgBianco;
    PulsanteImmagine* btnCaricaFoto;
    PulsanteImmagine* btnAcquisisciFoto;
    PulsanteImmagine* btnSalvaFoto;
    ImmagineCliccabile* btnZoomFoto;
    ImmagineCliccabile* btnCancFoto;

    QFrame* shpInfo;
    QLabel* panInfo;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaCampi();
    void CreaNavigazione();
    void CreaPulsanti();
    void CreaFoto();
    void CreaInformazioni();
    void DescriviControlli();

    void btnNuovoClick();
    void btnDuplicaClick();
    void btnSalvaClick();
    void btnAnonimizzaClick();
    void btnAllegatiClick();
    void btnCodFiscClick();
    void btnIbanClick();
    void btnEmailClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void txtStipendioExit();
    void btnCaricaFotoClick();
    void btnAcquisisciFotoClick();
    void btnSalvaFotoClick();
    void btnZoomFotoClick();

    // Validation of Save; false after showing the message and focusing the field.
    bool SchedaValida();
    // Writes `scheda` over the stored card `indice` as Save does: under the record's lock and only if it still
    // holds the bytes read when the card was shown; otherwise after the edit-conflict question. False, with
    // nothing written, when the user answers No. `sostituito` receives the bytes written over. Throws
    // ErroreArchivio.
    bool RiscriviScheda(int indice, const TSchedaSocio& scheda, QByteArray* sostituito = nullptr);
    // The commands that need a stored card on screen follow lblPosizione and the card read.
    void AggiornaComandi();
    // Reads record `indice` of the open archive, closes it and shows the card.
    void MostraRecord(TArchivioSoci& archivio, int indice);
    // Browses the archive: the arrow's destination (Destinazione) shown, or the notice, or the access error.
    void Naviga(Freccia freccia);
    void ErroreAccesso();
    // Sets a field's text whole, even beyond its typing limit.
    static void ImpostaTesto(QLineEdit* campo, const QString& testo);

    std::array<QLineEdit*, 19> m_campi{};
    std::array<QLabel*, 6> m_allegati{};
    Convenzioni* m_convenzioni = nullptr;
    // The card on screen as it was read or last saved here (empty for a new card).
    QByteArray m_recordLetto;
};
