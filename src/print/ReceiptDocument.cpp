/*
 * Builds the generic receipt template as two copies of one layout: the payer's copy above a
 * scissors cut line and the payee's copy below it. Both copies are then filled with the same
 * receipt data. One table, kCopy, drives both copies: addCopy walks it, renames and shifts each
 * row for the payee copy, and add turns each row into a line, shape, picture or text. The euro
 * sign and the decimal comma are painted in code when the template is built, while the caller
 * supplies the logo and scissors images.
 */
#include "print/ReceiptDocument.h"

#include "common/TextField.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ReceiptDocument {

namespace {

// Which kind of page object add creates for an Item.
enum class Kind
{
    Line,
    Picture,
    Shape,
    Text
};

// The look of an object: a shape's fill, a picture's artwork, a text's style.
enum class Look
{
    None,
    Tinted, // AliceBlue in the payer's copy, Snow in the payee's
    White,
    Logo,  // assigned when filled
    Euro,  // fixed artwork
    Comma, // fixed artwork
    Plain, // 9 pt
    Label, // 9 pt bold italic
    Number,
    Date,
    Caption, // 7 pt, centred
    Stamp,   // 8 pt, centred both ways
    Total,
    Euros,
    Cents,
    CopyName,
};

// One object of the payer's copy and its twin in the payee's copy. The twin is named `twin`,
// or `name` + "_B" when there is none; it lies at `topB` and, when `leftB` is not 0, there.
struct Item
{
    Kind kind;
    const char* name;
    const char* twin;
    double left, top, width, height;
    // Y of the payee twin in mm, roughly 155 lower than the payer's: lineTop at 10 becomes Line1
    // at 165, and txtNumRic at 16.60 becomes 172.
    double topB;
    // Zero keeps the payer's left, so no twin can be placed at x 0.
    double leftB = 0;
    Look look = Look::None;
    // Fixed caption for Text rows; fields that fill sets leave it empty.
    const char* text = "";
    const char* textB = nullptr; // nullptr: the same text as the payer's copy
};

// In print order: in each area the shapes lie beneath what is placed on them.
const Item kCopy[] = {
    {Kind::Line, "lineTop", "Line1", 10.00, 10.00, 190.00, 0, 165.00},
    {Kind::Line, "lineLeft", "Line2", 10.00, 10.00, 0, 115.00, 165.00},
    {Kind::Line, "lineRight", "Line3", 200.00, 10.00, 0, 115.00, 165.00},
    {Kind::Picture, "imgLogo", nullptr, 14.00, 14.00, 39.40, 22.00, 169.00, 0, Look::Logo},
    {Kind::Text, "txtRicevente01", nullptr, 55.00, 14.00, 63.00, 4.00, 169.00, 0, Look::Plain},
    {Kind::Text, "txtRicevente02", nullptr, 55.00, 20.00, 63.00, 4.00, 175.00, 0, Look::Plain},
    {Kind::Text, "txtRicevente03", nullptr, 55.00, 26.00, 63.00, 4.00, 181.00, 0, Look::Plain},
    {Kind::Text, "txtRicevente04", nullptr, 55.00, 32.00, 63.00, 4.00, 187.00, 0, Look::Plain},
    {Kind::Shape, "shpNumFatt", "Shape6", 119.00, 14.00, 77.00, 22.00, 169.00, 0, Look::Tinted},
    {Kind::Text, "txtNumRic", nullptr, 121.00, 16.60, 74.00, 8.00, 172.00, 0, Look::Number},
    {Kind::Text, "txtData", nullptr, 121.00, 26.80, 74.00, 7.00, 182.20, 0, Look::Date},
    {Kind::Shape, "shpContratto", "Shape7", 14.00, 39.00, 182.00, 39.00, 194.00, 0, Look::White},
    {Kind::Text, "Memo5", "Memo27", 17.00, 41.00, 20.00, 4.40, 197.00, 0, Look::Label,
     "Ricevuti da"},
    {Kind::Text, "txtPagatore01", nullptr, 39.00, 41.00, 155.00, 4.40, 197.00, 0, Look::Plain},
    {Kind::Text, "txtPagatore02", nullptr, 39.00, 46.00, 155.00, 4.40, 202.00, 0, Look::Plain},
    {Kind::Picture, "Picture2", "Picture7", 17.00, 53.00, 6.40, 6.00, 209.00, 0, Look::Euro},
    {Kind::Shape, "Shape1", "Shape11", 25.00, 53.00, 169.00, 6.00, 209.00, 0, Look::Tinted},
    {Kind::Text, "txtImpLettere", nullptr, 26.20, 54.00, 167.00, 4.00, 210.00, 26.00, Look::Plain},
    {Kind::Text, "titUfficioTer", "Memo23", 25.00, 60.00, 169.00, 3.40, 216.00, 0, Look::Caption,
     "(IN LETTERE)"},
    {Kind::Text, "Memo6", "Memo28", 17.00, 66.00, 8.00, 4.40, 221.60, 0, Look::Label, "Per"},
    {Kind::Text, "txtCausale01", nullptr, 27.00, 66.00, 167.00, 4.40, 221.60, 0, Look::Plain},
    {Kind::Text, "txtCausale02", nullptr, 27.00, 71.00, 167.00, 4.40, 226.60, 0, Look::Plain},
    {Kind::Shape, "icoBollo", "Shape8", 14.00, 81.00, 55.00, 40.00, 236.00, 0, Look::White},
    {Kind::Text, "titBollo", "Memo18", 15.00, 96.00, 53.00, 5.00, 251.40, 15.50, Look::Stamp,
     "BOLLO VIGENTE", "BOLLO APPOSTO SULL'ORIGINALE"},
    {Kind::Text, "Memo11", "Memo22", 15.00, 101.00, 53.00, 5.00, 256.40, 15.50, Look::Stamp,
     "(OVE RICHIESTO)"},
    {Kind::Text, "Memo7", "Memo8", 80.00, 88.80, 37.00, 8.00, 243.80, 0, Look::Total, "TOTALE :"},
    {Kind::Picture, "Picture4", "Picture5", 119.00, 88.00, 9.40, 9.00, 243.00, 119.50, Look::Euro},
    {Kind::Shape, "Shape2", "Shape9", 131.00, 88.00, 51.00, 9.00, 243.00, 0, Look::White},
    {Kind::Text, "txtImporto", nullptr, 132.00, 89.20, 49.00, 7.00, 244.40, 0, Look::Euros},
    {Kind::Picture, "Picture1", "Picture6", 182.80, 94.00, 1.40, 3.00, 249.00, 0, Look::Comma},
    {Kind::Shape, "Shape3", "Shape10", 185.00, 88.00, 11.00, 9.00, 243.00, 0, Look::Tinted},
    {Kind::Text, "txtCents", nullptr, 186.00, 89.20, 9.00, 7.00, 244.40, 0, Look::Cents},
    {Kind::Text, "Memo10", "Memo9", 131.00, 98.00, 65.00, 3.40, 253.00, 0, Look::Caption,
     "(IN CIFRE)"},
    {Kind::Line, "lineFirma", "Line4", 99.00, 116.00, 90.00, 0, 271.00},
    {Kind::Text, "Memo12", "Memo14", 99.00, 117.00, 90.00, 3.40, 272.00, 0, Look::Caption,
     "(FIRMA)"},
    {Kind::Shape, "Shape4", "Shape5", 10.00, 125.00, 190.00, 6.00, 280.00, 0, Look::Tinted},
    {Kind::Text, "Memo13", "Memo15", 11.50, 126.00, 187.00, 4.40, 281.00, 0, Look::CopyName,
     "COPIA PER IL PAGATORE", "COPIA PER IL RICEVENTE"},
};

// Plain, None and any look without a case get the 9 pt default; fields not set here keep
// TextStyle's defaults.
TextStyle textStyle(Look look)
{
    switch (look) {
    case Look::Label:
        return {.font = {.size = 9, .bold = true, .italic = true}};
    case Look::Number:
        return {.font = {.size = 16, .bold = true}};
    case Look::Date:
        return {.font = {.size = 16}};
    case Look::Caption:
        return {.font = {.size = 7}, .hAlign = HAlign::Centre};
    case Look::Stamp:
        return {.font = {.size = 8}, .hAlign = HAlign::Centre, .vAlign = VAlign::Centre};
    case Look::Total:
        return {.font = {.size = 18}, .hAlign = HAlign::Right};
    case Look::Euros:
        return {
            .font = {.size = 16, .bold = true}, .hAlign = HAlign::Right, .vAlign = VAlign::Centre};
    case Look::Cents:
        return {
            .font = {.size = 16, .bold = true}, .hAlign = HAlign::Centre, .vAlign = VAlign::Centre};
    case Look::CopyName:
        return {.font = {.size = 8}, .vAlign = VAlign::Centre};
    default:
        return {.font = {.size = 9}};
    }
}

// Artwork is drawn at 40 pixels per millimetre of its box, so it prints sharp.
constexpr double ArtworkPxPerMm = 40;

// A transparent picture of the box's proportions with a square drawing area of 100 × 100
// units centred in it, painted black by `draw`.
template <class Draw> QImage artwork(const QSizeF& boxMm, Draw draw)
{
    // At 40 px per mm, Picture2's 6.40 × 6.00 mm box gives 256 × 240 px; side is 240, so the
    // drawing shifts 8 px right and scales by 2.4, and the 100-unit square fills the height,
    // centred across.
    const QSize size = (boxMm * ArtworkPxPerMm).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    painter.scale(side / 100, side / 100);
    draw(painter);
    return image;
}

// The euro sign: an open C crossed by two bars.
QImage euroSign(const QSizeF& boxMm)
{
    return artwork(boxMm, [](QPainter& painter) {
        // The pen is 10 of the 100 units wide; flat caps end the arc and the bars square.
        painter.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::FlatCap));
        // Qt angles are sixteenths of a degree: the arc starts at 45° and sweeps 270°, leaving the
        // C open to the right.
        painter.drawArc(QRectF(24, 10, 70, 80), 45 * 16, 270 * 16);
        painter.drawLine(QPointF(8, 42), QPointF(68, 42));
        painter.drawLine(QPointF(8, 58), QPointF(64, 58));
    });
}

