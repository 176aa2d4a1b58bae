#pragma once

#include "print/ReportBands.h"

#include <QMarginsF>
#include <QSizeF>

// The one printable page of a template: paper, orientation, margins, the objects placed on
// the page (measured from the top-left corner of the margin area) and the bands.
class TemplatePage : public ObjectList
{
public:
    enum class Orientation { Portrait, Landscape };

    // `portraitPaper` in mm as held upright; landscape swaps width and height.
    explicit TemplatePage(const QSizeF& portraitPaper = {210, 297},
                          Orientation orientation = Orientation::Portrait);

    // Width and height in the current orientation.
    const QSizeF& paperSize() const { return m_paper; }
    double paperWidth() const { return m_paper.width(); }
    double paperHeight() const { return m_paper.height(); }
    Orientation orientation() const { return m_orientation; }
    // Changing the orientation swaps paper width and height.
    void setOrientation(Orientation orientation);

    // Left, top, right, bottom in mm; they may be negative or fractional.
    const QMarginsF& margins() const { return m_margins; }
    void setMargins(const QMarginsF& margins) { m_margins = margins; }
    void setLeftMargin(double mm) { m_margins.setLeft(mm); }
    void setTopMargin(double mm) { m_margins.setTop(mm); }
    void setRightMargin(double mm) { m_margins.setRight(mm); }
    void setBottomMargin(double mm) { m_margins.setBottom(mm); }

    TitleBand& addTitleBand(const QString& name, double height);
    DataBand& addDataBand(const QString& name, double height, bool maySplit);
    FooterBand& addFooterBand(const QString& name, double height);
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }

    // A page object, a band or an object inside a band named `name`, ignoring letter case.
    ReportObject* findObject(QStringView name) const;

private:
    QSizeF m_paper;
    Orientation m_orientation;
    QMarginsF m_margins;
    std::vector<std::unique_ptr<Band>> m_bands;
};
