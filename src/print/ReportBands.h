#pragma once

#include "print/ObjectList.h"

// A horizontal strip of the page holding its own objects, placed relative to the band's
// top-left corner. Only the height counts: bands stack from the top margin in the order
// title, data, footer, whatever their place in the template.
class Band : public ReportObject, public ObjectList
{
public:
    enum class Kind { Title, Data, Footer };

    Kind kind() const { return m_kind; }
    // Whether the band may continue on the next page when it is taller than the room left.
    bool maySplit() const { return m_maySplit; }
    void setMaySplit(bool maySplit) { m_maySplit = maySplit; }

protected:
    Band(Kind kind, const QString& name, double height, bool maySplit)
        : ReportObject(name, QRectF(0, 0, 0, height)), m_kind(kind), m_maySplit(maySplit)
    {
    }

private:
    Kind m_kind;
    bool m_maySplit;
};

// Printed once, at the top of the first page.
class TitleBand : public Band
{
public:
    TitleBand(const QString& name, double height) : Band(Kind::Title, name, height, false) {}
};

// Printed once for its one data row, under the title band.
class DataBand : public Band
{
public:
    DataBand(const QString& name, double height, bool maySplit)
        : Band(Kind::Data, name, height, maySplit)
    {
    }
};

// Printed once, right after the last data band.
class FooterBand : public Band
{
public:
    FooterBand(const QString& name, double height) : Band(Kind::Footer, name, height, false) {}
};
