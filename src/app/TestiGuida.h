#pragma once
// The help topics of the program: fixed Italian texts shown by the help window and printed in Guida.pdf.
// No widgets here, so the build-time guide generator can compile this unit on its own.

#include <QList>
#include <QString>

// One help topic per window that has a help button. The register list and the page editor share a text.
enum class ArgomentoGuida
{
    Avvio,           // start window
    MenuRegistro,    // register menu
    CreaRegistro,    // register creation
    ApriRegistro,    // register list (opening a register)
    Registro,        // register page editor
    Anagrafica,      // member card editor
    ExpAnagrafica,   // spreadsheet export
    ImportaArchivio, // import of members from a spreadsheet
};

namespace TestiGuida {

// Between two paragraphs of a topic's text: a blank line.
inline const QString SeparatoreParagrafi = QStringLiteral("\r\n\r\n");

constexpr int NumeroParagrafi = 43;

// Paragraph 1..NumeroParagrafi of the topics, without line breaks; empty for any other number.
QString Paragrafo(int numero);

// The paragraph numbers that make up a topic, in order.
QList<int> ParagrafiArgomento(ArgomentoGuida argomento);

// What the password protects and what it does not: said in the start window's help and by the password windows.
QString ProtezionePassword();

// The topic's one-line title, e.g. "Uno sguardo a Quirvane.".
QString Titolo(ArgomentoGuida argomento);

// The topic's paragraphs joined by SeparatoreParagrafi (none before the first or after the last).
QString Testo(ArgomentoGuida argomento);

// Every topic, in the order the user guide presents them.
QList<ArgomentoGuida> Argomenti();

} // namespace TestiGuida
