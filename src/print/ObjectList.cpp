/*
 * Implements the object list: each add forwards its arguments to a typed constructor, stores the
 * object and returns a reference for further setup, and lookups compare names ignoring ASCII case.
 */
#include "print/ObjectList.h"

#include "common/AsciiCase.h"

MemoObject& ObjectList::addMemo(const QString& name, const QRectF& mm, const QString& text,
                                const TextStyle& style)
{
    return add<MemoObject>(name, mm, text, style);
}

PictureObject& ObjectList::addPicture(const QString& name, const QRectF& mm, bool centre)
{
    return add<PictureObject>(name, mm, centre);
}

ShapeObject& ObjectList::addShape(const QString& name, const QRectF& mm, std::optional<QColor> fill,
                                  const QColor& outline)
{
    return add<ShapeObject>(name, mm, fill, outline);
}

LineObject& ObjectList::addLine(const QString& name, const QRectF& mm)
{
    return add<LineObject>(name, mm);
}

ReportObject* ObjectList::findOwnObject(QStringView name) const
{
    // Scans in template order, so when names differ only in case the earliest object wins.
    for (const auto& object : m_objects) {
        if (sameObjectName(object->name(), name))
            return object.get();
    }
    return nullptr;
}

bool sameObjectName(QStringView a, QStringView b)
{
    // Only the letters A to Z are folded.
    return AsciiCase::lower(a.toString()) == AsciiCase::lower(b.toString());
}
