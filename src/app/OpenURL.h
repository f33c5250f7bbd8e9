#pragma once
// TMisc, the shell-open seam: the one way the program hands a file, folder, web address or "mailto:" address to
// the desktop, and the hook through which tests record what would have been opened.

#include <QString>
#include <QUrl>
#include <functional>

class TMisc
{
public:
    // Callers pass the target in double quotes so that paths with blanks survive. The result is not
    // examined: when nothing can open the target, nothing is reported.
    static void Open(const QString& sCommand);

    // What Open hands to the desktop: the quotes removed, a path as a file URL, an address as it is.
    static QUrl Destinazione(const QString& sCommand);

    // Replaces the desktop (tests); the function receives sCommand exactly as given. Empty: the desktop again.
    using Gestore = std::function<void(const QString& sCommand)>;
    static void ImpostaGestore(Gestore gestore);
};
