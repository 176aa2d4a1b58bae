// The fiscal-code and VAT-number windows, opened from the student card's fiscal-code button
// and driven as a user does.

#include "checks/IdentifierCheckRouting.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using Kind = Services::MessageKind;

// Lets MessageKind serve as a data column and be read with QFETCH.
Q_DECLARE_METATYPE(Services::MessageKind)

namespace {

// Shown when the fiscal code is not 16 characters; the window stays open.
const QString kCodFiscLength =
    u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_qs;
// Either result message closes the window.
const QString kCodFiscValid = u"Il codice fiscale digitato è VALIDO."_qs;
const QString kCodFiscWrong = u"Attenzione: il codice fiscale digitato è ERRATO."_qs;
// Shown when the VAT number is not 11 digits; the window stays open.
const QString kIvaLength =
    u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_qs;
// Shown for 11 digits whose check fails; its lines are separated by \r\n pairs.
const QString kIvaWrong = u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                          "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                          "che lo ha rilasciato."_qs;

// The valid-number message naming the office; with an empty office, as for a number whose office
// the table lacks, the sentence ends "Comune di .".
QString ivaValid(const QString& office)
{
    return u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
           "E' stato rilasciato dall'Ufficio IVA del Comune di "_qs +
           office + u"."_qs;
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Keys go where the focus is, as they do for a user.
void typeText(const QString& text)
{
    // A failed QVERIFY2 records the failure and returns from this helper only; its caller goes on.
    QVERIFY2(focused(), "no control has the focus");
    UserActions::type(focused(), text);
}

void press(Qt::Key key)
{
    QVERIFY2(focused(), "no control has the focus");
    // Sent to the focus widget, so Enter and Tab act on whatever holds the focus at that moment.
    QTest::keyClick(focused(), key);
}

void clickOn(QWidget* window, const QString& button)
{
    QTest::mouseClick(UserActions::control<QPushButton>(window, button), Qt::LeftButton);
}

// Types `script` where the focus is: plain characters are typed, {Name} presses a key.
void play(const QString& script)
{
    // Names not in this table press Qt::Key_unknown.
    static const QHash<QString, Qt::Key> keys{
        {u"Home"_qs, Qt::Key_Home},     {u"End"_qs, Qt::Key_End},
        {u"Tab"_qs, Qt::Key_Tab},       {u"Left"_qs, Qt::Key_Left},
        {u"Right"_qs, Qt::Key_Right},   {u"Backspace"_qs, Qt::Key_Backspace},
        {u"Delete"_qs, Qt::Key_Delete},
    };
    // "123{Left}{Home}9" types 1, 2 and 3, presses Left and Home, then types 9.
    for (qsizetype at = 0; at < script.size();) {
        if (script[at] == u'{') {
            const qsizetype end = script.indexOf(u'}', at);
            press(keys.value(script.mid(at + 1, end - at - 1), Qt::Key_unknown));
            at = end + 1;
        } else {
            // One character at a time, so the field's filtering sees each key on its own.
            typeText(QString(script[at++]));
        }
    }
}

// What the test saw of the window the card's button opened.
struct Opened
{
    QString window;
    QString caption;
    QString field; // the field's text as the window showed it
    // Whether the window became active within qWaitForWindowActive's wait.
    bool active = false;
    // Whether the window's line edit held the focus when it showed.
    bool fieldFocused = false;
    bool openAfterUser = false; // still open once the user's actions were done
    bool leftBehind = true;     // the window still exists after the opening
};

} // namespace

// Every test function gets a new TestServices, so the messages it records start empty.
class TestCheckWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServices> m_services;

    // Presses the card's fiscal-code button with `cardCode` on the card; `user` acts on the
    // window once it shows. A window the user leaves open is closed afterwards, so that a
    // failing test cannot hang in the modal loop.
    Opened open(const QString& cardCode, const std::function<void(QDialog*)>& user = {})
    {
        Opened seen;
        // A plain widget stands in as the card; afterwards any QDialog still among its children
        // marks a window that was not destroyed.
        QWidget card;
        // Registered before openIdentifierCheck, which shows the window modally, so the handler
        // runs while it is open.
        UserActions::whenModal([&](QWidget* modal) {
            // Keys reach the focus only once the window is active, as it is for a user.
            seen.active = QTest::qWaitForWindowActive(modal);
            auto* window = qobject_cast<QDialog*>(modal);
            auto* field = modal->findChild<QLineEdit*>();
            seen.window = modal->objectName();
            seen.caption = modal->windowTitle();
            // A marker text, so a window without a line edit shows up in the comparison.
            seen.field = field ? field->text() : u"<no field>"_qs;
            seen.fieldFocused = field && field == focused();
            // The user acts only when a handler is given and the window is a QDialog.
            if (user && window)
                user(window);
            // Recorded before the close below, so a test can tell that its own actions closed the
            // window.
            seen.openAfterUser = modal->isVisible();
            if (modal->isVisible())
                modal->close();
        });
        // Chooses the window from cardCode and shows it.
        openIdentifierCheck(&card, cardCode);
        seen.leftBehind = !card.findChildren<QDialog*>().isEmpty();
        return seen;
    }

