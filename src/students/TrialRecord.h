#pragma once

#include "common/RecordLayout.h"

#include <QString>

// One trial a student sat, in the student's trial file: 5 text fields, 149 bytes.
struct TrialRecord
{
    QString Data, Prova, Docente, Aula, Esito;

    bool operator==(const TrialRecord&) const = default;

    static const RecordLayout<TrialRecord, 5> layout;
};

inline constexpr RecordLayout<TrialRecord, 5> TrialRecord::layout{{{
    {"Data", &TrialRecord::Data, 10},
    {"Prova", &TrialRecord::Prova, 50},
    {"Docente", &TrialRecord::Docente, 28},
    {"Aula", &TrialRecord::Aula, 28},
    {"Esito", &TrialRecord::Esito, 28},
}}};
static_assert(TrialRecord::layout.size() == 149);
