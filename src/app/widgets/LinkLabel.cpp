/*
 * Turns a label into a clickable link: a left press switches it to the held colour and emits
 * pressed, and a left release restores the normal colour and emits released, plus clicked only
 * when the release lands inside the label.
 */
#include "app/widgets/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Applies the normal colour at construction, so the palette is set before the first press.
    setHeld(false);
}

void LinkLabel::setHeld(bool held)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(held ? heldColor : normalColor));
    setPalette(palette);
}

QColor LinkLabel::color() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setHeld(true);
        emit pressed();
    }
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setHeld(false);
        emit released();
        // A press that is dragged off the label before release gives released but not clicked.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    event->accept();
}
