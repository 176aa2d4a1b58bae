// The receipt document: both copies where the template tables put them, the words line, the
// logo, and the preview and print windows opened from the receipt window.

#include "PageMeasure.h"
#include "common/DataFolder.h"
#include "print/ReceiptDocument.h"
#include "receipts/TfrmLogo.h"
#include "receipts/TfrmRicevuta.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace PageMeasure;
using UserActions::control;

namespace {

// Text sits 2 px in from the sides of its box and 1 px down from its top (96 px per inch).
constexpr double InsetX = 25.4 / 96 * 2;
// One pixel at 96 px per inch is 25.4 / 96 ≈ 0.265 mm, so text starts about 0.265 mm below its
// box's top; InsetX above is two such pixels, ≈ 0.529 mm.
constexpr double InsetTop = 25.4 / 96;
// The allowance, in mm either way, that misplacement(), inside() and the position checks use; on a
// page rasterised at 10 px per mm it is three pixels.
constexpr double Tolerance = 0.3;

// The width of Arial's blank at `points`: 0.278 em.
double blankWidth(double points)
{
    // 0.2778 em in mm: at 16 pt, 0.2778 × 16 = 4.445 pt, × 25.4 / 72 ≈ 1.568 mm, the gap one blank
    // leaves between two words.
    return 0.2778 * points * 25.4 / 72;
}

// A text of the receipt as the template tables place it in the payer's copy, with the top
// (and left, when not 0) of its twin in the payee's copy. `first` and `last` are its first and
// last printed words.
struct TextPlace
{
    // The template object's name, used only to label a failure.
    const char* object;
    const char* first;
    const char* last;
    // The text box in the payer's copy, in mm from the paper's top-left corner.
    QRectF box;
    // The box's top in the payee's copy; its width and height stay the same.
    double topB;
    // The payee's left when it differs, as for txtImpLettere (26.20 in the payer's copy, 26.00 in
    // the payee's); 0 keeps the payer's left.
    double leftB = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    const char* lastB = nullptr; // the payee's copy ends with another word
};

// Short names so that each row of kTexts fits on a line.
constexpr HAlign Centre = HAlign::Centre, Right = HAlign::Right, Left = HAlign::Left;
// Vertical centring is named Middle in the table.
constexpr VAlign Middle = VAlign::Centre;

// The full receipt of fillReceipt(), printed.
// clang-format off
const TextPlace kTexts[] = {
    {"txtNumRic", "Ricevuta", "7", {121.00, 16.60, 74.00, 8.00}, 172.00},
    {"txtData", "Data:", "05/03/2024", {121.00, 26.80, 74.00, 7.00}, 182.20},
    {"txtRicevente01", "Istituto", "Aurora", {55.00, 14.00, 63.00, 4.00}, 169.00},
    {"txtRicevente02", "Via", "12", {55.00, 20.00, 63.00, 4.00}, 175.00},
    {"txtRicevente03", "20100", "Milano", {55.00, 26.00, 63.00, 4.00}, 181.00},
    {"txtRicevente04", "P.IVA", "01234567890", {55.00, 32.00, 63.00, 4.00}, 187.00},
    {"Memo5", "Ricevuti", "da", {17.00, 41.00, 20.00, 4.40}, 197.00},
    {"txtPagatore01", "Rossi", "Mario", {39.00, 41.00, 155.00, 4.40}, 197.00},
    {"txtPagatore02", "Corso", "Italia", {39.00, 46.00, 155.00, 4.40}, 202.00},
    {"txtImpLettere", "CENTOVENTI/50", "CENTOVENTI/50", {26.20, 54.00, 167.00, 4.00}, 210.00,
     26.00},
    {"titUfficioTer", "(IN", "LETTERE)", {25.00, 60.00, 169.00, 3.40}, 216.00, 0, Centre},
    {"Memo6", "Per", "Per", {17.00, 66.00, 8.00, 4.40}, 221.60},
    {"txtCausale01", "Iscrizione", "2024", {27.00, 66.00, 167.00, 4.40}, 221.60},
    {"txtCausale02", "Seconda", "rata", {27.00, 71.00, 167.00, 4.40}, 226.60},
    {"titBollo", "BOLLO", "VIGENTE", {15.00, 96.00, 53.00, 5.00}, 251.40, 15.50, Centre, Middle,
     "SULL'ORIGINALE"},
    {"Memo11", "(OVE", "RICHIESTO)", {15.00, 101.00, 53.00, 5.00}, 256.40, 15.50, Centre, Middle},
    {"Memo7", "TOTALE", ":", {80.00, 88.80, 37.00, 8.00}, 243.80, 0, Right},
    {"txtImporto", "120", "120", {132.00, 89.20, 49.00, 7.00}, 244.40, 0, Right, Middle},
    {"txtCents", "50", "50", {186.00, 89.20, 9.00, 7.00}, 244.40, 0, Centre, Middle},
    {"Memo10", "(IN", "CIFRE)", {131.00, 98.00, 65.00, 3.40}, 253.00, 0, Centre},
    {"Memo12", "(FIRMA)", "(FIRMA)", {99.00, 117.00, 90.00, 3.40}, 272.00, 0, Centre},
    {"Memo13", "COPIA", "PAGATORE", {11.50, 126.00, 187.00, 4.40}, 281.00, 0, Left, Middle,
     "RICEVENTE"},
};
// clang-format on

// Where a text box of the payer's copy lies in the payee's copy.
QRectF inPayeeCopy(const QRectF& box, double topB, double leftB)
{
    // leftB of 0 means "same left". For example, txtImpLettere {26.20, 54, 167, 4} with topB 210
    // and leftB 26 becomes (26, 210, 167, 4).
    return QRectF(leftB != 0 ? leftB : box.left(), topB, box.width(), box.height());
}

// The word `text` of `page` nearest to the line at `top` mm (and left of `before`, when
// given); nullptr when the page has no such word.
const Word* nearest(const PdfPage& page, const QString& text, double top,
                    double before = std::numeric_limits<double>::max())
{
    // The pointer points into page.words, so it is valid only while the caller's page lives.
    const Word* found = nullptr;
    // Words whose left lies beyond `before` are skipped. A word that starts exactly at `before`
    // still counts, so a one-word text such as "120" finds its own last word as its first.
    for (const Word& word : page.words) {
        if (word.text != text || word.rect.left() > before)
            continue;
        // A closer line wins. On the same line (tops within 0.5 mm) the word further right wins,
        // so the first word chosen is the one nearest to the last word that is left of it.
        if (!found || std::abs(word.rect.top() - top) < std::abs(found->rect.top() - top) ||
            (std::abs(word.rect.top() - found->rect.top()) < 0.5 &&
             word.rect.left() > found->rect.left()))
            found = &word;
    }
    // Null when no word of the page has that text, or none lies left of `before`.
    return found;
}

// Why the text between `first` and `last` does not sit in `box` as aligned; empty when it does.
QString misplacement(const Word& first, const Word& last, const QRectF& box, HAlign hAlign,
                     VAlign vAlign)
{
    // x is the measured edge or middle of the printed line and expectedX is where the box and
    // alignment put it; both are in mm.
    double x = 0, expectedX = 0;
    switch (hAlign) {
    case HAlign::Left:
        // Left: the first word's left edge against the box's left plus the inset; for txtNumRic,
        // 121 + 0.529 = 121.529 mm.
        x = first.rect.left(), expectedX = box.left() + InsetX;
        break;
    case HAlign::Right:
        // Right: the last word's right edge against the box's right minus the inset; for Memo7, 80
        // + 37 − 0.529 = 116.471 mm.
        x = last.rect.right(), expectedX = box.right() - InsetX;
        break;
    case HAlign::Centre:
        // Centre: the middle of the first word's left and the last word's right against the box's
        // middle; for titUfficioTer, 25 + 169 / 2 = 109.5 mm. No inset applies.
        x = (first.rect.left() + last.rect.right()) / 2, expectedX = box.center().x();
        break;
    }
    // A centred line's middle lies in the middle of the box below the top inset.
    const double y = vAlign == VAlign::Top ? first.rect.top() : first.rect.center().y();
    // For titBollo (top 96, height 5), the middle is (96 + 0.265 + 101) / 2 ≈ 98.63 mm, which is
    // compared with the first word's vertical centre.
    const double expectedY =
        vAlign == VAlign::Top ? box.top() + InsetTop : (box.top() + InsetTop + box.bottom()) / 2;
    // Both axes must be within Tolerance; a miss on either one yields the message.
    if (std::abs(x - expectedX) <= Tolerance && std::abs(y - expectedY) <= Tolerance)
        return {};
    // Two decimals, enough to show misses of a tenth of a millimetre.
    return QStringLiteral("at %1, %2 mm instead of %3, %4 mm")
        .arg(x, 0, 'f', 2)
        .arg(y, 0, 'f', 2)
        .arg(expectedX, 0, 'f', 2)
        .arg(expectedY, 0, 'f', 2);
}

// The words printed inside `box`.
QStringList wordsIn(const PdfPage& page, const QRectF& box)
{
    // A word belongs to the box when its centre does, so a word overhanging an edge is counted by
    // where most of it lies.
    QStringList words;
    for (const Word& word : page.words) {
        if (box.contains(word.rect.center()))
            words << word.text;
    }
    return words;
}

bool isCutLine(const Word& word)
{
    // More than 50 characters, all of them hyphens: only the cut line between the copies is
    // printed that way. Shorter runs of hyphens are not taken.
    return word.text.size() > 50 && word.text.count(u'-') == word.text.size();
}

QImage solid(const QSize& size, const QColor& colour)
{
    // An RGB32 image of one colour, used as the scissors artwork and as logos whose colour the
    // tests look for.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels of exactly `colour`: tells the fills AliceBlue and Snow from each other and from white.
QRectF exactBox(const QImage& page, const QColor& colour, const QRectF& within)
{
    // box() from PageMeasure returns the bounds of the pixels within `within` that the predicate
    // accepts; it is empty when there are none.
    return box(
        page,
        [&](const QColor& pixel) {
            // Each channel may differ from `colour` by at most 2. This keeps the pale fills apart
            // from each other and from white.
            return std::abs(pixel.red() - colour.red()) <= 2 &&
                   std::abs(pixel.green() - colour.green()) <= 2 &&
                   std::abs(pixel.blue() - colour.blue()) <= 2;
        },
        within);
}

QRectF grown(const QRectF& rect, double by)
{
    // Grows the rectangle by `by` on every side; a 10 mm wide box grown by 1 becomes 12 mm wide.
    return rect.adjusted(-by, -by, by, by);
}

bool inside(const QRectF& actual, const QRectF& box)
{
    // An empty box fails, so artwork that printed nothing is not taken as lying inside.
    return !actual.isEmpty() && grown(box, Tolerance).contains(actual);
}

// The page of the PDF at `path` as pixels at 10 per mm; a null image when it cannot be read.
QImage rasterise(const QString& path)
{
    // pdftoppm writes the page next to the PDF as base + ".png", because of -singlefile.
    const QString base = path + QStringLiteral("-page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), path, base});
    // waitForFinished also returns false when pdftoppm never started, so a missing tool gives a
    // null image.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // Kept in colour and converted to RGB32 so that colour searches read every pixel the same way.
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Where the pixels of `colour` of `logo` land when the logo is fitted into `box` at its
// top-left corner with its proportions kept.
QRectF fittedPart(const QImage& logo, const QColor& colour, const QRectF& box)
{
    // colourBox measures at PxPerMm pixels per mm, so multiplying by PxPerMm below turns the part
    // back into logo pixels before scaling.
    const QRectF part = colourBox(logo, colour); // logo pixels / PxPerMm
    // Millimetres per logo pixel, limited by the tighter side. The wide 200 × 100 logo in the 39.4
    // × 22 box gives min(0.197, 0.22) = 0.197, so 39.4 × 19.7 mm; the tall 50 × 200 logo gives
    // min(0.788, 0.11) = 0.11, so 5.5 × 22 mm.
    const double mmPerPixel =
        std::min(box.width() / logo.width(), box.height() / logo.height()) * PxPerMm;
    // The fitted logo starts at the box's top-left corner, so the part is offset from there.
    return QRectF(box.topLeft() + part.topLeft() * mmPerPixel, part.size() * mmPerPixel);
}

// The logo box of the payer's copy, in mm.
const QRectF kLogoBox(14.00, 14.00, 39.40, 22.00);
// The logo box's top in the payee's copy; its left is the same.
const double kLogoTopB = 169.00;
// The colour looked for when the logo box shows the default logo, that is, when there is no
// Logo.bmp or it cannot be read.
const QColor kSteelBlue(0x46, 0x82, 0xB4); // the ring of the default logo

} // namespace

// Each test function gets a new temporary data folder, new scripted services and a shown receipt
// window from init(); cleanup() destroys all three again.
class TestReceiptDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The tests set printToPdf on it before producing a print, then read back that path, the
    // dialog and preview counters and the messages shown.
    std::unique_ptr<TestServices> m_services;
    // The receipt window under test, shown in init(); tests click its buttons and fill its
    // controls.
    std::unique_ptr<TfrmRicevuta> m_receipt;

    // Puts `text` into the receipt window's control `name`, an edit or a label.
    void set(const QString& name, const QString& text)
    {
        // A label of that name takes precedence; otherwise the name must be an edit of the window.
        if (auto* label = m_receipt->findChild<QLabel*>(name))
            label->setText(text);
        else
            control<QLineEdit>(m_receipt.get(), name)->setText(text);
    }

    void fillReceipt()
    {
        // txtNumRic carries blanks around "7"; kTexts expects the printed word "7", so the
        // trimming is checked as well.
        const std::pair<const char*, const char*> values[] = {
            {"txtNumRic", "  7 "},
            {"txtData", "05/03/2024"},
            {"txtRicevente01", "Istituto Aurora"},
            {"txtRicevente02", "Via Roma 12"},
            {"txtRicevente03", "20100 Milano"},
            {"txtRicevente04", "P.IVA 01234567890"},
            {"txtPagatore01", "Rossi Mario"},
            {"txtPagatore02", "Corso Italia"},
            {"txtCausale01", "Iscrizione anno 2024"},
            {"txtCausale02", "Seconda rata"},
            {"txtImpLettere", "CENTOVENTI"},
            {"txtCentLettere", "50"},
            {"txtImporto", "120"},
            {"txtCents", "50"},
        };
        for (const auto& [name, text] : values)
            set(QString::fromLatin1(name), QString::fromLatin1(text));
    }

    // Clicks the receipt window's `button`, then btnStampa in the window it opens; the name of
    // that window.
    QString produce(const QString& button)
    {
        QString opened;
        // The handler is registered before the click, so that it is ready when the click opens the
        // modal window; it presses btnStampa there.
        UserActions::whenModal([&](QWidget* window) {
            opened = window->objectName();
            QTest::mouseClick(control<QPushButton>(window, u"btnStampa"_qs), Qt::LeftButton);
        });
        // By the time this returns, the handler has recorded the window's name, or left it empty
        // when no modal window opened.
        QTest::mouseClick(control<QPushButton>(m_receipt.get(), button), Qt::LeftButton);
        return opened;
    }

    // The receipt window's receipt printed through its print window, read back.
    PdfPage printed()
    {
        // The scripted print goes to this PDF inside the test's temporary folder.
        m_services->printToPdf = m_dir->filePath(u"ricevuta.pdf"_qs);
        produce(QStringLiteral("cmdStampa"));
        const QList<PdfPage> pages = readPdf(m_services->printToPdf);
        // An empty page when the print gave no page or more than one; the callers' word searches
        // then fail.
        if (pages.size() != 1)
            return {};
        PdfPage page = pages.first();
        // Apostrophes read back from the PDF come as "&apos;"; this turns them back so that words
        // such as "SULL'ORIGINALE" compare as typed.
        for (Word& word : page.words)
            word.text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        return page;
    }

    // True once no QDialog remains a child of the receipt window, so a window that was only hidden
    // and not destroyed still counts as open.
    bool windowLeft() const { return m_receipt->findChildren<QDialog*>().isEmpty(); }

private slots:
    void init();
    void cleanup();

    void textsLandWhereTheTablesPutThem();
    void numberAndDateFollowTheirFixedTexts();
    void wordsLine_data();
    void wordsLine();
    void blankReceiptPrintsOnlyTheFixedTexts();
    void drawingsLandWhereTheTablesPutThem();
    void logoFromFileOrDefault_data();
    void logoFromFileOrDefault();
    void windowsOpenFromTheReceipt_data();
    void windowsOpenFromTheReceipt();
    void previewShowsBothCopies();
    void previewPrintsThroughThePrintDialog();
    void cancelledPrintPrintsNothingAndSaysNothing();
    void printFailureShowsItsOwnTextAndStaysOpen();
};

// Runs before each test function: the data folder, services and window are all new each time.
void TestReceiptDocument::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The data folder points at the empty temporary folder, so Logo.bmp exists only when a test
    // writes it.
    DataFolder::setPath(m_dir->path());
    m_services = std::make_unique<TestServices>();
    m_receipt = std::make_unique<TfrmRicevuta>();
    m_receipt->show();
    // Clicks need the window to be on screen, so the test waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_receipt.get()));
}

// Destroyed in reverse order: the window first, then the services and folder it may still use.
void TestReceiptDocument::cleanup()
{
    m_receipt.reset();
    m_services.reset();
    m_dir.reset();
}

void TestReceiptDocument::textsLandWhereTheTablesPutThem()
{
    fillReceipt();
    const PdfPage page = printed();
    // A4 portrait, checked to the nearest mm.
    QCOMPARE(qRound(page.size.width()), 210);
    QCOMPARE(qRound(page.size.height()), 297);

    for (const TextPlace& text : kTexts) {
        // The same text's box in the payer's copy (A) and in the payee's copy (B).
        const QRectF boxes[] = {text.box, inPayeeCopy(text.box, text.topB, text.leftB)};
        for (int copy = 0; copy < 2; ++copy) {
            const QRectF& box = boxes[copy];
            const QString lastText =
                QString::fromUtf8(copy == 1 && text.lastB ? text.lastB : text.last);
            // The last word is located nearest to the box's top. The first word is then searched
            // on that word's line and at or left of it, so a word repeated elsewhere on the page
            // is not picked.
            const Word* last = nearest(page, lastText, box.top());
            const Word* first = last ? nearest(page, QString::fromUtf8(text.first),
                                               last->rect.top(), last->rect.left())
                                     : nullptr;
            const QString where = QStringLiteral("%1 of copy %2: ")
                                      .arg(QString::fromLatin1(text.object))
                                      .arg(QChar(copy == 0 ? u'A' : u'B'));
            // Null on either side means the text was not found near its box.
            QVERIFY2(first && last, qPrintable(where + QStringLiteral("not printed")));
            const QString wrong = misplacement(*first, *last, box, text.hAlign, text.vAlign);
            QVERIFY2(wrong.isEmpty(), qPrintable(where + wrong));
        }
    }

    // The cut line, once between the copies (what lies beyond the sheet is not read back).
    QList<Word> cut;
    // Collects every run of hyphens longer than 50 characters; exactly one must be on the page.
    for (const Word& word : page.words) {
        if (isCutLine(word))
            cut << word;
    }
    QCOMPARE(cut.size(), 1);
    // The cut line's box is {16, 143.2, 185, 8}, so its left is expected at 16.53 mm and its top
    // at 143.46 mm.
    QVERIFY2(misplacement(cut[0], cut[0], {16.00, 143.20, 185.00, 8.00}, HAlign::Left, VAlign::Top)
                 .isEmpty(),
             qPrintable(describe(cut[0].rect)));
}

void TestReceiptDocument::numberAndDateFollowTheirFixedTexts()
{
    // "Ricevuta n. " with one blank, "Data:  " with two, then the trimmed values.
    set(u"txtNumRic"_qs, u"  2024/15 "_qs);
    set(u"txtData"_qs, u" 1/1/2024 "_qs);
    const PdfPage page = printed();
    for (const double top : {16.60, 172.00}) {
        // The tops of the number line in copy A (16.60) and copy B (172.00).
        const Word* point = nearest(page, u"n."_qs, top);
        const Word* number = nearest(page, u"2024/15"_qs, top);
        QVERIFY(point && number);
        // The gap from "n." to the number must be one 16 pt blank, ≈ 1.57 mm; the blanks typed
        // around the value add nothing.
        QCOMPARE_LE(std::abs(number->rect.left() - point->rect.right() - blankWidth(16)),
                    Tolerance);
    }
    for (const double top : {26.80, 182.20}) {
        // The tops of the date line in the two copies: 26.80 and 182.20.
        const Word* colon = nearest(page, u"Data:"_qs, top);
        const Word* date = nearest(page, u"1/1/2024"_qs, top);
        QVERIFY(colon && date);
        // Two blanks follow "Data:", ≈ 3.14 mm.
        QCOMPARE_LE(std::abs(date->rect.left() - colon->rect.right() - 2 * blankWidth(16)),
                    Tolerance);
    }
}

void TestReceiptDocument::wordsLine_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("cents");
    // The single word expected in each copy's words bar.
    QTest::addColumn<QString>("printed");
    QTest::newRow("euros and cents") << u"CENTOVENTI"_qs << u"50"_qs << u"CENTOVENTI/50"_qs;
    // Without words, only the slash and the cents are printed.
    QTest::newRow("no words") << QString() << u"00"_qs << u"/00"_qs;
    // Blanks around both values are trimmed before the slash joins them.
    QTest::newRow("blanks around") << u" MILLEDUECENTO  "_qs << u" 05"_qs << u"MILLEDUECENTO/05"_qs;
}

