/*
 * Describes one receipt as fifteen text fields, together with the byte width each field takes in
 * the yearly archive file. The table order is the order of the fields in the file, and the receipt
 * window maps its controls to these fields by index in the same order.
 */
#pragma once

#include "common/RecordLayout.h"

#include <QString>

// One receipt of a yearly archive <yyyy>.ric: 15 text fields, 1528 bytes.
struct ReceiptRecord
{
    QString NumRic, Data, Importo, Cents, ImpLettere, CentLettere, Intero, Ricevente01, Ricevente02,
        Ricevente03, Ricevente04, Pagatore01, Pagatore02, Causale01, Causale02;

    // The defaulted comparison compares all fifteen fields in declaration order.
    bool operator==(const ReceiptRecord&) const = default;

    static const RecordLayout<ReceiptRecord, 15> layout;
};

// The widths alone add up to 1513, and the assert below checks the 1528 that RecordLayout::size
// reports. Changing a width or adding a field without keeping the two in step stops the build.
inline constexpr RecordLayout<ReceiptRecord, 15> ReceiptRecord::layout{{{
    {"NumRic", &ReceiptRecord::NumRic, 30},
    {"Data", &ReceiptRecord::Data, 10},
    {"Importo", &ReceiptRecord::Importo, 8},
    {"Cents", &ReceiptRecord::Cents, 2},
    {"ImpLettere", &ReceiptRecord::ImpLettere, 250},
    {"CentLettere", &ReceiptRecord::CentLettere, 2},
    {"Intero", &ReceiptRecord::Intero, 11},
    {"Ricevente01", &ReceiptRecord::Ricevente01, 50},
    {"Ricevente02", &ReceiptRecord::Ricevente02, 50},
    {"Ricevente03", &ReceiptRecord::Ricevente03, 50},
    {"Ricevente04", &ReceiptRecord::Ricevente04, 50},
    {"Pagatore01", &ReceiptRecord::Pagatore01, 250},
    {"Pagatore02", &ReceiptRecord::Pagatore02, 250},
    {"Causale01", &ReceiptRecord::Causale01, 250},
    {"Causale02", &ReceiptRecord::Causale02, 250},
}}};
static_assert(ReceiptRecord::layout.size() == 1528);
