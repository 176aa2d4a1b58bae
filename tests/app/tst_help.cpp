// Help topics, the help, information and maker's windows driven as a user does, and the
// manual built into the program folder.

#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "common/DataFolder.h"
#include "support/TestServices.h"
#include "support/UserActions.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrlQuery>

#include <memory>

namespace {

// Exercises the help texts and the three small windows that show them. The topic table is checked
// for titles, paragraph counts and paragraph shape, and the overview is checked to be the app
// topics joined in order. Each window is opened, clicked and closed the way a user would, while
// TestServices records in `opened` every address a window asks to open. initTestCase points the
// data folder at a temporary directory once, so the manual's expected address lies inside it. The
// callback given to UserActions::whenModal receives each modal window while its run is active, so
// it can inspect and close it. The last test reads the built PDF manual when the build names one.
const QString mailSubject = QStringLiteral("Software Orvanta");
const QString mailBody =
    QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:");

// Maps a window's object name to a new instance owned by the caller. Any name other than frmGuida
// and frmInfo, frmSplash included, gives a TfrmSplash.
std::unique_ptr<QDialog> makeWindow(const QString& name, QWidget* opener = nullptr)
{
    if (name == QLatin1String("frmGuida"))
        return std::make_unique<TfrmGuida>(opener);
    if (name == QLatin1String("frmInfo"))
        return std::make_unique<TfrmInfo>(opener);
    return std::make_unique<TfrmSplash>(opener);
}

// A query item as the mail program reads it: percent-decoded once from the address.
QString decodedItem(const QUrl& url, const QString& key)
{
    // The value is fetched still fully encoded and then percent-decoded exactly once here, giving
    // one known decoding step; for example, a value carried as %20 comes back as a single space.
    const QString encoded = QUrlQuery(url).queryItemValue(key, QUrl::FullyEncoded);
    return QUrl::fromPercentEncoding(encoded.toLatin1());
}

// Turns every run of whitespace, line breaks included, into one space, so phrases that the PDF
// layout split across lines can still be found; for example "Guida\n  all'" becomes "Guida all'".
QString collapsed(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

// m_dir lives as long as the test object and is the data folder for every test, so the manual
// address built in linksOpen_data points into it.
class TestHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase();

    void topics_data();
    void topics();
    void overviewIsTheGroupsInOrder();
    void studentTopicOpensWithTheCard();
    void exportTextsAreExact_data();
    void exportTextsAreExact();

    void windowsAsDesigned_data();
    void windowsAsDesigned();
    void showTopicOpensAFreshWindowEachTime();
    void linksOpen_data();
    void linksOpen();
    void linkIsOrangeWhileHeld_data();
    void linkIsOrangeWhileHeld();
    void windowsAreCentred_data();
    void windowsAreCentred();

    void manualIsBuilt();
};

void TestHelp::initTestCase()
{
    // The data folder is set only after the temporary directory is known to exist.
    QVERIFY(m_dir.isValid());
    DataFolder::setPath(m_dir.path());
}

// One row per topic with its expected title and paragraph count. The overview's 34 is 1 opening +
// 11 + 3 + 4 + 11 + 4 closing paragraphs, the layout that overviewIsTheGroupsInOrder checks slice
// by slice.
void TestHelp::topics_data()
{
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("paragraphs");
    QTest::newRow("panoramica") << HelpTopic::Panoramica << "Uno sguardo a Orvanta" << 34;
    QTest::newRow("studenti") << HelpTopic::ArchivioStudenti << "App Archivio Studenti" << 11;
    QTest::newRow("tesserini") << HelpTopic::StampaTesserini << "App Stampa Tesserini" << 4;
    QTest::newRow("ricevute") << HelpTopic::EmissioneRicevute << "App Emissione Ricevute" << 11;
    QTest::newRow("esportazione studenti")
        << HelpTopic::EsportazioneStudenti << "Esportazione archivio studenti in Microsoft Excel."
        << 3;
    QTest::newRow("esportazione ricevute")
        << HelpTopic::EsportazioneRicevute << "Esportazione archivio ricevute in Microsoft Excel."
        << 3;
}

void TestHelp::topics()
{
    QFETCH(HelpTopic, topic);
    QFETCH(QString, title);
    QFETCH(int, paragraphs);
    const HelpText help = helpText(topic);
    QCOMPARE(help.title, title);
    QCOMPARE(help.paragraphs.size(), paragraphs);
    // helpTopics() must list each topic in this table, since the overview and manual tests iterate
    // over it.
    QVERIFY(helpTopics().contains(topic));
    // Every paragraph is one line of real text, so the empty lines alone separate them.
    for (const QString& paragraph : help.paragraphs) {
        // A paragraph must be longer than 40 characters, carry no surrounding blanks, contain no
        // line break and have no doubled spaces; any of these would survive into the joined text.
        QVERIFY2(paragraph.size() > 40, qPrintable(paragraph));
        QCOMPARE(paragraph.trimmed(), paragraph);
        QVERIFY(!paragraph.contains(QLatin1Char('\n')) && !paragraph.contains(QLatin1Char('\r')));
        QVERIFY2(!paragraph.contains(QStringLiteral("  ")), qPrintable(paragraph));
    }
    // text() must be exactly the paragraphs joined by CRLF CRLF. Splitting it back on that
    // separator returns the same list only because no paragraph holds a line break of its own.
    QCOMPARE(help.text().split(QStringLiteral("\r\n\r\n")), help.paragraphs);
}

void TestHelp::overviewIsTheGroupsInOrder()
{
    const QStringList overview = helpText(HelpTopic::Panoramica).paragraphs;
    QCOMPARE(overview.size(), 34);
    // mid(start, count) slices: indices 1–11 are ArchivioStudenti, 12–14 EsportazioneStudenti,
    // 15–18 StampaTesserini and 19–29 EmissioneRicevute. That leaves index 0 and indices 30–33 to
    // the overview alone.
    QCOMPARE(overview.mid(1, 11), helpText(HelpTopic::ArchivioStudenti).paragraphs);
    QCOMPARE(overview.mid(12, 3), helpText(HelpTopic::EsportazioneStudenti).paragraphs);
    QCOMPARE(overview.mid(15, 4), helpText(HelpTopic::StampaTesserini).paragraphs);
    QCOMPARE(overview.mid(19, 11), helpText(HelpTopic::EmissioneRicevute).paragraphs);
    // The opening and the four closing paragraphs belong to the overview alone.
    QVERIFY(overview[0].contains(QStringLiteral("studente")));
    QVERIFY(overview[0].contains(QStringLiteral("ricevute")));
    QVERIFY(overview[0].contains(QStringLiteral("tesserini")));
    QVERIFY(overview[30].contains(QStringLiteral("password")));
    QVERIFY(overview[30].contains(QStringLiteral("quercialunarex")));
    QVERIFY(overview[31].contains(QStringLiteral("rete locale")));
    QVERIFY(overview[32].contains(QStringLiteral("chiavetta USB")));
    QVERIFY(overview[32].contains(QStringLiteral("copia di sicurezza")));
    // Index 33 is included here, although no word check above covers it.
    for (HelpTopic topic : helpTopics()) {
        if (topic == HelpTopic::Panoramica)
            continue;
        for (int i : {0, 30, 31, 32, 33})
            QVERIFY(!helpText(topic).paragraphs.contains(overview[i]));
    }
    // EsportazioneRicevute is the one topic not folded into the overview, so its opening paragraph
    // must not appear there.
    QVERIFY(!overview.contains(helpText(HelpTopic::EsportazioneRicevute).paragraphs[0]));
}

void TestHelp::studentTopicOpensWithTheCard()
{
    const QStringList paragraphs = helpText(HelpTopic::ArchivioStudenti).paragraphs;
    QVERIFY(
        paragraphs.first().startsWith(QStringLiteral("L'app Archivio Studenti è uno schedario")));
    const QString mandatory =
        QStringLiteral("cognome e nome, sesso, corso, classe, data di inizio e "
                       "data di fine del corso");
    // filter() keeps every paragraph that contains the phrase as a substring. Exactly one match
    // means the list of mandatory fields is stated once and not repeated.
    QCOMPARE(paragraphs.filter(mandatory).size(), 1);
    QVERIFY(helpText(HelpTopic::StampaTesserini)
                .paragraphs.first()
                .startsWith(QStringLiteral("L'app Stampa Tesserini")));
    QVERIFY(helpText(HelpTopic::EmissioneRicevute)
                .paragraphs.first()
                .startsWith(QStringLiteral("L'app Emissione Ricevute")));
}

void TestHelp::exportTextsAreExact_data()
{
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QStringList>("paragraphs");
    // The third paragraph is shared word for word by both export topics.
    const QString last = QStringLiteral("A questo punto è sufficiente salvare il file sul proprio "
                                        "disco fisso assegnandogli un nome qualsiasi.");
    // Each middle paragraph is built from two literals joined by +. The leading space of the
    // second literal is the space between the two halves.
    QTest::newRow("studenti")
        << HelpTopic::EsportazioneStudenti
        << QStringList{
               QStringLiteral(
                   "L'app Esportazione in Excel consente di esportare i dati testuali presenti "
                   "nell'archivio degli studenti in un foglio di lavoro di Microsoft Excel, che "
                   "potrà essere aperto con qualsiasi software in grado di gestire i file in "
                   "formato XLS (ad esempio, con Open Office, Libre Office o Microsoft Office)."),
               QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, "
                              "bisogna fare clic sull'icona di Excel. Questa operazione crea in "
                              "tempo reale") +
                   QStringLiteral(" un file in formato XLS contenente le schede degli studenti "
                                  "in archivio, che potrà essere aperto immediatamente "
                                  "rispondendo affermativamente al messaggio di domanda che "
                                  "appare."),
               last};
    QTest::newRow("ricevute")
        << HelpTopic::EsportazioneRicevute
        << QStringList{
               QStringLiteral(
                   "Il pulsante Esporta archivio consente di esportare l'archivio annuale delle "
                   "ricevute in un foglio di lavoro di Microsoft Excel, che potrà essere aperto "
                   "con qualsiasi software in grado di gestire i file in formato XLS (ad "
                   "esempio, con Open Office, Libre Office o Microsoft Office)."),
               QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, "
                              "bisogna fare clic sull'icona di Excel. Questa operazione crea in "
                              "tempo reale un file in") +
                   QStringLiteral(" formato XLS contenente le schede in archivio, che potrà "
                                  "essere aperto immediatamente rispondendo affermativamente al "
                                  "messaggio di domanda che appare."),
               last};
}

