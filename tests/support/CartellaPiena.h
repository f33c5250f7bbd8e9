#pragma once
// A program folder on a small memory file system (tmpfs) mounted for one test, so that writes fail for real
// with "no space left on device". The program is pointed at it on construction; the destructor points it back
// and unmounts, also when a check of the test failed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class CartellaPiena
{
public:
    explicit CartellaPiena(int kilobyte = 256);
    ~CartellaPiena();
    CartellaPiena(const CartellaPiena&) = delete;
    CartellaPiena& operator=(const CartellaPiena&) = delete;

    // Empty when mounted, otherwise why not (for QSKIP).
    QString motivoIndisponibile() const { return m_motivo; }
    // The mounted folder with a trailing separator.
    QString percorso() const { return m_punto + u'/'; }
    QString file(const QString& nome) const { return percorso() + nome; }
    // A folder beside the mounted one, on an ordinary disk: for files the program reads, not writes.
    QString fuori(const QString& nome) const { return m_base.path() + u'/' + nome; }
    QByteArray leggi(const QString& nome) const;
    bool scrivi(const QString& nome, const QByteArray& contenuto) const;
    // The names in a folder of the mounted one, hidden files included: a temporary file left behind shows here.
    QStringList elenco(const QString& cartella = QString()) const;

    // Takes every free block with a ballast file. True when the file system then refuses another byte.
    bool riempi();
    // Gives the ballast's room back.
    void libera();

private:
    QTemporaryDir m_base;
    QString m_punto;
    QString m_motivo;
    bool m_montata = false;
};
