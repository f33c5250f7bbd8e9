#include "Applicazione.h"
#include "Finestre.h"
#include "Password.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Software rendering: no graphics acceleration is needed or assumed.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication applicazione(argc, argv);
    PreparaApplicazione(applicazione);

    Finestre::Crea();
    Finestre::Password()->show();
    const int esito = applicazione.exec();
    Finestre::Distruggi();
    return esito;
}
