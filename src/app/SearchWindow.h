#pragma once

#include "app/ControlText.h"
#include "common/ListLines.h"
#include "common/RecordLayout.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class LinesList;
class QLineEdit;
class QListView;

namespace Ui {
class SearchWindow;
}

// The search windows' machinery: a filter panel (the filters with their focus frames and
// Enter ring, "Cerca", "Chiudi" and the wait label) that "Cerca" replaces for good with the
// result panel (the find in the list, the list in a monospace font, the count, "Stampa",
// "Chiudi"). A window names its filters and says how it searches and what a double click
// on a line does; the opener gets the result through its own controls.
class SearchWindow : public QDialog
{
    Q_OBJECT
public:
    struct Filter
    {
        QString field;  // the edit field, "txt" + the record field's name
        QString label;
        QString frame;  // its focus frame
        int row, column;
        int maxLength;  // the record field's capacity: a longer text can match nothing
    };
    struct Design
    {
        QString objectName, caption;
        QString instructions; // the picture over the filters
        std::vector<Filter> filters;
        QString printTitle;
        QString countEnd;     // what follows the number in lblTrovate
    };

    // Where a filter goes: its caption, its focus frame, its cell in the filter panel.
    struct Place
    {
        const char* label;
        const char* frame;
        int row, column;
    };
    // The filters on `fields` of a record, each placed at the same index of `places`.
    template <class Record, std::size_t N, std::size_t F>
    static std::vector<Filter> filters(const RecordLayout<Record, N>& layout,
                                       const std::array<QString Record::*, F>& fields,
                                       const Place (&places)[F])
    {
        std::vector<Filter> all;
        for (std::size_t i = 0; i < F; ++i) {
            const auto& field = layout.field(layout.indexOf(fields[i]));
            all.push_back({QStringLiteral("txt") + QString::fromLatin1(field.name),
                           QString::fromUtf8(places[i].label), QString::fromLatin1(places[i].frame),
                           places[i].row, places[i].column, field.capacity});
        }
        return all;
    }

    ~SearchWindow() override;

    // Creates the window of class `Window` owned by `opener`, tells it who opened it through
    // lblMemory, runs it modally and destroys it.
    template <class Window>
    static void apri(QWidget* opener, const QString& memory)
    {
        Window window(opener);
        window.setMemory(memory);
        window.exec();
    }

    void setMemory(const QString& word);

protected:
    SearchWindow(QWidget* opener, const Design& design);

    // The lines of the records that the filters accept, the filters' texts as typed, in the
    // order of the design. Throws ArchiveError when the archive cannot be used.
    virtual ListLines cerca(const QStringList& filters) = 0;
    // Hands the record of `line` to the opener. Any failure is dropped: the window closes.
    virtual void richiama(QByteArrayView line) = 0;

    // lblMemory, trimmed.
    QString memory() const;
    // The control named `name` of the window that opened this one (not of a window inside
    // it, such as this one); nullptr when there is none.
    QWidget* openerControl(const QString& name) const;
    template <class Control>
    Control* openerControl(const QString& name) const
    {
        return qobject_cast<Control*>(openerControl(name));
    }
    QString openerText(const QString& name) const { return ControlText::of(openerControl(name)); }
    void setOpenerText(const QString& name, const QString& text) const;
    // Runs the opener window's own routine `routine` (declared Q_INVOKABLE there), so that
    // the opener shows the result exactly as its own handlers do.
    void callOpener(const char* routine) const;
    // Every field of `record` into the opener's control that shows it: "txt" or "lbl" + the
    // field's name.
    template <class Record, std::size_t N>
    void fillOpener(const RecordLayout<Record, N>& layout, const Record& record) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            const QString name = QString::fromLatin1(layout.field(i).name);
            QWidget* control = openerControl(QStringLiteral("txt") + name);
            ControlText::set(control ? control : openerControl(QStringLiteral("lbl") + name),
                             record.*layout.field(i).member);
        }
    }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilters(const Design& design);
    void FormShow();
    void FormClose();
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();

    std::unique_ptr<Ui::SearchWindow> m_ui;
    QPointer<QWidget> m_opener;
    QList<QLineEdit*> m_filters;
    LinesList* m_list;
    QString m_printTitle;
    QString m_countEnd;
};
