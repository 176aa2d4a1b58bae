/*
 * Places the student archive, and the files numbered by a record's position, in the data folder.
 * loadPhoto makes sure Anagrafica exists before passing the path to PhotoFile::load.
 */
#include "students/StudentArchive.h"

#include "common/DataFolder.h"
#include "students/PhotoFile.h"

StudentArchive::StudentArchive() : RecordArchive(path()) {}

QString StudentArchive::path()
{
    return DataFolder::filePath(QStringLiteral("Archivio_Studenti.pro"));
}

QString StudentArchive::photoPath(qint64 position)
{
    return DataFolder::filePath(QStringLiteral("Anagrafica/Scheda_Studente_%1.jpg").arg(position));
}

QImage StudentArchive::loadPhoto(qint64 position, const QSize& fitInto)
{
    try {
        DataFolder::subfolder(QStringLiteral("Anagrafica"));
    } catch (const ArchiveError&) {
        return {};
    }
    return PhotoFile::load(photoPath(position), fitInto);
}

namespace {
const QString kTrialFolder = QStringLiteral("Archivio_Prove");
}

QString StudentArchive::trialFilePath(qint64 position)
{
    return DataFolder::filePath(kTrialFolder + QStringLiteral("/Prove_Studente_%1.pro").arg(position));
}

void StudentArchive::createTrialFolder()
{
    DataFolder::subfolder(kTrialFolder);
}
