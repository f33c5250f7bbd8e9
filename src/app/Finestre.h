#pragma once
// The window set: every window of the program is created once at start, in a fixed order, the password
// window first. The persistent windows are reached only through here; dialogs are opened as fresh
// instances by the window that needs them (ApriModale). A dialog that writes back into an editor finds the
// editor's controls here by the key it was opened with, so that the dialogs need not know the editors.

#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmAnagrafica;
class TfrmMenuRegistro;
class TfrmCreaRegistro;
class TfrmApriRegistro;
class TfrmRegistro;

namespace Finestre {

// Creates the whole set in order; the password window is the main window.
void Crea();
// Destroys the set in reverse order (end of program, end of a test).
void Distruggi();

// Class names of the windows in creation order.
QStringList Classi();

TfrmPassword* Password();
TfrmAvvio* Avvio();
TfrmCambiaPassword* CambiaPassword();
TfrmAnagrafica* Anagrafica();
TfrmMenuRegistro* MenuRegistro();
TfrmCreaRegistro* CreaRegistro();
TfrmApriRegistro* ApriRegistro();
TfrmRegistro* Registro();

// Shows `nuova` first, then hides `vecchia`: the window flow never leaves the screen empty.
void Passa(QWidget* vecchia, QWidget* nuova);

// The date field a calendar key names (blanks around it ignored): "datasca" the card editor's expiry date,
// "datanasc_a" ... "datausc_d" the date fields of the page editor's rows A to D. Null for any other key.
QLineEdit* CampoCalendario(const QString& chiave);

// The six hidden attachment labels (file names 1-3, then descriptions 1-3) of the editor an attachment key
// names (TfrmAllegaCartella::ChiaveAnagrafica or ChiaveRegistro, blanks around it ignored). All null for any
// other key.
std::array<QLabel*, 6> EtichetteAllegati(const QString& chiave);

} // namespace Finestre
