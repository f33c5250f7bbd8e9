#pragma once
// The register page editor: one page of a register at a time, its header, four member rows A to D and
// three attachments. The page on screen lives only in the controls; lblPosizione holds its page number
// (empty for a page not yet stored), lblFile the path of the register.

#include "storage/PaginaRegistro.h"

#include <QWidget>
#include <vector>

enum class Freccia;
class QFrame;
class QLabel;
class QLineEdit;
class Convenzioni;
class ImmagineCliccabile;

class TfrmRegistro : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRegistro(QWidget* parent = nullptr);

    // Sets the editor on the register `voce` (its file name in the data folder, as the register list shows
    // it): its path into lblFile, its name into the title band. Its last page is shown when the editor is.
    void Apri(const QString& voce);

    // Empties the 52 row fields, the six attachment labels and the page number; focus in txtOrdine_A.
    // The header fields, the register's name and path and the information line stay.
    void SvuotaRighe();

    // Shows a page read elsewhere (the page search: its record's bytes as read) as stored page `numero`
    // (1-based).
    void CaricaPagina(const QByteArray& record, int numero);
    // The page on screen, every text trimmed; what printing reads, with lblPosizione for the page number.
    TPaginaRegistro PaginaVisualizzata() const;

    // Told when the register in `percorso` is no longer there, followed by `seguito`. A register is never
    // created again behind the user's back: it may have been deleted or renamed by another workstation.
    static QString TestoRegistroMancante(const QString& percorso, const QString& seguito);

    // The edit box of a row field: riga 0..3 for rows A..D, campo as in the record ("Socio", "DataAmm").
    QLineEdit* CampoRiga(int riga, const QString& campo) const;
    // Row 0..3 for the keys "socio_a" ... "socio_d" of the import window, -1 for any other key.
    static int RigaDaChiave(const QString& chiave);
    // The date field named by a calendar key ("datanasc_a" ... "datausc_d"), or null.
    QLineEdit* CampoCalendario(const QString& chiave) const;

    // Toolbar.
    QWidget* panBarra;
    ImmagineCliccabile* cmdNuovo;
    ImmagineCliccabile* cmdDuplica;
    ImmagineCliccabile* cmdSalva;
    ImmagineCliccabile* cmdTrova;
    ImmagineCliccabile* cmdFile;
    ImmagineCliccabile* cmdAnteprima;
    ImmagineCliccabile* cmdStampa;
    ImmagineCliccabile* cmdPrimo;
    ImmagineCliccabile* cmdIndietro;
    QLabel* lblPosizione;
    ImmagineCliccabile* cmdAvanti;
    ImmagineCliccabile* cmdUltimo;
    ImmagineCliccabile* cmdGuida;
    ImmagineCliccabile* cmdEsci;

    // Title band.
    QFrame* shpTitolo;
    QLabel* lblNome;

    QWidget* panRegistro;

    // Header.
    QLabel* lblCampo001;
    QLabel* lblCampo002;
    QLabel* lblCampo003;
    QLabel* lblCampo004;
    QLabel* lblCampo005;
    QLineEdit* txtNumero;
    QLineEdit* txtDenominazione;
    QLineEdit* txtCodFisc;
    QLineEdit* txtPresidente;
    QLineEdit* txtSegretario;
    ImmagineCliccabile* btnCodFisc;

    // Member rows.
    QLineEdit *txtOrdine_A, *txtSocio_A, *txtLuogoNasc_A, *txtDataNasc_A, *txtCodFisc_A, *txtIndirizzo_A,
        *txtTelefono_A, *txtTessera_A, *txtDataAmm_A, *txtQuota_A, *txtDataUsc_A, *txtMotivo_A, *txtAnnotazioni_A;
    QLineEdit *txtOrdine_B, *txtSocio_B, *txtLuogoNasc_B, *txtDataNasc_B, *txtCodFisc_B, *txtIndirizzo_B,
        *txtTelefono_B, *txtTessera_B, *txtDataAmm_B, *txtQuota_B, *txtDataUsc_B, *txtMotivo_B, *txtAnnotazioni_B;
    QLineEdit *txtOrdine_C, *txtSocio_C, *txtLuogoNasc_C, *txtDataNasc_C, *txtCodFisc_C, *txtIndirizzo_C,
        *txtTelefono_C, *txtTessera_C, *txtDataAmm_C, *txtQuota_C, *txtDataUsc_C, *txtMotivo_C, *txtAnnotazioni_C;
    QLineEdit *txtOrdine_D, *txtSocio_D, *txtLuogoNasc_D, *txtDataNasc_D, *txtCodFisc_D, *txtIndirizzo_D,
        *txtTelefono_D, *txtTessera_D, *txtDataAmm_D, *txtQuota_D, *txtDataUsc_D, *txtMotivo_D, *txtAnnotazioni_D;
    ImmagineCliccabile *impSocio_A, *impSocio_B, *impSocio_C, *impSocio_D;

    // Hidden: the register's path and the page's attachments.
    QLabel* lblFile;
    QLabel *lblFile01, *lblFile02, *lblFile03, *lblDesc01, *lblDesc02, *lblDesc03;

    // Information line.
    QFrame* shpInfo;
    QLabel* panInfo;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdUltimoClick();
    void cmdAvantiClick();
    void cmdIndietroClick();
    void btnCodFiscClick();
    void cmdFileClick();
    void impSocioClick(int riga);
    void ApriCalendario(const QString& chiave);

    void CreaBarra();
    void CreaTestata();
    void CreaRighe();
    void ImpostaConvenzioni();

    // Reads page `indice` of the open register into the buffer and shows it as page indice + 1.
    void LeggiEMostra(TArchivioRegistro& archivio, int indice);
    // Browses the register: the arrow's destination (Destinazione) shown, or the notice, or the error.
    void Naviga(Freccia freccia);
    void MostraBuffer(int numero);
    QString Percorso() const;

    Convenzioni* m_convenzioni;
    // The one page buffer of the editor, reused for every read and write.
    TPaginaRegistro m_pagina;
    // The page on screen as it was read or last saved here (empty for a new page), so that a Save notices
    // when another workstation changed the page meanwhile.
    QByteArray m_recordLetto;
    // One control per record field, in the order of TPaginaRegistro::Campi(): edit boxes, or the
    // hidden labels of the attachments.
    std::vector<QLineEdit*> m_campi;
    std::vector<QLabel*> m_etichette;
    QLineEdit* m_righe[4][13];
};
