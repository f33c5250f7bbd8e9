#include "Convenzioni.h"

#include "storage/Codifica.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <memory>

const QString Convenzioni::TestoCalendario =
    QStringLiteral("Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.");

// " * / : < > ? \ ° Ç Ñ ç ñ
const QString Convenzioni::CaratteriVietatiRegistro = QStringLiteral("\"*/:<>?\\\u00B0\u00C7\u00D1\u00E7\u00F1");

namespace {

bool Ammesso(FiltroTasti filtro, QChar c)
{
    const char16_t u = c.unicode();
    const bool cifra = u >= u'0' && u <= u'9';
    switch (filtro) {
    case FiltroTasti::Nessuno:
        return true;
    case FiltroTasti::LettereCifre:
        return cifra || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    case FiltroTasti::Importo:
        return cifra || u == u',';
    case FiltroTasti::Cifre:
        return cifra;
    case FiltroTasti::NomeRegistro:
        return !Convenzioni::CaratteriVietatiRegistro.contains(c);
    }
    return true;
}

bool TastoDiModifica(int tasto)
{
    return tasto == Qt::Key_Backspace || tasto == Qt::Key_Delete || tasto == Qt::Key_Left || tasto == Qt::Key_Right;
}

bool Incolla(const QKeyEvent* evento)
{
    return evento->matches(QKeySequence::Paste) ||
           (evento->key() == Qt::Key_Insert && evento->modifiers() == Qt::ShiftModifier);
}

// Copy, cut, undo and redo work in every field, whatever its filter.
bool ScorciatoiaAppunti(const QKeyEvent* evento)
{
    return evento->matches(QKeySequence::Copy) || evento->matches(QKeySequence::Cut) ||
           evento->matches(QKeySequence::Undo) || evento->matches(QKeySequence::Redo);
}

// Ends the field's current undo step, as QLineEdit's own paste does, so that Ctrl+Z takes back a paste alone.
// Any move of the caret ends a step (the selection is put back as it was); clear() does it in an empty field.
void ChiudiPassoAnnulla(QLineEdit* edit)
{
    if (edit->text().isEmpty()) {
        edit->clear();
        return;
    }
    const int cursore = edit->cursorPosition();
    const int inizio = edit->selectionStart();
    const int lunghezza = int(edit->selectedText().size());
    edit->setCursorPosition(cursore == 0 ? 1 : 0);
    if (lunghezza == 0)
        edit->setCursorPosition(cursore);
    else if (cursore == inizio)
        edit->setSelection(inizio + lunghezza, -lunghezza);
    else
        edit->setSelection(inizio, lunghezza);
}

QString NomeRettangolo(const QLineEdit* edit)
{
    const QString nome = edit->objectName();
    return QStringLiteral("eff") + (nome.startsWith(QLatin1String("txt")) ? nome.mid(3) : nome);
}

} // namespace

Convenzioni::Convenzioni(QWidget* finestra, QLabel* panInfo) : QObject(finestra), m_panInfo(panInfo) {}

Convenzioni::DatiCampo& Convenzioni::dati(QLineEdit* edit)
{
    auto it = m_campi.find(edit);
    if (it != m_campi.end())
        return *it;
    DatiCampo& d = m_campi[edit];
    d.edit = edit;
    d.foglioOriginale = edit->styleSheet();
    d.aFuoco = edit->window()->focusWidget() == edit;
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& testo) { testoModificato(edit, testo); });
    return d;
}

Convenzioni::Campo Convenzioni::campo(QLineEdit* edit)
{
    dati(edit);
    return Campo(this, edit);
}

