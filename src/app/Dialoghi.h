#pragma once
// Open-file, save-file and folder dialogs. Windows ask for file names only through these functions, so that
// tests can give the answers (ImpostaGestore) without a dialog ever appearing.

#include <QString>
#include <functional>

class QWidget;

namespace Dialoghi {

struct Richiesta
{
    enum class Tipo
    {
        Apri,
        Salva,
        Cartella
    } tipo = Tipo::Apri;
    QString titolo;
    QString cartella;
    // Qt's filter syntax: "Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"; every file is "(*)",
    // since "*.*" would hide the files without an extension.
    QString filtro;
    QString nomeProposto;
    // Save only: added to a name typed without extension ("jpg").
    QString estensione;
};

// The chosen path, or an empty text when the user cancels.
QString ApriFile(QWidget* parent, const QString& titolo, const QString& cartella, const QString& filtro,
                 const QString& nomeProposto = QString());
// Asks before overwriting an existing file.
QString SalvaFile(QWidget* parent, const QString& titolo, const QString& cartella, const QString& filtro,
                  const QString& nomeProposto = QString(), const QString& estensione = QString());

// An existing folder, or an empty text when the user cancels.
QString ScegliCartella(QWidget* parent, const QString& titolo, const QString& cartella);

// Replaces the real dialogs (tests); an empty function brings them back. An empty answer means cancel.
using Gestore = std::function<QString(QWidget* parent, const Richiesta& richiesta)>;
void ImpostaGestore(Gestore gestore);

} // namespace Dialoghi