// The decimal comma: a dot with a tail curling down to the left, filling a tall box.
QImage commaGlyph(const QSizeF& boxMm)
{
    // Unlike artwork, the comma stretches to the whole box on a 10 × 20 grid: Picture1's 1.40 ×
    // 3.00 mm box gives 56 × 120 px and scales of 5.6 and 6.
    const QSize size = (boxMm * ArtworkPxPerMm).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / 10.0, size.height() / 20.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(1, 0, 9, 9));
    QPainterPath tail;
    tail.moveTo(10, 5);
    // The outer curve runs from the dot's right side to the bottom-left corner, and an inner curve
    // returns, closing a filled crescent.
    tail.cubicTo(10, 12, 6, 17, 0, 20);
    tail.lineTo(0, 18);
    tail.cubicTo(3, 16, 5, 12, 5, 7);
    tail.closeSubpath();
    painter.drawPath(tail);
    return image;
}

void add(TemplatePage& page, const Item& item, const QString& name, const QRectF& box,
         bool payeeCopy)
{
    switch (item.kind) {
    case Kind::Line:
        page.addLine(name, box);
        break;
    case Kind::Shape:
        // White rows stay white in both copies; the others are AliceBlue in the payer's copy and
        // Snow in the payee's.
        page.addShape(name, box,
                      item.look == Look::White ? WebColour::White
                      : payeeCopy              ? WebColour::Snow
                                               : WebColour::AliceBlue);
        break;
    case Kind::Picture: {
        // The logo sits in the box's top-left corner; the artwork has the box's proportions.
        PictureObject& picture = page.addPicture(name, box, item.look != Look::Logo);
        // Euro and comma artwork is drawn to the box size; the logo picture stays empty until
        // fill.
        if (item.look == Look::Euro)
            picture.setPicture(euroSign(box.size()));
        else if (item.look == Look::Comma)
            picture.setPicture(commaGlyph(box.size()));
        break;
    }
    case Kind::Text:
        // The payee copy uses textB only when the row has one, so titBollo and Memo13 differ
        // between the copies while the other captions repeat.
        page.addMemo(name, box, QString::fromUtf8(payeeCopy && item.textB ? item.textB : item.text),
                     textStyle(item.look));
        break;
    }
}

