/*
 * Points the program at a fresh temporary folder for as long as the object lives, and reads or
 * writes its files by name. The destructor points the program back before the folder itself is
 * removed.
 */
#include "CartellaTemporanea.h"

#include "storage/Percorsi.h"

#include <QFile>

CartellaTemporanea::CartellaTemporanea()
{
    ImpostaCartellaProgramma(m_dir.path());
}

CartellaTemporanea::~CartellaTemporanea()
{
    ImpostaCartellaProgramma(QString());
}

QString CartellaTemporanea::percorso() const
{
    return m_dir.path() + u'/';
}

QByteArray CartellaTemporanea::leggi(const QString& nome) const
{
    QFile f(file(nome));
    // A missing file reads as empty, just like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void CartellaTemporanea::scrivi(const QString& nome, const QByteArray& contenuto) const
{
    QFile f(file(nome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenuto);
}
