// The ID cards of a whole class, printed from the ID-card window: the choice of course and
// class, the A4 sheet and the one-card-a-page layout measured in the PDF they produce, the
// photos and the silhouette, and what prints nothing.

#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "app/widgets/Picture.h"
#include "cards/ClassCards.h"
#include "common/DataFolder.h"
#include "print/PageMeasure.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using UserActions::control;

namespace {

// A stroke of this width is centred on its path, so its painted edge lies LineWidth / 2 (about
// 0.132 mm) outside the line that was drawn; cardCorner and the cut-mark checks add or allow that
// half.
constexpr double LineWidth = 25.4 / 96; // every outline and mark: one pixel at 96 dpi
// At 20 px per mm one pixel is 0.05 mm, so Tolerance below spans two pixels.
constexpr double PxPerMm = 20;          // the PDF is read back at 508 dpi
// Greatest allowed difference, in mm and on each axis, between a measured position and the
// expected one.
constexpr double Tolerance = 0.1;
// Colour of the card's header band, which cardCorner looks for.
const QColor Navy(0, 0, 0x80);
// Colour painted in the photo box of a student who has no photo file.
const QColor Silhouette(0x7F, 0x93, 0xAB);

// One archive record that init writes; photo decides whether a red JPEG is saved for it.
struct Pupil
{
    const char* name;
    const char* course;
    const char* className;
    bool photo;
};

// 23 students in two classes, in archive order (not name order). Bianchi Anna has no photo.
const Pupil kPupils[] = {
    {"Rossi Mario", "Estetica", "1A", true},      {"Verdi Luca", "Estetica", "2A", true},
    {"Bianchi Anna", "Estetica", "1A", false},    {"Neri Paola", "Estetica", "1A", true},
    {"Gallo Sara", "Informatica", "1A", true},    {"Costa Elena", "Estetica", "1A", true},
    {"Fontana Ugo", "Estetica", "2A", true},      {"Conti Marta", "Estetica", "1A", true},
    {"Esposito Gino", "Estetica", "1A", true},    {"Ricci Irene", "Estetica", "2A", true},
    {"Marino Dario", "Estetica", "1A", true},     {"Greco Nadia", "Informatica", "1A", true},
    {"Bruno Carla", "Estetica", "1A", true},      {"Moretti Ivo", "Estetica", "2A", true},
    {"Romano Lia", "Estetica", "1A", true},       {"Colombo Piero", "Estetica", "2A", true},
    {"Ferrari Alda", "Estetica", "1A", true},     {"Lombardi Rita", "Informatica", "1A", true},
    {"Barbieri Ezio", "Estetica", "1A", true},    {"Santoro Olga", "Estetica", "2A", true},
    {"Mariani Tito", "Estetica", "1A", true},     {"Rinaldi Gea", "Estetica", "2A", true},
    {"Caruso Bice", "Estetica", "1A", true},
};

// The area `mm` of page `page` of the PDF as pixels, PxPerMm to the millimetre.
QImage rasterise(const QString& pdf, int page, const QRectF& mm)
{
    // pdftoppm with -singlefile writes prefix plus ".png"; the old raster is removed first so that
    // a run which writes nothing leaves a null image instead of the previous area.
    const QString prefix = pdf + u".raster"_qs;
    QFile::remove(prefix + u".png"_qs);
    // The area in raster pixels: for instance 4 × 8.2 mm at (17, 5) becomes 80 × 164 px at (340,
    // 100).
    const QRect px(QPointF(mm.topLeft() * PxPerMm).toPoint(), QSizeF(mm.size() * PxPerMm).toSize());
    // Renders only the one page at PxPerMm × 25.4 = 508 dpi and crops it to px, so the image's
    // pixel (0, 0) is the area's top-left corner.
    QProcess::execute(u"pdftoppm"_qs,
                      {u"-r"_qs, QString::number(PxPerMm * 25.4), u"-png"_qs, u"-singlefile"_qs,
                       u"-f"_qs, QString::number(page), u"-l"_qs, QString::number(page), u"-x"_qs,
                       QString::number(px.x()), u"-y"_qs, QString::number(px.y()), u"-W"_qs,
                       QString::number(px.width()), u"-H"_qs, QString::number(px.height()), pdf,
                       prefix});
    // RGB32 gives every raster the same pixel format for the colour test.
    return QImage(prefix + u".png"_qs).convertToFormat(QImage::Format_RGB32);
}

// Pixels within a few steps of `colour`, in page mm, of the area `mm` rasterised from the PDF.
QRectF colourBox(const QString& pdf, int page, const QRectF& mm, const QColor& colour)
{
    const QImage image = rasterise(pdf, page, mm);
    // Ratio between this raster's scale and PageMeasure's own PxPerMm; dividing box's result by it
    // gives millimetres from the area's corner.
    constexpr double k = PxPerMm / PageMeasure::PxPerMm;
    // A pixel matches when its three channel differences add up to 12 or less: against navy (0, 0,
    // 128), (3, 2, 133) matches with 10 and (0, 0, 141) fails with 13.
    const QRectF found = PageMeasure::box(image, [&](const QColor& pixel) {
        return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                   std::abs(pixel.blue() - colour.blue()) <=
               12;
    });
    // No matching pixel gives an empty rectangle, which callers test with isEmpty.
    if (found.isEmpty())
        return {};
    // Shifted by the area's corner back into page millimetres.
    return QRectF(found.topLeft() / k, found.size() / k).translated(mm.topLeft());
}

// The card's top-left corner, found from its navy header band (1 mm inside the card) within
// the 86 × 54 mm cell at `cell`; a null point when there is no card.
QPointF cardCorner(const QString& pdf, int page, const QPointF& cell)
{
    // Searches 85 × 13 mm starting 0.4 mm inside the cell, the top strip where the header band
    // lies; a cell without a card has no navy and so yields a null corner.
    const QRectF header = colourBox(pdf, page, QRectF(cell + QPointF(0.4, 0.4), QSizeF(85, 13)), Navy);
    if (header.isEmpty())
        return {};
    // The box starts at the outer edge of the band's outline; half a line width brings it to the
    // drawn line and 1 mm more out to the card: an outer edge at 19.868 mm gives 20 and then 19.
    return header.topLeft() + QPointF(LineWidth / 2, LineWidth / 2) - QPointF(1, 1);
}

// True when both coordinates differ by at most Tolerance: (19.08, 13.45) is near (19, 13.5), while
// (19.2, 13.5) is not.
bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= Tolerance && std::abs(a.y() - b.y()) <= Tolerance;
}

