// The student archive: record layout, archive operations, file naming and the search rule.

#include "common/AsciiCase.h"
#include "common/Cp1252.h"
#include "common/DataFolder.h"
#include "students/StudentArchive.h"
#include "students/StudentFilter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A record whose every field holds a distinct text filling its whole capacity.
StudentRecord fullRecord()
{
    // Each field gets its capacity in one letter, A for field 1, B for field 2, and so on, from A
    // again after Z; Corso, field 18, holds 50 "R".
    StudentRecord record;
    const auto& layout = StudentRecord::layout;
    for (std::size_t i = 0; i < layout.fieldCount(); ++i) {
        const QChar letter(u'A' + int(i % 26));
        record.*layout.field(i).member = QString(layout.field(i).capacity, letter);
    }
    return record;
}

} // namespace

class TestStudentStorage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init();

    void layoutOffsets_data();
    void layoutOffsets();
    void encodesEveryFieldAtItsOffset();
    void decodesRecordWrittenByAnotherProgram();
    void roundTripCutsToCapacity();

    void archiveCreatedByFirstUse();
    void archiveAppendOverwriteAndRead();
    void archiveScanDecodesOnlyRequestedFields();
    void filesNamedByPosition();

    void trialRecordRoundTrip();

    void filterRule_data();
    void filterRule();
    void filterWithoutFiltersMatchesAll();
};

void TestStudentStorage::init()
{
    // The archive path depends on the data folder, so it points at this test's temporary folder.
    DataFolder::setPath(m_dir.path());
    // The folder is shared by the tests, so each test starts with no archive file.
    QFile::remove(StudentArchive::path());
}

// Each field starts one byte after the previous field's end: a length byte, then the text. For
// example 0 + 1 + 50 = 51, and 51 + 1 + 1 = 53.
void TestStudentStorage::layoutOffsets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    const int offsets[] = {0,    51,   53,   64,   115,  166,  287,  338,  349,  400,  417,
                           468,  589,  710,  831,  882,  913,  944,  995,  1046, 1057, 1068,
                           1319, 1570, 1581, 1632, 1883, 2134, 2385, 2636, 2887, 3138};
    const int capacities[] = {50, 1,  10, 50,  50,  120, 50,  10,  50,  16,  50,
                              120, 120, 120, 50, 30, 30, 50, 50, 10, 10, 250,
                              250, 10, 50, 250, 250, 250, 250, 250, 250, 250};
    for (int i = 0; i < 32; ++i)
        QTest::addRow("field %d", i + 1) << i << offsets[i] << capacities[i];
}

void TestStudentStorage::layoutOffsets()
{
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    QCOMPARE(StudentRecord::layout.offset(index), offset);
    QCOMPARE(StudentRecord::layout.field(index).capacity, capacity);
}

void TestStudentStorage::encodesEveryFieldAtItsOffset()
{
    StudentRecord record;
    record.Studente = u"Rossi Mario"_qs;
    record.Sesso = u"M"_qs;
    record.Citta = u"Forlì"_qs;
    record.CodFisc = u"RSSMRA80A01H501U"_qs;
    record.Desc03 = u"ultimo"_qs;
    const QByteArray bytes = StudentRecord::layout.encode(record);
    // The last field starts at 3138 and takes 1 + 250 bytes: 3389 bytes per record.
    QCOMPARE(bytes.size(), 3389);
    // Byte 0 holds the length 11, followed by the 11 characters.
    QCOMPARE(bytes.mid(0, 12), QByteArray("\x0BRossi Mario"));
    QCOMPARE(bytes.mid(51, 2), QByteArray("\x01M"));
    // The accented letter is stored as a single code page byte.
    QCOMPARE(bytes.mid(287, 6), QByteArray("\x05" "Forl\xEC"));
    QCOMPARE(bytes.mid(400, 17), QByteArray("\x10RSSMRA80A01H501U"));
    QCOMPARE(bytes.mid(3138, 7), QByteArray("\x06ultimo"));
    // An empty field has length byte 0.
    QCOMPARE(bytes[53], '\0'); // DataNasc empty
}

