// The data-entry conventions: focus colours, focus frames, Enter rings, typing
// normalisation and status-line hints, on a small form driven as a user does.

#include "app/FieldConventions.h"
#include "support/UserActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A bare window with a status label, three fields, a focus frame for the first field and a button;
// every widget is a child of window and is destroyed with it.
struct Form
{
    QWidget window;
    QLabel* panInfo = new QLabel(QStringLiteral("Pronto"), &window);
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QLineEdit* third = new QLineEdit(&window);
    QFrame* effFirst = new QFrame(&window);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &window);

    Form()
    {
        window.resize(400, 300);
        // effFirst spans 16,6 to 224,36 around first at 20,10 to 220,32, so it sticks out 4 pixels
        // on each side.
        effFirst->setGeometry(16, 6, 208, 30);
        first->setGeometry(20, 10, 200, 22);
        second->setGeometry(20, 50, 200, 22);
        third->setGeometry(20, 90, 200, 22);
        ok->setGeometry(20, 130, 80, 30);
        panInfo->setGeometry(0, 270, 400, 30);
    }

    // Returns whether the window became active, since the focus and key checks below need an
    // active window.
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Samples the centre pixel of the widget's own rendering, e.g. (100,11) for a 200x22 field, as its
// fill colour.
QColor fillOf(QWidget* field)
{
    return field->grab().toImage().pixelColor(field->width() / 2, field->height() / 2);
}

} // namespace

class TestFieldConventions : public QObject
{
    Q_OBJECT

private slots:
    void focusedFieldAloneIsYellow();
    void focusFrameFollowsFocus();
    void enterRingMovesAndWraps();
    void enterPressesEnabledButtonOnly();
    void buttonReachedByEnterShowsItsFocus();
    void focusFrameOutlivedByItsField();
    void typingNormalises_data();
    void typingNormalises();
    void statusLineHints();
};

// recolour sets each field's resting colour; the focused field shows yellow and gets its own
// colour back when the focus leaves.
void TestFieldConventions::focusedFieldAloneIsYellow()
{
    Form form;
    FieldConventions::recolour(form.first, FieldConventions::beige);
    FieldConventions::recolour(form.second, FieldConventions::aliceBlue);
    QVERIFY(form.show());

    form.first->setFocus();
    QCOMPARE(fillOf(form.first), FieldConventions::yellow);
    QCOMPARE(fillOf(form.second), FieldConventions::aliceBlue);

    QTest::keyClick(form.first, Qt::Key_Tab);
    QVERIFY(form.second->hasFocus());
    QCOMPARE(fillOf(form.first), FieldConventions::beige);
    QCOMPARE(fillOf(form.second), FieldConventions::yellow);
}

// The frame is hidden while another field has the focus, and shown in yellow while first has it.
void TestFieldConventions::focusFrameFollowsFocus()
{
    Form form;
    FieldConventions::focusFrame(form.first, form.effFirst);
    QVERIFY(form.show());
    form.second->setFocus();
    QVERIFY(form.effFirst->isHidden());
    form.first->setFocus();
    QVERIFY(form.effFirst->isVisible());
    QCOMPARE(fillOf(form.effFirst), FieldConventions::yellow);
    form.third->setFocus();
    QVERIFY(form.effFirst->isHidden());
}

// Enter moves the focus along the ring and from the last field back to the first.
void TestFieldConventions::enterRingMovesAndWraps()
{
    Form form;
    FieldConventions::enterRing({form.first, form.second, form.third});
    QVERIFY(form.show());
    QSignalSpy returned(form.first, &QLineEdit::returnPressed);

    form.first->setFocus();
    UserActions::pressEnter(form.first);
    QVERIFY(form.second->hasFocus());
    QCOMPARE(returned.count(), 1); // the key is not swallowed
    UserActions::pressEnter(form.second);
    QVERIFY(form.third->hasFocus());
    UserActions::pressEnter(form.third);
    QVERIFY(form.first->hasFocus());

    QTest::keyClick(form.first, Qt::Key_Tab); // the tab order is the same ring
    QVERIFY(form.second->hasFocus());
}

// Enter on first clicks ok only while ok is enabled: 0 clicks while it is disabled, then 1.
void TestFieldConventions::enterPressesEnabledButtonOnly()
{
    Form form;
    FieldConventions::enterPresses(form.first, form.ok);
    QVERIFY(form.show());
    QSignalSpy clicked(form.ok, &QPushButton::clicked);
    form.first->setFocus();
    form.ok->setEnabled(false);
    UserActions::pressEnter(form.first);
    QCOMPARE(clicked.count(), 0);
    form.ok->setEnabled(true);
    UserActions::pressEnter(form.first);
    QCOMPARE(clicked.count(), 1);
}