// Two decimals, for failure messages.
QString describe(const QPointF& p)
{
    return QStringLiteral("(%1, %2) mm").arg(p.x(), 0, 'f', 2).arg(p.y(), 0, 'f', 2);
}

} // namespace

// Each test function starts from a fresh archive written from kPupils and a freshly started
// application; m_services counts print dialogs and previews, records messages, and sends prints to
// the PDF file it is given.
class TestClassCards : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in init before Startup::start and reset in cleanup only after the windows are
    // cleared.
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    // The ID-card window, whose cmdStampaClasse opens the class window and whose cmdStampa opens
    // the single print.
    QWidget* m_card = nullptr;

    // Where printClass points printToPdf; init removes it before every test function.
    QString pdf() const { return m_dir.filePath(u"classe.pdf"_qs); }
    // The print settings file; tests write it before printing and compare its bytes afterwards to
    // show it is not rewritten.
    QString settingsPath() const { return m_dir.filePath(u"Tesserini.ini"_qs); }

    // Opens the class window from the ID card, lets `act` use it; returns its caption.
    QString openClass(const std::function<void(QWidget*)>& act)
    {
        QString caption;
        // Registered before the click so that it is in place when the class window opens modally;
        // it reads the caption first, then runs act.
        UserActions::whenModal([&](QWidget* window) {
            caption = window->windowTitle();
            act(window);
        });
        QTest::mouseClick(control<QPushButton>(m_card, u"cmdStampaClasse"_qs), Qt::LeftButton);
        return caption;
    }
    static void choose(QWidget* window, const QString& course, const QString& className)
    {
        // The course is set first because the class list depends on it: Informatica offers only
        // Tutte and 1A. A name not in a list gives findText -1, which leaves that box with no
        // current item.
        auto* cboCorso = control<QComboBox>(window, u"cboCorso"_qs);
        cboCorso->setCurrentIndex(cboCorso->findText(course));
        auto* cboClasse = control<QComboBox>(window, u"cboClasse"_qs);
        cboClasse->setCurrentIndex(cboClasse->findText(className));
    }
    static void click(QWidget* window, const QString& name)
    {
        QTest::mouseClick(control<QWidget>(window, name), Qt::LeftButton);
    }
    // Prints the chosen class in the chosen layout into the PDF.
    void printClass(const QString& course, const QString& className, const QString& layout,
                    const QString& button = u"btnStampa"_qs)
    {
        // Set before the window opens, so the print that button starts lands in pdf().
        m_services->printToPdf = pdf();
        openClass([&](QWidget* window) {
            choose(window, course, className);
            click(window, layout);
            click(window, button);
        });
    }

