/*
 * A plain-text label with the hand cursor that emits clicked when a left-button release falls
 * inside it, after QLabel has handled the release.
 */
#include "cards/CardText.h"

#include <QMouseEvent>

CardText::CardText(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void CardText::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
