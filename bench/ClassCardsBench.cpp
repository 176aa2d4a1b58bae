/*
 * Builds a throwaway data folder holding a class of students with camera-sized JPEG photos, then
 * times printing the whole class's ID cards into one PDF against printing a single card the way
 * the card window does. writeClass runs only after DataFolder::setPath points at the bench's own
 * folder, so the archive and photo files land there. The earlier data folder is put back at the
 * end, and the bench folder is then deleted. The card count and the PDF's size go to stderr.
 */
#include "ClassCardsBench.h"

#include "Figures.h"

#include "cards/ClassCards.h"
#include "common/DataFolder.h"
#include "print/ReportOutput.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr int kStudents = 200;
const QString kCourse = QStringLiteral("Estetica");
const QString kClass = QStringLiteral("1A");

// A phone camera's portrait photo, with enough detail that its JPEG is not trivial.
QImage cameraPhoto()
{
    // The pattern mixes x and y in each channel, so neighbouring pixels differ; at (x=10, y=3) the
    // pixel is (73, 9, 0).
    QImage photo(1200, 1600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (x * y / 64) & 0xFF);
    }
    return photo;
}

// A class of kStudents with photos, and a few students of other classes around them.
void writeClass()
{
    StudentArchive archive;
    QByteArray photo;
    for (int n = 1; n <= kStudents + 20; ++n) {
        StudentRecord record;
        record.Studente = QStringLiteral("Studente %1 Cognome").arg((n * 37) % 1000, 3, 10, u'0');
        // The first kStudents are in kCourse and the 20 after them are in another course with the
        // same class name, so the class print must pick students by course as well as by class.
        record.Corso = n <= kStudents ? kCourse : QStringLiteral("Informatica");
        record.Classe = kClass;
        record.Inizio = QStringLiteral("01/09/2024");
        record.Fine = QStringLiteral("30/06/2025");
        // The position returned by append chooses the photo's file, so each record has its own
        // photo path.
        const qint64 position = archive.append(record);
        const QString path = StudentArchive::photoPath(position);
        // Only the first student's photo is encoded; its JPEG bytes are read back and every later
        // student gets a byte copy of that file.
        if (photo.isEmpty()) {
            if (!PhotoFile::saveJpeg(cameraPhoto(), path))
                throw ArchiveError("cannot write the bench photos");
            QFile written(path);
            written.open(QIODevice::ReadOnly);
            photo = written.readAll();
        } else {
            QFile copy(path);
            // A failed open or a short write throws, so the bench never prints from a half-written
            // photo.
            if (!copy.open(QIODevice::WriteOnly) || copy.write(photo) != photo.size())
                throw ArchiveError("cannot write the bench photos");
        }
    }
}

// The school's fixed header text, with a solid logo and a plain placeholder photo; the single
// print replaces the photo with a student's own.
CardDocument::Card school()
{
    CardDocument::Card card{.school = QStringLiteral("Scuola di Estetica Aurora"),
                            .address = QStringLiteral("Via dei Tigli 12, 40100 Bologna"),
                            .contacts = QStringLiteral("Tel. 051 123456"),
                            .notes = QStringLiteral("Anno scolastico 2024/2025")};
    card.logo = QImage(119, 118, QImage::Format_RGB32);
    card.logo.fill(QColor(0x46, 0x82, 0xB4));
    card.photo = QImage(266, 340, QImage::Format_RGB32);
    card.photo.fill(QColor(0xE6, 0xEC, 0xF2));
    return card;
}

} // namespace

namespace ClassCardsBench {

void run(const QString& folder)
{
    const QString previous = DataFolder::path();
    const QString own = QDir(folder).filePath(QStringLiteral("class-cards-bench"));
    // Removes anything left from an earlier run, so the archive holds only this run's students.
    QDir(own).removeRecursively();
    QDir().mkpath(own);
    DataFolder::setPath(own);
    writeClass();
    const QString pdf = QDir(own).filePath(QStringLiteral("tesserini.pdf"));
    TestServices services;
    services.printToPdf = pdf;
    // One fixed date is used by both the class document and the single card, so both sides prepare
    // the same content.
    const QDate today(2024, 9, 2);

    qint64 cards = 0;
    Figures::figure(
        "class_cards_per_card",
        [&] {
            // The class side reads the class's students, lays them out on A4 sheets and prints
            // through a PageSource that asks the document for each page. The page callback holds
            // the document by reference, which is valid only because Print runs before the lambda
            // returns.
            ClassCards::Document document(ClassCards::students(kCourse, kClass), school(),
                                          ClassCards::a4Sheet(), today);
            const PageSource source{QStringLiteral("Tesserini"), document.paperSize(),
                                    document.pageCount(),
                                    [&document](int index) { return document.page(index); }};
            Print(nullptr, source);
            cards = kStudents;
            return cards;
        },
        [&] {
            // The single print: the card window's student with the photo it loaded, the
            // template filled, prepared and printed.
            ReportTemplate repTesserino = CardDocument::makeTemplate(CardDocument::Variant::Print);
            // Rebuilds what the card window prints: the school card, the first student's name,
            // course and class, and the photo stored at archive position 1.
            CardDocument::Card card = school();
            card.student = QStringLiteral("Studente 037 Cognome");
            card.course = kCourse;
            card.className = kClass;
            card.photo = StudentArchive::loadPhoto(1);
            CardDocument::fill(repTesserino, card);
            CardDocument::placeAt(repTesserino, CardDocument::cardCorner);
            repTesserino.PrepareReport(today);
            Print(nullptr, repTesserino);
            return qint64(1);
        },
        kStudents);
    // The PDF size is shown in decimal megabytes (bytes / 1e6).
    std::fprintf(stderr, "  class_cards_per_card: %lld cards on %.1f MB of PDF\n",
                 static_cast<long long>(cards), QFileInfo(pdf).size() / 1e6);
    DataFolder::setPath(previous);
    // Deleted only after the data folder has been restored, so nothing still points into the
    // removed directory.
    QDir(own).removeRecursively();
}

} // namespace ClassCardsBench