void TestReceiptDocument::wordsLine()
{
    QFETCH(QString, words);
    QFETCH(QString, cents);
    QFETCH(QString, printed);
    set(u"txtImpLettere"_qs, words);
    set(u"txtCentLettere"_qs, cents);
    // `this->` because the local QString `printed` hides the member function.
    const PdfPage page = this->printed();
    // The words bar of each copy holds the one word, at the text box's left.
    for (const QRectF& bar : {QRectF(25, 53, 169, 6), QRectF(25, 209, 169, 6)}) {
        // Exactly the one joined word must lie in the bar, with nothing before or after it.
        QCOMPARE(wordsIn(page, bar), QStringList{printed});
        const Word* word = nearest(page, printed, bar.top());
        // The text's left differs between the copies: 26.20 + 0.529 ≈ 26.73 mm in copy A and 26.00
        // + 0.529 ≈ 26.53 mm in copy B.
        const double left = bar.top() < 100 ? 26.20 : 26.00;
        QCOMPARE_LE(std::abs(word->rect.left() - (left + InsetX)), Tolerance);
    }
}

void TestReceiptDocument::blankReceiptPrintsOnlyTheFixedTexts()
{
    // As the receipt window opens: no number, payee, payer, reason or amount; date today.
    const PdfPage page = printed();
    QStringList copyA, copyB;
    for (const Word& word : page.words) {
        // The cut line belongs to neither copy.
        if (isCutLine(word))
            continue;
        (word.rect.top() < 140 ? copyA : copyB) << word.text;
    }
    // Words both copies print; "(IN" is listed twice because "(IN LETTERE)" and "(IN CIFRE)" both
    // start with it.
    const QStringList common{"Ricevuta", "n.",  "Data:",    "05/03/2024", "Ricevuti", "da",
                             "/00",      "(IN", "LETTERE)", "Per",        "(OVE",     "RICHIESTO)",
                             "TOTALE",   ":",   "00",       "(IN",        "CIFRE)",   "(FIRMA)",
                             "COPIA",    "PER", "IL"};
    // Copy A's own words: "BOLLO VIGENTE" and "COPIA PER IL PAGATORE".
    QStringList expectedA = common + QStringList{"BOLLO", "VIGENTE", "PAGATORE"};
    QStringList expectedB = common + QStringList{"BOLLO", "APPOSTO", "SULL'ORIGINALE", "RICEVENTE"};
    // Sorted so that the order in which the PDF yields words does not matter; repeated words still
    // have to match in number.
    for (QStringList* words : {&copyA, &copyB, &expectedA, &expectedB})
        words->sort();
    QCOMPARE(copyA, expectedA);
    QCOMPARE(copyB, expectedB);
}

