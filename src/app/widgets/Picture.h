#pragma once

#include <QImage>
#include <QWidget>

class QSvgRenderer;

// A picture or picture button of a window: an SVG or raster image (usually from the
// resources) drawn to fill the widget, keeping its proportions and centred. A picture
// that cannot be loaded draws nothing. Clickable pictures show the hand cursor.
class Picture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
    Q_PROPERTY(bool clickable READ clickable WRITE setClickable)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    explicit Picture(QWidget* parent = nullptr);
    ~Picture() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    // Shows an image in place of the source (a photo, a logo).
    void setImage(const QImage& image);
    QImage image() const { return m_image; }

    bool clickable() const { return m_clickable; }
    void setClickable(bool clickable);
    // Fills the whole widget, ignoring the picture's proportions.
    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // In a layout a picture asks for the largest box it is allowed, and gives way down to
    // its minimum size when the window is short of room.
    QSize sizeHint() const override;

signals:
    void clicked();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_source;
    QImage m_image;
    QSvgRenderer* m_svg = nullptr;
    bool m_clickable = false;
    bool m_stretch = false;
};
