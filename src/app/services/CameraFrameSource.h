#pragma once

#include "app/services/FrameSource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The system's default camera. Frames come from the camera's thread and are handed to the
// user-interface thread, which converts and delivers them.
class CameraFrameSource : public FrameSource
{
    Q_OBJECT
public:
    CameraFrameSource();
    ~CameraFrameSource() override;

    bool available() const override;
    void start() override;
    void stop() override;
    bool active() const override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
};
