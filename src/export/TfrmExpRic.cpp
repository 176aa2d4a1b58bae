/*
 * Supplies the receipt export's ExportSettings to ExportWindow: the columns mapped onto
 * ReceiptRecord fields, the file and sheet names, and the function that finds the archive. The
 * workbook name holds "%1", so each archive gets its own workbook file.
 */
#include "export/TfrmExpRic.h"

#include "common/TextField.h"
#include "receipts/ReceiptRecord.h"

#include <QLabel>

namespace {

// The grid's columns; the first reason line and the amount accept edits.
QList<ExportColumn> columns()
{
    using R = ReceiptRecord;
    // The Date and Amount kinds matter only to the workbook; every other column keeps the Text
    // kind.
    return {ExportColumn::rowNumber(),
            ExportColumn::field<R>(u"Ricevuta n."_qs, &R::NumRic, 200),
            ExportColumn::field<R>(u"Data emissione"_qs, &R::Data, 200).as(CellKind::Date),
            ExportColumn::field<R>(u"Pagatore (rigo 1)"_qs, &R::Pagatore01, 350),
            ExportColumn::field<R>(u"Pagatore (rigo 2)"_qs, &R::Pagatore02, 350),
            ExportColumn::field<R>(u"Causale (rigo 1)"_qs, &R::Causale01, 350, true),
            ExportColumn::field<R>(u"Causale (rigo 2)"_qs, &R::Causale02, 350),
            ExportColumn::field<R>(u"Totale: €"_qs, &R::Intero, 200, true).as(CellKind::Amount)};
}

// The archive the opener (the receipt window) names in its hidden lblFile.
QString openerArchive(const QWidget* window)
{
    // With no parent widget, or no lblFile child in it, the path is empty, and load is handed an
    // empty string.
    const QWidget* opener = window->parentWidget();
    const auto* label = opener ? opener->findChild<QLabel*>(u"lblFile"_qs) : nullptr;
    return label ? TextField::trimmed(label->text()) : QString();
}

ExportSettings settings()
{
    return {u"frmExpRic"_qs,
            u" Esporta archivio ricevute in Microsoft Excel"_qs,
            u"Esportazione archivio in Microsoft Excel."_qs,
            u"Ricevute.xls"_qs,
            u"Ricevute_%1.xlsx"_qs,
            u"Riepilogo Ricevute"_qs,
            HelpTopic::EsportazioneRicevute,
            columns(),
            ReceiptRecord::layout.size(),
            openerArchive};
}

} // namespace

TfrmExpRic::TfrmExpRic(QWidget* parent) : ExportWindow(settings(), parent) {}