void TestHelp::exportTextsAreExact()
{
    QFETCH(HelpTopic, topic);
    QFETCH(QStringList, paragraphs);
    QCOMPARE(helpText(topic).paragraphs, paragraphs);
    // text() must equal the same paragraphs joined by CRLF CRLF, the separator that the topics
    // test splits on.
    QCOMPARE(helpText(topic).text(), paragraphs.join(QStringLiteral("\r\n\r\n")));
}

void TestHelp::windowsAsDesigned_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("link");
    // clang-format off
    QTest::newRow("guida") << "frmGuida" << " Guida all'utilizzo del software" << QSize(670, 572)
                           << "Visualizza guida in formato PDF";
    QTest::newRow("info") << "frmInfo" << " Informazioni su Orvanta" << QSize(473, 579)
                          << Maker::email;
    // The splash caption is the maker's name behind the same leading space.
    QTest::newRow("splash") << "frmSplash" << " " + Maker::name << QSize(661, 467) << Maker::web;
    // clang-format on
}

void TestHelp::windowsAsDesigned()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QString, link);
    TestServices services;
    QWidget opener;
    opener.resize(800, 600);
    opener.show();
    // dialog is declared after opener, so it is destroyed first and leaves opener's children
    // before opener itself is destroyed.
    const std::unique_ptr<QDialog> dialog = makeWindow(window, &opener);
    QCOMPARE(dialog->objectName(), window);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    const Qt::WindowFlags flags = dialog->windowFlags();
    // A title bar with no close, system-menu, minimise or maximise button, which leaves Chiudi as
    // the only way out.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* lnkWeb = dialog->findChild<QLabel*>(QStringLiteral("lnkWeb"));
    QVERIFY(lnkWeb);
    QCOMPARE(lnkWeb->text(), link);
    QCOMPARE(lnkWeb->cursor().shape(), Qt::PointingHandCursor);
    // The link's resting colour, which linkIsOrangeWhileHeld expects to return after every
    // release.
    QCOMPARE(lnkWeb->palette().color(lnkWeb->foregroundRole()), QColor(0xFF00008B));
    auto* btnChiudi = dialog->findChild<QPushButton*>(QStringLiteral("btnChiudi"));
    QVERIFY(btnChiudi);
    QCOMPARE(btnChiudi->text(), QStringLiteral("Chiudi"));

    // "Chiudi" ends the modal run; the fallback only keeps a failure from hanging the test.
    bool closedByButton = false;
    UserActions::whenModal([&](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                          Qt::LeftButton);
        // Visibility is read inside the callback, before exec() returns, because afterwards the
        // dialog is hidden whichever way the run ended.
        closedByButton = !modal->isVisible();
        if (!closedByButton)
            static_cast<QDialog*>(modal)->reject();
    });
    dialog->exec();
    QVERIFY(closedByButton);
    // Opening and closing a window must not open any address.
    QVERIFY(services.opened.isEmpty());
}

