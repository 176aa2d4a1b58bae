/*
 * Builds and fills the list summary template: makeTemplate lays out a title band, one growing data
 * band and a footer band, and fill replaces their texts and resizes the data band to fit the
 * lines.
 */
#include "print/ListReport.h"

namespace ListReport {

ReportTemplate makeTemplate()
{
    using Orientation = TemplatePage::Orientation;
    // Paper is given as 210 × 297 mm with landscape orientation; the memos, up to 275 mm from the
    // left edge, fit within that width less the 10 mm margins.
    ReportTemplate frxReport(QStringLiteral("Riepilogo dati"), {210, 297}, Orientation::Landscape);
    TemplatePage& page = frxReport.page();
    page.setMargins({10, 10, 10, 10});

    const TextStyle bar{.font = {.family = QStringLiteral("Verdana"),
                                 .size = 9,
                                 .bold = true,
                                 .colour = WebColour::White},
                        .hAlign = HAlign::Centre,
                        .wordWrap = true,
                        .fill = WebColour::SlateGray,
                        .expressions = true};
    // The footer copies the title style and differs only in its smaller font.
    TextStyle footerBar = bar;
    footerBar.font.size = 8;
    const TextStyle list{.font = {.family = QStringLiteral("Courier New"), .size = 8},
                         .lineHeight = LineHeight,
                         .expressions = true};

    page.addTitleBand(QStringLiteral("ReportTitle"), 8.00)
        .addMemo(QStringLiteral("txtTitolo"), {2.00, 1.00, 273.00, 5.00},
                 QStringLiteral("Riepilogo"), bar);
    page.addDataBand(QStringLiteral("MasterData"), 28.00, true)
        .addMemo(QStringLiteral("txtRiepilogo"), {3.00, 0, 273.00, 27.00}, QString(), list);
    page.addFooterBand(QStringLiteral("Footer"), 8.00)
        .addMemo(QStringLiteral("txtPagina"), {3.00, 2.00, 272.00, 5.00},
                 QStringLiteral("Stampa eseguita in data [DATE]"), footerBar);
    return frxReport;
}

void fill(ReportTemplate& frxReport, const QString& title, const QStringList& lines,
          const std::optional<QString>& total)
{
    frxReport.object<MemoObject>(u"txtTitolo").setText(title);

    auto& txtRiepilogo = frxReport.object<MemoObject>(u"txtRiepilogo");
    // Cleared first so lines from an earlier print on the same template do not remain.
    txtRiepilogo.clearLines();
    for (const QString& line : lines)
        txtRiepilogo.addLine(line);
    if (total) {
        txtRiepilogo.addLine(QString(26, u'-'));
        txtRiepilogo.addLine(QStringLiteral("TOTALE PROVE:      ") + total->trimmed());
    }
    // Height follows the line count: five lines plus the two of a total make seven, so seven times
    // LineHeight, and the band then adds BandPadding.
    txtRiepilogo.setHeight(txtRiepilogo.lines().size() * LineHeight);
    frxReport.object<Band>(u"MasterData").setHeight(txtRiepilogo.height() + BandPadding);
}

} // namespace ListReport
