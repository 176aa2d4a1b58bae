/*
 * Keeps the paper size in the current orientation and owns the bands in the order they are added.
 * Lookups search the page's own objects first, then each band by its name and then by its objects.
 */
#include "print/TemplatePage.h"

TemplatePage::TemplatePage(const QSizeF& portraitPaper, Orientation orientation)
    : m_paper(portraitPaper), m_orientation(Orientation::Portrait)
{
    setOrientation(orientation);
}

void TemplatePage::setOrientation(Orientation orientation)
{
    // Swapping only on a real change keeps repeated calls from flipping the paper back.
    if (orientation != m_orientation)
        m_paper.transpose();
    m_orientation = orientation;
}

TitleBand& TemplatePage::addTitleBand(const QString& name, double height)
{
    auto band = std::make_unique<TitleBand>(name, height);
    // The reference is taken before the move; the unique_ptr keeps the band at the same address,
    // so it stays valid for as long as the page holds it.
    TitleBand& added = *band;
    m_bands.push_back(std::move(band));
    return added;
}

DataBand& TemplatePage::addDataBand(const QString& name, double height, bool maySplit)
{
    auto band = std::make_unique<DataBand>(name, height, maySplit);
    DataBand& added = *band;
    m_bands.push_back(std::move(band));
    return added;
}

FooterBand& TemplatePage::addFooterBand(const QString& name, double height)
{
    auto band = std::make_unique<FooterBand>(name, height);
    FooterBand& added = *band;
    m_bands.push_back(std::move(band));
    return added;
}

// The first match wins: page objects come before bands, a band before its own objects, and earlier
// bands before later ones, so a duplicate name hides any later object.
ReportObject* TemplatePage::findObject(QStringView name) const
{
    if (ReportObject* object = findOwnObject(name))
        return object;
    for (const auto& band : m_bands) {
        if (sameObjectName(band->name(), name))
            return band.get();
        if (ReportObject* object = band->findOwnObject(name))
            return object;
    }
    return nullptr;
}