void TestHelp::showTopicOpensAFreshWindowEachTime()
{
    TestServices services;
    QWidget opener;
    opener.setObjectName(QStringLiteral("frmStudenti"));
    opener.resize(800, 600);
    opener.show();
    // Waiting until the opener is exposed makes it a real, shown window before any help window is
    // parented to it.
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    // Snapshot of the opener's children, compared at the end to show that no help window stays
    // behind as a hidden child.
    const QObjectList childrenBefore = opener.children();

    // Everything to be checked is copied out while the modal window still exists. window is a
    // QPointer, so it turns null once the window is deleted.
    struct Seen
    {
        QPointer<QWidget> window;
        QString title;
        QString firstParagraph;
        bool ownedByOpener = false;
        bool readOnly = false;
        bool wraps = false;
        bool closedByButton = false;
    };
    QList<Seen> seen;
    for (HelpTopic topic : {HelpTopic::ArchivioStudenti, HelpTopic::EsportazioneRicevute}) {
        UserActions::whenModal([&](QWidget* modal) {
            Seen s;
            s.window = modal;
            s.ownedByOpener = modal->parentWidget() == &opener &&
                              modal->objectName() == QLatin1String("frmGuida");
            s.title = modal->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
            auto* txtGuida = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
            // The first text block of the window's document, compared below with the topic's first
            // paragraph.
            s.firstParagraph = txtGuida->document()->firstBlock().text();
            s.readOnly = txtGuida->isReadOnly();
            s.wraps = txtGuida->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnChiudi")),
                              Qt::LeftButton);
            s.closedByButton = !modal->isVisible();
            if (!s.closedByButton)
                static_cast<QDialog*>(modal)->reject();
            seen << s;
        });
        // showTopic returns only after the modal run that the callback ends.
        TfrmGuida::showTopic(&opener, topic);
        QVERIFY(!seen.isEmpty());
        // By the time showTopic returns the window must already be deleted, so its QPointer reads
        // null.
        QVERIFY2(seen.last().window.isNull(), "the help window outlives its modal run");
    }

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].title, QStringLiteral("App Archivio Studenti"));
    QVERIFY(seen[0].firstParagraph.startsWith(
        QStringLiteral("L'app Archivio Studenti è uno schedario")));
    QCOMPARE(seen[0].firstParagraph, helpText(HelpTopic::ArchivioStudenti).paragraphs.first());
    QCOMPARE(seen[1].title, QStringLiteral("Esportazione archivio ricevute in Microsoft Excel."));
    QCOMPARE(seen[1].firstParagraph, helpText(HelpTopic::EsportazioneRicevute).paragraphs.first());
    for (const Seen& s : seen) {
        QVERIFY(s.ownedByOpener);
        QVERIFY(s.readOnly);
        QVERIFY(s.wraps);
        QVERIFY(s.closedByButton);
    }
    QCOMPARE(opener.children(), childrenBefore);
    QVERIFY(opener.isVisible());
    QVERIFY(services.opened.isEmpty());
}

