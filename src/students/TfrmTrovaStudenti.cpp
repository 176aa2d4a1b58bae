/*
 * Builds the student search window on top of SearchWindow. design lays out ten filter boxes in two
 * columns over the student record layout. cerca turns the typed filters into a StudentFilter and
 * runs the search. richiama loads a chosen result line back into the card that opened the window.
 * The design is fixed at construction, and the protected constructor lets a derived window reuse
 * it under another object name and caption.
 */
#include "students/TfrmTrovaStudenti.h"

#include "students/StudentSearch.h"

namespace {

SearchWindow::Design design(const QString& objectName, const QString& caption)
{
    // Each place gives a caption, the filter control's object name, then its row and column: rows
    // 0 to 4 fill column 0, then column 1.
    const SearchWindow::Place places[] = {
        {"Cognome e nome:", "effCampo01", 0, 0},
        {"Data di nascita (gg/mm/aaaa):", "effCampo02", 1, 0},
        {"Cittadinanza:", "effCampo09", 2, 0},
        {"Luogo di nascita:", "effCampo10", 3, 0},
        {"Codice fiscale:", "effCampo05", 4, 0},
        {"Titolo di studio:", "effCampo06", 0, 1},
        {"Corso:", "effCampo07", 1, 1},
        {"Classe:", "effCampo08", 2, 1},
        {"Data esame:", "effCampo03", 3, 1},
        {"Note:", "effCampo04", 4, 1},
    };
    return {objectName,
            caption,
            QStringLiteral(":/artwork/search-filtri-studenti.svg"),
            SearchWindow::filters(StudentRecord::layout, StudentSearch::filterFields, places),
            QStringLiteral("Riepilogo schede studenti in archivio"),
            QStringLiteral(" schede")};
}

} // namespace

TfrmTrovaStudenti::TfrmTrovaStudenti(QWidget* opener)
    : TfrmTrovaStudenti(opener, QStringLiteral("frmTrovaStudenti"),
                        QStringLiteral(" Trova schede studenti in archivio"))
{
}

TfrmTrovaStudenti::TfrmTrovaStudenti(QWidget* opener, const QString& objectName,
                                     const QString& caption)
    : SearchWindow(opener, design(objectName, caption))
{
}

ListLines TfrmTrovaStudenti::cerca(const QStringList& filters)
{
    // filters is read with the same index as filterFields, so it needs one entry per filter field,
    // in the same order.
    StudentFilter filter;
    for (std::size_t i = 0; i < StudentSearch::filterFields.size(); ++i)
        filter.add(StudentSearch::filterFields[i], filters[qsizetype(i)]);
    return StudentSearch::search(filter);
}

void TfrmTrovaStudenti::richiama(QByteArrayView line)
{
    const auto found = StudentSearch::lastWithLine(line);
    // Nothing is loaded when no record gives this line (position 0), or when the window was not
    // opened with the memory "studenti".
    if (found.position == 0 || memory() != u"studenti")
        return;
    // The fields are filled first, then the position label gets the record number, and only then
    // is CaricaFotoScheda invoked, so the card's photo routine runs after its fields and position
    // are set.
    fillOpener(StudentRecord::layout, found.record);
    setOpenerText(QStringLiteral("lblPosizione"), QString::number(found.position));
    callOpener("CaricaFotoScheda");
}

