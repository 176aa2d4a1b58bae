#pragma once

#include "app/services/FrameSource.h"

#include <QImage>

// A camera whose frames the test delivers: it is present, switches on and off on request
// and hands on whatever picture the test pushes.
class ScriptedCamera : public FrameSource
{
public:
    bool available() const override { return true; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }

    // Delivers `picture` as the next frame. It is delivered even when the camera is off,
    // like a frame that was already on its way when the camera was switched off.
    void push(const QImage& picture) { emit frame(picture); }

private:
    bool m_active = false;
};
