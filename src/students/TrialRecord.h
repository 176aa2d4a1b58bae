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
    {&TrialRecord::Data, 10},
    {&TrialRecord::Prova, 50},
    {&TrialRecord::Docente, 28},
    {&TrialRecord::Aula, 28},
    {&TrialRecord::Esito, 28},
}}};
static_assert(TrialRecord::layout.size() == 149);
