#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

// The data-entry conventions every window attaches to its fields with one call each.
namespace FieldConventions {

inline const QColor beige{0xF5, 0xF5, 0xDC};
inline const QColor aliceBlue{0xF0, 0xF8, 0xFF};
inline const QColor yellow{0xFF, 0xFF, 0x00};
inline const QColor skyBlue{0x87, 0xCE, 0xEB};

// A recoloured field: `rest` fill and a sky-blue border; yellow while it has the focus.
void recolour(QWidget* field, const QColor& rest);

// A focus frame: `frame` (a rectangle behind the field, 4 pixels larger on every side) is
// filled yellow with a border fading to white, shown while `field` has the focus.
void focusFrame(QWidget* field, QWidget* frame);

// Enter moves the focus from each field to the next, the last to the first; the key still
// reaches the field. The tab order follows the same ring.
void enterRing(const QList<QWidget*>& ring);

// Enter in `field` moves the focus to `target`; the key still reaches the field.
void enterMovesTo(QWidget* field, QWidget* target);

// Enter in `field` presses `button` when the button is enabled.
void enterPresses(QWidget* field, QAbstractButton* button);

// Buttons of a dialog that none is the default of: Enter in a field presses nothing, and
// Enter on a focused button presses that button, as Space does. Each button shows the
// focus mark below.
void buttonsPressedByEnter(const QList<QAbstractButton*>& buttons);

// A focused button is marked as a focused field is: a focus frame `eff` + the button's name
// without its prefix (effControlla for btnControlla) surrounds it while it has the focus, so
// that a button reached with Enter is seen to be the one that Enter presses next.
void markFocus(QAbstractButton* button);

// Normalising while typing: after every change the user makes, the text is replaced by
// itself without blanks and control characters at its ends, and upper-cased (letters a to
// z) for `Upper`.
enum class Typing { Trim, TrimUpper };
void normalise(QLineEdit* field, Typing typing);

} // namespace FieldConventions

// The status line `panInfo` of a window: shows the hint of the control under the mouse and
// empties when the mouse moves over the window's background.
class StatusHints : public QObject
{
    Q_OBJECT
public:
    explicit StatusHints(QLabel* statusLine);

    void hint(QWidget* control, const QString& text);
    // Moving over any of these (the window, its main panel, background shapes) empties it.
    void background(const QList<QWidget*>& areas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void track(QWidget* widget, const QString& text);

    QLabel* m_statusLine;
};
