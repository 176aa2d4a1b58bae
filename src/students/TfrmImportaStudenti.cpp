/*
 * Reuses the student search to copy the chosen student's data into the window that opened it. The
 * memory text picks which fields receive the data.
 */
#include "students/TfrmImportaStudenti.h"

#include "students/StudentSearch.h"

TfrmImportaStudenti::TfrmImportaStudenti(QWidget* opener)
    : TfrmTrovaStudenti(opener, QStringLiteral("frmImportaStudenti"),
                        QStringLiteral(" Importa dati studente da archivio anagrafico"))
{
}

void TfrmImportaStudenti::richiama(QByteArrayView line)
{
    const auto found = StudentSearch::lastWithLine(line);
    // Position 0 means no record has this line, so nothing is written.
    if (found.position == 0)
        return;
    const StudentRecord& student = found.record;
    if (memory() == u"tessera") {
        const std::pair<const char*, QString> card[] = {
            {"txtTesserato", student.Studente}, {"txtCarica", student.Corso},
            {"txtNumTessera", student.Classe},  {"txtDataRil", student.Inizio},
            {"txtDataScade", student.Fine},     {"lblPosizione", QString::number(found.position)},
        };
        for (const auto& [control, text] : card)
            setOpenerText(QString::fromLatin1(control), text);
        // This call runs only after all six texts, including the record's position in
        // lblPosizione, are on the opener.
        callOpener("CaricaFotoTessera");
    } else if (memory() == u"ricevuta") {
        setOpenerText(QStringLiteral("txtPagatore01"),
                      student.Studente + QStringLiteral(" - C.F. ") + student.CodFisc);
    }
}
