/*
 * Builds the renewal reminder for the members of an expiry list. InviaPromemoria splits the
 * members into plausible addresses (trimmed, exact duplicates dropped) and lines for a printed
 * list, then opens TfrmPromemoria on the addresses. The window starts from the saved
 * ModelloPromemoria and saves whatever the user typed when either action button is pressed.
 * "Scrivi e-mail" fills in the association name through Compila and turns subject, text and
 * addresses into one or more mailto URLs with IndirizziMailto; "Copia indirizzi" puts the
 * addresses on the clipboard. After the window, the members without an address may be printed.
 */
#include "Promemoria.h"

#include "app/Aspetto.h"
#include "app/ImpostazioniUtente.h"
#include "app/Messaggi.h"
#include "app/Modale.h"
#include "app/OpenURL.h"
#include "reports/RiepilogoDati.h"
#include "storage/Codifica.h"
#include "storage/Frontespizio.h"
#include "storage/Percorsi.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Letto checks each of these keys on its own, so a saved subject with no saved text still gets the
// default text.
const QString ChiaveOggetto = QStringLiteral("Promemoria/Oggetto");
const QString ChiaveTesto = QStringLiteral("Promemoria/Testo");

// Percent-encodes the text's UTF-8 bytes and leaves only unreserved ASCII characters bare, so the
// result is plain ASCII and its length is exactly what IndirizziMailto counts against the limit.
QString Codificato(const QString& testo)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(testo));
}

// A line of the printed list: name, phone and the address that could not be used.
QString RigaSenzaEmail(const Destinatario& d)
{
    const QString telefono = Trim(d.telefono).isEmpty() ? QStringLiteral("(nessuno)") : Trim(d.telefono);
    const QString email = Trim(d.email).isEmpty() ? QStringLiteral("(nessuno)") : Trim(d.email);
    // The name is padded or cut to 30 characters and the phone is padded to 20 without cutting, so
    // the columns line up in the printed list unless a phone is longer than 20.
    return Trim(d.nome).leftJustified(30, u' ', true) + QStringLiteral("  Tel. ") + telefono.leftJustified(20) +
           QStringLiteral("  E-mail: ") + email;
}

} // namespace

bool EmailPlausibile(const QString& email)
{
    // Local part, "@", domain with a dot and a final part of two characters at least; none of them holds blanks,
    // a second "@" or the characters that separate or quote addresses.
    static const QRegularExpression forma(
        QStringLiteral(R"re(^[^\s@,;<>()"\[\]]+@[^\s@,;<>()"\[\]]+\.[^\s@,;<>()"\[\].]{2,}$)re"));
    const QString e = Trim(email);
    return !e.contains(QStringLiteral("..")) && forma.match(e).hasMatch();
}

// Packs the addresses greedily in their order: each one joins the current message unless the
// message would then exceed limite, in which case the current message is closed and a new one is
// started. Every message repeats the same subject and body. Example with limite 2000 and a coda of
// 1500 characters: 2000 − 12 − 1500 leaves 488 for addresses, so 23 addresses of 20 characters fit
// (20 + 22 × 21 = 482) and the 24th opens a second message.
QStringList IndirizziMailto(const QStringList& indirizzi, const QString& oggetto, const QString& testo, int limite)
{
    // RFC 6068: lines of the body end with CR LF.
    QString corpo = testo;
    // CR LF is first folded to LF, so that existing pairs do not become CR CR LF; then every LF
    // becomes CR LF.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QString inizio = QStringLiteral("mailto:?bcc=");
    const QString coda =
        QStringLiteral("&subject=") + Codificato(oggetto) + QStringLiteral("&body=") + Codificato(corpo);
    QStringList messaggi;
    QString corrente;
    for (const QString& indirizzo : indirizzi) {
        // Each address is percent-encoded with "@" left bare, so a comma or another reserved
        // character inside it is encoded and cannot split the bcc list.
        const QString parte = QString::fromLatin1(QUrl::toPercentEncoding(Trim(indirizzo), "@"));
        if (inizio.size() + parte.size() + coda.size() > limite)
            return {}; // not even one address fits beside the text
        // The 1 counts the comma that would join this address to the ones already in the message.
        if (!corrente.isEmpty() && inizio.size() + corrente.size() + 1 + parte.size() + coda.size() > limite) {
            messaggi.append(inizio + corrente + coda);
            corrente.clear();
        }
        if (!corrente.isEmpty())
            corrente += u',';
        corrente += parte;
    }
    // With no addresses the loop never runs and the result is empty, the same result as the
    // too-long case.
    if (!corrente.isEmpty())
        messaggi.append(inizio + corrente + coda);
    return messaggi;
}

ModelloPromemoria ModelloPromemoria::Predefinito()
{
    return {QStringLiteral("Rinnovo dell'iscrizione all'associazione {associazione}"),
            QStringLiteral("Gentile socia, gentile socio,\n\n"
                           "ti ricordiamo che la tua iscrizione all'associazione {associazione} è scaduta o sta per "
                           "scadere. Per rinnovarla puoi rivolgerti alla segreteria.\n\n"
                           "Se hai già provveduto, non tenere conto di questo messaggio.\n\n"
                           "Cordiali saluti,\nla segreteria")};
}

