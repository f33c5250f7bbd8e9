#include "AperturaControlli.h"

#include "CodFisc.h"
#include "Iban.h"
#include "PartitaIVA.h"
#include "app/Modale.h"
#include "storage/Codifica.h"

#include <QLineEdit>
#include <algorithm>

namespace {
bool SoloCifre(const QString& testo)
{
    return !testo.isEmpty() &&
           std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void MostraTesto(QLineEdit* campo, const QString& testo)
{
    // The field's maximum length limits typing only: a longer text handed in is shown whole, so that the
    // check reports its length instead of judging a cut copy of it.
    // Once the user has shortened it to the limit, the limit holds again.
    const int limite = campo->maxLength();
    if (testo.size() > limite) {
        campo->setMaxLength(int(testo.size()));
        QObject::connect(campo, &QLineEdit::textChanged, campo, [campo, limite](const QString& t) {
            if (t.size() <= limite)
                campo->setMaxLength(limite);
        });
    }
    campo->setText(testo);
}

template <typename T> void Apri(QWidget* chiamante, const QString& testo)
{
    ApriModale<T>(chiamante, [&testo](T* finestra) { MostraTesto(finestra->Campo(), testo); });
}
} // namespace

void ControllaCodiceFiscale(QWidget* chiamante, const QString& testo)
{
    const QString codice = Trim(testo);
    if (SoloCifre(codice))
        Apri<TfrmPartitaIva>(chiamante, codice);
    else
        Apri<TfrmCodFisc>(chiamante, codice);
}

void ControllaIban(QWidget* chiamante, const QString& testo)
{
    Apri<TfrmIban>(chiamante, Trim(testo));
}