void TestHelp::linksOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    // The manual is expected as Guida.pdf directly in the data folder. Rows for the help and
    // splash windows expect an empty subject and body.
    const QUrl manual =
        QUrl::fromLocalFile(QDir(m_dir.path()).filePath(QStringLiteral("Guida.pdf")));
    const QUrl mail(QStringLiteral("mailto:") + Maker::email);
    const QUrl web(Maker::web);
    // clang-format off
    QTest::newRow("guida, icona") << "frmGuida" << "imgPDF" << manual << "" << "";
    QTest::newRow("guida, collegamento") << "frmGuida" << "lnkWeb" << manual << "" << "";
    // Only the information window's mail address carries a subject and body in its query.
    QTest::newRow("info, icona") << "frmInfo" << "imgEmail" << mail << mailSubject << mailBody;
    QTest::newRow("info, collegamento") << "frmInfo" << "lnkWeb" << mail << mailSubject << mailBody;
    QTest::newRow("splash, icona") << "frmSplash" << "imgWeb" << web << "" << "";
    QTest::newRow("splash, collegamento") << "frmSplash" << "lnkWeb" << web << "" << "";
    // clang-format on
}

void TestHelp::linksOpen()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QUrl, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    TestServices services;
    const std::unique_ptr<QDialog> dialog = makeWindow(window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // findChild searches the whole widget tree by name, so each control may be any widget type.
    QWidget* target = dialog->findChild<QWidget*>(control);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);

    QCOMPARE(services.opened.size(), 1);
    const QUrl url = services.opened.first();
    // Removing the query separates the address check from the subject and body checks below.
    QCOMPARE(url.adjusted(QUrl::RemoveQuery), address);
    QCOMPARE(decodedItem(url, QStringLiteral("subject")), subject);
    QCOMPARE(decodedItem(url, QStringLiteral("body")), body);
    // Links without a subject must carry no query at all, not merely an empty subject and body.
    if (subject.isEmpty())
        QVERIFY(!url.hasQuery());
    // Following a link must leave its window open.
    QVERIFY(dialog->isVisible());
}

