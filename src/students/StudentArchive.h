#pragma once

#include "common/RecordArchive.h"
#include "students/StudentRecord.h"
#include "students/TrialRecord.h"

#include <QImage>

// Archivio_Studenti.pro in the data folder, and the files named after a record's position.
class StudentArchive : public RecordArchive<StudentRecord>
{
public:
    StudentArchive();

    static QString path();
    // Anagrafica/Scheda_Studente_<n>.jpg
    static QString photoPath(qint64 position);
    // The photo of record `position`, read safely, with Anagrafica created when missing; a
    // null image when there is none or it cannot be read. With `fitInto`, decoded at the
    // size that fits it (PhotoFile::load).
    static QImage loadPhoto(qint64 position, const QSize& fitInto = {});
    // Archivio_Prove/Prove_Studente_<n>.pro
    static QString trialFilePath(qint64 position);
    // Creates Archivio_Prove with any missing parents; ArchiveError when it cannot be.
    static void createTrialFolder();
};

// A student's trial file, opened through the path the trial window holds.
using TrialArchive = RecordArchive<TrialRecord>;