Convenzioni::Campo& Convenzioni::Campo::rettangolo(QFrame* eff)
{
    QWidget* genitore = m_edit->parentWidget();
    if (!eff) {
        const QString nome = NomeRettangolo(m_edit);
        eff = m_edit->window()->findChild<QFrame*>(nome);
        if (!eff) {
            eff = new QFrame(genitore);
            eff->setObjectName(nome);
        }
    }
    if (eff->parentWidget() != genitore)
        eff->setParent(genitore);
    eff->setFrameShape(QFrame::NoFrame);
    eff->setStyleSheet(QStringLiteral("QFrame { background-color: #FFFF00; border: 2px solid qlineargradient("
                                      "x1:0, y1:0, x2:0, y2:1, stop:0 #FFFF00, stop:1 #FFFFFF); }"));
    // Mouse moves over the rim belong to the panel behind it.
    eff->setAttribute(Qt::WA_TransparentForMouseEvents);
    DatiCampo& d = m_convenzioni->dati(m_edit);
    d.eff = eff;
    m_convenzioni->posizionaRettangolo(d);
    m_convenzioni->applicaAspetto(d);
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::sfondo(const QColor& riposo, bool riposoDaSubito)
{
    DatiCampo& d = m_convenzioni->dati(m_edit);
    d.sfondo = true;
    d.riposo = riposo;
    d.riposoDaSubito = riposoDaSubito;
    m_convenzioni->applicaAspetto(d);
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::successivo(QWidget* prossimo)
{
    m_convenzioni->dati(m_edit).successivo = prossimo;
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::invio(std::function<void()> azione)
{
    m_convenzioni->dati(m_edit).invio = std::move(azione);
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::filtro(FiltroTasti filtro)
{
    m_convenzioni->dati(m_edit).filtro = filtro;
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::riscrittura(Riscrittura riscrittura)
{
    m_convenzioni->dati(m_edit).riscrittura = riscrittura;
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::compatto()
{
    m_convenzioni->dati(m_edit).compatto = true;
    return *this;
}

Convenzioni::Campo& Convenzioni::Campo::calendario(const QString& chiave)
{
    m_convenzioni->dati(m_edit).chiaveCalendario = chiave;
    m_edit->setReadOnly(true);
    return info(TestoCalendario);
}

Convenzioni::Campo& Convenzioni::Campo::info(const QString& testo)
{
    m_convenzioni->info(m_edit, testo);
    return *this;
}

void Convenzioni::catena(std::initializer_list<QWidget*> controlli)
{
    QWidget* precedente = nullptr;
    for (QWidget* controllo : controlli) {
        if (precedente) {
            auto* edit = qobject_cast<QLineEdit*>(precedente);
            Q_ASSERT_X(edit, "Convenzioni::catena", "only an edit box can pass the focus on");
            if (edit)
                campo(edit).successivo(controllo);
        }
        precedente = controllo;
    }
}

void Convenzioni::rettangoli(std::initializer_list<QLineEdit*> campi)
{
    for (QLineEdit* edit : campi)
        campo(edit).rettangolo();
}

void Convenzioni::sfondi(std::initializer_list<QLineEdit*> campi, const QColor& riposo, bool riposoDaSubito)
{
    for (QLineEdit* edit : campi)
        campo(edit).sfondo(riposo, riposoDaSubito);
}

void Convenzioni::impostaCalendario(std::function<void(const QString&)> apri)
{
    m_apriCalendario = std::move(apri);
}

void Convenzioni::info(QWidget* controllo, const QString& testo)
{
    m_info.insert(controllo, testo);
    // Without tracking, a widget hears of the mouse only when it enters from outside, not when it
    // comes back from one of its children.
    controllo->setMouseTracking(true);
    controllo->installEventFilter(this);
}

void Convenzioni::sfondoInfo(std::initializer_list<QWidget*> sfondi)
{
    for (QWidget* sfondo : sfondi)
        info(sfondo, QString());
}

QFrame* Convenzioni::rettangoloDi(const QLineEdit* edit) const
{
    const auto it = m_campi.constFind(edit);
    return it == m_campi.cend() ? nullptr : it->eff.data();
}

bool Convenzioni::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Enter)
        aggiornaInfo(oggetto, static_cast<QEnterEvent*>(evento)->position().toPoint());
    else if (tipo == QEvent::MouseMove)
        aggiornaInfo(oggetto, static_cast<QMouseEvent*>(evento)->position().toPoint());

    // A field being destroyed is no longer a QLineEdit when its last focus event arrives.
    auto* edit = qobject_cast<QLineEdit*>(oggetto);
    if (!edit || !m_campi.contains(edit))
        return false;
    switch (tipo) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        aggiornaFuoco();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        posizionaRettangolo(m_campi[edit]);
        break;
    case QEvent::KeyPress:
        return tastoPremuto(edit, static_cast<QKeyEvent*>(evento));
    case QEvent::ContextMenu:
        return menuContestuale(edit, static_cast<QContextMenuEvent*>(evento));
    case QEvent::Drop:
        return rilascio(edit, static_cast<QDropEvent*>(evento));
    default:
        break;
    }
    return false;
}

// A field counts as focused while it is its window's focus widget. So the highlight stays while a modal
// dialog (the calendar) is on top, and a field focused while its window was hidden takes the highlight
// from the one focused before.
void Convenzioni::aggiornaFuoco()
{
    for (DatiCampo& d : m_campi) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(d.edit.data());
        if (!edit)
            continue;
        const bool aFuoco = edit->window()->focusWidget() == edit;
        if (aFuoco == d.aFuoco)
            continue;
        d.aFuoco = aFuoco;
        if (!aFuoco)
            d.uscito = true;
        applicaAspetto(d);
    }
}

void Convenzioni::applicaAspetto(DatiCampo& d)
{
    if (d.eff)
        d.eff->setVisible(d.aFuoco);
    if (!d.sfondo || !d.edit)
        return;
    QString foglio = d.foglioOriginale;
    if (d.aFuoco || d.riposoDaSubito || d.uscito) {
        if (!foglio.isEmpty() && !foglio.contains(u'{'))
            foglio = QStringLiteral("QLineEdit { %1 }").arg(foglio);
        const QColor colore = d.aFuoco ? ColoriCampo::Fuoco : d.riposo;
        foglio += QStringLiteral("\nQLineEdit { background-color: %1; border: 1px solid %2; }")
                      .arg(colore.name(), ColoriCampo::Bordo.name());
    }
    if (d.edit->styleSheet() != foglio)
        d.edit->setStyleSheet(foglio);
}

void Convenzioni::posizionaRettangolo(const DatiCampo& d)
{
    if (!d.eff || !d.edit)
        return;
    d.eff->setGeometry(d.edit->geometry().adjusted(-4, -4, 4, 4));
    d.eff->stackUnder(d.edit);
}

bool Convenzioni::tastoPremuto(QLineEdit* edit, QKeyEvent* evento)
{
    const int tasto = evento->key();
    // Tab reaches the field before the window moves the focus: let it go on its way.
    if (tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab)
        return false;

    const DatiCampo& d = m_campi[edit];
    if (!d.chiaveCalendario.isEmpty()) {
        // Copying a date is harmless; the other clipboard keys have nothing to change in a read-only field.
        if (evento->matches(QKeySequence::Copy))
            return false;
        if (Incolla(evento) || ScorciatoiaAppunti(evento))
            return true;
        if (tasto == Qt::Key_Backspace || tasto == Qt::Key_Delete) {
            edit->clear();
        } else if (m_apriCalendario) {
            // Copies: the calendar runs a nested event loop while this filter is still on the stack.
            const auto apri = m_apriCalendario;
            const QString chiave = d.chiaveCalendario;
            apri(chiave);
        }
        return true;
    }

    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        if (d.invio) {
            const auto azione = d.invio;
            azione();
        } else if (d.successivo) {
            d.successivo->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

    if (Incolla(evento)) {
        if (d.filtro == FiltroTasti::Nessuno && d.riscrittura == Riscrittura::Nessuna && !d.compatto)
            return false;
        incolla(edit, QGuiApplication::clipboard()->text());
        return true;
    }
    if (d.filtro == FiltroTasti::Nessuno || TastoDiModifica(tasto) || ScorciatoiaAppunti(evento))
        return false;
    const QString testo = evento->text();
    const bool unCarattere = testo.size() == 1;
    if (d.filtro == FiltroTasti::NomeRegistro)
        return unCarattere && !Ammesso(d.filtro, testo.at(0)); // every other key passes
    // Home, End, arrows up and down, shortcuts such as Ctrl+V: all refused along with the characters.
    return !(unCarattere && Ammesso(d.filtro, testo.at(0)));
}

void Convenzioni::testoModificato(QLineEdit* edit, const QString& testo)
{
    const DatiCampo& d = m_campi[edit];
    QString nuovo;
    if (d.filtro == FiltroTasti::Nessuno) {
        nuovo = testo;
    } else {
        // Pasted or dropped text: keep only what the keys would have let through.
        for (QChar c : testo)
            if (Ammesso(d.filtro, c))
                nuovo += c;
    }
    if (d.riscrittura == Riscrittura::MaiuscoloSenzaSpazi)
        nuovo = Trim(nuovo).toUpper();
    else if (d.riscrittura == Riscrittura::SenzaSpazi)
        nuovo = Trim(nuovo);
    if (nuovo == testo)
        return;
    edit->setText(nuovo);
    edit->setCursorPosition(int(nuovo.size()));
}

// Inserted through QLineEdit::insert, an undoable edit, unlike setText.
void Convenzioni::incolla(QLineEdit* edit, const QString& appunti)
{
    if (edit->isReadOnly())
        return;
    const DatiCampo& d = m_campi[edit];
    QString testo = TestoIncollato(appunti, d.filtro, d.riscrittura, d.compatto);
    const int inizio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selezionati = int(edit->selectedText().size());
    const int spazio = qMax(0, edit->maxLength() - (int(edit->text().size()) - selezionati));
    if (d.filtro == FiltroTasti::Importo) {
        // An amount not read, cut, or merged into another would be a different amount.
        const QString risultato = QString(edit->text()).replace(inizio, selezionati, testo);
        if (testo.isNull() || testo.size() > spazio || risultato.count(u',') > 1) {
            QApplication::beep();
            return;
        }
    }
    ChiudiPassoAnnulla(edit);
    edit->insert(testo.left(spazio));
    ChiudiPassoAnnulla(edit);
}

// The standard menu, with its Paste going through the same path as Ctrl+V.
bool Convenzioni::menuContestuale(QLineEdit* edit, QContextMenuEvent* evento)
{
    const DatiCampo& d = m_campi[edit];
    if (d.filtro == FiltroTasti::Nessuno && d.riscrittura == Riscrittura::Nessuna && !d.compatto)
        return false;
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    for (QAction* azione : menu->actions()) {
        if (azione->objectName() != QLatin1String("edit-paste") &&
            azione->text().section(u'\t', 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        disconnect(azione, &QAction::triggered, nullptr, nullptr);
        QPointer<QLineEdit> campo(edit);
        connect(azione, &QAction::triggered, this, [this, campo] {
            if (campo)
                incolla(campo, QGuiApplication::clipboard()->text());
        });
    }
    menu->exec(evento->globalPos());
    return true;
}

bool Convenzioni::rilascio(QLineEdit* edit, QDropEvent* evento)
{
    const DatiCampo& d = m_campi[edit];
    // A move inside the field itself changes no character.
    if ((d.filtro == FiltroTasti::Nessuno && d.riscrittura == Riscrittura::Nessuna && !d.compatto) ||
        edit->isReadOnly() || !evento->mimeData()->hasText() || evento->source() == edit)
        return false;
    edit->deselect();
    edit->setCursorPosition(edit->cursorPositionAt(evento->position().toPoint()));
    incolla(edit, evento->mimeData()->text());
    evento->acceptProposedAction();
    return true;
}

QString TestoIncollato(const QString& testo, FiltroTasti filtro, Riscrittura riscrittura, bool compatto)
{
    if (filtro == FiltroTasti::Importo)
        return ImportoIncollato(testo);
    QString risultato;
    for (QChar c : testo)
        if (Ammesso(filtro, c) && !(compatto && c.isSpace()))
            risultato += c;
    if (riscrittura == Riscrittura::MaiuscoloSenzaSpazi)
        risultato = Trim(risultato).toUpper();
    else if (riscrittura == Riscrittura::SenzaSpazi)
        risultato = Trim(risultato);
    return risultato;
}

QString ImportoIncollato(const QString& testo)
{
    QString t = testo.trimmed();
    if (t.startsWith(u'\u20AC'))
        t = t.mid(1).trimmed();
    else if (t.endsWith(u'\u20AC'))
        t = t.chopped(1).trimmed();
    // Italian form: thousands points in groups of three, or none at all, then a decimal comma.
    static const QRegularExpression italiano(QStringLiteral("^([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)(,[0-9]+)?$"));
    // A bank statement's form: a point and the cents.
    static const QRegularExpression conPunto(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));
    if (italiano.match(t).hasMatch())
        return t.remove(u'.');
    const QRegularExpressionMatch m = conPunto.match(t);
    if (m.hasMatch())
        return m.captured(1) + u',' + m.captured(2).leftJustified(2, u'0');
    return QString();
}

void Convenzioni::aggiornaInfo(QObject* controllo, QPoint punto)
{
    const auto it = m_info.constFind(controllo);
    if (!m_panInfo || it == m_info.cend())
        return;
    // A background speaks only for the points where it shows: a move that a child ignored comes up to
    // it, and so does the Enter of a window entered straight onto a child.
    if (it->isEmpty() && static_cast<QWidget*>(controllo)->childAt(punto))
        return;
    m_panInfo->setText(*it);
}

QLabel* CreaMemoria(QWidget* finestra)
{
    auto* etichetta = new QLabel(finestra);
    etichetta->setObjectName(QStringLiteral("lblMemory"));
    etichetta->hide();
    return etichetta;
}
