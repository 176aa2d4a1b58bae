// The ID card printed and previewed from the ID-card window, measured in the PDF it
// produces: the card and every object at their places, moved by the print margins; the
// orientation; Tesserini.ini read on show and written before every print.

#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "print/PageMeasure.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using UserActions::control;

namespace {

// Half of this width lies outside each outlined edge because the stroke is centred on it, so
// outlined boxes are expected 0.132 mm larger on every side and filled insides 0.132 mm smaller.
constexpr double LineWidth = 25.4 / 96; // every outline: one pixel at 96 dpi
// rasterise takes its dpi from this value (20 × 25.4 = 508), and box divides it by
// PageMeasure::PxPerMm, so changing it keeps the two in step.
constexpr double PxPerMm = 20;          // the PDF is read back at 508 dpi
// In millimetres: 0.1 mm is 2 pixels of the raster.
constexpr double Tolerance = 0.1;

// A single colour that appears nowhere else on the card, so colourBox finds exactly the picture's
// area.
QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The first `mm` × `mm` of the PDF's first page as pixels, PxPerMm to the millimetre.
QImage rasterise(const QString& pdf, double mm)
{
    // With -singlefile, pdftoppm writes exactly prefix + ".png", which is the name read back
    // below.
    const QString prefix = pdf + u".raster"_qs;
    // For the 120 mm asked for by measure this is 2400 pixels, the width and height of the crop
    // taken from the page's top-left corner (-x 0 -y 0).
    const int px = qRound(mm * PxPerMm);
    // QProcess::execute blocks until pdftoppm has finished, so the PNG is complete before it is
    // loaded.
    QProcess::execute(u"pdftoppm"_qs,
                      {u"-r"_qs, QString::number(PxPerMm * 25.4), u"-png"_qs, u"-singlefile"_qs,
                       u"-f"_qs, u"1"_qs, u"-x"_qs, u"0"_qs, u"-y"_qs, u"0"_qs, u"-W"_qs,
                       QString::number(px), u"-H"_qs, QString::number(px), pdf, prefix});
    // The PNG can load in another pixel format, so it is converted to the format the matchers
    // read.
    return QImage(prefix + u".png"_qs).convertToFormat(QImage::Format_RGB32);
}

// The bounding box in mm of the pixels that `match`, inside `within` (mm). PageMeasure counts
// 10 pixels a millimetre: its box is asked for in those units and scaled back.
template <class Match> QRectF box(const QImage& image, Match match, const QRectF& within)
{
    // With PageMeasure's 10 pixels a millimetre, k is 2: the 120 mm search area becomes 240 of its
    // units (2400 pixels), and the box found is halved back to millimetres.
    constexpr double k = PxPerMm / PageMeasure::PxPerMm;
    const QRectF found =
        PageMeasure::box(image, match, QRectF(within.topLeft() * k, within.size() * k));
    return QRectF(found.topLeft() / k, found.size() / k);
}

// Pixels within a few steps of `colour`: antialiased edges left out.
QRectF colourBox(const QImage& image, const QColor& colour, const QRectF& within)
{
    return box(
        image,
        [&](const QColor& pixel) {
            // Sum of the three channel differences. For navy (0,0,128), a pixel (2,3,133) differs
            // by 10 and matches, while a pixel blended halfway with white does not.
            return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                       std::abs(pixel.blue() - colour.blue()) <=
                   12;
        },
        within);
}

// Any non-white pixel counts. It is used to prove that an area has nothing painted in it.
QRectF paintBox(const QImage& image, const QRectF& within)
{
    return box(
        image, [](const QColor& pixel) { return pixel != Qt::white; }, within);
}

// Where the card lies: the outer edge of its black outline, its top-left corner at `corner`.
void verifyCardAt(const QImage& raster, const QPointF& corner)
{
    const double half = LineWidth / 2;
    // The bounding box of all black pixels in the rasterised 120 mm square is taken as the
    // outline's outer edge.
    const QRectF outline = colourBox(raster, Qt::black, QRectF(0, 0, 120, 120));
    // The card is 86 × 54 mm. For a corner at (7,15) the expected box is (6.868, 14.868) with size
    // 86.265 × 54.265.
    const QRectF expected = QRectF(corner, QSizeF(86, 54)).adjusted(-half, -half, half, half);
    QVERIFY2(PageMeasure::near(outline, expected, Tolerance),
             qPrintable(PageMeasure::describe(outline)));
}

// Where the photo lands in its 26 × 28.8 mm box at `box`: as large as fits, centred.
QRectF fitted(const QSize& picture, const QRectF& box)
{
    // For the 136 × 174 photo in 26 × 28.8, the height limits the scale (28.8/174 ≈ 0.166 against
    // 26/136 ≈ 0.191), giving 22.51 × 28.8, which is then centred with 1.745 mm on each side.
    const QSizeF size = QSizeF(picture).scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// What one print produces: the PDF's pages with their sizes and word positions, and the raster of
// the first page.
struct Measured
{
    QList<PageMeasure::PdfPage> pages;
    QImage raster;
};

} // namespace

// Each test starts the program afresh in init, with no Tesserini.ini and no PDF in the shared
// temporary folder, and in cleanup closes the windows before the services.
class TestCardDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Re-created in init for every test, so the message, dialog and preview counters start at
    // zero.
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    // Set in init from WindowFlow::find; every test clicks its buttons.
    QWidget* m_card = nullptr;

