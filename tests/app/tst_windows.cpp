// Every window of the program on the screens of the office: each one fits a 1366 x 768 and a
// 1024 x 768 screen, its message boxes and standard dialogs speak Italian and keep their
// own readable look. The windows are taken from the start-up set, so a window added there
// is checked without changing this file.

#include "app/Application.h"
#include "app/Startup.h"
#include "app/services/Services.h"
#include "app/widgets/Picture.h"
#include "common/DataFolder.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The two screens of the office, side by side on the virtual desktop (see main below).
const QList<QSize> kScreens{{1366, 768}, {1024, 768}};
// What the desktop keeps for itself: the task bar, and the title bar of a window.
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 32;

QScreen* screenOfSize(const QSize& size)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == size)
            return screen;
    }
    return nullptr;
}

QWidget* startupWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The visible controls of `window` that lie, wholly or in part, outside the window or
// outside the control that holds them, so that the user cannot see or reach them. The
// content of a scroll area can be scrolled to and only has to fit the area's content.
QStringList outOfReach(const QWidget* window)
{
    QStringList out;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->isWindow())
            continue;
        const QWidget* holder = control->parentWidget();
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(holder ? holder->parentWidget() : nullptr);
            scroll && scroll->viewport() == holder)
            continue;
        if (!holder->rect().contains(control->geometry()))
            out << QStringLiteral("%1 %2,%3 %4x%5 in %6 %7x%8")
                       .arg(nameOf(control))
                       .arg(control->x())
                       .arg(control->y())
                       .arg(control->width())
                       .arg(control->height())
                       .arg(nameOf(holder))
                       .arg(holder->width())
                       .arg(holder->height());
    }
    return out;
}

struct Look
{
    QFont font;
    QColor text;
    QColor background;

    explicit Look(const QWidget* widget)
        : font(widget->font()),
          text(widget->palette().color(widget->foregroundRole())),
          background(widget->palette().color(widget->backgroundRole()))
    {
    }
    bool operator==(const Look&) const = default;
};

QString plain(QString text)
{
    return text.remove(u'&');
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Startup::Windows m_windows;

    // One row per start-up window; with `having`, only the windows that hold that control.
    static void addWindowRows(const QString& having = {})
    {
        QTest::addColumn<QString>("window");
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->objectName().startsWith(u"frm"))
                continue;
            if (!having.isEmpty() && !window->findChild<QWidget*>(having))
                continue;
            const QByteArray name = window->objectName().toUtf8();
            QTest::newRow(name.constData()) << window->objectName();
        }
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
    void toolBarButtonsShowTheHand_data();
    void toolBarButtonsShowTheHand();
    void messageBoxesSpeakItalianAndKeepTheirLook_data();
    void messageBoxesSpeakItalianAndKeepTheirLook();
    void fileDialogsSpeakItalianAndKeepTheirLook_data();
    void fileDialogsSpeakItalianAndKeepTheirLook();
};

void TestWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    DataFolder::setPath(m_dir.path());
    QVERIFY(installToolkitTranslations(*qApp));
    for (const QSize& size : kScreens)
        QVERIFY2(screenOfSize(size), "the test runs on two screens of the office's sizes");
    m_windows = Startup::createWindows();
}

void TestWindows::cleanupTestCase()
{
    m_windows.clear();
}

void TestWindows::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("screen");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->objectName().startsWith(u"frm"))
            continue;
        for (const QSize& screen : kScreens) {
            const QByteArray row = QStringLiteral("%1 on %2x%3")
                                       .arg(window->objectName())
                                       .arg(screen.width())
                                       .arg(screen.height())
                                       .toUtf8();
            QTest::newRow(row.constData()) << window->objectName() << screen;
        }
    }
}

// Each window shown as the desktop shows it: a maximised or sizeable window takes the
// screen less the task bar and its title bar; a fixed window must fit there as it is.
// Every control it shows then lies inside the window.
void TestWindows::everyWindowFitsTheScreen()
{
    QFETCH(QString, window);
    QFETCH(QSize, screen);
    TestServices services;
    QWidget* shown = startupWindow(window);
    QVERIFY(shown);
    QScreen* on = screenOfSize(screen);
    const QRect desk = on->geometry().adjusted(0, 0, 0, -kTaskBar);
    const QRect client = desk.adjusted(0, kTitleBar, 0, 0);
    const Qt::WindowStates state = shown->windowState();

    shown->setScreen(on);
    const bool fixed = shown->minimumSize() == shown->maximumSize();
    if (fixed) {
        QVERIFY2(shown->width() <= client.width() && shown->height() <= client.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown->width()).arg(shown->height())));
        QRect placed(QPoint(), shown->size());
        placed.moveCenter(client.center());
        shown->move(placed.topLeft());
    } else {
        shown->setWindowState(Qt::WindowNoState);
        shown->setGeometry(client);
    }
    shown->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    if (!fixed) {
        shown->setGeometry(client);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(shown->size(), client.size());
    }
    const QStringList out = outOfReach(shown);
    shown->hide();
    shown->setWindowState(state);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u"; ")));
}