void TestStudentStorage::decodesRecordWrittenByAnotherProgram()
{
    // Garbage after each text, blanks around a name, a length byte beyond its capacity and a
    // byte undefined in the code page: every field still reads on its own.
    QByteArray bytes(3389, '\xCC');
    // Writes a length byte and text at a field's offset, without any check against the field's
    // capacity.
    auto put = [&](int offset, int length, const QByteArray& text) {
        bytes[offset] = char(length);
        bytes.replace(offset + 1, text.size(), text);
    };
    // Every length byte is set to 0 so fields not written below read as empty despite the filler
    // bytes.
    for (std::size_t i = 0; i < StudentRecord::layout.fieldCount(); ++i)
        bytes[StudentRecord::layout.offset(i)] = 0;
    // The length 15 covers the leading blanks and the name with one trailing blank; decoding trims
    // them.
    put(0, 15, "  Bianchi Anna  ");
    // Only one byte is read, the field's capacity, so the F is read and DataNasc's length byte at
    // 53 is not taken as text.
    put(51, 200, "F");              // length byte beyond the capacity of 1
    put(944, 9, "Estetica\x81");
    put(1632, 15, "Nota con \xE8 e \xE0 ");
    const StudentRecord record = StudentRecord::layout.decode(bytes.constData());
    QCOMPARE(record.Studente, u"Bianchi Anna"_qs);
    QCOMPARE(record.Sesso, u"F"_qs);
    QCOMPARE(record.DataNasc, QString()); // not reading into the next field
    // The undefined byte comes back as the character with the same number.
    QCOMPARE(record.Corso, u"Estetica\u0081"_qs);
    QCOMPARE(record.Note, u"Nota con è e à"_qs);
    QCOMPARE(record.Classe, QString());
}

void TestStudentStorage::roundTripCutsToCapacity()
{
    const StudentRecord full = fullRecord();
    // A record filling every field to capacity reads back equal.
    QCOMPARE(StudentRecord::layout.decode(StudentRecord::layout.encode(full).constData()), full);

    StudentRecord longer;
    longer.File01 = QString(300, u'f');
    longer.Sesso = u"MF"_qs;
    const QByteArray bytes = StudentRecord::layout.encode(longer);
    // The 300 characters are stored as 250, with length byte 250.
    QCOMPARE(int(uchar(bytes[1883])), 250);
    const StudentRecord read = StudentRecord::layout.decode(bytes.constData());
    QCOMPARE(read.File01, QString(250, u'f'));
    // "MF" is cut to Sesso's capacity of 1.
    QCOMPARE(read.Sesso, u"M"_qs);
}

void TestStudentStorage::archiveCreatedByFirstUse()
{
    QVERIFY(!QFileInfo::exists(StudentArchive::path()));
    // count() on a missing archive creates it empty.
    QCOMPARE(StudentArchive().count(), 0);
    QCOMPARE(StudentArchive::path(), m_dir.filePath("Archivio_Studenti.pro"));
    QVERIFY(QFileInfo::exists(StudentArchive::path()));
}

void TestStudentStorage::archiveAppendOverwriteAndRead()
{
    StudentRecord record;
    for (int i = 1; i <= 5; ++i) {
        record.Studente = QStringLiteral("Studente %1").arg(i);
        // append returns the position of the new record, counting from 1.
        QCOMPARE(StudentArchive().append(record), qint64(i));
    }
    // Five records of 3389 bytes.
    QCOMPARE(QFileInfo(StudentArchive::path()).size(), 16945);
    // Record 5 starts at 4 x 3389 = 13556; its length byte is 10.
    QCOMPARE(TestFiles::bytes(StudentArchive::path()).mid(13556, 11), QByteArray("\x0AStudente 5"));

    record.Studente = u"Corretto"_qs;
    StudentArchive().write(2, record);
    StudentArchive archive;
    QCOMPARE(archive.count(), 5);
    QCOMPARE(archive.read(2).Studente, u"Corretto"_qs);
    QCOMPARE(archive.read(3).Studente, u"Studente 3"_qs);
    // Only five records exist; reading position 6 throws ArchiveError.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.read(6));
}

void TestStudentStorage::archiveScanDecodesOnlyRequestedFields()
{
    StudentArchive archive;
    archive.append(fullRecord());
    StudentRecord second;
    second.Corso = u"Estetista"_qs;
    archive.append(second);
    QStringList courses;
    // scan calls the function once per record with its position and raw bytes; view.field decodes
    // only the field asked for.
    archive.scan([&](qint64 position, const RecordView<StudentRecord>& view) {
        courses << QString::number(position) + u':' + view.field(&StudentRecord::Corso);
        if (position == 1)
            [&] { QCOMPARE(view.decode(), fullRecord()); }();
        // True on each record, so the scan goes on to record 2.
        return true;
    });
    QCOMPARE(courses, (QStringList{u"1:"_qs + QString(50, u'R'), u"2:Estetista"_qs}));
}

void TestStudentStorage::filesNamedByPosition()
{
    // Photos and trial files are named by archive position.
    QCOMPARE(StudentArchive::photoPath(12), m_dir.filePath("Anagrafica/Scheda_Studente_12.jpg"));
    QCOMPARE(StudentArchive::trialFilePath(12), m_dir.filePath("Archivio_Prove/Prove_Studente_12.pro"));
}

