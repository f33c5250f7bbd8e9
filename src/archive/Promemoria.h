#pragma once
// Reminder e-mails to the members of an expiry list: one message through the user's mail program, the addresses
// in blind copy only so that no member sees another's, the subject and text from a template the user edits and
// the program remembers; the members with no usable address on a printed list with their phones.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace reports {
class Report;
}

// A listed member, as the reminder needs it.
struct Destinatario
{
    QString nome;
    QString email;
    QString telefono;
};

// Mail programs and the desktop's opener cut longer "mailto:" addresses.
inline constexpr int LunghezzaMassimaMailto = 2000;

// Whether the text looks like one e-mail address: something@domain.tld, no blanks, nothing that would separate
// two addresses.
bool EmailPlausibile(const QString& email);

// The "mailto:" addresses that write `oggetto` and `testo` to every address in blind copy, each no longer than
// `limite` characters, the addresses split among as few as possible in their order. Empty when there are no
// addresses, or when the subject and text alone leave no room for one.
QStringList IndirizziMailto(const QStringList& indirizzi, const QString& oggetto, const QString& testo,
                            int limite = LunghezzaMassimaMailto);

// The reminder's subject and text, as the user left them (or the default).
struct ModelloPromemoria
{
    QString oggetto;
    QString testo;

    static ModelloPromemoria Predefinito();
    // The user's template; the default when none was saved.
    static ModelloPromemoria Letto();
    void Salva() const;
    // {associazione} replaced by the name (a missing name leaves no gap).
    static QString Compila(const QString& testo, const QString& associazione);
};

// The association's name from the frontispiece in Libro_Soci.ini; empty when none was given.
QString NomeAssociazione();

// The whole reminder for the listed members: the template window, the messages, then the printed list of the
// members with no usable address. `report` is the list window's report template, used for that list.
void InviaPromemoria(QWidget* parent, const std::vector<Destinatario>& destinatari, reports::Report& report);

// The template window: the number of messages to write, subject and text, "Scrivi e-mail", "Copia indirizzi".
class TfrmPromemoria : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPromemoria(QWidget* parent = nullptr);
    // The addresses the messages go to.
    void Imposta(const QStringList& indirizzi);

    static const QString TestoTroppoLungo;
    static QString DomandaPiuMessaggi(int messaggi);
    static QString TestoCopiati(int indirizzi);

    QLabel* lblDestinatari;
    QLineEdit* txtOggetto;
    QPlainTextEdit* txtTesto;
    QPushButton* btnPredefinito;
    QPushButton* btnCopia;
    QPushButton* btnScrivi;
    QPushButton* btnAnnulla;

private:
    void btnScriviClick();
    void btnCopiaClick();

    QStringList m_indirizzi;
};
