#pragma once
// The register's title sheet ("Frontespizio Libro Soci"): one A4 landscape page with the association's name
// and office in a blue band, the title, the register number and the number of members, four boxed fields,
// the president's and the secretary's signatures and two fixed statements in a blue band at the foot.
//
// The ten texts the window fills carry the names of the window's fields (txtComune ... txtResponsabile);
// every other object keeps its fixed content. Positions are millimetres from the sheet's top-left corner.

#include "reports/core/Report.h"

// A fresh copy of the template: each frontispiece window keeps its own.
reports::Report CreaFrontespizioLibroSoci();
