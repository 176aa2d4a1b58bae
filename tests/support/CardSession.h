#pragma once

#include "app/Startup.h"
#include "app/WindowFlow.h"
#include "common/DataFolder.h"
#include "support/TestServices.h"

#include <QTest>

#include <memory>

// The program started for a test of a window that the student card opens: the data in
// `folder`, the scripted services, every start-up window, and the card shown and active.
struct CardSession
{
    std::unique_ptr<TestServices> services;
    Startup::Windows windows;
    QWidget* card = nullptr;

    // False when the card did not come up.
    bool open(const QString& folder)
    {
        DataFolder::setPath(folder);
        services = std::make_unique<TestServices>();
        windows = Startup::start();
        card = WindowFlow::find(QStringLiteral("frmStudenti"));
        if (!card)
            return false;
        WindowFlow::moveTo(card, WindowFlow::find(QStringLiteral("frmPassword")));
        card->activateWindow();
        return QTest::qWaitForWindowActive(card);
    }

    void close()
    {
        windows.clear();
        services.reset();
        card = nullptr;
    }
};
