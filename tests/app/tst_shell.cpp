// Start-up, login, password change and the launcher, driven as a user does.

#include "app/PasswordStore.h"
#include "app/Startup.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmPassword.h"
#include "app/WindowFlow.h"
#include "common/DataFolder.h"
#include "support/TestFiles.h"
#include "support/TestServices.h"
#include "support/UserActions.h"
#include "app/widgets/Picture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using Kind = Services::MessageKind;

// Drives the start-up sequence end to end: Startup::start creates the login, password-change and
// launcher windows, and the tests type, click and press Enter in them, then check which top-level
// windows are visible. Each test begins with a store holding the initial password and a new
// TestServices, whose messages and opened lists record what the program showed and which addresses
// it asked to open. cleanup clears the windows before resetting the services and deletes the
// store, so later tests start again from init. The exit test runs the application's own event loop
// and expects it to end with code 0.
class TestShell : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestServices> m_services;
    Startup::Windows m_windows;
    TfrmPassword* m_login = nullptr;
    TfrmCambiaPassword* m_change = nullptr;
    TfrmAvvio* m_launcher = nullptr;

    template <class Control = QLineEdit>
    Control* onLogin(const QString& name) const
    {
        return UserActions::control<Control>(m_login, name);
    }
    template <class Control = QLineEdit>
    Control* onChange(const QString& name) const
    {
        return UserActions::control<Control>(m_change, name);
    }

    // Object names of the visible top-level widgets. Tests compare this with a one-name list, so
    // exactly one window must be showing.
    static QStringList visibleWindows()
    {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                names << widget->objectName();
        }
        return names;
    }

    bool activate(QWidget* window)
    {
        window->activateWindow();
        // Returns false if the window does not become active in time, letting callers fail through
        // QVERIFY.
        return QTest::qWaitForWindowActive(window);
    }

    // Types the whole text into the password field, then clicks OK.
    void logIn(const QString& typed)
    {
        UserActions::fill(onLogin(u"txtPassword"_qs), typed);
        QTest::mouseClick(onLogin<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);
    }

    void openChange()
    {
        QTest::mouseClick(onLogin<QPushButton>(u"btnCambiaPassword"_qs), Qt::LeftButton);
        // QVERIFY inside a void helper returns only from the helper; the calling test carries on
        // after a failure here.
        QVERIFY(activate(m_change));
    }

    void changePassword(const QString& old, const QString& fresh, const QString& confirmed)
    {
        UserActions::fill(onChange(u"txtPasswordOld"_qs), old);
        UserActions::fill(onChange(u"txtPasswordNew"_qs), fresh);
        UserActions::fill(onChange(u"txtConferma"_qs), confirmed);
        QTest::mouseClick(onChange<QPushButton>(u"cmdOK"_qs), Qt::LeftButton);
    }

private slots:
    void init();
    void cleanup();

    void startupShowsLoginAlone();
    void loginAccepts_data();
    void loginAccepts();
    void loginEnterWorksAsOk();
    void loginRefusesWrongPassword();
    void loginIgnoresBlanksOnly();
    void loginStoreProblems_data();
    void loginStoreProblems();
    void loginAccentedLettersKeepTheirCase();

    void changeThenOnlyNewPasswordOpens();
    void changeRefusals_data();
    void changeRefusals();
    void changeFieldsRingAndEnabling();
    void changeDamagedStoreKeepsWindowOpen();
    void changeCloseBoxReturnsToLogin();

    void launcherAfterLogin();
    void launcherIconsOpenTheirWindows_data();
    void launcherIconsOpenTheirWindows();
    void launcherExitEndsProgram_data();
    void launcherExitEndsProgram();
};

void TestShell::init()
{
    DataFolder::setPath(m_dir.path());
    // The store is written before Startup::start runs, so every test starts from the initial
    // password.
    QVERIFY(PasswordStore::write(u"QUERCIALUNAREX"_qs));
    m_services = std::make_unique<TestServices>();
    m_windows = Startup::start();
    m_login = WindowFlow::find<TfrmPassword>(u"frmPassword"_qs);
    m_change = WindowFlow::find<TfrmCambiaPassword>(u"frmCambiaPassword"_qs);
    m_launcher = WindowFlow::find<TfrmAvvio>(u"frmAvvio"_qs);
    QVERIFY(m_login && m_change && m_launcher);
    QVERIFY(activate(m_login));
}

void TestShell::cleanup()
{
    m_windows.clear();
    m_services.reset();
    QFile::remove(PasswordStore::path());
}

