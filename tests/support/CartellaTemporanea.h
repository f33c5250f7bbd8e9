#pragma once
// A temporary program folder for one test: the program reads and writes its data files there.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class CartellaTemporanea
{
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    bool isValid() const { return m_dir.isValid(); }
    // Folder with trailing separator.
    QString percorso() const;
    QString file(const QString& nome) const { return percorso() + nome; }
    QByteArray leggi(const QString& nome) const;
    void scrivi(const QString& nome, const QByteArray& contenuto) const;

private:
    QTemporaryDir m_dir;
};