void TestHelp::linkIsOrangeWhileHeld_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("releasedOnLink");
    // Every window is tried with a release on the link and with a release outside it, six rows in
    // all.
    for (const char* name : {"frmGuida", "frmInfo", "frmSplash"}) {
        QTest::addRow("%s, rilasciato sul collegamento", name) << name << true;
        QTest::addRow("%s, rilasciato fuori", name) << name << false;
    }
}

void TestHelp::linkIsOrangeWhileHeld()
{
    QFETCH(QString, window);
    QFETCH(bool, releasedOnLink);
    TestServices services;
    const std::unique_ptr<QDialog> dialog = makeWindow(window);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto* lnkWeb = dialog->findChild<QLabel*>(QStringLiteral("lnkWeb"));
    QVERIFY(lnkWeb);
    // The colour is read afresh at each call, so it reflects the palette after each press or
    // release.
    auto colour = [lnkWeb] { return lnkWeb->palette().color(lnkWeb->foregroundRole()); };

    const QPoint on = lnkWeb->rect().center();
    // The press alone must switch the link to the held colour and open nothing; any opening waits
    // for the release.
    QTest::mousePress(lnkWeb, Qt::LeftButton, {}, on);
    QCOMPARE(colour(), QColor(0xFFFFA500));
    QVERIFY(services.opened.isEmpty());
    // Released away from the link: the press is taken back and nothing opens.
    const QPoint at = releasedOnLink ? on : QPoint(on.x(), lnkWeb->height() + 40);
    QTest::mouseRelease(lnkWeb, Qt::LeftButton, {}, at);
    // The resting colour returns in both cases, and only a release on the link opens exactly one
    // address.
    QCOMPARE(colour(), QColor(0xFF00008B));
    QCOMPARE(services.opened.size(), releasedOnLink ? 1 : 0);
}

