#pragma once
// What the card editor's preview window and print window share: the choice between the sheet with the member's
// photo and the sheet without it, the two sheet templates, and the filling of the chosen one from the editor's
// controls as they stand on screen (unsaved edits included). The two windows differ only in their texts and in
// the last step (preview or print), which they supply.
//
// Opened by the editor as a fresh modal instance (ApriModale) holding a copy of the photo shown in imgLogo.

#include "reports/core/Report.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class RiquadroFoto;
class TfrmAnagrafica;

class SceltaStampaScheda : public QDialog
{
    Q_OBJECT
public:
    // The texts of lblMemory: the sheet with the photo and the one without it.
    static const QString SceltaConFoto;
    static const QString SceltaSenzaFoto;

    QFrame* shpSfondo;
    QLabel* icoIstruzioni01;
    QFrame* shpSepara;
    QLabel* icoIstruzioni02;
    QFrame* panScelta;
    QFrame* shpScelta;
    QLabel* imgLogo01;
    QRadioButton* optUno;
    QRadioButton* optDue;
    QPushButton* btnStampa;
    QPushButton* btnAnnulla;
    // Hidden: the choice, the copy of the editor's photo, the window's own placeholder portrait.
    QLabel* lblMemory;
    RiquadroFoto* imgLogo;
    QLabel* imgBianco;

    // The sheet with the photo and the sheet with the notes box; this window's own copies.
    reports::Report repFoto;
    reports::Report repScheda;

    // The editor whose card is printed: the one that opened the window, otherwise the program's card editor.
    TfrmAnagrafica* Editore() const;

protected:
    struct Testi
    {
        QString classe; // the window's class name, also its objectName
        QString titolo; // the caption
        QString istruzioni01;
        QString istruzioni02;
        QString conFoto;
        QString senzaFoto;
        QString pulsante;
        QString iconaPulsante;
    };
    SceltaStampaScheda(QWidget* parent, const Testi& testi);

    // The last step of the output: show or print the prepared sheet.
    virtual void Emetti(const reports::Report& report) = 0;

    void showEvent(QShowEvent* evento) override;

private:
    void optUnoClick();
    void optDueClick();
    void btnStampaClick();
    // The editor's photo into imgLogo; the placeholder portrait when there is none to copy.
    void CopiaFoto();
};
