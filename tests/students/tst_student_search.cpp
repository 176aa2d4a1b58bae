// The search rules in the core: list lines, the list order, "Trova" in a list, the student
// line and the way back from a line to its record, on archives as other programs write them.

#include "common/Cp1252.h"
#include "common/DataFolder.h"
#include "common/ListLines.h"
#include "common/SearchText.h"
#include "students/StudentArchive.h"
#include "students/StudentSearch.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes each text in Cp1252, the bytes the list lines hold.
ListLines linesOf(const QStringList& texts)
{
    ListLines lines;
    for (const QString& text : texts)
        lines.append(Cp1252::encode(text));
    return lines;
}

// Apart from name and course, each record gets the same fields; CodFisc is CF plus the first three
// letters of the name in capitals, so Rossi Mario gives CFROS.
StudentRecord student(const QString& name, const QString& course = u"Cuoco"_qs)
{
    StudentRecord s;
    s.Studente = name;
    s.Corso = course;
    s.CodFisc = u"CF"_qs + name.left(3).toUpper();
    s.Classe = u"1A"_qs;
    s.DataEsame = u"20/06/2025"_qs;
    s.Esito = u"Idoneo"_qs;
    return s;
}

// Builds the search line straight from the bytes of an encoded record and decodes it back from
// Cp1252 for comparison.
QString lineOf(const QByteArray& record)
{
    QByteArray line;
    StudentSearch::line(RecordView<StudentRecord>(record.constData()), line);
    return Cp1252::decode(line);
}

} // namespace

class TestStudentSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init();

    void studentLine();
    void lineOfRawFields();
    void listOrder_data();
    void listOrder();
    void findInList_data();
    void findInList();
    void linesHoldTheirTextCompactly();
    void searchSortsAndFilters();
    void lookupTakesTheLastEqualLine();
    void lookupInArchiveOfAnotherProgram();
};

void TestStudentSearch::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(StudentArchive::path());
}

void TestStudentSearch::studentLine()
{
    StudentRecord s = student(u"Rossi Mario"_qs, u"Operatore socio sanitario"_qs);
    s.CodFisc = u"RSSMRA85T10A944S"_qs;
    // The name takes 30 columns plus two blanks before CF: Rossi Mario has 11 characters and so is
    // followed by 21 blanks.
    QCOMPARE(lineOf(StudentRecord::layout.encode(s)),
             u"Rossi Mario                     CF: RSSMRA85T10A944S  Corso: Operatore socio "
             "sanitario       Classe: 1A                Esame: 20/06/2025  Esito: Idoneo"_qs);
}

// Fields as another program stores them: blanks around, a name beyond 30 characters, a
// length byte beyond the field's capacity, letters of the code page.
void TestStudentSearch::lineOfRawFields()
{
    QByteArray record = StudentRecord::layout.encode(student(u"x"_qs));
    // Writes a length byte at the field's offset and the raw bytes after it, so the length can
    // disagree with the text and with the field's capacity.
    const auto put = [&](QString StudentRecord::*member, const QByteArray& raw, int length) {
        const int at = StudentRecord::layout.offset(StudentRecord::layout.indexOf(member));
        record[at] = char(length);
        record.replace(at + 1, raw.size(), raw);
    };
    const QByteArray name = Cp1252::encode(u"  Abbondanza-Castelfranchi Nicolò Maria  "_qs);
    // The two leading blanks are dropped and the rest is cut to 30 characters:
    // Abbondanza-Castelfranchi Nicol is exactly 30, followed by the two blanks before CF.
    put(&StudentRecord::Studente, name, int(name.size()));
    put(&StudentRecord::CodFisc, "ABCDEFGHIJKLMNOP", 200); // reads as its 16 characters
    // The blank before the result and the tab after it are both dropped.
    put(&StudentRecord::Esito, " Idoneo\t", 8);
    const QString line = lineOf(record);
    QVERIFY(line.startsWith(u"Abbondanza-Castelfranchi Nicol  CF: ABCDEFGHIJKLMNOP  Corso: "_qs));
    QVERIFY(line.endsWith(u"  Esito: Idoneo"_qs));
}

