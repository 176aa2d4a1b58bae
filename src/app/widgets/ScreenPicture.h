#pragma once

#include <QSize>

class QDialog;
class QWidget;
class Picture;

// The windows that show one picture over nearly the whole screen (the photo zoom, the
// slide show): a panel centred in the maximised window holds the picture, which fills it
// with its proportions kept; a click on the panel or the picture closes the window.
namespace ScreenPicture {

// Makes a click on `panel` or `picture` close `window`.
void closeOnClick(QDialog* window, QWidget* panel, Picture* picture);

// The panel's size on `window`'s screen: its width less 60 by its height less 90. An empty
// size when the window has no screen.
QSize area(const QWidget* window);

// Sizes `panel` and `picture` to area(); called when the window shows.
void fit(const QWidget* window, QWidget* panel, QWidget* picture);

} // namespace ScreenPicture