void TestFieldConventions::buttonReachedByEnterShowsItsFocus()
{
    Form form;
    form.ok->setObjectName(QStringLiteral("btnOK"));
    FieldConventions::enterMovesTo(form.first, form.ok);
    FieldConventions::buttonsPressedByEnter({form.ok});
    QVERIFY(form.show());
    // The mark is found by name: the button btnOK gets the mark effOK.
    auto* mark = form.window.findChild<QWidget*>(QStringLiteral("effOK"));
    QVERIFY(mark);
    form.first->setFocus();
    QVERIFY(mark->isHidden());

    UserActions::pressEnter(form.first);
    QVERIFY(form.ok->hasFocus());
    QVERIFY(mark->isVisible());
    // The mark is 4 pixels larger on each side: ok at (20,130) sized 80x30 gives a mark at
    // (16,126) sized 88x38.
    QCOMPARE(mark->geometry(), form.ok->geometry().adjusted(-4, -4, 4, 4));
    const QImage shown = form.window.grab().toImage();
    // Two pixels left of the button lies inside the 4-pixel margin, where the mark shows yellow.
    QCOMPARE(shown.pixelColor(form.ok->x() - 2, form.ok->y() + form.ok->height() / 2),
             FieldConventions::yellow);

    form.ok->move(40, 180); // the mark follows the button wherever it is laid out
    QCOMPARE(mark->geometry(), form.ok->geometry().adjusted(-4, -4, 4, 4));
    form.first->setFocus();
    QVERIFY(mark->isHidden());

    // Deleting the button also deletes its mark, which the QPointer reports as null.
    QPointer<QWidget> guard(mark);
    delete form.ok;
    QVERIFY(guard.isNull());
}

// A window destroys its controls one by one: a field may lose the focus after its frame
// has gone, and its frame must then be left alone.
void TestFieldConventions::focusFrameOutlivedByItsField()
{
    Form form;
    FieldConventions::focusFrame(form.first, form.effFirst);
    QVERIFY(form.show());
    form.first->setFocus();
    // The frame is deleted while first still has the focus; moving the focus away must not touch
    // it.
    delete form.effFirst;
    form.second->setFocus();
    QVERIFY(form.second->hasFocus());
}

void TestFieldConventions::typingNormalises_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sex in small letters") << true << "m" << "M";
    QTest::newRow("fiscal code letter by letter") << true << "rssmra80a01" << "RSSMRA80A01";
    QTest::newRow("blanks at the ends vanish") << true << "  rss  " << "RSS";
    QTest::newRow("accented letters stay") << true << "èa" << "èA";
    // With Trim alone the case is kept and only the outer blanks go.
    QTest::newRow("e-mail keeps its case") << false << " Mario.Rossi@Esempio.it " << "Mario.Rossi@Esempio.it";
    // A blank is dropped while it ends the text, so the b typed next follows a directly.
    QTest::newRow("a blank typed at the end disappears") << false << "a b" << "ab";
}

void TestFieldConventions::typingNormalises()
{
    QFETCH(bool, upper);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Form form;
    FieldConventions::normalise(form.first, upper ? FieldConventions::Typing::TrimUpper
                                                  : FieldConventions::Typing::Trim);
    QVERIFY(form.show());
    form.first->setFocus();
    UserActions::type(form.first, typed);
    QCOMPARE(form.first->text(), shown);
    // The cursor ends after the shown text, e.g. at 3 for "RSS" after typing "  rss  ".
    QCOMPARE(form.first->cursorPosition(), shown.size());
    // Text set by the program is left as it is.
    form.first->setText(u" set "_qs);
    QCOMPARE(form.first->text(), u" set "_qs);
    // Puts the normalised text back for the inner-blank check below.
    form.first->setText(shown);

    // A blank typed between other characters stays.
    if (shown.size() < 2)
        return;
    // Home then Right puts the cursor after the first character; the blank typed there is kept,
    // e.g. "RSS" becomes "R SS" with the cursor at 2.
    QTest::keyClick(form.first, Qt::Key_Home);
    QTest::keyClick(form.first, Qt::Key_Right);
    UserActions::type(form.first, u" "_qs);
    QCOMPARE(form.first->text(), shown.first(1) + u' ' + shown.sliced(1));
    QCOMPARE(form.first->cursorPosition(), 2);

}

void TestFieldConventions::statusLineHints()
{
    Form form;
    // StatusHints writes a control's hint into panInfo while the mouse is over it, and clears the
    // line over a background widget.
    StatusHints hints(form.panInfo);
    hints.hint(form.ok, u"Salva la scheda in archivio."_qs);
    hints.background({&form.window});
    QVERIFY(form.show());

    // Before any mouse move the label keeps its own text.
    QCOMPARE(form.panInfo->text(), u"Pronto"_qs);
    QTest::mouseMove(form.ok, QPoint(10, 10));
    // QTRY_COMPARE retries until the hint appears, since it may arrive after the move event has
    // been processed.
    QTRY_COMPARE(form.panInfo->text(), u"Salva la scheda in archivio."_qs);
    QTest::mouseMove(form.ok, QPoint(20, 12)); // moving within the button keeps its hint
    QCOMPARE(form.panInfo->text(), u"Salva la scheda in archivio."_qs);
    QTest::mouseMove(&form.window, QPoint(350, 200));
    // Over the window background the line becomes empty rather than going back to "Pronto".
    QTRY_COMPARE(form.panInfo->text(), QString());
}

QTEST_MAIN(TestFieldConventions)
#include "tst_field_conventions.moc"