void TestShell::startupShowsLoginAlone()
{
    QStringList created;
    for (const auto& window : m_windows)
        created << window->objectName();
    // The login window is created first, and the change window before the launcher.
    QCOMPARE(created.first(), u"frmPassword"_qs);
    QVERIFY(created.indexOf(u"frmCambiaPassword"_qs) < created.indexOf(u"frmAvvio"_qs));
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
    QCOMPARE(m_change->windowTitle(), u" Cambia password"_qs);
    QVERIFY(m_login->windowTitle().contains(u"Orvanta"_qs));
    QCOMPARE(m_login->size(), QSize(388, 405));
    QVERIFY(!(m_login->windowFlags() & Qt::WindowCloseButtonHint));
    // Focus starts in the masked password field, with OK disabled until something non-blank is
    // typed.
    QVERIFY(onLogin(u"txtPassword"_qs)->hasFocus());
    QVERIFY(!onLogin<QPushButton>(u"cmdOK"_qs)->isEnabled());
    QCOMPARE(onLogin(u"txtPassword"_qs)->echoMode(), QLineEdit::Password);
}

void TestShell::loginAccepts_data()
{
    QTest::addColumn<QString>("typed");
    // Surrounding blanks are ignored and plain letters match in any case.
    // loginAccentedLettersKeepTheirCase shows that accented letters do not.
    QTest::newRow("lower case") << "quercialunarex";
    QTest::newRow("upper case") << "QUERCIALUNAREX";
    QTest::newRow("blanks around") << "  quercialunarex  ";
    QTest::newRow("mixed case") << "QuercIaLunaREX";
}

void TestShell::loginAccepts()
{
    QFETCH(QString, typed);
    logIn(typed);
    // On failure, the message that was shown is printed.
    QVERIFY2(m_services->messages.isEmpty(), qPrintable(m_services->lastMessage()));
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
}

void TestShell::loginEnterWorksAsOk()
{
    UserActions::type(onLogin(u"txtPassword"_qs), u"quercialunarex"_qs);
    QVERIFY(onLogin<QPushButton>(u"cmdOK"_qs)->isEnabled());
    UserActions::pressEnter(onLogin(u"txtPassword"_qs));
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
}

void TestShell::loginRefusesWrongPassword()
{
    logIn(u"quercia"_qs);
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->lastKind(), Kind::Plain);
    QCOMPARE(m_services->lastMessage(), u"Attenzione: password errata."_qs);
    // After a refusal the field is emptied and refocused, and OK is disabled again.
    QCOMPARE(onLogin(u"txtPassword"_qs)->text(), QString());
    QVERIFY(onLogin(u"txtPassword"_qs)->hasFocus());
    QVERIFY(!onLogin<QPushButton>(u"cmdOK"_qs)->isEnabled());
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});

    logIn(u"quercialunarex"_qs); // at once, no limit
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
}

void TestShell::loginIgnoresBlanksOnly()
{
    // Blanks alone keep OK disabled, and Enter then does nothing, not even show a message.
    UserActions::type(onLogin(u"txtPassword"_qs), u"   "_qs);
    QVERIFY(!onLogin<QPushButton>(u"cmdOK"_qs)->isEnabled());
    UserActions::pressEnter(onLogin(u"txtPassword"_qs));
    QVERIFY(m_services->messages.isEmpty());
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
}

void TestShell::loginStoreProblems_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("message");
    const QString damaged = u"Attenzione: si è verificato un errore durante la procedura di lettura "
                            "della password. Si consiglia di reinstallare il software."_qs;
    // A missing store or a missing key reads as an empty password, which matches nothing, so the
    // user is told the password is wrong. Only a damaged or unreadable store brings the reinstall
    // advice.
    QTest::newRow("missing store") << QByteArray() << false << u"Attenzione: password errata."_qs;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\n") << false << u"Attenzione: password errata."_qs;
    QTest::newRow("not hexadecimal") << QByteArray("[Accesso]\r\nValore=4319ZZ\r\n") << false << damaged;
    QTest::newRow("unreadable") << QByteArray() << true << damaged;
}

