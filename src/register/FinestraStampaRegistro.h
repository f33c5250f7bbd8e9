#pragma once
// What the register page's preview and print windows share: the page template, filled from the page editor's
// fields as they stand on screen (unsaved edits included), a title picture, a two-line instruction and the
// buttons "Annulla" and the output button. The two windows differ only in the output step.

#include "reports/core/Report.h"

#include <QDialog>

class ImmagineCliccabile;
class QPushButton;
class TfrmRegistro;

class FinestraStampaRegistro : public QDialog
{
    Q_OBJECT
public:
    ImmagineCliccabile* imgLogo;
    ImmagineCliccabile* imgIstruzioni;
    QPushButton* btnAnnulla;
    QPushButton* btnStampa;

    // The register page template, filled before each output.
    reports::Report repScheda;

    // Fills the template from the editor's fields and position label, and prepares it.
    static void CompilaScheda(reports::Report& report, const TfrmRegistro& editor);

protected:
    struct Aspetto
    {
        QString nomeClasse;
        QString titolo;
        QString logo;
        QString istruzioni;
        QString testoPulsante;
        QString iconaPulsante;
    };
    FinestraStampaRegistro(QWidget* parent, const Aspetto& aspetto);

    // The output of the prepared page: preview or printer.
    virtual void Emetti() = 0;

    void showEvent(QShowEvent* evento) override;

private:
    void btnStampaClick();
};
