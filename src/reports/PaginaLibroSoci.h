#pragma once
// One page of the members' register as it is printed and signed: an A4 landscape sheet with the register
// number, the page number, the association's name and tax code in a framed band, four member rows A to D
// (each two lines of captioned cells) and the signature places of the president and the secretary.
//
// The texts filled from the page editor carry the names of the editor's fields ("txtNumero", "txtSocio_A",
// "txtQuota_D", ...), plus "txtPagina"; every other object keeps its fixed content. Positions are millimetres
// from the sheet's top-left corner.

#include "reports/core/Report.h"

#include <QString>

// Tops of the four member blocks (rows A to D), in millimetres.
inline constexpr double AltoBloccoLibroSoci[4] = {29.4, 64.0, 98.0, 133.0};

// A fresh copy of the template: each printing window keeps its own.
reports::Report CreaPaginaLibroSoci();

// The value objects of a member row, in the order they are filled, as the record names the fields
// ("Ordine", "Socio", ... "Annotazioni"); the object of row `lettera` is "txt" + field + "_" + lettera.
const QStringList& CampiRigaLibroSoci();