void addCopy(TemplatePage& page, bool payeeCopy)
{
    // Rows are added in table order, which is drawing order, so each shape lies under what is
    // placed on it.
    for (const Item& item : kCopy) {
        QString name = QString::fromLatin1(item.name);
        QRectF box(item.left, item.top, item.width, item.height);
        if (payeeCopy) {
            // A row without a twin gets the suffix, e.g. txtNumRic becomes txtNumRic_B, the name
            // fill looks up; rows with a twin, such as Memo5, become that twin, here Memo27.
            name = item.twin ? QString::fromLatin1(item.twin) : name + QStringLiteral("_B");
            box.moveTop(item.topB);
            // Only txtImpLettere, titBollo, Memo11 and Picture4 set leftB; txtImpLettere, for
            // example, moves from 26.20 to 26.00 mm.
            if (item.leftB != 0)
                box.moveLeft(item.leftB);
        }
        add(page, item, name, box, payeeCopy);
    }
}

} // namespace

ReportTemplate makeTemplate(const QImage& scissors)
{
    // The payer's copy comes first, then the cut line, then the payee's copy, so objects stack in
    // that order.
    ReportTemplate repDocumento(QStringLiteral("Ricevuta Generica"));
    TemplatePage& page = repDocumento.page();
    addCopy(page, false);
    // The cut line between the copies, with the scissors at its start.
    page.addPicture(QStringLiteral("Picture3"), {10.00, 144.60, 9.40, 9.00}, true)
        .setPicture(scissors);
    // 100 hyphens in an 18 pt memo form the dashed line beside the scissors, in the gap between
    // the payer's copy, which ends at 131 mm, and the payee's copy, which starts at 165 mm.
    page.addMemo(QStringLiteral("Memo1"), {16.00, 143.20, 185.00, 8.00}, QString(100, u'-'),
                 {.font = {.size = 18}});
    addCopy(page, true);
    return repDocumento;
}