    // The temporary folder is also the program's data folder (see init), so this is the file the
    // print window reads and writes.
    QString settingsPath() const { return m_dir.filePath(u"Tesserini.ini"_qs); }
    QString pdf() const { return m_dir.filePath(u"tesserino.pdf"_qs); }

    // Opens the card's print or preview window, lets `act` set it up, then presses its
    // button; returns the window's name.
    QString produce(
        const QString& cardButton, const std::function<void(QWidget*)>& act = [](QWidget*) {})
    {
        // Stays empty if no modal window opens during the click.
        QString opened;
        // The handler is registered before the click because the window opens inside that click
        // and must be driven from there.
        UserActions::whenModal([&](QWidget* window) {
            opened = window->objectName();
            act(window);
            QTest::mouseClick(control<QPushButton>(window, u"btnStampa"_qs), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(m_card, cardButton), Qt::LeftButton);
        return opened;
    }
    // Reads the PDF twice: as text and page sizes, and as a 120 mm square raster, enough to hold
    // the card at any margin used here.
    Measured measure() const { return {PageMeasure::readPdf(pdf()), rasterise(pdf(), 120)}; }
    // Each press is one click. A count of zero clicks nothing.
    static void press(QWidget* window, const QString& button, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }

private slots:
    void init();
    void cleanup();

    void printedCardMovedByMargins();
    void landscapePage();
    void previewIgnoresMarginsAndOrientation();
    void landscapePhotoFitsItsBox();
    void settingsReadOnShow_data();
    void settingsReadOnShow();
    void settingsSavedWhenDialogCancelled();
    void handEditedMargins();
    void printingFailureWarnsAndCloses();
};

// The data folder is set before Startup::start so the windows use the temporary folder. Removing
// both files makes "no settings" the default for every test.
void TestCardDocument::init()
{
    DataFolder::setPath(m_dir.path());
    QFile::remove(settingsPath());
    QFile::remove(pdf());
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_card = WindowFlow::find(u"frmTessera"_qs);
    WindowFlow::moveTo(m_card, WindowFlow::find(u"frmPassword"_qs));
    // A portrait photo of the on-screen frame's proportions and a square-ish logo, in colours
    // the card has nowhere else.
    control<Picture>(m_card, u"imgFoto"_qs)->setImage(solid(136, 174, Qt::red));
    // The logo is 119 × 118 pixels, nearly square, so fitted places it differently from the
    // portrait photo.
    control<Picture>(m_card, u"imgLogo"_qs)->setImage(solid(119, 118, Qt::green));
}

void TestCardDocument::cleanup()
{
    // The windows are cleared before the services are dropped.
    m_windows.clear();
    m_services.reset();
}

void TestCardDocument::printedCardMovedByMargins()
{
    m_services->printToPdf = pdf();
    const QString opened = produce(u"cmdStampa"_qs, [](QWidget* window) {
        QCOMPARE(window->windowTitle(), u" Stampa tesserino"_qs);
        QCOMPARE(control<QLineEdit>(window, u"txtTop"_qs)->text(), u"0"_qs);
        QVERIFY(control<QRadioButton>(window, u"optVerticale"_qs)->isChecked());
        // Each press changes the margin by 1 mm: 6 − 1 gives a top margin of 5, and three presses
        // on left minus give −3.
        press(window, u"btnTopPlus"_qs, 6);
        press(window, u"btnTopMinus"_qs, 1);
        press(window, u"btnLeftMinus"_qs, 3);
        QCOMPARE(control<QLineEdit>(window, u"txtTop"_qs)->text(), u"5"_qs);
        QCOMPARE(control<QLineEdit>(window, u"txtLeft"_qs)->text(), u"-3"_qs);
    });
    QCOMPARE(opened, u"frmStampaTessera"_qs);
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    QCOMPARE(m_services->printDialogs, 1);
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
    // The settings are written before printing, in exact bytes: CRLF line ends and this order of
    // sections and keys.
    QCOMPARE(TestFiles::bytes(settingsPath()),
             QByteArray("[Margini Stampa]\r\nSuperiore=5\r\nSinistro=-3\r\n"
                        "[Stampa Tesserino]\r\nOrientamento=Verticale\r\n"));

    const Measured printed = measure();
    QCOMPARE(printed.pages.size(), 1);
    // A4 portrait, 210 × 297 mm.
    QCOMPARE(qRound(printed.pages[0].size.width()), 210);
    QCOMPARE(qRound(printed.pages[0].size.height()), 297);
    // QPointF is (x, y), so the left margin comes first. The card corner (10,10) of the no-margin
    // preview moves to (7,15).
    const QPointF shift(-3, 5);
    const auto onPage = [&](const QRectF& box) { return box.translated(shift); };
    const double half = LineWidth / 2;

    struct Shape
    {
        const char* name;
        QRectF box;
        QColor colour;
        double grow; // outline outside the fill (+) or the fill inside the outline (-)
    };
    // Boxes are measured at no margins and shifted by onPage. For example shpHeader, in navy,
    // becomes (8,16) with size 83.8 × 12 and grows by 0.132 mm on every side.
    const Shape shapes[] = {
        {"shpHeader", {11.00, 11.00, 83.80, 12.00}, QColor(0, 0, 0x80), half},
        {"shpFooter", {11.00, 57.00, 83.80, 6.00}, QColor(0, 0, 0x80), half},
        {"shpDataRil", {40.00, 42.00, 25.00, 4.00}, QColor(0xF5, 0xF5, 0xDC), -half},
        {"shpDataScade", {40.00, 51.00, 25.00, 4.00}, QColor(0xF5, 0xF5, 0xDC), -half},
        {"imgFoto", fitted({136, 174}, {12.00, 25.80, 26.00, 28.80}), Qt::red, 0},
        {"imgLogo", fitted({119, 118}, {72.20, 34.40, 22.00, 21.00}), Qt::green, 0},
    };
    for (const Shape& shape : shapes) {
        const QRectF expected =
            onPage(shape.box).adjusted(-shape.grow, -shape.grow, shape.grow, shape.grow);
        // The search area is 2 mm larger on each side than the expected box, so a slightly
        // misplaced shape is still found and measured without reaching neighbouring shapes of the
        // same colour.
        const QRectF found =
            colourBox(printed.raster, shape.colour, expected.adjusted(-2, -2, 2, 2));
        QVERIFY2(PageMeasure::near(found, expected, Tolerance),
                 qPrintable(QString::fromLatin1(shape.name) + u' ' + PageMeasure::describe(found) +
                            QStringLiteral(" expected ") + PageMeasure::describe(expected)));
    }
    // The card: the top-left corner of its outline 15 mm from the top, 7 mm from the left.
    verifyCardAt(printed.raster, QPointF(7, 15));

    // The texts, as the card shows them with nothing chosen: left-aligned ones start at their
    // box plus the 0.53 mm inset, centred ones are centred in their box; all inside it.
    struct Text
    {
        const char* word;
        QRectF box;
        bool centred;
    };
    const Text texts[] = {
        {"Denominazione", {12.00, 12.00, 54.00, 3.80}, false},
        {"Indirizzo", {12.00, 15.70, 54.00, 3.70}, false},
        {"Recapiti", {12.00, 19.00, 54.00, 3.70}, false},
        {"Note", {12.00, 58.00, 82.00, 3.80}, true},
        {"Cognome", {40.00, 25.00, 55.00, 4.00}, false},
        {"Corso", {40.00, 29.00, 55.00, 3.80}, false},
        {"Classe", {40.00, 33.80, 31.00, 3.50}, false},
        {"Data", {40.00, 38.00, 23.00, 3.40}, false},
        {"GG/MM/AAAA", {41.40, 42.60, 22.20, 3.00}, true},
    };
    const PageMeasure::PdfPage& page = printed.pages[0];
    for (const Text& text : texts) {
        const auto found = page.find(QString::fromLatin1(text.word));
        QVERIFY2(!found.isEmpty(), text.word);
        const QRectF word = found.first().rect;
        const QRectF box = onPage(text.box);
        // 2 × 25.4/96 ≈ 0.529 mm, two pixels at 96 dpi.
        const double expectedX = text.centred ? box.center().x() : box.left() + 2 * 25.4 / 96;
        const double x = text.centred ? word.center().x() : word.left();
        // Glyph side bearings get an extra 0.05 mm on top of the 0.1 mm tolerance.
        QVERIFY2(std::abs(x - expectedX) < Tolerance + 0.05,
                 qPrintable(
                     QStringLiteral("%1 at %2, expected %3").arg(text.word).arg(x).arg(expectedX)));
        // Vertically a word only has to stay within its box, with 0.6 mm of slack above and below.
        QVERIFY2(word.top() >= box.top() - 0.6 && word.bottom() <= box.bottom() + 0.6,
                 qPrintable(QString::fromLatin1(text.word) + u' ' + PageMeasure::describe(word)));
    }
    // The print variant's captions; the end date placeholder too.
    QCOMPARE(page.find(u"rilascio:"_qs).size(), 1);
    QCOMPARE(page.find(u"scadenza:"_qs).size(), 1);
    // One placeholder is the date-of-issue field measured in the table above; the other is the end
    // date.
    QCOMPARE(page.find(u"GG/MM/AAAA"_qs).size(), 2);
    QCOMPARE(page.find(u"Scuola"_qs).size(), 1);
}

void TestCardDocument::landscapePage()
{
    m_services->printToPdf = pdf();
    produce(u"cmdStampa"_qs, [](QWidget* window) {
        // Clicked at (5,5) inside the radio button rather than at its centre.
        QTest::mouseClick(control<QRadioButton>(window, u"optOrizzontale"_qs), Qt::LeftButton, {},
                          QPoint(5, 5));
        press(window, u"btnLeftPlus"_qs, 2);
    });
    const Measured printed = measure();
    QCOMPARE(qRound(printed.pages[0].size.width()), 297);
    QCOMPARE(qRound(printed.pages[0].size.height()), 210);
    // Two presses on left plus move the card from (10,10) to (12,10). The page is now 297 × 210.
    verifyCardAt(printed.raster, QPointF(12, 10));
    QVERIFY(TestFiles::bytes(settingsPath()).contains("Orientamento=Orizzontale\r\n"));
    QVERIFY(TestFiles::bytes(settingsPath()).contains("Sinistro=2\r\n"));
}

void TestCardDocument::previewIgnoresMarginsAndOrientation()
{
    // A non-zero margin and a landscape orientation, none of which the preview may use.
    const QByteArray saved("[Margini Stampa]\r\nSuperiore=20\r\nSinistro=-7\r\n"
                           "[Stampa Tesserino]\r\nOrientamento=Orizzontale\r\n");
    QVERIFY(TestFiles::put(settingsPath(), saved));
    m_services->printToPdf = pdf();
    const QString opened = produce(u"cmdAnteprima"_qs, [](QWidget* window) {
        QCOMPARE(window->windowTitle(), u" Anteprima di stampa"_qs);
        // The preview window uses the same btnStampa, with a different caption.
        QCOMPARE(control<QPushButton>(window, u"btnStampa"_qs)->text(), u"Mostra anteprima"_qs);
        QVERIFY(!control<QLabel>(window, u"lblAttendere"_qs)->isVisible());
    });
    QCOMPARE(opened, u"frmAnteprimaTessera"_qs);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printDialogs, 0);
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
    QCOMPARE(TestFiles::bytes(settingsPath()), saved); // a preview writes nothing

    const Measured shown = measure();
    QCOMPARE(qRound(shown.pages[0].size.width()), 210);
    QCOMPARE(qRound(shown.pages[0].size.height()), 297);
    // The saved margins of 20 and −7 and landscape would move the card and turn the page. It stays
    // at (10,10) on portrait A4.
    verifyCardAt(shown.raster, QPointF(10, 10));
    // The preview's captions and its top-aligned name: 0.26 mm under the box's top.
    QCOMPARE(shown.pages[0].find(u"inizio:"_qs).size(), 1);
    QCOMPARE(shown.pages[0].find(u"fine:"_qs).size(), 1);
    QVERIFY(shown.pages[0].find(u"rilascio:"_qs).isEmpty());
    const QRectF name = shown.pages[0].find(u"Cognome"_qs).first().rect;
    // 25 + 0.265 mm, within 0.3 mm.
    QVERIFY2(std::abs(name.top() - (25 + 25.4 / 96)) < 0.3,
             qPrintable(PageMeasure::describe(name)));
}

void TestCardDocument::landscapePhotoFitsItsBox()
{
    control<Picture>(m_card, u"imgFoto"_qs)->setImage(solid(400, 200, Qt::red));
    m_services->printToPdf = pdf();
    produce(u"cmdStampa"_qs);
    const QImage raster = measure().raster;
    // At no margins the card corner is (10,10), so the photo box starts at (12, 25.8).
    const QRectF box(12, 25.8, 26, 28.8); // no margins
    const QRectF red = colourBox(raster, Qt::red, box.adjusted(-2, -2, 2, 2));
    // The full width, 13 mm high, centred: 7.9 mm blank above and below.
    QVERIFY2(PageMeasure::near(red, QRectF(12, 25.8 + 7.9, 26, 13), Tolerance),
             qPrintable(PageMeasure::describe(red)));
    // Blank bands above (26 to 33.5) and below (46.9 to 54.4) the red strip, which spans 33.7 to
    // 46.7. Each band stays 0.2 mm from the red and from the box's edges.
    QVERIFY(paintBox(raster, QRectF(12.2, 26, 25.6, 7.5)).isEmpty());
    QVERIFY(paintBox(raster, QRectF(12.2, 46.9, 25.6, 7.5)).isEmpty());
}

void TestCardDocument::settingsReadOnShow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("portrait");
    // No file: both margins read as 0, in portrait.
    QTest::newRow("missing") << QByteArray() << u"0"_qs << u"0"_qs << true;
    // LF line ends, and values with spaces around them, are still read: " 12 " gives 12 and "
    // Orizzontale" gives landscape.
    QTest::newRow("saved") << QByteArray("[Margini Stampa]\nSuperiore= 12 \nSinistro=-4\n"
                                         "[Stampa Tesserino]\nOrientamento= Orizzontale\n")
                           << u"12"_qs << u"-4"_qs << false;
    // An empty value and a missing Sinistro key both read as 0, and an unknown orientation falls
    // back to portrait.
    QTest::newRow("empty values, unknown orientation")
        << QByteArray("[Margini Stampa]\r\nSuperiore=\r\n[Stampa Tesserino]\r\nOrientamento=x\r\n")
        << u"0"_qs << u"0"_qs << true;
}