void TestStudentSearch::listOrder_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("sorted");
    // Letter case is ignored; a shorter text comes before a longer one that starts with it; a
    // blank and an apostrophe come before letters; É and € come after Z; texts equal but for case
    // keep the order they were given in.
    QTest::newRow("A to Z without letter case")
        << QStringList{u"rossi"_qs, u"Bianchi"_qs, u"ROSSA"_qs, u"bianco"_qs}
        << QStringList{u"Bianchi"_qs, u"bianco"_qs, u"ROSSA"_qs, u"rossi"_qs};
    QTest::newRow("shorter first, blank before letters")
        << QStringList{u"Rossini"_qs, u"Rossi Mario"_qs, u"Rossi"_qs}
        << QStringList{u"Rossi"_qs, u"Rossi Mario"_qs, u"Rossini"_qs};
    QTest::newRow("other characters by their code")
        << QStringList{u"Élia"_qs, u"Zeno"_qs, u"€uro"_qs, u"D'Angelo"_qs, u"De Luca"_qs}
        << QStringList{u"D'Angelo"_qs, u"De Luca"_qs, u"Zeno"_qs, u"Élia"_qs, u"€uro"_qs};
    QTest::newRow("equal but for case keep their order")
        << QStringList{u"ROSSI"_qs, u"rossi"_qs, u"Rossi"_qs}
        << QStringList{u"ROSSI"_qs, u"rossi"_qs, u"Rossi"_qs};
}

void TestStudentSearch::listOrder()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, sorted);
    ListLines lines = linesOf(given);
    lines.sort();
    QCOMPARE(lines.texts(), sorted);
}

void TestStudentSearch::findInList_data()
{
    QTest::addColumn<QStringList>("typed"); // texts typed and found one after the other
    QTest::addColumn<int>("selected");      // before the first find
    QTest::addColumn<QList<int>>("found");  // -1: nothing found, the selection stays
    const QList<int> none{-1};
    QTest::newRow("new text tests the first line first")
        << QStringList{u"ROSSI"_qs} << 3 << QList<int>{0};
    QTest::newRow("same text goes on and wraps")
        << QStringList{u"rossi"_qs, u"rossi"_qs, u"rossi"_qs, u"rossi"_qs} << 0
        << QList<int>{0, 2, 4, 0};
    QTest::newRow("same text with one match stays on it")
        << QStringList{u"verdi"_qs, u"verdi"_qs} << 0 << QList<int>{3, 3};
    // The text with a leading blank matches only ROSSI Mario, where a blank comes before the name.
    QTest::newRow("blanks count") << QStringList{u" mario"_qs} << 0 << QList<int>{2};
    QTest::newRow("empty text finds nothing") << QStringList{QString()} << 1 << none;
    QTest::newRow("no line holds it") << QStringList{u"nero"_qs} << 1 << none;
    QTest::newRow("accented capital is not the small letter")
        << QStringList{u"NICOLÒ"_qs} << 0 << none;
    QTest::newRow("euro sign") << QStringList{u"€"_qs} << 0 << QList<int>{1};
    // Ω has no Cp1252 code, so it matches nothing.
    QTest::newRow("a character of no code page line") << QStringList{u"Ω"_qs} << 0 << none;
}

void TestStudentSearch::findInList()
{
    QFETCH(QStringList, typed);
    QFETCH(int, selected);
    QFETCH(QList<int>, found);
    const ListLines lines = linesOf({u"Rossi Anna"_qs, u"Bianchi € 10"_qs, u"ROSSI Mario"_qs,
                                     u"Verdi nicolò"_qs, u"Rossini"_qs});
    ListFinder finder;
    qsizetype at = selected;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const std::optional<qsizetype> next = finder.next(lines, at, typed[i]);
        QCOMPARE(next ? int(*next) : -1, found[i]);
        // The position moves only on a find; when nothing is found it stays, as the -1 rows
        // expect.
        if (next)
            at = *next;
    }
    // A new text after a find starts again at the first line.
    finder.next(lines, 0, u"rossi"_qs);
    QCOMPARE(finder.next(lines, 2, u"ross"_qs), std::optional<qsizetype>(0));
}