private slots:
    void init();
    void cleanup();

    void choiceListsTheRightNumber_data();
    void choiceListsTheRightNumber();
    void a4SheetPlacesCardsOnTheGrid();
    void cutMarksOutsideTheCards();
    void studentWithoutPhotoGetsTheSilhouette();
    void onePerPageAsTheSinglePrint_data();
    void onePerPageAsTheSinglePrint();
    void previewShowsEveryPage();
    void emptyChoicePrintsNothing();
    void cancelledDialogPrintsNothing();
    void badMarginsWarn();
    void photosKeptAtPrintSize();
};

void TestClassCards::init()
{
    // Points the application's data at the temporary directory.
    DataFolder::setPath(m_dir.path());
    // Files left by the previous test function, such as PDFs, settings and the archive, are
    // removed so every function starts alike.
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
    // Drops the Anagrafica folder and everything under it before the records are written again.
    QDir(m_dir.filePath(u"Anagrafica"_qs)).removeRecursively();
    StudentArchive archive;
    for (const Pupil& pupil : kPupils) {
        StudentRecord record;
        record.Studente = QString::fromLatin1(pupil.name);
        record.Corso = QString::fromLatin1(pupil.course);
        record.Classe = QString::fromLatin1(pupil.className);
        record.Inizio = u"01/09/2024"_qs;
        record.Fine = u"30/06/2025"_qs;
        // append returns the record's position, which names its photo file through photoPath.
        const qint64 position = archive.append(record);
        if (pupil.photo) {
            // A 600 × 800 (3 : 4) all-red photo, so the printed photo can be found by colour and
            // its fitted size checked.
            QImage photo(600, 800, QImage::Format_RGB32);
            photo.fill(Qt::red);
            QVERIFY(PhotoFile::saveJpeg(photo, StudentArchive::photoPath(position)));
        }
    }
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_card = WindowFlow::find(u"frmTessera"_qs);
    // Moves the flow from the frmPassword window to the ID card, so its buttons can be clicked.
    WindowFlow::moveTo(m_card, WindowFlow::find(u"frmPassword"_qs));
}

void TestClassCards::cleanup()
{
    // The windows go first, the services they were started with after.
    m_windows.clear();
    m_services.reset();
}

void TestClassCards::choiceListsTheRightNumber_data()
{
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<int>("count");
    // Every class list starts with Tutte, which stands for the whole course, followed by its
    // classes.
    const QStringList estetica{u"Tutte"_qs, u"1A"_qs, u"2A"_qs};
    // Counts from kPupils: Estetica 1A has 13, 2A has 7, together 20; Informatica 1A has 3.
    QTest::newRow("one class") << u"Estetica"_qs << u"1A"_qs << estetica << 13;
    QTest::newRow("other class") << u"Estetica"_qs << u"2A"_qs << estetica << 7;
    QTest::newRow("whole course") << u"Estetica"_qs << u"Tutte"_qs << estetica << 20;
    QTest::newRow("same class, other course")
        << u"Informatica"_qs << u"1A"_qs << QStringList{u"Tutte"_qs, u"1A"_qs} << 3;
}