    void expectMessages(const QList<TestServices::Message>& expected)
    {
        // Compares the count, then each message's text and kind in order.
        QCOMPARE(m_services->messages.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(m_services->messages[i].text, expected[i].text);
            QCOMPARE(m_services->messages[i].kind, expected[i].kind);
        }
    }

private slots:
    void init() { m_services = std::make_unique<TestServices>(); }
    void cleanup() { m_services.reset(); }

    void routing_data();
    void routing();
    void windowsLook_data();
    void windowsLook();

    void codFiscCheck_data();
    void codFiscCheck();
    void codFiscCapitalsWhileTyping();
    void codFiscOpenedWithCardCode();

    void partitaIvaCheck_data();
    void partitaIvaCheck();
    void partitaIvaKeyFilter_data();
    void partitaIvaKeyFilter();

    void wrongLengthThenCorrected_data();
    void wrongLengthThenCorrected();
    void enterGoesToControllaThenPressesIt_data();
    void enterGoesToControllaThenPressesIt();
    void chiudiClosesWithoutChecking_data();
    void chiudiClosesWithoutChecking();
};

void TestCheckWindows::routing_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    // A code that, once blanks at either end are trimmed, is only digits, of any length, opens the
    // VAT window; anything else, including a letter, an inner blank, an empty or all-blank code,
    // opens the fiscal-code window; the field shows the trimmed code.
    QTest::newRow("digits") << "12345670017" << "frmPartitaIva" << "12345670017";
    QTest::newRow("digits with blanks around") << " 12345670017  " << "frmPartitaIva" << "12345670017";
    QTest::newRow("too few digits") << "1234" << "frmPartitaIva" << "1234";
    // All 13 digits reach the field, though typing stops at 11 (see partitaIvaKeyFilter).
    QTest::newRow("more digits than the field takes") << "1234567001712" << "frmPartitaIva"
                                                      << "1234567001712";
    QTest::newRow("fiscal code") << "RSSMRA80A01H501U" << "frmCodFisc" << "RSSMRA80A01H501U";
    QTest::newRow("digits and one letter") << "1234567001A" << "frmCodFisc" << "1234567001A";
    QTest::newRow("digits with a blank inside") << "1234 5670017" << "frmCodFisc" << "1234 5670017";
    QTest::newRow("empty") << "" << "frmCodFisc" << "";
    QTest::newRow("blanks only") << "   " << "frmCodFisc" << "";
}

void TestCheckWindows::routing()
{
    QFETCH(QString, cardCode);
    QFETCH(QString, window);
    QFETCH(QString, field);
    // Opened twice, so a second opening from the same card must behave like the first and the
    // first must leave nothing behind.
    for (int opening = 0; opening < 2; ++opening) {
        const Opened seen = open(cardCode);
        QVERIFY(seen.active);
        QCOMPARE(seen.window, window);
        QCOMPARE(seen.field, field);
        QVERIFY(seen.fieldFocused);
        QVERIFY(!seen.leftBehind);
    }
    QVERIFY(m_services->messages.isEmpty());
}

void TestCheckWindows::windowsLook_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    // An empty code opens the fiscal-code window, "1" the VAT window.
    QTest::newRow("fiscal code") << "" << " Controllo codice fiscale" << "txtCodFisc"
                                 << "Immettere il codice fiscale e premere il pulsante di controllo.";
    QTest::newRow("VAT number") << "1" << " Controllo partita IVA" << "txtPartitaIva"
                                << "Immettere il numero di partita IVA e premere il pulsante di controllo.";
}