ModelloPromemoria ModelloPromemoria::Letto()
{
    const QSettings impostazioni = ImpostazioniUtente();
    ModelloPromemoria modello = Predefinito();
    // A saved empty string still counts as saved, so a field the user cleared comes back empty
    // rather than as the default.
    if (impostazioni.contains(ChiaveOggetto))
        modello.oggetto = impostazioni.value(ChiaveOggetto).toString();
    if (impostazioni.contains(ChiaveTesto))
        modello.testo = impostazioni.value(ChiaveTesto).toString();
    return modello;
}

void ModelloPromemoria::Salva() const
{
    QSettings impostazioni = ImpostazioniUtente();
    impostazioni.setValue(ChiaveOggetto, oggetto);
    impostazioni.setValue(ChiaveTesto, testo);
}

// Without a name, each placeholder is first removed together with the blank before it, so
// "all'associazione {associazione}" ends at "all'associazione" with no trailing space; any
// placeholder not preceded by a blank is then replaced by the empty name. With a name, every
// placeholder becomes the trimmed name.
QString ModelloPromemoria::Compila(const QString& testo, const QString& associazione)
{
    static const QString segnaposto = QStringLiteral("{associazione}");
    QString risultato = testo;
    if (Trim(associazione).isEmpty())
        risultato.replace(u' ' + segnaposto, QString());
    return risultato.replace(segnaposto, Trim(associazione));
}

QString NomeAssociazione()
{
    return LeggiIntestazioneAssociazione().denominazione;
}

// ---------------------------------------------------------------------------------------------------------------

const QString TfrmPromemoria::TestoTroppoLungo =
    QStringLiteral("Attenzione: l'oggetto e il testo del messaggio sono troppo lunghi per essere passati al programma "
                   "di posta.\r\n\r\nAccorciarli, oppure copiare gli indirizzi con il pulsante \"Copia indirizzi\" "
                   "e incollarli nel campo Ccn di un nuovo messaggio.");

QString TfrmPromemoria::DomandaPiuMessaggi(int messaggi)
{
    return QStringLiteral("Gli indirizzi sono troppi per un solo messaggio: si apriranno %1 messaggi, ciascuno con una "
                          "parte dei destinatari in copia nascosta (Ccn).\r\n\r\nContinuare?")
        .arg(messaggi);
}

QString TfrmPromemoria::TestoCopiati(int indirizzi)
{
    return QStringLiteral("%1 indirizzi e-mail sono stati copiati negli appunti.\r\n\r\nIncollarli nel campo Ccn "
                          "(copia nascosta) del messaggio, perché nessun socio veda gli indirizzi degli altri.")
        .arg(indirizzi);
}

