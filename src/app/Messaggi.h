#pragma once
// Modal message boxes. Every window shows its notices and questions through these functions, so that
// tests can answer them (ImpostaGestore) without a box ever appearing.

#include <QString>
#include <functional>

class QWidget;

namespace Messaggi {

enum class Tipo
{
    Semplice,
    Avviso,
    Errore,
    Informazione,
    Domanda
};
// Chiusa: the box was dismissed without pressing a button.
enum class Risposta
{
    Ok,
    Annulla,
    Si,
    No,
    Chiusa
};

inline const QString TitoloPredefinito = QStringLiteral(" Quirvane");

// Said when an archive file cannot be opened, read or written (both editors and the member search).
inline const QString AccessoNegato =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
                   "privilegi di scrittura nella cartella di installazione del programma.");

// Both editors ask this before overwriting a card or page that another workstation saved after it was shown.
inline const QString ModificataAltrove =
    QStringLiteral("Attenzione: la scheda è stata modificata da un'altra postazione dopo che è stata visualizzata."
                   "\r\n\r\nSi vuole sovrascriverla con i dati correnti?");

// The texts are shown exactly as given, line breaks included.
// Plain box, OK only.
void Semplice(QWidget* parent, const QString& testo, const QString& titolo = TitoloPredefinito);
// Notices with OK and Cancel; callers usually ignore the answer.
Risposta Avviso(QWidget* parent, const QString& testo, const QString& titolo = TitoloPredefinito);
Risposta Errore(QWidget* parent, const QString& testo, const QString& titolo = TitoloPredefinito);
Risposta Informazione(QWidget* parent, const QString& testo, const QString& titolo = TitoloPredefinito);
// Yes and No; true only for Yes.
bool Domanda(QWidget* parent, const QString& testo, const QString& titolo = TitoloPredefinito);

// Replaces the real boxes (tests); an empty function brings them back.
// For a question only Risposta::Si counts as Yes.
using Gestore = std::function<Risposta(Tipo tipo, QWidget* parent, const QString& testo, const QString& titolo)>;
void ImpostaGestore(Gestore gestore);

} // namespace Messaggi