void TestCheckWindows::windowsLook()
{
    QFETCH(QString, cardCode);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QString shownTitle;
    QStringList buttons;
    bool fixed = false;
    bool modal = false;
    const Opened seen = open(cardCode, [&](QDialog* window) {
        shownTitle = UserActions::control<QLabel>(window, u"lblTitolo"_qs)->text();
        for (const QString& name : {u"btnControlla"_qs, u"btnChiudi"_qs})
            buttons << UserActions::control<QPushButton>(window, name)->text();
        // Called only to look up the named field in this window.
        UserActions::control<QLineEdit>(window, field);
        // Equal minimum and maximum sizes mean the window cannot be resized.
        fixed = window->minimumSize() == window->maximumSize();
        modal = window->isModal();
    });
    QCOMPARE(seen.caption, caption);
    QCOMPARE(shownTitle, title);
    QCOMPARE(buttons, (QStringList{u"Controlla"_qs, u"Chiudi"_qs}));
    QVERIFY(fixed);
    QVERIFY(modal);
}

void TestCheckWindows::codFiscCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    // The field capitalises, trims blanks and keeps at most 16 characters, so shown is what the
    // check receives; a result message closes the window, a length message leaves it open.
    QTest::newRow("valid") << "RSSMRA80A01H501U" << "RSSMRA80A01H501U" << Kind::Information
                           << kCodFiscValid << true;
    QTest::newRow("wrong check letter") << "RSSMRA80A01H501A" << "RSSMRA80A01H501A" << Kind::Warning
                                        << kCodFiscWrong << true;
    QTest::newRow("small letters") << "rssmra80a01h501u" << "RSSMRA80A01H501U" << Kind::Information
                                   << kCodFiscValid << true;
    QTest::newRow("small letters, wrong") << "rssmra80a01h501a" << "RSSMRA80A01H501A" << Kind::Warning
                                          << kCodFiscWrong << true;
    QTest::newRow("blanks around") << "  RSSMRA80A01H501U " << "RSSMRA80A01H501U"
                                   << Kind::Information << kCodFiscValid << true;
    // Letters in place of digits are accepted as valid.
    QTest::newRow("omocodia") << "RSSMRA80A01H5LMX" << "RSSMRA80A01H5LMX" << Kind::Information
                              << kCodFiscValid << true;
    QTest::newRow("a 17th character is not taken") << "RSSMRA80A01H501UX" << "RSSMRA80A01H501U"
                                                   << Kind::Information << kCodFiscValid << true;
    QTest::newRow("15 characters") << "RSSMRA80A01H501" << "RSSMRA80A01H501" << Kind::Warning
                                   << kCodFiscLength << false;
    QTest::newRow("empty") << "" << "" << Kind::Warning << kCodFiscLength << false;
    QTest::newRow("blanks only") << "   " << "" << Kind::Warning << kCodFiscLength << false;
}

void TestCheckWindows::codFiscCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    QString fieldText;
    bool openAfterCheck = false;
    bool focusBack = false;
    // An empty card code opens the fiscal-code window with its field focused, so the typing lands
    // there.
    const Opened seen = open(u""_qs, [&](QDialog* window) {
        typeText(typed);
        fieldText = UserActions::control<QLineEdit>(window, u"txtCodFisc"_qs)->text();
        clickOn(window, u"btnControlla"_qs);
        openAfterCheck = window->isVisible();
        // After a length message the focus is expected back in the field.
        focusBack = focused() && focused()->objectName() == u"txtCodFisc";
        if (openAfterCheck)
            clickOn(window, u"btnChiudi"_qs);
    });
    QCOMPARE(fieldText, shown);
    expectMessages({{kind, message}});
    QCOMPARE(openAfterCheck, !closes);
    if (!closes)
        QVERIFY(focusBack);
    QVERIFY(!seen.openAfterUser);
}

void TestCheckWindows::codFiscCapitalsWhileTyping()
{
    QStringList shown;
    open(u""_qs, [&](QDialog* window) {
        auto* field = UserActions::control<QLineEdit>(window, u"txtCodFisc"_qs);
        // A leading blank is dropped and small letters appear as capitals as each key is typed: "
        // " shows "", then "r" shows "R".
        for (QChar letter : u" rssMRa80"_qs) {
            typeText(QString(letter));
            shown << field->text();
        }
        // A blank can stand between characters: typed in the middle, it stays.
        QTest::keyClick(field, Qt::Key_Left);
        typeText(u" "_qs);
        shown << field->text() + u'|' + QString::number(field->cursorPosition());
    });
    QCOMPARE(shown, (QStringList{u""_qs, u"R"_qs, u"RS"_qs, u"RSS"_qs, u"RSSM"_qs, u"RSSMR"_qs,
                                 u"RSSMRA"_qs, u"RSSMRA8"_qs, u"RSSMRA80"_qs, u"RSSMRA8 0|8"_qs}));
}