// The grid holds the recipients label across both columns, the subject and text fields with their
// captions, and the button row at the bottom. The fields start from the saved template, not from
// the default.
TfrmPromemoria::TfrmPromemoria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmPromemoria"));
    setWindowTitle(QStringLiteral(" Promemoria del rinnovo"));
    SfondoGradiente(this, Colori::BluAvvio);
    resize(640, 460);

    lblDestinatari = new QLabel(this);
    lblDestinatari->setObjectName(QStringLiteral("lblDestinatari"));
    lblDestinatari->setWordWrap(true);
    lblDestinatari->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    auto* etichettaOggetto = new QLabel(QStringLiteral("Oggetto:"), this);
    txtOggetto = new QLineEdit(this);
    txtOggetto->setObjectName(QStringLiteral("txtOggetto"));
    auto* etichettaTesto = new QLabel(QStringLiteral("Testo:"), this);
    txtTesto = new QPlainTextEdit(this);
    txtTesto->setObjectName(QStringLiteral("txtTesto"));
    const auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        // With auto-default off, pressing Enter in the subject field presses no button, so it does
        // not write the e-mails.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    btnPredefinito = pulsante("btnPredefinito", QStringLiteral("Testo predefinito"));
    btnCopia = pulsante("btnCopia", QStringLiteral("Copia indirizzi"));
    btnScrivi = pulsante("btnScrivi", QStringLiteral("Scrivi e-mail"));
    btnScrivi->setIcon(QIcon(Immagine(QStringLiteral("imgEmail"))));
    btnAnnulla = pulsante("btnAnnulla", QStringLiteral("Annulla"));

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(lblDestinatari, 0, 0, 1, 2);
    griglia->addWidget(etichettaOggetto, 1, 0);
    griglia->addWidget(txtOggetto, 1, 1);
    griglia->addWidget(etichettaTesto, 2, 0, Qt::AlignTop);
    griglia->addWidget(txtTesto, 2, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(btnPredefinito);
    pulsanti->addStretch(1);
    pulsanti->addWidget(btnCopia);
    pulsanti->addWidget(btnScrivi);
    pulsanti->addWidget(btnAnnulla);
    griglia->addLayout(pulsanti, 3, 0, 1, 2);

    const ModelloPromemoria modello = ModelloPromemoria::Letto();
    txtOggetto->setText(modello.oggetto);
    txtTesto->setPlainText(modello.testo);

    // Only fills the fields; nothing is saved until the user writes or copies.
    connect(btnPredefinito, &QPushButton::clicked, this, [this] {
        const ModelloPromemoria predefinito = ModelloPromemoria::Predefinito();
        txtOggetto->setText(predefinito.oggetto);
        txtTesto->setPlainText(predefinito.testo);
    });
    connect(btnCopia, &QPushButton::clicked, this, &TfrmPromemoria::btnCopiaClick);
    connect(btnScrivi, &QPushButton::clicked, this, &TfrmPromemoria::btnScriviClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Call this before the window is used, because both buttons work on the stored addresses. The
// label counts these addresses, after InviaPromemoria has removed the duplicates.
void TfrmPromemoria::Imposta(const QStringList& indirizzi)
{
    m_indirizzi = indirizzi;
    lblDestinatari->setText(QStringLiteral("Il promemoria sarà scritto a %1 soci, con gli indirizzi in copia nascosta "
                                           "(Ccn). Nell'oggetto e nel testo, {associazione} diventa il nome "
                                           "dell'associazione indicato nel frontespizio del Libro Soci.")
                                .arg(indirizzi.size()));
}

void TfrmPromemoria::btnScriviClick()
{
    const ModelloPromemoria modello{txtOggetto->text(), txtTesto->toPlainText()};
    // The template is saved before the URLs are built, so what was typed is kept even when the
    // text proves too long or the user declines several messages. In both of those cases the
    // window stays open, so the text can be shortened or the addresses copied.
    modello.Salva();
    const QString associazione = NomeAssociazione();
    // The name is read from the frontispiece at each click, and both subject and text are filled
    // with it before encoding, so the length limit applies to the final text.
    const QStringList messaggi = IndirizziMailto(m_indirizzi, ModelloPromemoria::Compila(modello.oggetto, associazione),
                                                 ModelloPromemoria::Compila(modello.testo, associazione));
    if (messaggi.isEmpty()) {
        Messaggi::Avviso(this, TestoTroppoLungo);
        return;
    }
    if (messaggi.size() > 1 && !Messaggi::Domanda(this, DomandaPiuMessaggi(int(messaggi.size()))))
        return;
    // Each URL is passed to TMisc::Open wrapped in double quotes; the window closes as accepted
    // only after all of them have been passed.
    for (const QString& messaggio : messaggi)
        TMisc::Open(u'"' + messaggio + u'"');
    accept();
}

void TfrmPromemoria::btnCopiaClick()
{
    // Saves the template as well, although only the comma-separated addresses go to the clipboard.
    // The window then closes as accepted, so the offer to print the members without an address
    // still follows.
    ModelloPromemoria{txtOggetto->text(), txtTesto->toPlainText()}.Salva();
    QGuiApplication::clipboard()->setText(m_indirizzi.join(QStringLiteral(", ")));
    Messaggi::Informazione(this, TestoCopiati(int(m_indirizzi.size())));
    accept();
}

void InviaPromemoria(QWidget* parent, const std::vector<Destinatario>& destinatari, reports::Report& report)
{
    // An empty list only gets a notice. Otherwise each member goes either to the addresses, as the
    // trimmed address, or to the printed list, as a formatted line.
    if (destinatari.empty()) {
        Messaggi::Semplice(parent, QStringLiteral("Nessun socio in elenco: non c'è nessun promemoria da inviare."));
        return;
    }
    QStringList indirizzi;
    QStringList senzaEmail;
    for (const Destinatario& d : destinatari) {
        if (EmailPlausibile(d.email))
            indirizzi.append(Trim(d.email));
        else
            senzaEmail.append(RigaSenzaEmail(d));
    }
    // Only exact duplicates are dropped, so two members sharing one address get a single copy,
    // while addresses that differ only in case stay apart. The lines for the printed list are not
    // deduplicated.
    indirizzi.removeDuplicates();
    // Cancelled, the whole reminder is.
    if (!indirizzi.isEmpty() && ApriModale<TfrmPromemoria>(parent, [&](TfrmPromemoria* finestra) {
                                    finestra->Imposta(indirizzi);
                                    CentraSopra(finestra, parent);
                                }) != QDialog::Accepted)
        return;
    if (senzaEmail.isEmpty())
        return;
    // When nobody had an address, the count is of all listed members; otherwise it is of those
    // without one. The list is printed with the list window's report only if the user agrees.
    const QString domanda =
        (indirizzi.isEmpty()
             ? QStringLiteral("Nessuno dei %1 soci in elenco ha un indirizzo e-mail valido.").arg(destinatari.size())
             : QStringLiteral("%1 soci in elenco non hanno un indirizzo e-mail valido.").arg(senzaEmail.size())) +
        QStringLiteral("\r\n\r\nStampare l'elenco di questi soci con i loro numeri di telefono?");
    if (Messaggi::Domanda(parent, domanda))
        StampaElenco(report, senzaEmail, QStringLiteral("Soci senza indirizzo e-mail valido, da avvisare per telefono"),
                     parent);
}
