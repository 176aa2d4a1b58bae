/*
 * Builds the student sheet as data: a title bar for the name, a large picture box, and 25 labelled
 * blocks taken from a table, each block becoming two shapes and two memos. valueObjects lists the
 * value memo names in that table's order, so a row added to kBlocks adds both the boxes and the
 * field the window fills.
 */
#include "print/StudentSheet.h"

namespace StudentSheet {

namespace {

// A labelled box: a title bar with its caption over a framed value, placed at x, y with
// width w (mm). Two blocks of the sheet move their caption or value slightly.
struct Block
{
    const char* caption;
    const char* value;
    double x, y, w;
    HAlign align = HAlign::Left;
    // Offset in mm of the caption memo below the block's top; the default 1 keeps the 3.6 mm
    // caption inside the 4.8 mm title bar (from 1 to 4.6).
    double captionTop = 1.00;
    double captionWidth = 0; // 0: the block's width less 2 mm
    // Offset of the value memo; the default 6.4 puts its 4 mm height (6.4 to 10.4) inside the
    // frame drawn from 5 to 11.
    double valueTop = 6.40;
    double valueWidth = 0; // 0: the block's width less 2 mm
};

// Rows lie 14 mm apart (153, 167, …), leaving 3 mm under each 11 mm block; blocks in a row are 2
// mm apart, e.g. 1+58=59, then 61, and each row ends at 189, the right edge of the 188 mm title
// bar that starts at 1.
const Block kBlocks[] = {
    {"LUOGO DI NASCITA", "txtLuogoNasc", 1, 153, 58},
    {"DATA DI NASCITA", "txtDataNasc", 61, 153, 32},
    {"SESSO", "txtSesso", 95, 153, 16, HAlign::Centre},
    {"INDIRIZZO", "txtIndirizzo", 113, 153, 76},
    {"CITTA'", "txtCitta", 1, 167, 58},
    {"CAP", "txtCap", 61, 167, 32},
    {"NAZIONE", "txtNazione", 95, 167, 45},
    {"CODICE FISCALE", "txtCodFisc", 142, 167, 47},
    {"TITOLO DI STUDIO", "txtStudio", 1, 181, 92},
    {"LINGUE CONOSCIUTE", "txtlingue", 95, 181, 94},
    {"ESERCENTE POTESTA'", "txtEsercente", 1, 195, 92, HAlign::Left, 1.00, 89.80, 6.00, 89.90},
    {"STATO CIVILE", "txtCivile", 95, 195, 45},
    {"CITTADINANZA", "txtCittadinanza", 142, 195, 47},
    {"CORSO", "txtCorso", 1, 209, 62},
    {"CLASSE", "txtClasse", 65, 209, 28},
    {"DATA INIZIO", "txtInizio", 95, 209, 45},
    {"DATA FINE", "txtFine", 142, 209, 47},
    {"E-MAIL", "txtEmail", 1, 223, 45},
    {"TEL. CASA", "txtTel", 48, 223, 45},
    {"TEL. CELLULARE", "txtCel", 95, 223, 45},
    {"DATA ESAME FINALE", "txtDataEsame", 142, 223, 47},
    {"COMMISSIONE ESAME FINALE", "txtCommissione", 1, 237, 139},
    {"ESITO", "txtEsito", 142, 237, 47},
    {"ASSENZE", "txtAssenze", 1, 251, 188},
    {"NOTE", "txtNote", 1, 265, 188, HAlign::Left, 0.60, 185.80, 6.00},
};

// Shapes and captions are named with the 1-based `index` (shpTitolo1, titCampo1, …), so they
// differ from the page's own shpTitolo; the value memo keeps its table name because the window
// looks it up by that name.
void addBlock(TemplatePage& page, const Block& block, int index)
{
    const TextStyle caption{.font = {.size = 8, .bold = true, .colour = WebColour::White},
                            .vAlign = VAlign::Centre};
    const TextStyle value{.font = {.size = 8}, .hAlign = block.align, .vAlign = VAlign::Centre};
    // Memos start 1 mm inside the block, so a width 2 mm less leaves 1 mm on each side: w 58 gives
    // 56 mm, from x+1 to x+57.
    const double inner = block.w - 2;
    const QString n = QString::number(index + 1);
    page.addShape(QStringLiteral("shpTitolo") + n, {block.x, block.y, block.w, 4.80},
                  WebColour::RoyalBlue, WebColour::RoyalBlue);
    page.addMemo(QStringLiteral("titCampo") + n,
                 {block.x + 1, block.y + block.captionTop,
                  block.captionWidth ? block.captionWidth : inner, 3.60},
                 QString::fromLatin1(block.caption), caption);
    // The frame starts 0.2 mm below the 4.8 mm title bar and is 6 mm high.
    page.addShape(QStringLiteral("shpCampo") + n, {block.x, block.y + 5, block.w, 6.00});
    page.addMemo(
        QString::fromLatin1(block.value),
        {block.x + 1, block.y + block.valueTop, block.valueWidth ? block.valueWidth : inner, 4.00},
        QString(), value);
}

} // namespace

ReportTemplate makeTemplate()
{
    ReportTemplate repDocumento(QStringLiteral("Scheda studente"));
    TemplatePage& page = repDocumento.page();
    page.setMargins({10, 10, 10, 10});
    // The picture runs from 11 to 151 mm, just under the title bar and above the first row of
    // blocks at 153.
    page.addPicture(QStringLiteral("imgLogo"), {1.00, 11.00, 188.00, 140.00}, true);
    page.addShape(QStringLiteral("shpTitolo"), {1.00, 1.00, 188.00, 8.00}, WebColour::RoyalBlue,
                  WebColour::RoyalBlue);
    page.addMemo(QStringLiteral("txtStudente"), {2.00, 2.20, 186.00, 6.00}, QString(),
                 {.font = {.size = 12, .colour = WebColour::White},
                  .hAlign = HAlign::Centre,
                  .vAlign = VAlign::Centre});
    // Counts from 0; addBlock adds 1 to build the names.
    int index = 0;
    for (const Block& block : kBlocks)
        addBlock(page, block, index++);
    return repDocumento;
}

QStringList valueObjects()
{
    // Each name must match a memo that makeTemplate creates, since the window looks each one up as
    // a MemoObject and gets a logic_error otherwise.
    QStringList names{QStringLiteral("txtStudente")};
    for (const Block& block : kBlocks)
        names << QString::fromLatin1(block.value);
    return names;
}

} // namespace StudentSheet
