#pragma once

#include <QImage>
#include <QObject>

// A source of camera pictures. Frames arrive on the user-interface thread through `frame`;
// a source without a camera starts and delivers nothing.
class FrameSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~FrameSource() override = default;

    virtual bool available() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;

signals:
    void frame(const QImage& picture);
};
