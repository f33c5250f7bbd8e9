#pragma once
// The member card sheet ("Scheda informativa"): one A4 portrait page headed "SCHEDA DATI ANAGRAFICI SOCIO",
// eighteen captioned lines with the member's data and the moment of printing at the foot. Two templates: with the
// member's photo above the lines, or with a box for handwritten notes below them.
//
// Objects: frxPictureView1 (logo), txtTitolo, linSepara01, titCampo01..18 (captions), txtCampo01..18 (values),
// linSepara02, txtCalce (footer); with photo also imgFoto; without photo also Shape1 and Memo1 (the notes box).
// Every text prints literally (no expressions), on one line cut at its box's right edge.

#include "reports/core/Report.h"
#include "storage/SchedaSocio.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>

inline constexpr int RigheSchedaSocio = 18;

// Fresh copies of the two templates: each window keeps its own.
reports::Report CreaSchedaConFoto();   // lines from 104 mm, 9 mm apart, under the photo
reports::Report CreaSchedaSenzaFoto(); // lines from 24 mm, 10 mm apart, then the notes box

// The captions of the eighteen lines, in print order.
const std::array<QString, RigheSchedaSocio>& DidascalieSchedaSocio();
// The eighteen values of a card in the same order, trimmed; the fee follows "€ " (alone for an empty fee).
std::array<QString, RigheSchedaSocio> ValoriSchedaSocio(const TSchedaSocio& scheda);
// "Stampa eseguita in data dd/mm/yyyy alle ore " and the time in the system's long time format.
QString TestoCalceSchedaSocio(const QDateTime& momento);

// Fills either template for printing: portrait page, the photo (only where the template has imgFoto), the title,
// the eighteen lines and the footer; then prepares it. Every object filled is set, so nothing of an earlier
// filling remains.
void CompilaSchedaSocio(reports::Report& report, const TSchedaSocio& scheda, const QImage& foto,
                        const QDateTime& momento);
