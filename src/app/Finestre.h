#pragma once
// The window set: every window of the program is created once at start, in a fixed order, the password
// window first. The persistent windows are reached only through here; dialogs are opened as fresh
// instances by the window that needs them.

#include <QStringList>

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

} // namespace Finestre