void TestReceiptDocument::drawingsLandWhereTheTablesPutThem()
{
    // The template alone, without the window, with a black block as the scissors picture.
    ReportTemplate receipt = ReceiptDocument::makeTemplate(solid({94, 90}, Qt::black));
    receipt.PrepareReport(QDate(2024, 3, 5));
    // Only the first prepared page is rendered; the receipt has both copies on it.
    const QImage page = render(receipt.preparedPages().front());

    // Lines and outlines: the ink around each lies on its edges. Tinted boxes are filled
    // AliceBlue in the payer's copy and Snow in the payee's.
    struct Drawing
    {
        const char* object;
        QRectF box;
        double topB;
        bool tinted;
    };
    // A width or height of 0 marks a line: its ink must form a thin box along that edge.
    const Drawing drawings[] = {
        {"lineTop", {10.00, 10.00, 190.00, 0}, 165.00, false},
        {"lineLeft", {10.00, 10.00, 0, 115.00}, 165.00, false},
        {"lineRight", {200.00, 10.00, 0, 115.00}, 165.00, false},
        {"shpNumFatt", {119.00, 14.00, 77.00, 22.00}, 169.00, true},
        {"shpContratto", {14.00, 39.00, 182.00, 39.00}, 194.00, false},
        {"Shape1", {25.00, 53.00, 169.00, 6.00}, 209.00, true},
        {"icoBollo", {14.00, 81.00, 55.00, 40.00}, 236.00, false},
        {"Shape2", {131.00, 88.00, 51.00, 9.00}, 243.00, false},
        {"Shape3", {185.00, 88.00, 11.00, 9.00}, 243.00, true},
        {"lineFirma", {99.00, 116.00, 90.00, 0}, 271.00, false},
        {"Shape4", {10.00, 125.00, 190.00, 6.00}, 280.00, true},
    };
    for (const Drawing& drawing : drawings) {
        // The drawings move down to the payee's copy and keep their left.
        const QRectF boxes[] = {drawing.box, inPayeeCopy(drawing.box, drawing.topB, 0)};
        for (int copy = 0; copy < 2; ++copy) {
            const QRectF& box = boxes[copy];
            const QString where = QStringLiteral("%1 of copy %2: ")
                                      .arg(QString::fromLatin1(drawing.object))
                                      .arg(QChar(copy == 0 ? u'A' : u'B'));
            // The search area is grown by 0.2 mm so that a stroke lying on the box's edge is
            // caught whole.
            const QRectF ink = inkBox(page, grown(box, 0.2));
            QVERIFY2(near(ink, box, Tolerance), qPrintable(where + describe(ink)));
            if (!drawing.tinted)
                continue;
            const QColor tint = copy == 0 ? WebColour::AliceBlue : WebColour::Snow;
            const QColor other = copy == 0 ? WebColour::Snow : WebColour::AliceBlue;
            // The tint of this copy must fill the box; the other copy's tint must not appear near
            // it.
            const QRectF fill = exactBox(page, tint, grown(box, 1));
            QVERIFY2(near(fill, box, Tolerance), qPrintable(where + describe(fill)));
            QVERIFY2(exactBox(page, other, grown(box, 1)).isEmpty(), qPrintable(where));
        }
    }

    // The artwork lies in its box; the scissors only once, left of the cut line's start.
    struct Artwork
    {
        const char* object;
        QRectF box;
        double topB;
        double leftB;
    };
    // Picture4 moves right, from 119.00 to 119.50, in the payee's copy; the others keep their
    // left.
    const Artwork artwork[] = {
        {"Picture2", {17.00, 53.00, 6.40, 6.00}, 209.00, 0},
        {"Picture4", {119.00, 88.00, 9.40, 9.00}, 243.00, 119.50},
        {"Picture1", {182.80, 94.00, 1.40, 3.00}, 249.00, 0},
    };
    for (const Artwork& picture : artwork) {
        for (const QRectF& box :
             {picture.box, inPayeeCopy(picture.box, picture.topB, picture.leftB)}) {
            // The search area is 0.5 mm larger than the box, while inside() allows only 0.3 mm, so
            // ink spilling past the allowance is seen and fails.
            const QRectF ink = inkBox(page, grown(box, 0.5));
            QVERIFY2(inside(ink, box), qPrintable(QString::fromLatin1(picture.object) +
                                                  QStringLiteral(": ") + describe(ink)));
        }
    }
    // The scissors sit at the cut line's left end. The search area stops at 16 mm, where the cut
    // line's text box starts, so the hyphens are not measured.
    const QRectF scissors(10.00, 144.60, 9.40, 9.00);
    const QRectF ink = inkBox(page, QRectF(9.5, 144.1, 6.5, 10));
    // The picture must start at the 10 mm line and show more than 8.5 of its 9 mm height.
    QVERIFY2(inside(ink, scissors) && ink.left() <= 10 + Tolerance && ink.height() > 8.5,
             qPrintable(describe(ink)));
}