void TestHelp::windowsAreCentred_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("guida, sullo schermo") << "frmGuida" << true;
    QTest::newRow("info, sullo schermo") << "frmInfo" << true;
    QTest::newRow("splash, sulla finestra che la apre") << "frmSplash" << false;
}

void TestHelp::windowsAreCentred()
{
    QFETCH(QString, window);
    QFETCH(bool, onScreen);
    TestServices services;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // An opener whose centre is well away from the screen's, with room for the windows.
    QWidget opener;
    // The opener fills the available area less 60 by 40 pixels, anchored top-left. With 1920 by
    // 1040 available, its centre is (929,499) against the screen's (959,519), 50 pixels apart in
    // Manhattan length.
    opener.setGeometry(screen.left(), screen.top(), screen.width() - 60, screen.height() - 40);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    // The help and information windows centre on the screen; the splash window centres on its
    // opener.
    const QPoint expected = onScreen ? screen.center() : opener.geometry().center();

    QPoint centre;
    UserActions::whenModal([&](QWidget* modal) {
        centre = modal->geometry().center();
        // The centre is read as soon as the modal run starts, and the window is then rejected at
        // once.
        static_cast<QDialog*>(modal)->reject();
    });
    // The temporary unique_ptr keeps the window alive until the end of this statement, after
    // exec() has returned.
    makeWindow(window, &opener)->exec();
    // Up to 4 pixels of combined x and y difference are tolerated.
    QVERIFY2((centre - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2 instead of %3,%4")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

void TestHelp::manualIsBuilt()
{
#ifndef ORVANTA_GUIDE_PDF
    // ORVANTA_GUIDE_PDF is a compile-time path to the built manual. Without it there is nothing to
    // check.
    QSKIP("The manual is not part of this build.");
#else
    const QString path = QStringLiteral(ORVANTA_GUIDE_PDF);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // The first four bytes must be the PDF file signature.
    QCOMPARE(file.read(4), QByteArray("%PDF"));
    file.close();

    // pdftotext is looked up on the executable search path. When it is absent, only the signature
    // check above has run.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed; the manual's text is not checked.");
    QProcess process;
    // Asks for UTF-8 output, passes the manual's path, and uses "-" to send the text to standard
    // output.
    process.start(pdftotext,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // waitForFinished returns false if the process fails to start or runs past 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = collapsed(QString::fromUtf8(process.readAllStandardOutput()));
    // The title line includes the dash character exactly as written, after whitespace has been
    // collapsed.
    QVERIFY(text.contains(QStringLiteral("Orvanta — Guida all'utilizzo del software")));
    for (HelpTopic topic : helpTopics()) {
        const HelpText help = helpText(topic);
        QVERIFY2(text.contains(help.title), qPrintable(help.title));
        // The opening words of the topic, before any line break could split a hyphenated word.
        const QString opening = help.paragraphs.first().section(QLatin1Char(' '), 0, 5);
        QVERIFY2(text.contains(opening), qPrintable(opening));
    }
#endif
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
