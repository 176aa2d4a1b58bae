/*
 * Feeds the default camera's frames into a video sink and re-emits each one as a QImage through
 * frame. The session and the sink exist for the object's whole life. The camera is created on the
 * first start that finds a video input and is reused afterwards; stop pauses it but keeps it.
 */
#include "app/services/CameraFrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

CameraFrameSource::CameraFrameSource()
    : m_session(std::make_unique<QMediaCaptureSession>()),
      m_sink(std::make_unique<QVideoSink>())
{
    m_session->setVideoSink(m_sink.get());
    // Queued to this object's thread: the sink may report from the camera's thread.
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& videoFrame) {
                // Frames still queued after stop are dropped, because the camera then reports
                // itself inactive.
                if (m_camera && m_camera->isActive())
                    emit frame(videoFrame.toImage());
            },
            Qt::QueuedConnection);
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

bool CameraFrameSource::available() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraFrameSource::start()
{
    if (!available())
        return;
    if (!m_camera) {
        m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
        m_session->setCamera(m_camera.get());
    }
    m_camera->start();
}

void CameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool CameraFrameSource::active() const
{
    return m_camera && m_camera->isActive();
}