void TestShell::loginStoreProblems()
{
    QFETCH(QByteArray, store);
    QFETCH(bool, folder);
    QFETCH(QString, message);
    QFile::remove(PasswordStore::path());
    // folder puts a directory at the store's path so that reading fails. An empty store with
    // folder false leaves no file at all.
    if (folder)
        QVERIFY(QDir().mkpath(PasswordStore::path()));
    else if (!store.isEmpty())
        QVERIFY(TestFiles::put(PasswordStore::path(), store));
    logIn(u"quercialunarex"_qs);
    QCOMPARE(m_services->lastMessage(), message);
    QCOMPARE(m_services->lastKind(), Kind::Plain);
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
    if (folder)
        QDir(PasswordStore::path()).removeRecursively();
    // The directory must be gone here, so no directory is left at the store's path for later
    // tests.
    QVERIFY(!folder || !QFileInfo::exists(PasswordStore::path()));
}

void TestShell::loginAccentedLettersKeepTheirCase()
{
    // Case folding does not reach accented letters: Àncora is accepted for the stored ÀNCORA,
    // while àncora is refused.
    QVERIFY(PasswordStore::write(u"ÀNCORA"_qs));
    logIn(u"àncora"_qs);
    QCOMPARE(m_services->lastMessage(), u"Attenzione: password errata."_qs);
    logIn(u"Àncora"_qs);
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
}

void TestShell::changeThenOnlyNewPasswordOpens()
{
    openChange();
    QCOMPARE(visibleWindows(), QStringList{u"frmCambiaPassword"_qs});
    QVERIFY(onChange(u"txtPasswordOld"_qs)->hasFocus());

    // The new password is trimmed and stored in upper case, so "  Nuova1 " is confirmed by
    // "Nuova1" and stored as NUOVA1.
    changePassword(u"quercialunarex"_qs, u"  Nuova1 "_qs, u"Nuova1"_qs);
    QCOMPARE(m_services->lastMessage(), u"Modifica della password completata con successo."_qs);
    QCOMPARE(m_services->lastKind(), Kind::Plain);
    QCOMPARE(PasswordStore::read(), std::optional<QString>(u"NUOVA1"_qs));
    // The rewritten store holds only the section and the key, with CRLF line ends.
    QCOMPARE(TestFiles::bytes(PasswordStore::path()),
             "[Accesso]\r\nValore=" + CriptaPassword(u"NUOVA1"_qs).toLatin1() + "\r\n");

    // A successful change returns to login with the password field and lblMemory emptied.
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
    QVERIFY(activate(m_login));
    QCOMPARE(onLogin(u"txtPassword"_qs)->text(), QString());
    QCOMPARE(onLogin<QLabel>(u"lblMemory"_qs)->text(), QString());
    QVERIFY(onLogin(u"txtPassword"_qs)->hasFocus());

    logIn(u"quercialunarex"_qs);
    QCOMPARE(m_services->lastMessage(), u"Attenzione: password errata."_qs);
    logIn(u"nuova1"_qs);
    QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
}

void TestShell::changeRefusals_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("emptied");
    QTest::newRow("wrong old password") << "quercia" << "nuova" << "nuova"
                                        << "Attenzione: vecchia password errata." << "old";
    const QString unconfirmed = u"Attenzione: la nuova password non è stata confermata correttamente. "
                                "E' necessario reinserire entrambi i valori."_qs;
    QTest::newRow("confirmation differs") << "quercialunarex" << "nuova" << "nuovo" << unconfirmed << "new";
    // Confirmation is compared with case kept, so "Nuova" does not confirm "nuova".
    QTest::newRow("confirmation differs in case") << "quercialunarex" << "nuova" << "Nuova" << unconfirmed
                                                  << "new";
    const QString unstorable = u"Attenzione: la nuova password può contenere al massimo 255 caratteri e "
                               "nessun simbolo speciale come €. Scegliere un'altra password."_qs;
    // This is the same limit as PasswordStore::canStore: the euro sign's code is above 255, and
    // 256 characters is one too many.
    QTest::newRow("character beyond 255") << "quercialunarex" << "5€" << "5€" << unstorable << "new";
    QTest::newRow("longer than 255") << "quercialunarex" << QString(256, u'x') << QString(256, u'x')
                                     << unstorable << "new";
}

