#pragma once
// The publisher of the program: its name, web site and e-mail address, as its links and windows show them.

#include <QString>

namespace CasaEditrice {
inline const QString Nome = QStringLiteral("Quirvane Software");
inline const QString Sito = QStringLiteral("https://www.quirvane.it");
inline const QString SitoBreve = QStringLiteral("www.quirvane.it");
inline const QString Email = QStringLiteral("info@quirvane.it");
} // namespace CasaEditrice
