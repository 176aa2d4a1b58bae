#pragma once

#include <QColor>
#include <QLabel>

// A link text with the hand cursor: dark blue, orange while the mouse button is held down
// on it. The window decides what its click opens.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr QRgb normalColor = 0xFF00008B;
    static constexpr QRgb heldColor = 0xFFFFA500;

    explicit LinkLabel(QWidget* parent = nullptr);

    // Orange while held, dark blue otherwise.
    void setHeld(bool held);
    QColor color() const;

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
