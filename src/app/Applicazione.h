#pragma once
// What the program sets up once for the whole process, before it creates its windows.

class QApplication;

// Italian locale and formats, Qt's own texts in Italian ("Sì", "Annulla", print and file dialogs),
// the program's icon. The program itself, not the last window closed, decides when it ends.
void PreparaApplicazione(QApplication& applicazione);
