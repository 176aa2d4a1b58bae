// The student sheet: the template's places, the photo box, and the preview and print windows
// opened from the student card, filled from what the card shows.

#include "PageMeasure.h"
#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "print/StudentSheet.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using UserActions::control;

namespace {

QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The sheet with only its photo box filled, painted.
QImage sheetWithPhoto(const QImage& photo)
{
    ReportTemplate sheet = StudentSheet::makeTemplate();
    sheet.object<PictureObject>(u"imgLogo").setPicture(photo);
    sheet.PrepareReport(QDate(2024, 3, 5));
    return PageMeasure::render(sheet.preparedPages().front());
}

const QRectF kPhotoBox(11, 21, 188, 140); // page mm: the margin of 10 mm included

} // namespace

class TestStudentSheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    QWidget* m_card = nullptr;

    // Opens the card's print or preview window and presses its button.
    QString produce(const QString& cardButton)
    {
        QString opened;
        UserActions::whenModal([&](QWidget* window) {
            opened = window->objectName();
            QTest::mouseClick(control<QPushButton>(window, u"btnStampa"_qs), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(m_card, cardButton), Qt::LeftButton);
        return opened;
    }

private slots:
    void init()
    {
        DataFolder::setPath(m_dir.path());
        m_services = std::make_unique<TestServices>();
        m_windows = Startup::start();
        m_card = WindowFlow::find(u"frmStudenti"_qs);
        WindowFlow::moveTo(m_card, WindowFlow::find(u"frmPassword"_qs));
    }
    void cleanup()
    {
        m_windows.clear();
        m_services.reset();
    }

    void photoFillsItsBox_data();
    void photoFillsItsBox();
    void longNoteIsCutAtItsBox();
    void printShowsTheCardAsOnScreen();
    void previewAndCancel();
    void printingFailureWarnsAndCloses();
};

void TestStudentSheet::photoFillsItsBox_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRectF>("printed");
    // A portrait photo: 140 mm high, centred left to right.
    QTest::newRow("portrait") << QSize(300, 600) << QRectF(105 - 35, 21, 70, 140);
    // Wider than 188 : 140: 188 mm wide, centred top to bottom.
    QTest::newRow("wide") << QSize(800, 200) << QRectF(11, 91 - 23.5, 188, 47);
    // A tiny one is enlarged to the box.
    QTest::newRow("tiny") << QSize(7, 14) << QRectF(105 - 35, 21, 70, 140);
}

void TestStudentSheet::photoFillsItsBox()
{
    QFETCH(QSize, photo);
    QFETCH(QRectF, printed);
    const QImage page = sheetWithPhoto(solid(photo.width(), photo.height(), Qt::red));
    const QRectF red = PageMeasure::colourBox(page, Qt::red, kPhotoBox);
    QVERIFY2(PageMeasure::near(red, printed, 0.3), qPrintable(PageMeasure::describe(red)));
}

void TestStudentSheet::longNoteIsCutAtItsBox()
{
    ReportTemplate sheet = StudentSheet::makeTemplate();
    sheet.object<MemoObject>(u"txtNote").setText(QString(250, u'W'));
    sheet.PrepareReport(QDate(2024, 3, 5));
    const QImage page = PageMeasure::render(sheet.preparedPages().front());
    // The text of the notes: 10 + 1 + 1 mm from the left, 186 mm wide, inside the framed box
    // that runs from 11 to 199 mm, 10 + 265 + 5 mm down.
    const QRectF text = PageMeasure::inkBox(page, QRectF(11.3, 280.5, 187.4, 5));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.left() >= 12 && text.right() <= 198.05, qPrintable(PageMeasure::describe(text)));
    QVERIFY(PageMeasure::inkBox(page, QRectF(199.3, 275, 10.7, 15)).isEmpty());
}

void TestStudentSheet::printShowsTheCardAsOnScreen()
{
    // Typed on the card and never saved.
    control<QLineEdit>(m_card, u"txtStudente"_qs)->setText(u"  Rossi Mario "_qs);
    control<QLineEdit>(m_card, u"txtLingue"_qs)->setText(u"Inglese"_qs);
    control<QLineEdit>(m_card, u"txtCodFisc"_qs)->setText(u"RSSMRA80A01H501U"_qs);
    control<Picture>(m_card, u"imgFoto"_qs)->setImage(solid(300, 600, Qt::red));
    m_services->printToPdf = m_dir.filePath(u"scheda.pdf"_qs);

    QCOMPARE(produce(u"cmdStampa"_qs), u"frmStampaStudenti"_qs);
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(m_services->printDialogs, 1);
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0); // closed and gone

    const QList<PageMeasure::PdfPage> pages = PageMeasure::readPdf(m_services->printToPdf);
    QCOMPARE(pages.size(), 1);
    const PageMeasure::PdfPage& page = pages.first();
    QCOMPARE(qRound(page.size.width()), 210);

    // Text lands where the template puts it: 10 mm margin + object + 0.53 mm inset.
    const auto at = [&](const QString& word) {
        const auto found = page.find(word);
        return found.isEmpty() ? QRectF() : found.first().rect;
    };
    QVERIFY(std::abs(at(u"LUOGO"_qs).left() - 12.53) < 0.3);
    QVERIFY(std::abs(at(u"RSSMRA80A01H501U"_qs).left() - (10 + 143 + 0.53)) < 0.3);
    QVERIFY(std::abs(at(u"Inglese"_qs).left() - (10 + 96 + 0.53)) < 0.3);
    // The name is trimmed and centred in the title bar (centre at 10 + 2 + 93 mm).
    const QRectF rossi = at(u"Rossi"_qs), mario = at(u"Mario"_qs);
    QVERIFY(std::abs((rossi.left() + mario.right()) / 2 - 105) < 0.5);
}

void TestStudentSheet::previewAndCancel()
{
    QCOMPARE(produce(u"cmdAnteprima"_qs), u"frmAnteprimaStudenti"_qs);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printDialogs, 0);

    // The print dialog cancelled: nothing printed, nothing said, the window closed.
    QCOMPARE(produce(u"cmdStampa"_qs), u"frmStampaStudenti"_qs);
    QCOMPARE(m_services->printDialogs, 1);
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);

    // Annulla closes without producing anything.
    UserActions::whenModal([](QWidget* window) {
        QTest::mouseClick(control<QPushButton>(window, u"btnAnnulla"_qs), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(m_card, u"cmdStampa"_qs), Qt::LeftButton);
    QCOMPARE(m_services->printDialogs, 1);
}

void TestStudentSheet::printingFailureWarnsAndCloses()
{
    m_services->printToPdf = m_dir.filePath(u"no such folder/scheda.pdf"_qs);
    produce(u"cmdStampa"_qs);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\rSi consiglia di "
             "ridurre le dimensioni della foto."_qs);
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
}

QTEST_MAIN(TestStudentSheet)
#include "tst_student_sheet.moc"
