#pragma once
// The publisher, as the program names it in its links and windows.

#include <QString>

namespace Editore {
inline const QString Nome = QStringLiteral("Quirvane Software");
inline const QString Sito = QStringLiteral("https://www.quirvane.it");
inline const QString SitoBreve = QStringLiteral("www.quirvane.it");
inline const QString Email = QStringLiteral("info@quirvane.it");
} // namespace Editore
