/*
 * Supplies the student export's ExportSettings to ExportWindow: the StudentRecord columns, the
 * file, workbook and sheet names, the help topic, and the record size. Unlike the receipt export,
 * the archive path comes from StudentArchive and not from the window's opener. Both file names are
 * fixed, so each export of the students replaces the same two files in the data folder.
 */
#include "export/TfrmExpStudenti.h"

#include "students/StudentArchive.h"

namespace {

// The grid's columns: the student fields in record order, without the sex and the
// attachments. From the CAP on, except the fields up to the marital status, cells accept edits.
QList<ExportColumn> columns()
{
    using S = StudentRecord;
    // The two lambdas only fix the editable flag of ExportColumn::field, so the list below reads
    // one column per line.
    const auto readOnly = [](const QString& header, QString S::*member, int width) {
        return ExportColumn::field<S>(header, member, width, false);
    };
    const auto editable = [](const QString& header, QString S::*member, int width) {
        return ExportColumn::field<S>(header, member, width, true);
    };
    // This order is the column order in the grid and in both files. Four columns (the birth,
    // start, end and exam dates) are tagged as dates, which only the workbook uses.
    return {ExportColumn::rowNumber(),
            readOnly(u"Cognome e nome"_qs, &S::Studente, 250),
            readOnly(u"Data nascita"_qs, &S::DataNasc, 200).as(CellKind::Date),
            readOnly(u"Cittadinanza"_qs, &S::Cittadinanza, 250),
            readOnly(u"Luogo nascita"_qs, &S::LuogoNasc, 250),
            readOnly(u"Indirizzo"_qs, &S::Indirizzo, 300),
            readOnly(u"Città"_qs, &S::Citta, 250),
            editable(u"CAP"_qs, &S::Cap, 200),
            readOnly(u"Nazione"_qs, &S::Nazione, 250),
            readOnly(u"Codice fiscale"_qs, &S::CodFisc, 250),
            readOnly(u"Stato civile"_qs, &S::Civile, 250),
            editable(u"Esercente potestà"_qs, &S::Esercente, 350),
            editable(u"Titolo di studio"_qs, &S::Studio, 350),
            editable(u"Lingue conosciute"_qs, &S::Lingue, 350),
            editable(u"E-mail"_qs, &S::Email, 250),
            editable(u"Tel. casa"_qs, &S::Tel, 200),
            editable(u"Tel. cellulare"_qs, &S::Cel, 200),
            editable(u"Corso"_qs, &S::Corso, 350),
            editable(u"Classe"_qs, &S::Classe, 200),
            editable(u"Data inizio"_qs, &S::Inizio, 200).as(CellKind::Date),
            editable(u"Data fine"_qs, &S::Fine, 200).as(CellKind::Date),
            editable(u"Assenze"_qs, &S::Assenze, 350),
            editable(u"Commissione esame finale"_qs, &S::Commissione, 400),
            editable(u"Data esame"_qs, &S::DataEsame, 200).as(CellKind::Date),
            editable(u"Esito"_qs, &S::Esito, 250),
            editable(u"Note"_qs, &S::Note, 400)};
}

ExportSettings settings()
{
    // The workbook name has no "%1", so every workbook export of the students writes the same
    // file. The archive function ignores the window it is given.
    return {u"frmExpStudenti"_qs,
            u" Orvanta - Esportazione archivio studenti in Excel"_qs,
            u"Pronto per esportare l'archivio in Excel..."_qs,
            u"Archivio_Studenti.xls"_qs,
            u"Archivio_Studenti.xlsx"_qs,
            u"Archivio Studenti"_qs,
            HelpTopic::EsportazioneStudenti,
            columns(),
            StudentRecord::layout.size(),
            [](const QWidget*) { return StudentArchive::path(); }};
}

} // namespace

TfrmExpStudenti::TfrmExpStudenti(QWidget* parent) : ExportWindow(settings(), parent) {}
