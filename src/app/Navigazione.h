#pragma once
// Where an editor's browse buttons (first, previous, next, last) lead, decided from the record count and the
// position on screen; the editor itself opens the file, shows the record or the notice, and closes the file.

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

    static Meta Record(int indice) { return {Tipo::Record, indice}; }
    static Meta Nessuna() { return {Tipo::Nessuna}; }
    static Meta Vuoto() { return {Tipo::Vuoto}; }
};