void TestCheckWindows::codFiscOpenedWithCardCode()
{
    // The card's code is checked as it stands, without typing; 16 characters with one
    // outside 0-9 and A-Z are no fiscal code.
    for (const auto& [code, message] : {std::pair{u"RSSMRA80A01H501U"_qs, kCodFiscValid},
                                        std::pair{u"RSSMRA80A01H501A"_qs, kCodFiscWrong},
                                        std::pair{u"RSSMRA8 A01H501U"_qs, kCodFiscWrong},
                                        std::pair{u"RSSMRA80A01-501N"_qs, kCodFiscWrong}}) {
        // Cleared so that lastMessage belongs to this opening.
        m_services->messages.clear();
        const Opened seen = open(code, [](QDialog* window) { clickOn(window, u"btnControlla"_qs); });
        QCOMPARE(m_services->lastMessage(), message);
        QVERIFY(!seen.openAfterUser);
    }
}

void TestCheckWindows::partitaIvaCheck_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    // The office comes from the number itself; 12 digits can only arrive through the card code,
    // since typing stops at 11.
    QTest::newRow("Torino") << "12345670017" << Kind::Information << ivaValid(u"Torino"_qs) << true;
    QTest::newRow("Roma 1") << "12345670587" << Kind::Information << ivaValid(u"Roma 1"_qs) << true;
    QTest::newRow("Bologna 2") << "12345671205" << Kind::Information << ivaValid(u"Bologna 2"_qs)
                               << true;
    QTest::newRow("office not in the table") << "12345679992" << Kind::Information << ivaValid({})
                                             << true;
    // All zeros passes the check and names no office.
    QTest::newRow("all zeros") << "00000000000" << Kind::Information << ivaValid({}) << true;
    QTest::newRow("wrong check digit") << "12345670018" << Kind::Warning << kIvaWrong << true;
    QTest::newRow("10 digits") << "1234567001" << Kind::Warning << kIvaLength << false;
    QTest::newRow("12 digits") << "123456700171" << Kind::Warning << kIvaLength << false;
}

void TestCheckWindows::partitaIvaCheck()
{
    QFETCH(QString, cardCode);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    bool openAfterCheck = false;
    bool focusBack = false;
    const Opened seen = open(cardCode, [&](QDialog* window) {
        clickOn(window, u"btnControlla"_qs);
        openAfterCheck = window->isVisible();
        focusBack = focused() && focused()->objectName() == u"txtPartitaIva";
    });
    QCOMPARE(seen.window, u"frmPartitaIva"_qs);
    expectMessages({{kind, message}});
    QCOMPARE(openAfterCheck, !closes);
    if (!closes)
        QVERIFY(focusBack);
}

void TestCheckWindows::partitaIvaKeyFilter_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // Only digits get in; Home and End leave the cursor where it is; Tab leaves the focus in the
    // field; Backspace, Delete and the arrows edit as usual; an 11th digit is the last.
    QTest::newRow("digits") << "0123456789" << "0123456789";
    QTest::newRow("letters") << "1a2B3" << "123";
    QTest::newRow("blanks") << " 12 3 " << "123";
    QTest::newRow("punctuation") << "1.2-3/4,5" << "12345";
    QTest::newRow("accented letter") << "1è2" << "12";
    // After Left the cursor is before 3 and Home is ignored, so 9 goes in before 3: "1293".
    QTest::newRow("Home does not move") << "123{Left}{Home}9" << "1293";
    QTest::newRow("End does not move") << "123{Left}{Left}{End}9" << "1923";
    QTest::newRow("Tab stays in the field") << "12{Tab}3" << "123";
    QTest::newRow("Backspace") << "123{Backspace}4" << "124";
    QTest::newRow("Delete") << "123{Left}{Left}{Delete}9" << "193";
    QTest::newRow("arrows") << "13{Left}2{Right}4" << "1234";
    QTest::newRow("11 digits at most") << "123456789012" << "12345678901";
}

