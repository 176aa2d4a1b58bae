#pragma once

#include "print/ReportStyle.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// The objects of a report template. Geometry is in mm: on the page it is measured from the
// top-left corner of the margin area, inside a band from the band's top-left corner.
class ReportObject
{
public:
    ReportObject(const QString& name, const QRectF& geometry);
    virtual ~ReportObject() = default;
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    const QString& name() const { return m_name; }
    const QRectF& geometry() const { return m_geometry; }
    double left() const { return m_geometry.x(); }
    double top() const { return m_geometry.y(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }
    void setGeometry(const QRectF& geometry) { m_geometry = geometry; }
    void setHeight(double height) { m_geometry.setHeight(height); }

private:
    QString m_name;
    QRectF m_geometry;
};

// A text box: one or more lines in one style.
class MemoObject : public ReportObject
{
public:
    MemoObject(const QString& name, const QRectF& geometry, const QString& text,
               const TextStyle& style);

    // The whole text, lines joined by "\n".
    QString text() const { return m_lines.join(u'\n'); }
    // Replaces the whole content; CR LF, CR and LF all end a line.
    void setText(const QString& text);
    const QStringList& lines() const { return m_lines; }
    void clearLines() { m_lines.clear(); }
    void addLine(const QString& line) { m_lines.append(line); }

    const TextStyle& style() const { return m_style; }
    TextStyle& style() { return m_style; }

private:
    QStringList m_lines;
    TextStyle m_style;
};

// A bitmap scaled to fit its box with its proportions kept; nothing when it has none.
class PictureObject : public ReportObject
{
public:
    PictureObject(const QString& name, const QRectF& geometry, bool centre);

    const QImage& picture() const { return m_picture; }
    // Keeps its own copy: the caller may change or free its bitmap afterwards.
    void setPicture(const QImage& picture) { m_picture = picture.copy(); }
    bool centre() const { return m_centre; }
    void setCentre(bool centre) { m_centre = centre; }

private:
    QImage m_picture;
    bool m_centre;
};

// A rectangle filling its box, outlined.
class ShapeObject : public ReportObject
{
public:
    ShapeObject(const QString& name, const QRectF& geometry, std::optional<QColor> fill,
                QColor outline);

    const std::optional<QColor>& fill() const { return m_fill; }
    void setFill(std::optional<QColor> fill) { m_fill = fill; }
    const QColor& outline() const { return m_outline; }
    void setOutline(const QColor& outline) { m_outline = outline; }

private:
    std::optional<QColor> m_fill;
    QColor m_outline;
};

// A black line from (left, top) to (left + width, top + height).
class LineObject : public ReportObject
{
public:
    using ReportObject::ReportObject;
};
