/*
 * Fits widgets with data-entry behaviour through style sheets and event filters: Enter moving the
 * focus or pressing buttons, yellow focus frames that follow their buttons, text tidied while
 * typing, and status-line hints. Each filter object is a child of the widget it watches, so it is
 * destroyed with that widget. Every filter returns false, letting the event go on, except the one
 * that turns Enter on a button into a click.
 */
#include "app/FieldConventions.h"

#include "common/AsciiCase.h"
#include "common/TextField.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Covers both the main Return key and the keypad Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Runs `act` on every Enter pressed in `field`, letting the key go on to the field.
template <class Act>
void onEnter(QWidget* field, Act act)
{
    class EnterWatcher : public QObject
    {
    public:
        EnterWatcher(QWidget* field, Act act) : QObject(field), m_act(std::move(act))
        {
            field->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (isEnter(event))
                m_act();
            // Returning false lets the field still receive the Enter after `m_act` has run.
            return false;
        }

    private:
        Act m_act;
    };
    new EnterWatcher(field, std::move(act));
}

// Shows the frame while the field has the focus. The frame may go before the field (a
// window destroys its controls one by one, and the field can still lose the focus then).
class FocusFrameWatcher : public QObject
{
public:
    FocusFrameWatcher(QWidget* field, QWidget* frame) : QObject(field), m_frame(frame)
    {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The QPointer becomes null once the frame is destroyed, so focus changes during window
        // teardown do nothing.
        if (!m_frame)
            return false;
        if (event->type() == QEvent::FocusIn)
            m_frame->show();
        else if (event->type() == QEvent::FocusOut)
            m_frame->hide();
        return false;
    }

private:
    QPointer<QWidget> m_frame;
};

// Keeps a button's focus frame 4 pixels larger than the button on every side wherever the
// button is laid out, and takes the frame away with the button.
class FrameFollower : public QObject
{
public:
    FrameFollower(QWidget* button, QWidget* frame) : QObject(button), m_frame(frame)
    {
        button->installEventFilter(this);
        follow(button);
    }
    // The follower is a child of the button, so the frame is deleted when the button is.
    ~FrameFollower() override { delete m_frame; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void follow(QWidget* button)
    {
        if (m_frame)
            m_frame->setGeometry(button->geometry().adjusted(-4, -4, 4, 4));
    }

    QPointer<QWidget> m_frame;
};

} // namespace

namespace FieldConventions {

void recolour(QWidget* field, const QColor& rest)
{
    const QString type = QString::fromLatin1(field->metaObject()->className());
    // Using the widget's own class name as the selector limits the style to that class. Example
    // result: "QLineEdit { background-color: #f5f5dc; border: 1px solid #87ceeb; }QLineEdit:focus
    // { background-color: #ffff00; }".
    field->setStyleSheet(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; }"
                                        "%1:focus { background-color: %4; }")
                             .arg(type, rest.name(), skyBlue.name(), yellow.name()));
}

void focusFrame(QWidget* field, QWidget* frame)
{
    frame->setStyleSheet(
        QStringLiteral("background-color: %1; border: 2px solid qlineargradient(x1:0, y1:0, "
                       "x2:0, y2:1, stop:0 %1, stop:1 #FFFFFF); border-radius: 3px;")
            .arg(yellow.name()));
    // Clicks on the visible rim of the frame go through to whatever lies beneath it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->stackUnder(field);
    // The watcher only sees later focus changes, so the frame starts out matching the field's
    // current focus.
    frame->setVisible(field->hasFocus());
    new FocusFrameWatcher(field, frame);
}

void enterMovesTo(QWidget* field, QWidget* target)
{
    onEnter(field, [target = QPointer(target)] {
        if (target)
            target->setFocus(Qt::TabFocusReason);
    });
}

void enterRing(const QList<QWidget*>& ring)
{
    for (qsizetype i = 0; i < ring.size(); ++i) {
        // The modulo closes the ring: with three fields, Enter moves 0 to 1, 1 to 2 and 2 to 0.
        QWidget* next = ring[(i + 1) % ring.size()];
        enterMovesTo(ring[i], next);
        // The tab order is chained only up to the last field; no tab link is set from the last
        // field back to the first.
        if (i + 1 < ring.size())
            QWidget::setTabOrder(ring[i], next);
    }
}

void enterPresses(QWidget* field, QAbstractButton* button)
{
    onEnter(field, [button = QPointer(button)] {
        // Does nothing once the button has been destroyed or while it is disabled.
        if (button && button->isEnabled())
            button->click();
    });
}

void buttonsPressedByEnter(const QList<QAbstractButton*>& buttons)
{
    // The Enter is taken by the button: a second press must not run on elsewhere.
    class EnterClicks : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (!isEnter(event))
                return false;
            static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
    };
    for (QAbstractButton* button : buttons) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Without these, a dialog's default button would take an Enter pressed in a field.
            push->setAutoDefault(false);
            push->setDefault(false);
        }
        button->installEventFilter(new EnterClicks(button));
        markFocus(button);
    }
}

void markFocus(QAbstractButton* button)
{
    auto* frame = new QFrame(button->parentWidget());
    // Drops the first three characters of the button's name: "btnControlla" becomes
    // "effControlla".
    frame->setObjectName(QStringLiteral("eff") + button->objectName().mid(3));
    focusFrame(button, frame);
    new FrameFollower(button, frame);
}

void normalise(QLineEdit* field, Typing typing)
{
    // textEdited fires only for the user's own edits, so the setText below does not trigger this
    // handler again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, typing](const QString& text) {
        QString tidy = TextField::trimmed(text);
        if (typing == Typing::TrimUpper)
            tidy = AsciiCase::upper(tidy);
        // Leaving unchanged text alone keeps the cursor and the undo history as they were.
        if (tidy == text)
            return;
        // Keep the cursor where it was relative to the text that stays.
        const int cursor = field->cursorPosition();
        qsizetype leading = 0;
        // Counts the characters at or below a space at the start of the text. Example: "  ab" with
        // the cursor at 4 has 2 leading characters, becomes "ab", and the cursor is put at 2.
        while (leading < text.size() && text[leading].unicode() <= u' ')
            ++leading;
        field->setText(tidy);
        // The clamp keeps the cursor within the tidied text when characters were removed from the
        // end.
        field->setCursorPosition(int(std::clamp<qsizetype>(cursor - std::min<qsizetype>(leading, cursor), 0, tidy.size())));
    });
}

} // namespace FieldConventions

StatusHints::StatusHints(QLabel* statusLine) : QObject(statusLine), m_statusLine(statusLine) {}

void StatusHints::hint(QWidget* control, const QString& text)
{
    track(control, text);
}

void StatusHints::background(const QList<QWidget*>& areas)
{
    for (QWidget* area : areas)
        track(area, QString());
}

void StatusHints::track(QWidget* widget, const QString& text)
{
    widget->setMouseTracking(true);
    // A background area stores an empty hint, which empties the status line.
    widget->setProperty("statusHint", text);
    widget->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* area = static_cast<QWidget*>(watched);
    // A move that a control ignored travels on to its parents: the control's hint stays.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Walks from the child under the mouse up to the area. If any hinted control lies on that
    // path, the move came from that control, so the status line keeps the control's hint.
    for (QWidget* under = area->childAt(at); under && under != area; under = under->parentWidget()) {
        if (!under->property("statusHint").toString().isEmpty())
            return false;
    }
    m_statusLine->setText(area->property("statusHint").toString());
    return false;
}