void TestStudentStorage::trialRecordRoundTrip()
{
    // Trial fields: date, then four texts; 120 + 1 + 28 = 149 bytes per record.
    const int offsets[] = {0, 11, 62, 91, 120};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(TrialRecord::layout.offset(i), offsets[i]);

    const QString file = m_dir.filePath("Prove_Studente_3.pro");
    TrialRecord trial{u"05/03/2024"_qs, u"Scritto di anatomia"_qs, QString(40, u'd'), u"Aula 2"_qs,
                      u"Superata"_qs};
    QCOMPARE(TrialArchive(file).append(trial), qint64(1));
    QCOMPARE(QFileInfo(file).size(), 149);
    const TrialRecord read = TrialArchive(file).read(1);
    // Docente holds 28 characters, so 40 are cut to 28.
    QCOMPARE(read.Docente, QString(28, u'd'));
    QCOMPARE(read.Prova, trial.Prova);
    QCOMPARE(read.Esito, trial.Esito);
}

void TestStudentStorage::filterRule_data()
{
    QTest::addColumn<QString>("studente");
    QTest::addColumn<QString>("corso");
    QTest::addColumn<QString>("studenteFilter");
    QTest::addColumn<QString>("corsoFilter");
    QTest::addColumn<bool>("matches");
    // Filters are matched as parts of the field text, A to Z without letter case; all filters in
    // use must match.
    QTest::newRow("part of surname in capitals") << "Rossi Mario" << "Estetista" << "ROSS" << "" << true;
    QTest::newRow("both filters match") << "Rossi Mario" << "Estetista" << "mario" << "estet" << true;
    QTest::newRow("one filter fails") << "Rossi Mario" << "Estetista" << "mario" << "cucina" << false;
    QTest::newRow("blank filter not in use") << "Rossi Mario" << "Estetista" << "   " << "estet" << true;
    QTest::newRow("blank filter no rescue") << "Rossi Mario" << "Estetista" << "   " << "cucina" << false;
    // The typed leading blank stays, and the name does not start with a blank.
    QTest::newRow("blanks typed take part") << "Rossi Mario" << "" << " rossi" << "" << false;
    QTest::newRow("inner blank typed") << "Rossi Mario" << "" << "i m" << "" << true;
    // Folding covers A to Z only, so È and è stay different.
    QTest::newRow("accented capital not folded") << "Èrica Neri" << "" << "èrica" << "" << false;
    QTest::newRow("accented small letter") << "Niccolò Bassi" << "" << "colò" << "" << true;
    QTest::newRow("character no field can hold") << "Rossi Mario" << "" << "Rossi☃" << "" << false;
    // The stored name is written with blanks around it; a filter with a trailing blank still
    // fails.
    QTest::newRow("stored blanks do not match") << "  Rossi  " << "" << "rossi " << "" << false;
}

void TestStudentStorage::filterRule()
{
    QFETCH(QString, studente);
    QFETCH(QString, corso);
    QFETCH(QString, studenteFilter);
    QFETCH(QString, corsoFilter);
    QFETCH(bool, matches);
    // The name is written raw, with blanks around it as another program may store them.
    StudentRecord record;
    record.Corso = corso;
    // Encodes only the course; the name is then written raw at offset 0, bypassing the encoder.
    QByteArray bytes = StudentRecord::layout.encode(record);
    const QByteArray name = Cp1252::encode(studente);
    bytes[0] = char(name.size());
    bytes.replace(1, name.size(), name);

    StudentFilter filter;
    filter.add(&StudentRecord::Studente, studenteFilter);
    filter.add(&StudentRecord::Corso, corsoFilter);
    // The filter reads the fields from the raw bytes without decoding the whole record.
    QCOMPARE(filter.matches(RecordView<StudentRecord>(bytes.constData())), matches);
}

void TestStudentStorage::filterWithoutFiltersMatchesAll()
{
    StudentFilter filter;
    filter.add(&StudentRecord::Studente, u""_qs);
    filter.add(&StudentRecord::Note, u" \t"_qs);
    // Empty and blank-only filters are not counted.
    QCOMPARE(filter.count(), 0);
    const QByteArray bytes = StudentRecord::layout.encode(StudentRecord{});
    // With no filter in use, a record with every field empty matches.
    QVERIFY(filter.matches(RecordView<StudentRecord>(bytes.constData())));
    // Only A to Z are lowered; À and è are left as they are.
    QCOMPARE(AsciiCase::lower(u"ÀBC Dè"_qs), u"Àbc dè"_qs);
}

QTEST_GUILESS_MAIN(TestStudentStorage)
#include "tst_student_storage.moc"
