#pragma once

class QWidget;

// What every window does when it is created: the regional formats again, a background
// painted from its style sheet, and for fixed windows the size of the form without any
// title-bar buttons, centred on the screen.
namespace FormCreate {

void prepare(QWidget* window);
// Centred on `centreOn` when given, else on the screen.
void prepareFixed(QWidget* window, const QWidget* centreOn = nullptr);
// Maximised; sized to the screen's free area too, for desktops whose window manager does
// not maximise windows (or where there is none), so the window never spills off screen.
void maximise(QWidget* window, const QWidget* onScreenOf = nullptr);

} // namespace FormCreate
