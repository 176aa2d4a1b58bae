/*
 * Constructors of the report template objects: the base keeps the name and geometry, and a memo's
 * text is split into lines through setText.
 */
#include "print/ReportObjects.h"

#include <QRegularExpression>

ReportObject::ReportObject(const QString& name, const QRectF& geometry)
    : m_name(name), m_geometry(geometry)
{
}

MemoObject::MemoObject(const QString& name, const QRectF& geometry, const QString& text,
                       const TextStyle& style)
    : ReportObject(name, geometry), m_style(style)
{
    setText(text);
}

void MemoObject::setText(const QString& text)
{
    // CR LF is tried before CR, so "a\r\nb" gives two lines, not three with an empty one between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // An empty text gives no lines at all, rather than the single empty line that split would
    // return.
    m_lines = text.isEmpty() ? QStringList() : text.split(lineEnd);
}

PictureObject::PictureObject(const QString& name, const QRectF& geometry, bool centre)
    : ReportObject(name, geometry), m_centre(centre)
{
}

ShapeObject::ShapeObject(const QString& name, const QRectF& geometry, std::optional<QColor> fill,
                         QColor outline)
    : ReportObject(name, geometry), m_fill(fill), m_outline(outline)
{
}