void fill(ReportTemplate& report, const Receipt& receipt, const QImage& logo)
{
    using TextField::trimmed;
    // Fields are trimmed before their prefixes are added; the amount in words joins euros and
    // cents with a slash, so "cento" and "50" give "cento/50".
    const std::pair<const char*, QString> texts[] = {
        {"txtNumRic", QStringLiteral("Ricevuta n. ") + trimmed(receipt.number)},
        {"txtData", QStringLiteral("Data:  ") + trimmed(receipt.date)},
        {"txtRicevente01", trimmed(receipt.payee[0])},
        {"txtRicevente02", trimmed(receipt.payee[1])},
        {"txtRicevente03", trimmed(receipt.payee[2])},
        {"txtRicevente04", trimmed(receipt.payee[3])},
        {"txtPagatore01", trimmed(receipt.payer[0])},
        {"txtPagatore02", trimmed(receipt.payer[1])},
        {"txtCausale01", trimmed(receipt.reason[0])},
        {"txtCausale02", trimmed(receipt.reason[1])},
        {"txtImpLettere",
         trimmed(receipt.euroWords) + QLatin1Char('/') + trimmed(receipt.centWords)},
        {"txtImporto", trimmed(receipt.euros)},
        {"txtCents", trimmed(receipt.cents)},
    };
    // Portrait matches the layout, which spans x 10 to 200 mm and y 10 to 286 mm.
    report.page().setOrientation(TemplatePage::Orientation::Portrait);
    // The empty suffix fills the payer's copy and _B the payee's, so both copies carry the same
    // logo and texts; the fixed captions from makeTemplate stay as they are.
    for (const QString suffix : {QString(), QStringLiteral("_B")}) {
        report.object<PictureObject>(QStringLiteral("imgLogo") + suffix).setPicture(logo);
        for (const auto& [name, text] : texts)
            report.object<MemoObject>(QString::fromLatin1(name) + suffix).setText(text);
    }
}

} // namespace ReceiptDocument
