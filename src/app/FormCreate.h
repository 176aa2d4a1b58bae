#pragma once

class QWidget;

// What every window does when it is created: the regional formats again, a background
// painted from its style sheet, and for fixed windows the size of the form without any
// title-bar buttons, centred on the screen.
namespace FormCreate {

void prepare(QWidget* window);
// Centred on `centreOn` when given, else on the screen.
void prepareFixed(QWidget* window, const QWidget* centreOn = nullptr);

} // namespace FormCreate
