/*
 * Describes one student as 32 text members plus a compile-time layout that gives each member, in
 * declaration order, its field name and byte capacity. Forms and searches walk the layout by index
 * rather than naming members. The layout order is therefore the order in which fields are read,
 * shown and written, and the closing assertion fixes the record's total size.
 */
#pragma once

#include "common/RecordLayout.h"

#include <QString>

// One student of Archivio_Studenti.pro: 32 text fields, 3389 bytes.
struct StudentRecord
{
    QString Studente, Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione,
        CodFisc, Civile, Esercente, Studio, Lingue, Email, Tel, Cel, Corso, Classe, Inizio, Fine,
        Assenze, Commissione, DataEsame, Esito, Note, File01, File02, File03, Desc01, Desc02,
        Desc03;

    // Compares all 32 members, so two records are equal only when every text matches exactly.
    bool operator==(const StudentRecord&) const = default;

    static const RecordLayout<StudentRecord, 32> layout;
};

// Keep this order: the student card treats the first 26 entries as its edit fields and the last
// six, File01 to Desc03, as its attachment labels.
inline constexpr RecordLayout<StudentRecord, 32> StudentRecord::layout{{{
    {"Studente", &StudentRecord::Studente, 50},
    {"Sesso", &StudentRecord::Sesso, 1},
    {"DataNasc", &StudentRecord::DataNasc, 10},
    {"Cittadinanza", &StudentRecord::Cittadinanza, 50},
    {"LuogoNasc", &StudentRecord::LuogoNasc, 50},
    {"Indirizzo", &StudentRecord::Indirizzo, 120},
    {"Citta", &StudentRecord::Citta, 50},
    {"Cap", &StudentRecord::Cap, 10},
    {"Nazione", &StudentRecord::Nazione, 50},
    {"CodFisc", &StudentRecord::CodFisc, 16},
    {"Civile", &StudentRecord::Civile, 50},
    {"Esercente", &StudentRecord::Esercente, 120},
    {"Studio", &StudentRecord::Studio, 120},
    {"Lingue", &StudentRecord::Lingue, 120},
    {"Email", &StudentRecord::Email, 50},
    {"Tel", &StudentRecord::Tel, 30},
    {"Cel", &StudentRecord::Cel, 30},
    {"Corso", &StudentRecord::Corso, 50},
    {"Classe", &StudentRecord::Classe, 50},
    {"Inizio", &StudentRecord::Inizio, 10},
    {"Fine", &StudentRecord::Fine, 10},
    {"Assenze", &StudentRecord::Assenze, 250},
    {"Commissione", &StudentRecord::Commissione, 250},
    {"DataEsame", &StudentRecord::DataEsame, 10},
    {"Esito", &StudentRecord::Esito, 50},
    {"Note", &StudentRecord::Note, 250},
    {"File01", &StudentRecord::File01, 250},
    {"File02", &StudentRecord::File02, 250},
    {"File03", &StudentRecord::File03, 250},
    {"Desc01", &StudentRecord::Desc01, 250},
    {"Desc02", &StudentRecord::Desc02, 250},
    {"Desc03", &StudentRecord::Desc03, 250},
}}};
// The 32 capacities add up to 3357, which is 32 less than this total, the same as the field count;
// changing any capacity or adding a field stops the build until the total agrees.
static_assert(StudentRecord::layout.size() == 3389);
