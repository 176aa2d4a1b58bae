#pragma once

#include "common/ListLines.h"
#include "common/RecordLayout.h"
#include "students/TrialRecord.h"

#include <QString>

// The trial window's list: one line per trial of a student's trial file.
namespace TrialList {

// The list line of a trial: the kind padded to 45, "   Data: ", the date padded to 10,
// "  Docente: ", the teacher padded to 24, "  Aula: ", the room padded to 20, "  Esito: "
// and the outcome, each field trimmed (Windows-1252 bytes).
QByteArray line(const RecordView<TrialRecord>& trial);
QByteArray line(const TrialRecord& trial);

// Appends to `lines` the line of every trial of the file at `path` that has a kind, in file
// order; the file is created empty when missing. Throws ArchiveError, with the lines read
// before the failure already in `lines`.
void load(const QString& path, ListLines& lines);

// The position of the last trial whose line, trimmed, equals `selected` trimmed (so of two
// equal trials the later is edited); 0 when no trial gives that line. Throws ArchiveError.
qint64 find(const QString& path, QByteArrayView selected);

} // namespace TrialList