void TestReceiptDocument::logoFromFileOrDefault_data()
{
    QTest::addColumn<QByteArray>("file"); // Logo.bmp; none when empty
    QTest::addColumn<QImage>("logo");     // what the logo box shows
    QTest::addColumn<QColor>("colour");   // a colour of it to find

    // Encodes the image as BMP bytes in memory, as a Logo.bmp file would hold them.
    const auto bmp = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    const QImage wide = solid({200, 100}, Qt::red);
    const QImage tall = solid({50, 200}, Qt::red);
    // With no file, the default logo is shown and its ring is looked for.
    QTest::newRow("missing") << QByteArray() << TfrmLogo::defaultLogo() << kSteelBlue;
    // A file that is not a readable picture falls back to the default logo as well.
    QTest::newRow("unreadable") << QByteArray("BM not a picture") << TfrmLogo::defaultLogo()
                                << kSteelBlue;
    // Wider than the box: its full width; taller: its full height, in the top-left corner.
    QTest::newRow("wide") << bmp(wide) << wide << QColor(Qt::red);
    QTest::newRow("tall") << bmp(tall) << tall << QColor(Qt::red);
}

void TestReceiptDocument::logoFromFileOrDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, logo);
    QFETCH(QColor, colour);
    // Only a non-empty row writes Logo.bmp into the test's data folder.
    if (!file.isEmpty())
        QVERIFY(TestFiles::put(DataFolder::filePath(u"Logo.bmp"_qs), file));
    fillReceipt();
    // Called for the PDF it leaves at printToPdf; the page it returns is not needed.
    printed();
    // Even an unreadable logo file shows no message.
    QVERIFY(m_services->messages.isEmpty());

    const QImage page = rasterise(m_services->printToPdf);
    QVERIFY(!page.isNull());
    // The logo appears in both copies, at the same left and 155 mm lower in the payee's copy.
    for (const QRectF& box : {kLogoBox, inPayeeCopy(kLogoBox, kLogoTopB, 0)}) {
        const QRectF expected = fittedPart(logo, colour, box);
        // The colour is searched 1 mm around the box, so a logo drawn off its corner is still
        // found and then fails the comparison.
        const QRectF found = colourBox(page, colour, grown(box, 1));
        QVERIFY2(near(found, expected, Tolerance),
                 qPrintable(describe(found) + QStringLiteral(" instead of ") + describe(expected)));
    }
}