void TestClassCards::choiceListsTheRightNumber()
{
    QFETCH(QString, course);
    QFETCH(QString, className);
    QFETCH(QStringList, classes);
    QFETCH(int, count);
    QStringList courses, shownClasses;
    QString number;
    bool onePerPage = false;
    // Reads both lists and the count, then cancels, so nothing is printed.
    const QString caption = openClass([&](QWidget* window) {
        auto* cboCorso = control<QComboBox>(window, u"cboCorso"_qs);
        for (int i = 0; i < cboCorso->count(); ++i)
            courses << cboCorso->itemText(i);
        choose(window, course, className);
        auto* cboClasse = control<QComboBox>(window, u"cboClasse"_qs);
        for (int i = 0; i < cboClasse->count(); ++i)
            shownClasses << cboClasse->itemText(i);
        number = control<QLabel>(window, u"lblNumero"_qs)->text();
        // One card a page is the layout chosen when the window opens.
        onePerPage = control<QRadioButton>(window, u"optUnaPerPagina"_qs)->isChecked();
        click(window, u"btnAnnulla"_qs);
    });
    QCOMPARE(caption, u" Stampa tesserini di una classe"_qs);
    QCOMPARE(courses, (QStringList{u"Estetica"_qs, u"Informatica"_qs}));
    QCOMPARE(shownClasses, classes);
    QCOMPARE(number, QStringLiteral("Tesserini da stampare: %1").arg(count));
    QVERIFY(onePerPage);
    QCOMPARE(m_services->printDialogs, 0);
}

void TestClassCards::a4SheetPlacesCardsOnTheGrid()
{
    printClass(u"Estetica"_qs, u"1A"_qs, u"optFoglioA4"_qs);
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    QCOMPARE(m_services->printDialogs, 1);
    const QList<PageMeasure::PdfPage> pages = PageMeasure::readPdf(pdf());
    // Ten cards fit a sheet, so 13 cards take two pages: 10 and 3.
    QCOMPARE(pages.size(), 2); // 13 cards: 10 and 3
    QCOMPARE(qRound(pages[0].size.width()), 210);
    QCOMPARE(qRound(pages[0].size.height()), 297);

    // Two columns by five rows centred on the page: 19 mm left and right, 13.5 mm above and
    // below; cards in name order, row by row.
    QStringList expected;
    // The expected order is the sorted surnames of Estetica 1A: Barbieri, Bianchi, Bruno through
    // Mariani, Marino on page 1, then Neri, Romano, Rossi on page 2.
    for (const Pupil& pupil : kPupils) {
        if (QLatin1String(pupil.course) == "Estetica" && QLatin1String(pupil.className) == "1A")
            expected << QString::fromLatin1(pupil.name).section(u' ', 0, 0);
    }
    expected.sort();
    // All 20 cells of both pages are checked, so the 7 after the last card must hold no card.
    for (int card = 0; card < 20; ++card) {
        const int page = card / 10 + 1;
        // The grid is 2 × 86 = 172 mm wide and 5 × 54 = 270 mm high, leaving (210 − 172) / 2 = 19
        // and (297 − 270) / 2 = 13.5 mm; card 13 falls on page 2, column 1, row 1, at (105, 67.5).
        const QPointF cell(19 + (card % 2) * 86, 13.5 + (card % 10 / 2) * 54);
        const QPointF corner = cardCorner(pdf(), page, cell);
        if (card >= expected.size()) {
            QVERIFY2(corner.isNull(), qPrintable(QStringLiteral("card %1 printed").arg(card)));
            continue;
        }
        QVERIFY2(near(corner, cell), qPrintable(QStringLiteral("card %1 at %2, expected %3")
                                                    .arg(card)
                                                    .arg(describe(corner), describe(cell))));
        // The card's surname appears once on its page, inside its own cell.
        const auto names = pages[page - 1].find(expected[card]);
        QCOMPARE(names.size(), 1);
        QVERIFY(QRectF(cell, QSizeF(86, 54)).contains(names.first().rect));
    }
}

