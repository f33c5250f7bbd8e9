#pragma once
// The editing conventions every data-entry window shares: focus highlight (rectangle or background),
// Enter chains, key filters, typing rewrites, read-only calendar fields and the information line.
// A window creates one Convenzioni and describes its fields; everything else happens in event filters.
//
//     m_convenzioni = new Convenzioni(this, panInfo);
//     m_convenzioni->rettangoli({txtDipendente, txtCodFisc, txtDataSca});
//     m_convenzioni->catena({txtDipendente, txtCodFisc, txtDataSca});
//     m_convenzioni->campo(txtCodFisc).filtro(FiltroTasti::LettereCifre).riscrittura(Riscrittura::MaiuscoloSenzaSpazi);
//     m_convenzioni->campo(txtDataSca).calendario(QStringLiteral("datasca"));
//     m_convenzioni->impostaCalendario([this](const QString& chiave) { apriCalendario(chiave); });
//     m_convenzioni->info(btnSalva, QStringLiteral("Salva la scheda corrente in archivio."));
//     m_convenzioni->sfondoInfo({this, panContainer, shpSfondo});

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

class QContextMenuEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

enum class FiltroTasti
{
    Nessuno,
    LettereCifre, // "0"-"9", "A"-"Z", "a"-"z"
    Importo,      // "0"-"9" and ","
    Cifre,        // "0"-"9"
    NomeRegistro, // everything except the characters a register's file name cannot hold
};

enum class Riscrittura
{
    Nessuna,
    MaiuscoloSenzaSpazi, // trim, then upper case
    SenzaSpazi,          // trim only
};

namespace ColoriCampo {
inline const QColor Fuoco{0xFF, 0xFF, 0x00};     // yellow, the focused field
inline const QColor Bordo{0x87, 0xCE, 0xEB};     // sky blue, the border of a recoloured field
inline const QColor Lino{0xFA, 0xF0, 0xE6};      // linen
inline const QColor Bianco{0xFF, 0xFF, 0xFF};    // white
inline const QColor AliceBlue{0xF0, 0xF8, 0xFF}; // alice blue
} // namespace ColoriCampo

class Convenzioni : public QObject
{
    Q_OBJECT
public:
    // Information line while the mouse is over a calendar field.
    static const QString TestoCalendario;
    // The characters the register-name filter refuses.
    static const QString CaratteriVietatiRegistro;

    // One per window; panInfo is the window's information line, or null when it has none.
    explicit Convenzioni(QWidget* finestra, QLabel* panInfo = nullptr);

    // Describes one field; every call returns the same handle so that calls can be chained.
    // Enter in any described field moves to its successor (or runs its action), and never reaches the
    // field or the window's default button; without successor it does nothing.
    class Campo
    {
    public:
        // The yellow rectangle behind the field, 4 units larger on every side, visible only while the field
        // has the focus. Without argument: the sibling QFrame named "eff" + name less "txt" ("effCodFisc"),
        // created when the window has none. The rectangle must not sit in a layout.
        // "Has the focus" means "is its window's focus widget": the highlight stays while a dialog opened
        // from the field (the calendar) is on top.
        Campo& rettangolo(QFrame* eff = nullptr);
        // Yellow background while focused, the resting colour otherwise, sky-blue border. With
        // riposoDaSubito false the field keeps its normal look until it first loses the focus.
        Campo& sfondo(const QColor& riposo, bool riposoDaSubito = true);
        // Enter moves the focus to this control (a field or a button: focus only).
        Campo& successivo(QWidget* prossimo);
        // Enter runs this action instead of moving on.
        Campo& invio(std::function<void()> azione);
        // Keys the field lets through. The first three filters refuse every other key but the clipboard
        // shortcuts (copy, cut, paste, undo, redo). A paste (Ctrl+V, Shift+Insert, the context menu, a drop)
        // goes through TestoIncollato before the length limit, so refused characters never arrive another way.
        Campo& filtro(FiltroTasti filtro);
        // Rewrite of the whole text after every change made by the user; the caret goes to the end.
        Campo& riscrittura(Riscrittura riscrittura);
        // Pasted text loses its inner blanks as well before the length limit applies (an IBAN copied in
        // groups of four).
        Campo& compatto();
        // Read-only date field: Backspace and Delete empty it, any other key (not Tab) calls the window's
        // calendar function with this key; the information line shows TestoCalendario. Ctrl+C copies the date;
        // the other clipboard shortcuts change nothing and call no calendar.
        Campo& calendario(const QString& chiave);
        // The information-line text while the mouse is over the field.
        Campo& info(const QString& testo);

