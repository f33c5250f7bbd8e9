#pragma once
// Check routines of the Italian identifiers: codice fiscale, partita IVA with its issuing VAT office, IBAN.
// Plain functions on text, usable without any window.

#include <QString>
#include <QStringView>
#include <array>

// True when the text is 16 characters long and its 16th character is the check character of the first 15.
// Only the ASCII letters a-z are upper-cased first; a character outside "0".."Z" among the first 15 gives false.
bool CodFiscValido(const QString& testo);

// Luhn rule: true when the text is exactly 11 digits 0-9 and the 11th is the check digit of the first 10.
bool PartitaIvaValida(const QString& testo);

// One VAT office: three-digit code and the name of its town.
struct UfficioIva
{
    QStringView codice;
    QStringView nome;
};

// The 104 known offices: codes 001 to 102, then 120 and 121 with the names of 101 and 102.
extern const std::array<UfficioIva, 104> UfficiIva;

// Name of the office whose code is exactly the given text; empty when there is none.
QString NomeUfficioIva(const QString& codice);
// Name of the office that issued a partita IVA (office code in characters 8 to 10); empty when unknown.
QString UfficioIvaDiPartitaIva(const QString& partitaIva);

// Every capital letter A to Z becomes its two-digit number (A = 10 ... Z = 35); everything else is kept.
QString LettereInNumeri(const QString& testo);

// ISO 7064 MOD 97-10 remainder of an IBAN of any length (an "IBAN" prefix is ignored);
// 0 when the text cannot be read as a number.
int Modulo97(const QString& testo);

// True when the text, with every blank removed, has remainder 1 in Modulo97.
bool IbanValido(const QString& testo);