void TestClassCards::cutMarksOutsideTheCards()
{
    // The sheet's geometry is checked directly, before anything is printed.
    const ClassCards::Sheet sheet = ClassCards::a4Sheet();
    const QRectF grid(19, 13.5, 172, 270);
    // 18 marks: three vertical card edges (x 19, 105, 191) marked above and below, and six row
    // edges (y 13.5 to 283.5 in 54 mm steps) marked left and right.
    QCOMPARE(sheet.cutMarks.size(), size_t(2 * 3 + 2 * 6));
    for (const QLineF& mark : sheet.cutMarks) {
        // Along a card edge, in the margin: both ends outside the cards.
        QVERIFY(!grid.contains(mark.p1()) && !grid.contains(mark.p2()));
        QVERIFY(mark.dx() == 0 || mark.dy() == 0);
    }

    // Three Informatica cards fill only the top of page 1, yet the marks above the grid are
    // measured there.
    printClass(u"Informatica"_qs, u"Tutte"_qs, u"optFoglioA4"_qs);
    // Measured in the PDF: the marks above the cards, 1 to 6 mm above them at each edge.
    const double half = LineWidth / 2;
    // Each column edge is searched 2 mm either side, from y 5 to 13.2; the mark's line runs from
    // 7.5 to 12.5 mm, 6 to 1 mm above the grid at 13.5, and its painted box is LineWidth wider and
    // longer.
    for (const double x : {19.0, 105.0, 191.0}) {
        const QRectF found = colourBox(pdf(), 1, QRectF(x - 2, 5, 4, 8.2), Qt::black);
        const QRectF expected(x - half, 7.5 - half, LineWidth, 5 + LineWidth);
        QVERIFY2(PageMeasure::near(found, expected, Tolerance),
                 qPrintable(PageMeasure::describe(found)));
    }
    // Nothing else in the margins beside the cards than the marks at the row edges.
    const QRectF left = colourBox(pdf(), 1, QRectF(0, 14, 18.6, 53), Qt::black);
    QVERIFY2(left.isEmpty(), qPrintable(PageMeasure::describe(left)));
}

void TestClassCards::studentWithoutPhotoGetsTheSilhouette()
{
    printClass(u"Estetica"_qs, u"1A"_qs, u"optFoglioA4"_qs);
    // In name order Barbieri Ezio comes first, then Bianchi Anna, who has no photo.
    const auto photoBox = [](const QPointF& cell) {
        // The photo box in cell coordinates: 2 mm from the left, 15.8 mm from the top, 26 × 28.8
        // mm.
        return QRectF(cell + QPointF(2, 15.8), QSizeF(26, 28.8));
    };
    const QPointF barbieri(19, 13.5), bianchi(105, 13.5);
    // The silhouette is drawn and no red photo is.
    QVERIFY(!colourBox(pdf(), 1, photoBox(bianchi), Silhouette).isEmpty());
    QVERIFY(colourBox(pdf(), 1, photoBox(bianchi), Qt::red).isEmpty());
    const QRectF red = colourBox(pdf(), 1, photoBox(barbieri), Qt::red);
    // A 3 : 4 photo fills the box's height, centred left to right.
    const QSizeF fitted = QSizeF(3, 4).scaled(QSizeF(26, 28.8), Qt::KeepAspectRatio);
    const QRectF expected(photoBox(barbieri).center() - QPointF(fitted.width(), fitted.height()) / 2,
                          fitted);
    QVERIFY2(PageMeasure::near(red, expected, Tolerance), qPrintable(PageMeasure::describe(red)));
}

