#pragma once

#include "print/ReportObjects.h"

#include <QStringView>

#include <memory>
#include <vector>

// The objects of a page or a band in template order (later ones lie over earlier ones), with
// builder calls that read like the template tables:
//   band.addMemo("txtTitolo", {2.00, 1.00, 273.00, 5.00}, "Riepilogo", style);
class ObjectList
{
public:
    MemoObject& addMemo(const QString& name, const QRectF& mm, const QString& text,
                        const TextStyle& style = {});
    PictureObject& addPicture(const QString& name, const QRectF& mm, bool centre = false);
    ShapeObject& addShape(const QString& name, const QRectF& mm,
                          std::optional<QColor> fill = std::nullopt,
                          const QColor& outline = WebColour::Black);
    LineObject& addLine(const QString& name, const QRectF& mm);

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return m_objects; }
    // The object of this list named `name`, ignoring letter case; nullptr when none.
    ReportObject* findOwnObject(QStringView name) const;

protected:
    ObjectList() = default;
    ObjectList(ObjectList&&) = default;
    ObjectList& operator=(ObjectList&&) = default;
    ~ObjectList() = default;

private:
    template <class T, class... Args> T& add(Args&&... args)
    {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *object;
        m_objects.push_back(std::move(object));
        return added;
    }

    std::vector<std::unique_ptr<ReportObject>> m_objects;
};

// Whether two object names are the same, ignoring the letter case of a to z.
bool sameObjectName(QStringView a, QStringView b);