void TestCardDocument::settingsReadOnShow()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(bool, portrait);
    // The "missing" row writes no file at all.
    if (!file.isEmpty())
        QVERIFY(TestFiles::put(settingsPath(), file));
    bool checked = false;
    UserActions::whenModal([&](QWidget* window) {
        QCOMPARE(control<QLineEdit>(window, u"txtTop"_qs)->text(), top);
        QCOMPARE(control<QLineEdit>(window, u"txtLeft"_qs)->text(), left);
        QVERIFY(control<QLineEdit>(window, u"txtTop"_qs)->isReadOnly());
        QCOMPARE(control<QRadioButton>(window, u"optVerticale"_qs)->isChecked(), portrait);
        QCOMPARE(control<QRadioButton>(window, u"optOrizzontale"_qs)->isChecked(), !portrait);
        // btnStampaMouseDown: the wait shows as soon as the button goes down; released
        // away from the button, nothing is printed.
        auto* stampa = control<QPushButton>(window, u"btnStampa"_qs);
        QVERIFY(!control<QLabel>(window, u"lblAttendere"_qs)->isVisible());
        QTest::mousePress(stampa, Qt::LeftButton);
        QVERIFY(control<QLabel>(window, u"lblAttendere"_qs)->isVisible());
        // Released outside the button, so QAbstractButton emits no click and nothing is printed.
        QTest::mouseRelease(stampa, Qt::LeftButton, {}, QPoint(-5, -5));
        checked = true;
        QTest::mouseClick(control<QPushButton>(window, u"btnAnnulla"_qs), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(m_card, u"cmdStampa"_qs), Qt::LeftButton);
    // Proves the handler ran, since assertions inside it would not run if no modal window opened.
    QVERIFY(checked);
    // Annulla writes nothing.
    QCOMPARE(TestFiles::bytes(settingsPath()), file);
    // No print dialog was opened on the way to Annulla.
    QCOMPARE(m_services->printDialogs, 0);
}

void TestCardDocument::settingsSavedWhenDialogCancelled()
{
    // printToPdf is left unset here, and the test expects the dialog once, no PDF and no message,
    // yet the settings are written with Superiore=2.
    produce(u"cmdStampa"_qs, [](QWidget* window) { press(window, u"btnTopPlus"_qs, 2); });
    QCOMPARE(m_services->printDialogs, 1);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(TestFiles::bytes(settingsPath()),
             QByteArray("[Margini Stampa]\r\nSuperiore=2\r\nSinistro=0\r\n"
                        "[Stampa Tesserino]\r\nOrientamento=Verticale\r\n"));
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
}

void TestCardDocument::handEditedMargins()
{
    // A decimal margin written with a comma: "+" refuses it and keeps it, the print takes it.
    QVERIFY(TestFiles::put(settingsPath(), "[Margini Stampa]\r\nSuperiore=2,5\r\nSinistro=0\r\n"));
    m_services->printToPdf = pdf();
    produce(u"cmdStampa"_qs, [](QWidget* window) {
        press(window, u"btnTopPlus"_qs, 1);
        // "+" leaves the comma value as it was and reports one error message (checked after the
        // window closes).
        QCOMPARE(control<QLineEdit>(window, u"txtTop"_qs)->text(), u"2,5"_qs);
    });
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Error);
    // The print reads "2,5" as 2.5, so the card corner lands at (10, 12.5).
    verifyCardAt(measure().raster, QPointF(10, 12.5));

    // No number at all: the printing warning; the settings stay saved as shown.
    QFile::remove(pdf());
    // Superiore is not a number and Sinistro is missing. Sinistro is written back as 0 and
    // Superiore is kept as written.
    QVERIFY(TestFiles::put(settingsPath(), "[Margini Stampa]\r\nSuperiore=due\r\n"));
    produce(u"cmdStampa"_qs);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la stampante "
             "sia configurata correttamente."_qs);
    QVERIFY(!QFile::exists(pdf()));
    QVERIFY(TestFiles::bytes(settingsPath()).contains("Superiore=due\r\nSinistro=0\r\n"));
}

void TestCardDocument::printingFailureWarnsAndCloses()
{
    // A folder that does not exist, so writing the PDF fails.
    m_services->printToPdf = m_dir.filePath(u"no such folder/tesserino.pdf"_qs);
    produce(u"cmdStampa"_qs, [](QWidget* window) { press(window, u"btnLeftPlus"_qs, 4); });
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la stampante "
             "sia configurata correttamente."_qs);
    // The print window is closed after the warning, leaving no dialog under the card window.
    QCOMPARE(m_card->findChildren<QDialog*>().size(), 0);
    // The four presses were saved even though printing failed.
    QVERIFY(TestFiles::bytes(settingsPath()).contains("Sinistro=4\r\n"));
}

// The standard test entry point, unlike the other test's own main, since this test needs no screen
// configuration.
QTEST_MAIN(TestCardDocument)
#include "tst_card_document.moc"
