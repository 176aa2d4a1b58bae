/*
 * Carries out one arrow press on the student archive. target works out the destination from the
 * arrow, the shown position and the record count. click reads that single record inside a block
 * that closes the archive, and only afterwards updates the position label and calls show.
 */
#include "students/ArchiveArrows.h"

#include "app/services/Services.h"
#include "common/TextField.h"
#include "students/StudentArchive.h"

#include <QLabel>

#include <optional>

namespace ArchiveArrows {

namespace {

// The record an arrow leads to from position `p` in an archive of `count` > 0 records;
// 0 when it leads nowhere.
qint64 target(Arrow arrow, const QString& p, qint64 count)
{
    switch (arrow) {
    case Arrow::First:
        return 1;
    case Arrow::Last:
        return count;
    case Arrow::Next:
        // For example, with 3 of 5 shown the destination is 4; with 5 of 5 it is 0, so nothing is
        // read.
        return p.toLongLong() < count ? p.toLongLong() + 1 : 0;
    case Arrow::Previous:
        // An empty position leads to 1; a position of "1" never reaches here, because click
        // returns first.
        return p.isEmpty() ? 1 : p.toLongLong() - 1;
    }
    return 0;
}

} // namespace

void click(QWidget* window, QLabel* position, Arrow arrow,
           const std::function<void(const StudentRecord&)>& show)
{
    Messages::withArchive(window, Services::MessageKind::Error, [&] {
        const auto p = [position] { return TextField::trimmed(position->text()); };
        if (arrow == Arrow::Previous && p() == u"1")
            return;
        // With nothing shown, Next starts from position 0.
        if (arrow == Arrow::Next && p().isEmpty())
            position->setText(QStringLiteral("0"));

        qint64 count = 0;
        qint64 record = 0;
        std::optional<StudentRecord> read;
        {
            StudentArchive archive;
            count = archive.count();
            if (count > 0)
                record = target(arrow, p(), count);
            if (record != 0)
                read = archive.read(record);
        }
        // This is checked after the archive block has closed; Next also clears the "0" it wrote
        // above.
        if (count == 0) {
            if (arrow == Arrow::Next)
                position->clear();
            Messages::information(window,
                                  QStringLiteral("L'archivio non contiene nessuna scheda."));
            return;
        }
        if (!read)
            return;
        position->setText(QString::number(record));
        show(*read);
    });
}

} // namespace ArchiveArrows