void TestReceiptDocument::windowsOpenFromTheReceipt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");
    QTest::newRow("preview") << u"cmdAnteprima"_qs << u"frmAnteprimaRic"_qs
                             << u" Anteprima di stampa"_qs << u"Mostra anteprima"_qs;
    QTest::newRow("print") << u"cmdStampa"_qs << u"frmStampaRic"_qs << u" Stampa ricevuta"_qs
                           << u"Stampa"_qs;
}

void TestReceiptDocument::windowsOpenFromTheReceipt()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    // A fresh modal window of the receipt window; Annulla closes it and produces nothing.
    QString seen;
    UserActions::whenModal([&](QWidget* opened) {
        seen = opened->objectName() + u'|' + opened->windowTitle() + u'|' +
               control<QPushButton>(opened, u"btnStampa"_qs)->text() + u'|' +
               control<QPushButton>(opened, u"btnAnnulla"_qs)->text();
        // The window opened must belong to the receipt window.
        QCOMPARE(opened->parentWidget(), m_receipt.get());
        QVERIFY(!control<QLabel>(opened, u"lblIstruzioni"_qs)->text().isEmpty());
        // Annulla ends the window without producing anything.
        QTest::mouseClick(control<QPushButton>(opened, u"btnAnnulla"_qs), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(m_receipt.get(), button), Qt::LeftButton);
    // The four texts are joined with '|', so one comparison reports all of them at once.
    QCOMPARE(seen, QStringList({window, caption, action, u"Annulla"_qs}).join(u'|'));
    QVERIFY(windowLeft());
    // Cancelling opened neither the print dialog nor a preview.
    QCOMPARE(m_services->printDialogs, 0);
    QCOMPARE(m_services->previews, 0);
}

void TestReceiptDocument::previewShowsBothCopies()
{
    fillReceipt();
    // The preview's page is read back from this path below.
    m_services->printToPdf = m_dir->filePath(u"anteprima.pdf"_qs);
    QCOMPARE(produce(u"cmdAnteprima"_qs), u"frmAnteprimaRic"_qs);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printDialogs, 0);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(windowLeft());

    const QList<PdfPage> pages = readPdf(m_services->printToPdf);
    QCOMPARE(pages.size(), 1);
    for (const char* word : {"Rossi", "CENTOVENTI/50", "120"}) {
        const QList<Word> found = pages[0].find(QString::fromLatin1(word));
        QCOMPARE(found.size(), 2);
        // The payee's copy lies about 156 mm below the payer's copy: 197.00 − 41.00 = 156 for
        // "Rossi", 155.40 for the number line. 1 mm covers both.
        QCOMPARE_LE(std::abs(found[1].rect.top() - found[0].rect.top() - 156), 1);
    }
    // Each copy-specific word is printed once, in its own copy.
    QCOMPARE(pages[0].find(u"PAGATORE"_qs).size(), 1);
    QCOMPARE(pages[0].find(u"RICEVENTE"_qs).size(), 1);
}

