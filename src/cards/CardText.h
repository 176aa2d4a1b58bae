#pragma once

#include <QLabel>

// A plain text of the on-screen card that the user may click (the school's data): it shows
// its text as it is, never as rich text, and the hand cursor.
class CardText : public QLabel
{
    Q_OBJECT
public:
    explicit CardText(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
