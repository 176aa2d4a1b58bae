#pragma once

#include <QWidget>

#include <memory>
#include <vector>

// Program start-up: every window is created once, in a fixed order with the login window
// first, and the login window is shown alone. The windows live until the list goes.
namespace Startup {

using Windows = std::vector<std::unique_ptr<QWidget>>;

Windows createWindows();
Windows start();

} // namespace Startup
