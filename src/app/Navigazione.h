#pragma once
// Where an editor's browse buttons (first, previous, next, last) lead, decided from the record count and the
// position on screen. The card editor and the page editor both decide here; each opens its own file, shows the
// record or the notice, and closes the file.

enum class Freccia
{
    Primo,
    Indietro,
    Avanti,
    Ultimo,
};

struct Meta
{
    enum class Tipo
    {
        Record,  // show the record of this index
        Nessuna, // stay silently on the record on screen
        Vuoto,   // the archive holds no records: say so
    };
    Tipo tipo;
    int indice = 0;
    // The position shown is emptied before the notice (Next on an empty archive).
    bool svuotaPosizione = false;

    static Meta Record(int indice) { return {Tipo::Record, indice}; }
    static Meta Nessuna() { return {Tipo::Nessuna}; }
    static Meta Vuoto(bool svuotaPosizione = false) { return {Tipo::Vuoto, 0, svuotaPosizione}; }
};

// `conteggio` records in the file; `posizione` is the 1-based position on screen, 0 for a record not yet stored.
// The index returned is not checked against the file: a position past its end (the file shortened by another
// workstation) can lead to a record that is no longer there, and the editor's read reports it.
Meta Destinazione(Freccia freccia, int conteggio, int posizione);
