/*
 * Builds the ID-card template from a fixed table of objects and fills it. makeTemplate() adds each
 * table item to the page as a shape, picture or memo according to its Look, with positions in page
 * millimetres. The fill functions then find memos and pictures by the same names and set their
 * content, so a name changed in the table must change there too. placeAt() moves the finished card
 * through the page margins.
 */
#include "print/CardDocument.h"

#include "common/TextField.h"

namespace CardDocument {

namespace {

// How a table item is drawn: the first three are shapes, Picture a picture, and the rest memos
// whose font and alignment textStyle() gives.
enum class Look
{
    Card,    // shape: White, black outline
    Band,    // shape: Navy, Navy outline
    DateBox, // shape: Beige, black outline
    Picture, // centred
    School,  // 8 pt bold white
    Address, // 7 pt white
    Notes,   // 8 pt bold white, centred both ways
    Student, // 9 pt bold black
    Course,  // 7.3 pt bold black
    Class,   // 7.3 pt bold Brown
    Caption, // 7 pt black
    Date,    // 7.3 pt bold black, centred both ways
};

// One object of the template, as in its table; the preview variant moves three texts to
// `previewTop` and reads `previewText` for the two captions.
struct Item
{
    const char* name;
    double left, top, width, height;
    Look look;
    const char* text = "";
    double previewTop = 0; // 0: as in the print variant
    const char* previewText = nullptr;
};

// In template order: later objects lie over earlier ones.
const Item kItems[] = {
    {"shpSfondo", 10.00, 10.00, 86.00, 54.00, Look::Card},
    {"imgFoto", 12.00, 25.80, 26.00, 28.80, Look::Picture},
    {"imgLogo", 72.20, 34.40, 22.00, 21.00, Look::Picture},
    {"shpHeader", 11.00, 11.00, 83.80, 12.00, Look::Band},
    {"shpFooter", 11.00, 57.00, 83.80, 6.00, Look::Band},
    {"txtAssociazione", 12.00, 12.00, 54.00, 3.80, Look::School},
    {"txtSottotitolo01", 12.00, 15.70, 54.00, 3.70, Look::Address},
    {"txtSottotitolo02", 12.00, 19.00, 54.00, 3.70, Look::Address},
    {"txtAnnotazioni", 12.00, 58.00, 82.00, 3.80, Look::Notes, "", 58.20},
    {"txtTesserato", 40.00, 25.00, 55.00, 4.00, Look::Student},
    {"txtCarica", 40.00, 29.00, 55.00, 3.80, Look::Course},
    {"txtNumTessera", 40.00, 33.80, 31.00, 3.50, Look::Class},
    {"titDataRil", 40.00, 38.00, 23.00, 3.40, Look::Caption, "Data rilascio:", 0, "Data inizio:"},
    {"shpDataRil", 40.00, 42.00, 25.00, 4.00, Look::DateBox},
    {"titDataScade", 40.00, 47.00, 23.00, 3.40, Look::Caption, "Data scadenza:", 0, "Data fine:"},
    {"txtDataRil", 41.40, 42.60, 22.20, 3.00, Look::Date, "", 42.50},
    {"shpDataScade", 40.00, 51.00, 25.00, 4.00, Look::DateBox},
    {"txtDataScade", 41.40, 51.60, 22.20, 3.00, Look::Date, "", 51.50},
};

// The texts of the header and of the student are centred vertically on the printed card and
// top-aligned in the preview.
TextStyle textStyle(Look look, Variant variant)
{
    // Notes and Date are centred both ways in either variant; the other memo looks take this
    // vertical alignment.
    const VAlign middle = variant == Variant::Print ? VAlign::Centre : VAlign::Top;
    switch (look) {
    case Look::School:
        return {.font = {.size = 8, .bold = true, .colour = WebColour::White}, .vAlign = middle};
    case Look::Address:
        return {.font = {.size = 7, .colour = WebColour::White}, .vAlign = middle};
    case Look::Notes:
        return {.font = {.size = 8, .bold = true, .colour = WebColour::White},
                .hAlign = HAlign::Centre,
                .vAlign = VAlign::Centre};
    case Look::Student:
        return {.font = {.size = 9, .bold = true}, .vAlign = middle};
    case Look::Course:
        return {.font = {.size = 7.3, .bold = true}, .vAlign = middle};
    case Look::Class:
        return {.font = {.size = 7.3, .bold = true, .colour = WebColour::Brown}, .vAlign = middle};
    case Look::Caption:
        return {.font = {.size = 7}, .vAlign = middle};
    case Look::Date:
        return {.font = {.size = 7.3, .bold = true},
                .hAlign = HAlign::Centre,
                .vAlign = VAlign::Centre};
    // Shapes and pictures never reach here from add(), which calls this only for memos.
    default:
        return {};
    }
}

void add(TemplatePage& page, const Item& item, Variant variant)
{
    const bool preview = variant == Variant::Preview;
    const QString name = QString::fromLatin1(item.name);
    // A previewTop of 0 keeps the print position, so in the preview txtAnnotazioni moves from
    // 58.00 to 58.20 while txtTesserato stays at 25.00.
    const QRectF box(item.left, preview && item.previewTop ? item.previewTop : item.top, item.width,
                     item.height);
    switch (item.look) {
    case Look::Card:
        page.addShape(name, box, WebColour::White);
        break;
    case Look::Band:
        page.addShape(name, box, WebColour::Navy, WebColour::Navy);
        break;
    case Look::DateBox:
        page.addShape(name, box, WebColour::Beige);
        break;
    case Look::Picture:
        page.addPicture(name, box, true);
        break;
    // Each other look is a memo; in the preview a non-null previewText replaces the text, so
    // titDataRil reads "Data inizio:" instead of "Data rilascio:".
    default:
        page.addMemo(name, box,
                     QString::fromUtf8(preview && item.previewText ? item.previewText : item.text),
                     textStyle(item.look, variant));
        break;
    }
}

} // namespace

ReportTemplate makeTemplate(Variant variant)
{
    // The template is named "Tesserino" and its page holds every item of kItems.
    ReportTemplate repTesserino(QStringLiteral("Tesserino"));
    for (const Item& item : kItems)
        add(repTesserino.page(), item, variant);
    return repTesserino;
}

namespace {

// Each name must be that of a memo in kItems, looked up as a MemoObject; its text is set after
// TextField::trimmed.
void setTexts(ReportTemplate& report,
              std::initializer_list<std::pair<const char*, const QString&>> texts)
{
    for (const auto& [name, text] : texts)
        report.object<MemoObject>(QString::fromLatin1(name)).setText(TextField::trimmed(text));
}

} // namespace

// School first, then student; the two halves set different objects, so the order does not change
// the result.
void fill(ReportTemplate& report, const Card& card)
{
    fillSchool(report, card);
    fillStudent(report, card);
}

void fillSchool(ReportTemplate& report, const Card& card)
{
    report.object<PictureObject>(u"imgLogo").setPicture(card.logo);
    setTexts(report, {{"txtAssociazione", card.school},
                      {"txtSottotitolo01", card.address},
                      {"txtSottotitolo02", card.contacts},
                      {"txtAnnotazioni", card.notes}});
}

// The dates go in as given, as text; they are not parsed.
void fillStudent(ReportTemplate& report, const Card& card)
{
    report.object<PictureObject>(u"imgFoto").setPicture(card.photo);
    setTexts(report, {{"txtTesserato", card.student},
                      {"txtCarica", card.course},
                      {"txtNumTessera", card.className},
                      {"txtDataRil", card.start},
                      {"txtDataScade", card.end}});
}

// The margins are the shift from the card's default corner: a corner of (20, 30) gives a left
// margin of 10 and a top margin of 20, and (10, 10) gives margins of 0.
void placeAt(ReportTemplate& report, const QPointF& corner)
{
    report.page().setLeftMargin(corner.x() - cardCorner.x());
    report.page().setTopMargin(corner.y() - cardCorner.y());
}

} // namespace CardDocument