// Print in the preview shows the print dialog and prints the portrait sheet.
void TestReceiptDocument::previewPrintsThroughThePrintDialog()
{
    fillReceipt();
    m_services->printToPdf = m_dir->filePath(u"stampa.pdf"_qs);
    // The scripted preview presses print, so the print dialog opens once.
    m_services->printFromPreview = true;
    QCOMPARE(produce(u"cmdAnteprima"_qs), u"frmAnteprimaRic"_qs);
    QCOMPARE(m_services->previews, 1);
    QCOMPARE(m_services->printDialogs, 1);
    QVERIFY(m_services->messages.isEmpty());
    const QList<PdfPage> pages = readPdf(m_services->printToPdf);
    QCOMPARE(pages.size(), 1);
    // Printing from the preview keeps the receipt's A4 portrait sheet.
    QCOMPARE_LE(std::abs(pages[0].size.width() - 210), 0.5);
    QCOMPARE_LE(std::abs(pages[0].size.height() - 297), 0.5);
    QCOMPARE(pages[0].find(u"Rossi"_qs).size(), 2);
}

void TestReceiptDocument::cancelledPrintPrintsNothingAndSaysNothing()
{
    // printToPdf is left empty, so the print dialog counts as cancelled.
    fillReceipt();
    QCOMPARE(produce(u"cmdStampa"_qs), u"frmStampaRic"_qs);
    QCOMPARE(m_services->printDialogs, 1);
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(windowLeft());
    // Nothing was written to the temporary folder.
    QVERIFY(QDir(m_dir->path()).entryList({u"*.pdf"_qs}, QDir::Files).isEmpty());
}

void TestReceiptDocument::printFailureShowsItsOwnTextAndStaysOpen()
{
    fillReceipt();
    // The folder in this path does not exist, so the print cannot start.
    m_services->printToPdf = m_dir->filePath(u"no such folder/ricevuta.pdf"_qs);
    bool stayedOpen = false;
    UserActions::whenModal([&](QWidget* window) {
        QTest::mouseClick(control<QPushButton>(window, u"btnStampa"_qs), Qt::LeftButton);
        // The print window must still be shown and still be the modal window after the failure.
        stayedOpen = window->isVisible() && QApplication::activeModalWidget() == window;
        // The handler closes it itself, since the failed print left it open.
        window->close();
    });
    QTest::mouseClick(control<QPushButton>(m_receipt.get(), u"cmdStampa"_qs), Qt::LeftButton);
    QVERIFY(stayedOpen);
    QCOMPARE(m_services->printDialogs, 1);
    // Exactly one error message, with this text.
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Services::MessageKind::Error);
    QCOMPARE(m_services->lastMessage(),
             u"Impossibile avviare la stampa sulla stampante scelta."_qs);
    QVERIFY(windowLeft());
}

QTEST_MAIN(TestReceiptDocument)
#include "tst_receipt_document.moc"
