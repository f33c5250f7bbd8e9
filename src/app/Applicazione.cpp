/*
 * Sets up process-wide state before any window exists: the program's formats, Qt's own texts in
 * Italian, the application name, the desktop id and the icon, and it keeps the program running
 * after its last window closes.
 */
#include "Applicazione.h"

#include "storage/Formati.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void PreparaApplicazione(QApplication& applicazione)
{
    ImpostaFormati();
    // Static because installTranslator keeps only a pointer, so the translator has to outlive this
    // function; if loading fails, Qt's texts stay in their default language.
    static QTranslator traduzioneQt;
    if (traduzioneQt.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        applicazione.installTranslator(&traduzioneQt);
    applicazione.setApplicationName(QStringLiteral("Quirvane"));
    // The desktop entry's name: Wayland takes it as the window's application id.
    applicazione.setDesktopFileName(QStringLiteral("it.quirvane.Quirvane"));
    applicazione.setWindowIcon(QIcon(QStringLiteral(":/immagini/iconaProgramma.svg")));
    applicazione.setQuitOnLastWindowClosed(false);
}