void TestClassCards::onePerPageAsTheSinglePrint_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QSizeF>("paper");
    // In every row the card's corner is (10 + Sinistro, 10 + Superiore) mm: Sinistro −3 and
    // Superiore 5 give (7, 15), a decimal comma is read as in 2,5, and no file gives (10, 10);
    // Orientamento picks portrait or landscape A4.
    QTest::newRow("portrait, moved")
        << QByteArray("[Margini Stampa]\r\nSuperiore=5\r\nSinistro=-3\r\n"
                      "[Stampa Tesserino]\r\nOrientamento=Verticale\r\n")
        << QPointF(7, 15) << QSizeF(210, 297);
    QTest::newRow("landscape, decimal")
        << QByteArray("[Margini Stampa]\r\nSuperiore=2,5\r\nSinistro=4\r\n"
                      "[Stampa Tesserino]\r\nOrientamento=Orizzontale\r\n")
        << QPointF(14, 12.5) << QSizeF(297, 210);
    QTest::newRow("no settings") << QByteArray() << QPointF(10, 10) << QSizeF(210, 297);
}

void TestClassCards::onePerPageAsTheSinglePrint()
{
    QFETCH(QByteArray, settings);
    QFETCH(QPointF, corner);
    QFETCH(QSizeF, paper);
    // The file is written only when the row has bytes, so the no-settings row prints without one.
    if (!settings.isEmpty())
        QVERIFY(TestFiles::put(settingsPath(), settings));

    printClass(u"Informatica"_qs, u"Tutte"_qs, u"optUnaPerPagina"_qs);
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    const QList<PageMeasure::PdfPage> pages = PageMeasure::readPdf(pdf());
    QCOMPARE(pages.size(), 3);
    // Informatica in name order, one card a page.
    const QStringList names{u"Gallo"_qs, u"Greco"_qs, u"Lombardi"_qs};
    for (int page = 1; page <= 3; ++page) {
        QCOMPARE(qRound(pages[page - 1].size.width()), qRound(paper.width()));
        QCOMPARE(qRound(pages[page - 1].size.height()), qRound(paper.height()));
        // The cell given is 0.3 mm before the corner, so cardCorner's search, 0.4 mm into the
        // cell, begins 0.1 mm inside the expected card.
        const QPointF found = cardCorner(pdf(), page, corner - QPointF(0.3, 0.3));
        QVERIFY2(near(found, corner), qPrintable(describe(found)));
        QCOMPARE(pages[page - 1].find(names[page - 1]).size(), 1);
    }
    // The class print reads the settings and never writes them.
    QCOMPARE(TestFiles::bytes(settingsPath()), settings);

    // The single print, at the same settings, puts its card at the same place and the school
    // texts at the same places.
    const QString single = m_dir.filePath(u"singola.pdf"_qs);
    m_services->printToPdf = single;
    // The single-print window is answered with its own Stampa button.
    UserActions::whenModal(
        [](QWidget* window) { click(window, u"btnStampa"_qs); });
    QTest::mouseClick(control<QPushButton>(m_card, u"cmdStampa"_qs), Qt::LeftButton);
    const QList<PageMeasure::PdfPage> singlePages = PageMeasure::readPdf(single);
    QCOMPARE(singlePages.size(), 1);
    QVERIFY(near(cardCorner(single, 1, corner - QPointF(0.3, 0.3)), corner));
    // value(0) avoids indexing an empty result; the single print's rect must be non-null, so the
    // word has to be found there, and the class print's must lie within Tolerance of it.
    for (const QString& word : {u"Denominazione"_qs, u"Recapiti"_qs, u"Note"_qs}) {
        const QRectF inSingle = singlePages[0].find(word).value(0).rect;
        const QRectF inClass = pages[0].find(word).value(0).rect;
        QVERIFY2(!inSingle.isNull() && PageMeasure::near(inClass, inSingle, Tolerance),
                 qPrintable(word + u' ' + PageMeasure::describe(inClass)));
    }
}