    private:
        friend class Convenzioni;
        Campo(Convenzioni* c, QLineEdit* e) : m_convenzioni(c), m_edit(e) {}
        Convenzioni* m_convenzioni;
        QLineEdit* m_edit;
    };

    Campo campo(QLineEdit* edit);

    // Short forms for tables of fields.
    // Enter in each control moves to the next one; every control but the last must be a QLineEdit.
    void catena(std::initializer_list<QWidget*> controlli);
    void rettangoli(std::initializer_list<QLineEdit*> campi);
    void sfondi(std::initializer_list<QLineEdit*> campi, const QColor& riposo, bool riposoDaSubito = true);

    // Called with the field's key (such as "datasca") when a key asks a calendar field for a date.
    void impostaCalendario(std::function<void(const QString& chiave)> apri);

    // The control sets the information line to its text while the mouse is over it.
    void info(QWidget* controllo, const QString& testo);
    // The window, its panels, shapes and decorative pictures: the mouse over them empties the line.
    void sfondoInfo(std::initializer_list<QWidget*> sfondi);

    // The field's highlight rectangle, or null.
    QFrame* rettangoloDi(const QLineEdit* edit) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct DatiCampo
    {
        QPointer<QLineEdit> edit;
        QPointer<QFrame> eff;
        bool sfondo = false;
        QColor riposo;
        bool riposoDaSubito = true;
        QString foglioOriginale;
        bool aFuoco = false;
        bool uscito = false; // has lost the focus at least once
        QPointer<QWidget> successivo;
        std::function<void()> invio;
        FiltroTasti filtro = FiltroTasti::Nessuno;
        Riscrittura riscrittura = Riscrittura::Nessuna;
        QString chiaveCalendario;
        bool compatto = false;
    };

    DatiCampo& dati(QLineEdit* edit);
    void aggiornaFuoco();
    void applicaAspetto(DatiCampo& d);
    void posizionaRettangolo(const DatiCampo& d);
    bool tastoPremuto(QLineEdit* edit, QKeyEvent* evento);
    void testoModificato(QLineEdit* edit, const QString& testo);
    void incolla(QLineEdit* edit, const QString& appunti);
    bool menuContestuale(QLineEdit* edit, QContextMenuEvent* evento);
    bool rilascio(QLineEdit* edit, QDropEvent* evento);
    void aggiornaInfo(QObject* controllo, QPoint punto);

    QPointer<QLabel> m_panInfo;
    QHash<const QObject*, DatiCampo> m_campi;
    QHash<const QObject*, QString> m_info;
    std::function<void(const QString&)> m_apriCalendario;
};

// What a paste puts into a field whose typing is filtered or rewritten: the text through the key filter,
// character by character, then through the rewrite (and without any blank when compatto), all before the
// field's length limit applies. A fee is read as an amount (ImportoIncollato): a null string refuses the paste.
QString TestoIncollato(const QString& testo, FiltroTasti filtro, Riscrittura riscrittura, bool compatto = false);

// A pasted amount as people write it, in the fee field's form: "1.250,50" and "1250,50" give "1250,50",
// "12.50" and "12.5" (a point and one or two decimals, no comma) give "12,50", "€ 25" gives "25". Any other text
// gives a null string: an amount is never guessed at, nor re-scaled.
QString ImportoIncollato(const QString& testo);

// The hidden label "lblMemory" that carries a key from one window to another.
QLabel* CreaMemoria(QWidget* finestra);
