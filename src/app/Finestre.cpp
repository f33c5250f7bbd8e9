/*
 * Holds every window of the program in one process-wide Insieme. An owning vector keeps the
 * windows in creation order, and typed pointers reach the persistent ones. Crea fills both once,
 * and Distruggi empties the vector from the back and then resets the pointers. Before Crea or
 * after Distruggi, the accessors therefore return null. The calendar and attachment lookups map a
 * trimmed key to controls of the card editor (Anagrafica) or the page editor (Registro), checking
 * first that the editor exists.
 */
#include "Finestre.h"

#include "Avvio.h"
#include "CambiaPassword.h"
#include "Guida.h"
#include "Info.h"
#include "Password.h"
#include "Splash.h"
#include "archive/AllegaCartella.h"
#include "archive/Anagrafica.h"
#include "archive/AnteprimaAna.h"
#include "archive/ExpAnagrafica.h"
#include "archive/Scadute.h"
#include "archive/Sospesi.h"
#include "archive/StampaAna.h"
#include "archive/TrovaAnagrafica.h"
#include "archive/WebCam.h"
#include "archive/Zoom.h"
#include "checks/Calendario.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIVA.h"
#include "register/AnteprimaRegistro.h"
#include "register/ApriRegistro.h"
#include "register/CreaRegistro.h"
#include "register/FrontespizioReg.h"
#include "register/ImportaSoci.h"
#include "register/MenuRegistro.h"
#include "register/Registro.h"
#include "register/StampaRegistro.h"
#include "register/TrovaRegistro.h"
#include "storage/Codifica.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <vector>

namespace {
// The vector owns the windows. The typed pointers are non-owning copies that stay valid only while
// the vector holds their window.
struct Insieme
{
    // In creation order; destroyed in reverse.
    std::vector<std::unique_ptr<QWidget>> finestre;
    TfrmPassword* password = nullptr;
    TfrmAvvio* avvio = nullptr;
    TfrmCambiaPassword* cambiaPassword = nullptr;
    TfrmAnagrafica* anagrafica = nullptr;
    TfrmMenuRegistro* menuRegistro = nullptr;
    TfrmCreaRegistro* creaRegistro = nullptr;
    TfrmApriRegistro* apriRegistro = nullptr;
    TfrmRegistro* registro = nullptr;
};

Insieme& insieme()
{
    static Insieme i;
    return i;
}

// Each window is built without a parent, so its lifetime is tied to the vector alone. The returned
// raw pointer is valid until Distruggi.
template <typename T> T* crea()
{
    auto finestra = std::make_unique<T>();
    T* puntatore = finestra.get();
    insieme().finestre.push_back(std::move(finestra));
    return puntatore;
}
} // namespace

namespace Finestre {

void Crea()
{
    Insieme& i = insieme();
    // A non-empty set means Crea already ran, so a second call creates nothing and keeps the
    // existing pointers.
    if (!i.finestre.empty())
        return;
    // Persistent windows keep their pointer; the dialogs made here are never shown: each use opens a fresh one.
    i.password = crea<TfrmPassword>();
    i.avvio = crea<TfrmAvvio>();
    i.cambiaPassword = crea<TfrmCambiaPassword>();
    crea<TfrmGuida>();
    crea<TfrmInfo>();
    crea<TfrmSplash>();
    i.anagrafica = crea<TfrmAnagrafica>();
    crea<TfrmZoom>();
    crea<TfrmWebCam>();
    crea<TfrmCalendario>();
    crea<TfrmAllegaCartella>();
    crea<TfrmCodFisc>();
    crea<TfrmPartitaIva>();
    crea<TfrmIban>();
    crea<TfrmAnteprimaAna>();
    crea<TfrmStampaAna>();
    crea<TfrmScadute>();
    crea<TfrmSospesi>();
    crea<TfrmExpAnagrafica>();
    crea<TfrmTrovaAnagrafica>();
    i.menuRegistro = crea<TfrmMenuRegistro>();
    i.creaRegistro = crea<TfrmCreaRegistro>();
    i.apriRegistro = crea<TfrmApriRegistro>();
    crea<TfrmFrontespizioReg>();
    i.registro = crea<TfrmRegistro>();
    crea<TfrmImportaSoci>();
    crea<TfrmTrovaRegistro>();
    crea<TfrmAnteprimaRegistro>();
    crea<TfrmStampaRegistro>();
}

// Each pop_back destroys the last window, so the windows go in exact reverse creation order, the
// password window last.
void Distruggi()
{
    Insieme& i = insieme();
    while (!i.finestre.empty())
        i.finestre.pop_back();
    // Resetting the whole struct clears the typed pointers, so accessors return null instead of
    // pointing at destroyed windows.
    i = Insieme();
}

QStringList Classi()
{
    QStringList classi;
    for (const auto& finestra : insieme().finestre)
        classi << QString::fromLatin1(finestra->metaObject()->className());
    return classi;
}

TfrmPassword* Password()
{
    return insieme().password;
}

TfrmAvvio* Avvio()
{
    return insieme().avvio;
}

TfrmCambiaPassword* CambiaPassword()
{
    return insieme().cambiaPassword;
}

TfrmAnagrafica* Anagrafica()
{
    return insieme().anagrafica;
}

TfrmMenuRegistro* MenuRegistro()
{
    return insieme().menuRegistro;
}

TfrmCreaRegistro* CreaRegistro()
{
    return insieme().creaRegistro;
}

TfrmApriRegistro* ApriRegistro()
{
    return insieme().apriRegistro;
}

TfrmRegistro* Registro()
{
    return insieme().registro;
}

void Passa(QWidget* vecchia, QWidget* nuova)
{
    // Without a window manager a maximised state is not honoured: cover the screen ourselves.
    if (nuova->windowState() & Qt::WindowMaximized)
        if (QScreen* schermo = nuova->screen())
            nuova->setGeometry(schermo->availableGeometry());
    nuova->show();
    vecchia->hide();
}

QLineEdit* CampoCalendario(const QString& chiave)
{
    // The key is trimmed once, so " datasca " and "datasca" name the same field.
    const QString cercata = Trim(chiave);
    if (cercata == QLatin1String("datasca"))
        return Anagrafica() ? Anagrafica()->txtDataSca : nullptr;
    // Any key other than "datasca" goes to the page editor's own lookup. The result is null when
    // that editor has not been created.
    return Registro() ? Registro()->CampoCalendario(cercata) : nullptr;
}

std::array<QLabel*, 6> EtichetteAllegati(const QString& chiave)
{
    const QString cercata = Trim(chiave);
    // A key only matches while its editor exists. Otherwise it falls through the checks to the
    // all-null array.
    if (cercata == TfrmAllegaCartella::ChiaveAnagrafica && Anagrafica())
        return Anagrafica()->Allegati();
    if (cercata == TfrmAllegaCartella::ChiaveRegistro && Registro()) {
        TfrmRegistro* editore = Registro();
        // The order is the three file-name labels, then the three description labels, matching the
        // card editor's Allegati order the callers rely on.
        return {editore->lblFile01, editore->lblFile02, editore->lblFile03,
                editore->lblDesc01, editore->lblDesc02, editore->lblDesc03};
    }
    // An empty brace list value-initialises the array to six null pointers.
    return {};
}

} // namespace Finestre
