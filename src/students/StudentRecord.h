#pragma once

#include "common/RecordLayout.h"

#include <QString>

// One student of Archivio_Studenti.pro: 32 text fields, 3389 bytes.
struct StudentRecord
{
    QString Studente, Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione,
        CodFisc, Civile, Esercente, Studio, Lingue, Email, Tel, Cel, Corso, Classe, Inizio, Fine,
        Assenze, Commissione, DataEsame, Esito, Note, File01, File02, File03, Desc01, Desc02, Desc03;

    bool operator==(const StudentRecord&) const = default;

    static const RecordLayout<StudentRecord, 32> layout;
};

inline constexpr RecordLayout<StudentRecord, 32> StudentRecord::layout{{{
    {&StudentRecord::Studente, 50},     {&StudentRecord::Sesso, 1},
    {&StudentRecord::DataNasc, 10},     {&StudentRecord::Cittadinanza, 50},
    {&StudentRecord::LuogoNasc, 50},    {&StudentRecord::Indirizzo, 120},
    {&StudentRecord::Citta, 50},        {&StudentRecord::Cap, 10},
    {&StudentRecord::Nazione, 50},      {&StudentRecord::CodFisc, 16},
    {&StudentRecord::Civile, 50},       {&StudentRecord::Esercente, 120},
    {&StudentRecord::Studio, 120},      {&StudentRecord::Lingue, 120},
    {&StudentRecord::Email, 50},        {&StudentRecord::Tel, 30},
    {&StudentRecord::Cel, 30},          {&StudentRecord::Corso, 50},
    {&StudentRecord::Classe, 50},       {&StudentRecord::Inizio, 10},
    {&StudentRecord::Fine, 10},         {&StudentRecord::Assenze, 250},
    {&StudentRecord::Commissione, 250}, {&StudentRecord::DataEsame, 10},
    {&StudentRecord::Esito, 50},        {&StudentRecord::Note, 250},
    {&StudentRecord::File01, 250},      {&StudentRecord::File02, 250},
    {&StudentRecord::File03, 250},      {&StudentRecord::Desc01, 250},
    {&StudentRecord::Desc02, 250},      {&StudentRecord::Desc03, 250},
}}};
static_assert(StudentRecord::layout.size() == 3389);
