#pragma once
// The help window: one topic of the guide, and a link to the whole guide in PDF.

#include "TestiGuida.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Collegamento;
class ImmagineCliccabile;

class TfrmGuida : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* parent = nullptr);

    // Opens a fresh help window on the topic, modal over `chiamante`, and destroys it when it closes.
    static void Mostra(QWidget* chiamante, ArgomentoGuida argomento);
    void ImpostaArgomento(const QString& titolo, const QString& testo);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    ImmagineCliccabile* imgPDF;
    Collegamento* lnkWeb;
    QPushButton* btnChiudi;
};