void TestStudentSearch::linesHoldTheirTextCompactly()
{
    ListLines lines;
    qsizetype text = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each line is Studente and a blank, 9 bytes, plus a number padded with dots to 150: 159
        // bytes, which longest() reports.
        const QByteArray line = "Studente " + QByteArray::number(i).rightJustified(150, '.');
        lines.append(line);
        text += line.size();
    }
    QCOMPARE(lines.size(), 1000);
    QCOMPARE(lines.longest(), 159);
    lines.squeeze();
    // After squeeze, the storage for 1000 × 159 = 159000 bytes of text must stay under 238500
    // bytes.
    QVERIFY(lines.bytes() < text * 3 / 2);
    lines.clear();
    QVERIFY(lines.isEmpty());
    QCOMPARE(lines.longest(), 0);
}

void TestStudentSearch::searchSortsAndFilters()
{
    StudentArchive archive;
    for (const QString& name : {u"Verdi Anna"_qs, u"bianchi Luca"_qs, u"Rossi Maria"_qs})
        archive.append(student(name, name.startsWith(u'R') ? u"Estetista"_qs : u"Cuoco"_qs));

    // Without a filter all three records come back sorted, and bianchi Luca comes first despite
    // its small letter.
    QCOMPARE(StudentSearch::search(StudentFilter()).size(), 3);
    QVERIFY(StudentSearch::search(StudentFilter()).text(0).startsWith(u"bianchi Luca"_qs));
    StudentFilter filter;
    filter.add(&StudentRecord::Corso, u"CUOCO"_qs);
    // A value of blanks only is not added, so the filter keeps one condition.
    filter.add(&StudentRecord::Note, u"  "_qs); // not in use
    QCOMPARE(filter.count(), 1);
    // CUOCO matches Cuoco whatever the case; the two cooks are sorted, bianchi before Verdi.
    const ListLines cooks = StudentSearch::search(filter);
    QCOMPARE(cooks.size(), 2);
    QVERIFY(cooks.text(1).startsWith(u"Verdi Anna"_qs));
}

void TestStudentSearch::lookupTakesTheLastEqualLine()
{
    StudentArchive archive;
    StudentRecord twin = student(u"Gialli Sara"_qs);
    twin.Tel = u"111"_qs;
    archive.append(twin);
    archive.append(student(u"Gialli Sarah"_qs));
    twin.Tel = u"222"_qs;
    archive.append(twin);
    const QByteArray line = StudentSearch::search(StudentFilter()).at(0).toByteArray();
    // The twin is stored at positions 1 and 3 with equal lines; the lookup ignores trailing blanks
    // and returns the later one, with Tel 222.
    const auto found = StudentSearch::lastWithLine(line + "   ");
    QCOMPARE(found.position, 3);
    QCOMPARE(found.record.Tel, u"222"_qs);
    // Letter case counts; a line of no record finds nothing.
    QCOMPARE(StudentSearch::lastWithLine(line.toUpper()).position, 0);
}

// A record written by another program, with a trailing partial record.
void TestStudentSearch::lookupInArchiveOfAnotherProgram()
{
    QByteArray record = StudentRecord::layout.encode(student(u"x"_qs));
    const QByteArray name = Cp1252::encode(u" Lunghissimo Cognome Composto Nomè Secondo "_qs);
    record[0] = char(name.size());
    record.replace(1, name.size(), name);
    // The archive holds one full record followed by its first 100 bytes, which count as no record.
    QVERIFY(TestFiles::put(StudentArchive::path(), record + record.left(100)));
    const ListLines all = StudentSearch::search(StudentFilter());
    QCOMPARE(all.size(), 1);
    // The line cuts the trimmed name to 30 characters, Lunghissimo Cognome Composto N, yet the
    // lookup finds record 1 and returns its full trimmed name.
    QVERIFY(all.text(0).startsWith(u"Lunghissimo Cognome Composto N  CF:"_qs));
    const auto found = StudentSearch::lastWithLine(all.at(0));
    QCOMPARE(found.position, 1);
    QCOMPARE(found.record.Studente, u"Lunghissimo Cognome Composto Nomè Secondo"_qs);
}

QTEST_GUILESS_MAIN(TestStudentSearch)
#include "tst_student_search.moc"