void TestClassCards::previewShowsEveryPage()
{
    // Anteprima instead of Stampa counts as a preview, not a print dialog, and its pages still
    // reach pdf(): 20 Estetica cards on two sheets.
    printClass(u"Estetica"_qs, u"Tutte"_qs, u"optFoglioA4"_qs, u"btnAnteprima"_qs);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printDialogs, 0);
    QCOMPARE(PageMeasure::readPdf(pdf()).size(), 2); // 20 cards
}

void TestClassCards::emptyChoicePrintsNothing()
{
    // Without the archive no course or class is listed and the count is 0.
    QVERIFY(QFile::remove(StudentArchive::path()));
    m_services->printToPdf = pdf();
    QString number;
    bool stillOpen = false;
    openClass([&](QWidget* window) {
        QCOMPARE(control<QComboBox>(window, u"cboCorso"_qs)->count(), 0);
        number = control<QLabel>(window, u"lblNumero"_qs)->text();
        // Stampa with nothing to print leaves the window open and the waiting label hidden, shows
        // one information message and opens no print dialog.
        click(window, u"btnStampa"_qs);
        stillOpen = window->isVisible();
        QVERIFY(control<QLabel>(window, u"lblAttendere"_qs)->isHidden());
        click(window, u"btnAnnulla"_qs);
    });
    QCOMPARE(number, u"Tesserini da stampare: 0"_qs);
    QVERIFY(stillOpen);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Information);
    QCOMPARE(m_services->lastMessage(),
             u"Nessuno studente del corso e della classe scelti: non c'è nessun tesserino da "
             u"stampare."_qs);
    QCOMPARE(m_services->printDialogs, 0);
    QVERIFY(!QFile::exists(pdf()));
}

void TestClassCards::cancelledDialogPrintsNothing()
{
    // printToPdf is left unset here and Stampa is pressed with the preselected choice; one print
    // dialog is counted, yet no message, no PDF and no settings file follow.
    openClass([&](QWidget* window) { click(window, u"btnStampa"_qs); });
    QCOMPARE(m_services->printDialogs, 1);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(!QFile::exists(pdf()));
    QVERIFY(!QFile::exists(settingsPath()));
}

void TestClassCards::badMarginsWarn()
{
    // A top margin that is not a number.
    const QByteArray settings("[Margini Stampa]\r\nSuperiore=abc\r\n");
    QVERIFY(TestFiles::put(settingsPath(), settings));
    // The print stops before any dialog: one warning, no PDF, and the settings file stays byte for
    // byte as written.
    printClass(u"Estetica"_qs, u"1A"_qs, u"optUnaPerPagina"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Warning);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: la stampa non è andata a buon fine.\n\r\n\rAccertarsi che la "
             u"stampante sia configurata correttamente."_qs);
    QCOMPARE(m_services->printDialogs, 0);
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(TestFiles::bytes(settingsPath()), settings);
}

void TestClassCards::photosKeptAtPrintSize()
{
    // A camera's photo is kept at 300 dpi in the 26 × 28.8 mm box; a small one as it is.
    QCOMPARE(ClassCards::photoPrintSize({3000, 4000}), QSize(255, 340));
    QCOMPARE(ClassCards::photoPrintSize({4000, 1000}), QSize(307, 76));
    QCOMPARE(ClassCards::photoPrintSize({136, 174}), QSize(136, 174));

    // Built straight from the students of Estetica 1A with an empty second argument and a fixed
    // date, without any window; 13 cards on A4 make 2 pages.
    ClassCards::Document document(ClassCards::students(u"Estetica"_qs, u"1A"_qs), {},
                                  ClassCards::a4Sheet(), QDate(2024, 3, 5));
    QCOMPARE(document.pageCount(), 2);
    const PreparedPage page = document.page(0);
    int photos = 0;
    // Every imgFoto on page 1 holds init's 600 × 800 photo reduced to 255 × 340.
    for (const DrawItem& item : page.items) {
        if (item.name == u"imgFoto") {
            ++photos;
            QCOMPARE(item.image.size(), QSize(255, 340));
        }
    }
    QCOMPARE(photos, 9); // ten cards, one without a photo and no silhouette given
}

QTEST_MAIN(TestClassCards)
#include "tst_class_cards.moc"