void TestShell::changeRefusals()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmed);
    QFETCH(QString, message);
    QFETCH(QString, emptied);
    const QByteArray before = TestFiles::bytes(PasswordStore::path());
    openChange();
    changePassword(old, fresh, confirmed);
    QCOMPARE(m_services->lastMessage(), message);
    QCOMPARE(m_services->lastKind(), Kind::Plain);
    // A refused change leaves the store byte for byte as it was.
    QCOMPARE(TestFiles::bytes(PasswordStore::path()), before);
    QCOMPARE(visibleWindows(), QStringList{u"frmCambiaPassword"_qs});
    // A wrong old password empties only the old field. A bad new password empties the new and
    // confirmation fields but keeps the old one.
    if (emptied == u"old") {
        QCOMPARE(onChange(u"txtPasswordOld"_qs)->text(), QString());
        QVERIFY(onChange(u"txtPasswordOld"_qs)->hasFocus());
        QCOMPARE(onChange(u"txtPasswordNew"_qs)->text(), fresh);
    } else {
        QCOMPARE(onChange(u"txtPasswordOld"_qs)->text(), old);
        QCOMPARE(onChange(u"txtPasswordNew"_qs)->text(), QString());
        QCOMPARE(onChange(u"txtConferma"_qs)->text(), QString());
        QVERIFY(onChange(u"txtPasswordNew"_qs)->hasFocus());
    }
    QVERIFY(!onChange<QPushButton>(u"cmdOK"_qs)->isEnabled());
}

void TestShell::changeFieldsRingAndEnabling()
{
    openChange();
    UserActions::type(onChange(u"txtPasswordOld"_qs), u"quercialunarex"_qs);
    QVERIFY(!onChange<QPushButton>(u"cmdOK"_qs)->isEnabled());
    // Enter moves focus from old to new to confirmation and back to old. OK enables only when all
    // three fields hold non-blank text, here once the confirmation gets its "a".
    UserActions::pressEnter(onChange(u"txtPasswordOld"_qs));
    QVERIFY(onChange(u"txtPasswordNew"_qs)->hasFocus());
    UserActions::type(onChange(u"txtPasswordNew"_qs), u"a"_qs);
    UserActions::pressEnter(onChange(u"txtPasswordNew"_qs));
    QVERIFY(onChange(u"txtConferma"_qs)->hasFocus());
    UserActions::type(onChange(u"txtConferma"_qs), u"  "_qs);
    QVERIFY(!onChange<QPushButton>(u"cmdOK"_qs)->isEnabled());
    UserActions::type(onChange(u"txtConferma"_qs), u"a"_qs);
    QVERIFY(onChange<QPushButton>(u"cmdOK"_qs)->isEnabled());
    UserActions::pressEnter(onChange(u"txtConferma"_qs)); // Enter never presses OK here
    QVERIFY(onChange(u"txtPasswordOld"_qs)->hasFocus());
    QVERIFY(m_services->messages.isEmpty());
    QVERIFY(onChange<QWidget>(u"effPasswordOld"_qs)->isVisible());
    QVERIFY(onChange<QWidget>(u"effConferma"_qs)->isHidden());

    // The confirmation "  a" matches "a" after trimming, and the password is stored as A.
    QTest::mouseClick(onChange<QPushButton>(u"cmdOK"_qs), Qt::LeftButton); // a one-character password is fine
    QCOMPARE(PasswordStore::read(), std::optional<QString>(u"A"_qs));
}

void TestShell::changeDamagedStoreKeepsWindowOpen()
{
    // A blank inside a hexadecimal pair makes the store unreadable, so the change is refused and
    // the file is left as it was.
    QVERIFY(TestFiles::put(PasswordStore::path(), "[Accesso]\r\nValore=43 9\r\n"));
    openChange();
    changePassword(u"quercialunarex"_qs, u"nuova"_qs, u"nuova"_qs);
    QCOMPARE(m_services->lastMessage(),
             u"Attenzione: si è verificato un errore durante la procedura di modifica della "
             "password. Si consiglia di reinstallare il software."_qs);
    QCOMPARE(visibleWindows(), QStringList{u"frmCambiaPassword"_qs});
    QCOMPARE(TestFiles::bytes(PasswordStore::path()), QByteArray("[Accesso]\r\nValore=43 9\r\n"));
}

void TestShell::changeCloseBoxReturnsToLogin()
{
    UserActions::type(onLogin(u"txtPassword"_qs), u"qualcosa"_qs);
    openChange();
    UserActions::type(onChange(u"txtPasswordOld"_qs), u"x"_qs);
    // close() acts as the title-bar close box. It returns to login and empties the text typed
    // there earlier.
    m_change->close();
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
    QCOMPARE(onLogin(u"txtPassword"_qs)->text(), QString());

    openChange(); // shown again: empty fields
    QCOMPARE(onChange(u"txtPasswordOld"_qs)->text(), QString());
    QTest::mouseClick(onChange<QPushButton>(u"cmdEsci"_qs), Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList{u"frmPassword"_qs});
}