void TestWindows::toolBarButtonsShowTheHand_data()
{
    addWindowRows(QStringLiteral("panToolbar"));
}

// Every button of a window's tool bar, picture or labelled, shows the hand cursor.
void TestWindows::toolBarButtonsShowTheHand()
{
    QFETCH(QString, window);
    QWidget* shown = startupWindow(window);
    QVERIFY(shown);
    auto* toolBar = shown->findChild<QWidget*>(QStringLiteral("panToolbar"));
    QStringList arrows;
    for (QWidget* control : toolBar->findChildren<QWidget*>()) {
        auto* picture = qobject_cast<Picture*>(control);
        const bool button = qobject_cast<QAbstractButton*>(control) || (picture && picture->clickable());
        if (button && control->cursor().shape() != Qt::PointingHandCursor)
            arrows << control->objectName();
    }
    QVERIFY2(arrows.isEmpty(), qPrintable(arrows.join(u", ")));
}

void TestWindows::messageBoxesSpeakItalianAndKeepTheirLook_data()
{
    addWindowRows();
}

// The program's own warning box, opened over each window: Italian buttons, and the label
// and buttons look as they do in a box that belongs to no window.
void TestWindows::messageBoxesSpeakItalianAndKeepTheirLook()
{
    QFETCH(QString, window);
    QWidget* opener = startupWindow(window);
    QVERIFY(opener);
    QMessageBox reference(QMessageBox::Warning, QString(), QStringLiteral("Attenzione: prova."),
                          QMessageBox::Ok | QMessageBox::Cancel);
    reference.ensurePolished();
    const Look referenceText(reference.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
    const Look referenceButton(reference.button(QMessageBox::Cancel));

    // What the box shows is taken while it is up, and checked once it is closed.
    QStringList buttons;
    std::optional<Look> text, button;
    UserActions::whenModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->ensurePolished();
            for (auto which : {QMessageBox::Ok, QMessageBox::Cancel})
                buttons << plain(box->button(which)->text());
            text.emplace(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            button.emplace(box->button(QMessageBox::Cancel));
        }
        modal->close();
    });
    Messages::warning(opener, QStringLiteral("Attenzione: prova."));
    QCOMPARE(buttons, (QStringList{u"OK"_qs, u"Annulla"_qs}));
    QVERIFY2(text == referenceText, "the text of the box takes the window's style");
    QVERIFY2(button == referenceButton, "the buttons of the box take the window's style");
}

void TestWindows::fileDialogsSpeakItalianAndKeepTheirLook_data()
{
    addWindowRows();
}

// The program's file-open dialog over each window: Italian buttons, and a name field that
// looks as in a dialog that belongs to no window.
void TestWindows::fileDialogsSpeakItalianAndKeepTheirLook()
{
    QFETCH(QString, window);
    QWidget* opener = startupWindow(window);
    QVERIFY(opener);
    QFileDialog reference;
    reference.setOption(QFileDialog::DontUseNativeDialog);
    reference.ensurePolished();
    const Look referenceName(reference.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));

    QStringList buttons;
    std::optional<Look> name;
    UserActions::whenModal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            dialog->ensurePolished();
            if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
                for (auto which : {QDialogButtonBox::Open, QDialogButtonBox::Cancel})
                    buttons << plain(box->button(which)->text());
            }
            name.emplace(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
        }
        modal->close();
    });
    Services::current().openFileName(opener, QStringLiteral("Apri"), QStringLiteral("Tutti (*)"));
    QCOMPARE(buttons, (QStringList{u"Apri"_qs, u"Annulla"_qs}));
    QVERIFY2(name == referenceName, "the name field of the dialog takes the window's style");
}

// The test runs on two offscreen screens of the office's sizes, side by side.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({ "screens": [
        { "name": "Ufficio", "x": 0, "y": 0, "width": 1366, "height": 768,
          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
        { "name": "Vecchio", "x": 1366, "y": 0, "width": 1024, "height": 768,
          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
    file.close();
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows.moc"