void TestCheckWindows::partitaIvaKeyFilter()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QString fieldText;
    bool stillFocused = false;
    // "0" opens the VAT window with "0" in the field; the Backspace below clears it, so only the
    // played keys remain.
    open(u"0"_qs, [&](QDialog* window) {
        auto* field = UserActions::control<QLineEdit>(window, u"txtPartitaIva"_qs);
        press(Qt::Key_Backspace);
        play(keys);
        fieldText = field->text();
        // Tab must not have moved the focus out.
        stillFocused = focused() == field;
    });
    QCOMPARE(fieldText, shown);
    QVERIFY(stillFocused);
    QVERIFY(m_services->messages.isEmpty());
}

void TestCheckWindows::wrongLengthThenCorrected_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<QString>("completion");
    QTest::addColumn<QString>("lengthMessage");
    QTest::addColumn<QString>("validMessage");
    // The completion is typed in small letters; the fiscal-code field turns "u" into "U", giving
    // the valid code, and "1234567001" plus "7" makes 12345670017.
    QTest::newRow("fiscal code") << "RSSMRA80A01H501" << "u" << kCodFiscLength << kCodFiscValid;
    QTest::newRow("VAT number") << "1234567001" << "7" << kIvaLength << ivaValid(u"Torino"_qs);
}

void TestCheckWindows::wrongLengthThenCorrected()
{
    QFETCH(QString, cardCode);
    QFETCH(QString, completion);
    QFETCH(QString, lengthMessage);
    QFETCH(QString, validMessage);
    const Opened seen = open(cardCode, [&](QDialog* window) {
        clickOn(window, u"btnControlla"_qs);
        typeText(completion); // the focus is back in the field, at the end of the text
        clickOn(window, u"btnControlla"_qs);
    });
    // The length warning comes first, then the valid result, which closes the window.
    expectMessages({{Kind::Warning, lengthMessage}, {Kind::Information, validMessage}});
    QVERIFY(!seen.openAfterUser);
}

void TestCheckWindows::enterGoesToControllaThenPressesIt_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("fiscal code") << "RSSMRA80A01H501U" << kCodFiscValid;
    QTest::newRow("fiscal code, wrong length") << "RSSMRA" << kCodFiscLength;
    QTest::newRow("VAT number") << "12345670017" << ivaValid(u"Torino"_qs);
    QTest::newRow("VAT number, wrong length") << "123" << kIvaLength;
}

void TestCheckWindows::enterGoesToControllaThenPressesIt()
{
    QFETCH(QString, cardCode);
    QFETCH(QString, message);
    QString focusAfterEnter;
    bool openAfterEnter = false;
    // −1 marks a handler that never ran.
    qsizetype messagesAfterEnter = -1;
    QString fieldAfterEnter;
    open(cardCode, [&](QDialog* window) {
        // The first Enter in the field only moves the focus to Controlla: no message yet, the
        // window open, the field unchanged.
        press(Qt::Key_Return);
        focusAfterEnter = focused() ? focused()->objectName() : QString();
        openAfterEnter = window->isVisible();
        messagesAfterEnter = m_services->messages.size();
        fieldAfterEnter = window->findChild<QLineEdit*>()->text();
        press(Qt::Key_Return); // on the focused button
    });
    QCOMPARE(focusAfterEnter, u"btnControlla"_qs);
    QVERIFY(openAfterEnter);
    QCOMPARE(messagesAfterEnter, 0);
    QCOMPARE(fieldAfterEnter, cardCode);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastMessage(), message);
}

void TestCheckWindows::chiudiClosesWithoutChecking_data()
{
    QTest::addColumn<QString>("cardCode");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("fiscal code, mouse") << "RSSMRA80A01H501U" << false;
    QTest::newRow("fiscal code, keyboard") << "RSSMRA80A01H501U" << true;
    QTest::newRow("VAT number, mouse") << "12345670017" << false;
    QTest::newRow("VAT number, keyboard") << "12345670017" << true;
}

void TestCheckWindows::chiudiClosesWithoutChecking()
{
    QFETCH(QString, cardCode);
    QFETCH(bool, byKeyboard);
    const Opened seen = open(cardCode, [&](QDialog* window) {
        // The mouse path clicks Chiudi at once; the keyboard path relies on the first Enter only
        // moving the focus.
        if (!byKeyboard) {
            clickOn(window, u"btnChiudi"_qs);
            return;
        }
        press(Qt::Key_Return); // to btnControlla
        press(Qt::Key_Tab);    // to btnChiudi
        press(Qt::Key_Return);
    });
    // Even with a valid code, Chiudi closes the window without any message.
    QVERIFY(!seen.openAfterUser);
    QVERIFY(m_services->messages.isEmpty());
}

QTEST_MAIN(TestCheckWindows)
#include "tst_check_windows.moc"