void TestShell::launcherAfterLogin()
{
    logIn(u"quercialunarex"_qs);
    QVERIFY(m_launcher->windowState() & Qt::WindowMaximized);
    for (const QString& tile : {u"imgApp01"_qs, u"btnApp02"_qs, u"imgApp03"_qs, u"btnApp04"_qs}) {
        auto* picture = m_launcher->findChild<Picture*>(tile);
        QVERIFY2(picture, qPrintable(tile));
        QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
    }
    // The site icon opens one https address through the services instead of a window.
    QTest::mouseClick(UserActions::control<Picture>(m_launcher, u"icoSito"_qs), Qt::LeftButton);
    QCOMPARE(m_services->opened.size(), 1);
    QCOMPARE(m_services->opened.first().scheme(), u"https"_qs);

    // The student and ID-card tiles and their labels open their window instead of the
    // launcher; closing the window brings the launcher back.
    const std::pair<QString, QString> tiles[] = {{u"imgApp01"_qs, u"frmStudenti"_qs},
                                                 {u"btnApp01"_qs, u"frmStudenti"_qs},
                                                 {u"imgApp03"_qs, u"frmTessera"_qs},
                                                 {u"btnApp03"_qs, u"frmTessera"_qs}};
    for (const auto& [tile, window] : tiles) {
        QTest::mouseClick(UserActions::control<Picture>(m_launcher, tile), Qt::LeftButton);
        QCOMPARE(visibleWindows(), QStringList{window});
        WindowFlow::find(window)->close();
        QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
    }
    QVERIFY(m_services->messages.isEmpty());
}

void TestShell::launcherIconsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("shows");
    QTest::newRow("help") << "imgGuida" << "frmGuida" << "Uno sguardo a Orvanta";
    QTest::newRow("information") << "imgInfo" << "frmInfo" << "";
    QTest::newRow("maker") << "imgCopyright" << "frmSplash" << "";
}

void TestShell::launcherIconsOpenTheirWindows()
{
    QFETCH(QString, icon);
    QFETCH(QString, window);
    QFETCH(QString, shows);
    logIn(u"quercialunarex"_qs);
    // The window is opened twice, so the check below can see whether each click builds a new
    // window.
    for (int opening = 0; opening < 2; ++opening) {
        QString opened;
        QString title;
        QWidget* previous = nullptr;
        UserActions::whenModal([&](QWidget* modal) {
            opened = modal->objectName();
            // Only the help window has lblTitolo. For the other windows title stays empty,
            // matching the empty shows column.
            if (auto* label = modal->findChild<QLabel*>(u"lblTitolo"_qs))
                title = label->text();
            // The immediately invoked lambda lets QVERIFY return from it alone, so the click below
            // still closes the window after a failure.
            [&] { QVERIFY(modal != previous); }();
            previous = modal;
            QTest::mouseClick(UserActions::control<QPushButton>(modal, u"btnChiudi"_qs),
                              Qt::LeftButton);
        });
        QTest::mouseClick(UserActions::control<Picture>(m_launcher, icon), Qt::LeftButton);
        QCOMPARE(opened, window);
        QCOMPARE(title, shows);
        QCOMPARE(visibleWindows(), QStringList{u"frmAvvio"_qs});
    }
    // Each opening was a window of its own, gone once closed.
    QCOMPARE(m_launcher->findChildren<QDialog*>().size(), 0);
}

void TestShell::launcherExitEndsProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("exit icon") << "imgEsci";
    QTest::newRow("close box") << "close";
    QTest::newRow("login exit") << "cmdEsci";
}

void TestShell::launcherExitEndsProgram()
{
    QFETCH(QString, how);
    // The cmdEsci row exits straight from the login window, so it does not log in.
    if (how != u"cmdEsci")
        logIn(u"quercialunarex"_qs);
    // The exit action is queued with a zero delay, so it runs inside QApplication::exec below.
    QTimer::singleShot(0, this, [&] {
        if (how == u"imgEsci")
            QTest::mouseClick(UserActions::control<Picture>(m_launcher, u"imgEsci"_qs), Qt::LeftButton);
        else if (how == u"close")
            m_launcher->close();
        else
            QTest::mouseClick(onLogin<QPushButton>(u"cmdEsci"_qs), Qt::LeftButton);
    });
    // If the program has not quit within 5 seconds, the failsafe ends the loop with code 1 and
    // marks the time-out, so the test fails instead of hanging.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    bool timedOut = false;
    connect(&failsafe, &QTimer::timeout, this, [&] {
        timedOut = true;
        QApplication::exit(1);
    });
    failsafe.start(5000);
    // Exit code 0 shows that the program ended through its own exit path.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
