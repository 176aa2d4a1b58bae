/*
 * Runs a search dialog in two stages. The constructor builds the filter fields from the Design
 * into the filter panel's grid and wraps the list view in a LinesList; a program-made show resets
 * the find, and each close through done clears the list. Cerca collects the filter texts, calls
 * the subclass's cerca under Messages::withArchive and swaps the filter panel for the result
 * panel; a double click passes the line to the subclass's richiama and closes. The opener is
 * reached only by looking up its window's controls by name or invoking its routines.
 */
#include "app/SearchWindow.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/LinesList.h"
#include "app/services/Services.h"
#include "common/TextField.h"
#include "print/ListPrint.h"
#include "ui_SearchWindow.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShowEvent>

SearchWindow::SearchWindow(QWidget* opener, const Design& design)
    : QDialog(opener), m_ui(new Ui::SearchWindow), m_opener(opener),
      m_printTitle(design.printTitle), m_countEnd(design.countEnd)
{
    setObjectName(design.objectName);
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    setWindowTitle(design.caption);
    // As wide as the screen allows, for the long lines; the layouts shrink on small screens.
    if (const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Example: on a free area of 1366 by 728 the window becomes 1280 by 668.
        resize(std::min(1280, room.width() - 40), std::min(720, room.height() - 60));
    }
    m_ui->imgIstruzioni->setSource(design.instructions);
    buildFilters(design);

    m_list = new LinesList(m_ui->lstRecords);
    m_ui->lstRecords->viewport()->installEventFilter(this);

    FieldConventions::enterMovesTo(m_ui->txtTrova, m_ui->btnTrova);
    FieldConventions::buttonsPressedByEnter({m_ui->btnCerca, m_ui->btnAnnulla, m_ui->btnTrova,
                                             m_ui->btnStampa, m_ui->btnChiudi});
    connect(m_ui->btnCerca, &QPushButton::pressed, this, &SearchWindow::btnCercaMouseDown);
    connect(m_ui->btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->btnTrova, &QPushButton::clicked, this, &SearchWindow::btnTrovaClick);
    connect(m_ui->btnStampa, &QPushButton::clicked, this, &SearchWindow::btnStampaClick);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::buildFilters(const Design& design)
{
    auto* grid = static_cast<QGridLayout*>(m_ui->panFiltri->layout());
    for (const Filter& filter : design.filters) {
        auto* caption = new QLabel(filter.label, m_ui->panFiltri);
        // The caption's name swaps the first three characters of the field's name for "tit", so
        // "txtNome" gives "titNome".
        caption->setObjectName(QStringLiteral("tit") + filter.field.mid(3));
        auto* field = new QLineEdit(m_ui->panFiltri);
        field->setObjectName(filter.field);
        field->setMaxLength(filter.maxLength);
        auto* frame = new QFrame(m_ui->panFiltri);
        frame->setObjectName(filter.frame);
        caption->setBuddy(field);

        // The frame takes the whole cell; the field sits 4 pixels inside it.
        auto* inset = new QHBoxLayout;
        inset->setContentsMargins(4, 4, 4, 4);
        inset->addWidget(field);
        // Each filter takes two grid columns: the caption in the even one, the field in the odd
        // one, which alone stretches.
        grid->addWidget(caption, filter.row, 2 * filter.column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(frame, filter.row, 2 * filter.column + 1);
        // The frame and the inset layout share one cell, so the frame shows around the field.
        grid->addLayout(inset, filter.row, 2 * filter.column + 1);
        grid->setColumnStretch(2 * filter.column + 1, 1);
        FieldConventions::focusFrame(field, frame);
        m_filters << field;
    }
    // The ring is built after every filter exists, in design order.
    FieldConventions::enterRing({m_filters.begin(), m_filters.end()});
}

void SearchWindow::setMemory(const QString& word)
{
    m_ui->lblMemory->setText(word);
}

QString SearchWindow::memory() const
{
    return TextField::trimmed(m_ui->lblMemory->text());
}

QWidget* SearchWindow::openerControl(const QString& name) const
{
    if (!m_opener)
        return nullptr;
    // Looks up through the opener's top-level window, since the opener may be a control inside it.
    return ControlText::own(m_opener->window(), name);
}

void SearchWindow::setOpenerText(const QString& name, const QString& text) const
{
    ControlText::set(openerControl(name), text);
}

void SearchWindow::callOpener(const char* routine) const
{
    if (m_opener)
        QMetaObject::invokeMethod(m_opener->window(), routine, Qt::DirectConnection);
}

void SearchWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore; only a show by the
    // program resets the find and focus.
    if (!event->spontaneous())
        FormShow();
}

void SearchWindow::done(int result)
{
    // Clearing here covers every way out, since closing a dialog also ends in done.
    FormClose();
    QDialog::done(result);
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lstRecordsDblClick();
        // Consumes the double click so the view does not act on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SearchWindow::FormShow()
{
    m_list->resetFind();
    m_ui->txtTrova->clear();
    if (!m_filters.isEmpty())
        m_filters.first()->setFocus();
}

void SearchWindow::FormClose()
{
    m_list->clear();
    m_ui->lblAttendere->hide();
}

void SearchWindow::btnCercaMouseDown()
{
    // On screen before the scan starts, which holds the window until it ends.
    m_ui->lblAttendere->show();
    // Activating the layout places the label so repaint draws it at once, without waiting for the
    // event loop.
    layout()->activate();
    m_ui->lblAttendere->repaint();
}

void SearchWindow::btnCercaClick()
{
    QStringList typed;
    int inUse = 0;
    for (const QLineEdit* filter : std::as_const(m_filters)) {
        typed << filter->text();
        // Counts the filters that hold more than blanks, while the untrimmed texts go to cerca.
        inUse += TextField::trimmed(filter->text()).isEmpty() ? 0 : 1;
    }
    m_ui->lblConta->setNum(inUse);

    ListLines found;
    // When withArchive reports failure the panels stay as they were and the list keeps its lines.
    if (!Messages::withArchive(this, Services::MessageKind::Plain, [&] { found = cerca(typed); }))
        return;
    const qsizetype count = found.size();
    m_list->setLines(std::move(found));
    m_ui->lblTrovate->setText(QStringLiteral("Il presente riepilogo contiene ") +
                              QString::number(count) + m_countEnd);

    m_ui->panContainer->show();
    m_ui->panAvvio->hide();
    m_ui->txtTrova->clear();
    m_ui->txtTrova->setFocus();
}

void SearchWindow::btnTrovaClick()
{
    m_list->trova(this, m_ui->txtTrova->text());
}

void SearchWindow::btnStampaClick()
{
    printList(this, m_printTitle, m_list->lines().texts());
}

void SearchWindow::lstRecordsDblClick()
{
    // Without a selected line the window still closes.
    if (const qsizetype row = m_list->selectedRow(); row >= 0) {
        const QByteArray line = m_list->lines().at(row).toByteArray();
        try {
            richiama(line);
        } catch (...) {
            // The window closes without a message; the opener keeps what it showed.
        }
    }
    close();
}
