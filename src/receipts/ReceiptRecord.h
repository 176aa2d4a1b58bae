#pragma once

#include "common/RecordLayout.h"

#include <QString>

// One receipt of a yearly archive <yyyy>.ric: 15 text fields, 1528 bytes.
struct ReceiptRecord
{
    QString NumRic, Data, Importo, Cents, ImpLettere, CentLettere, Intero, Ricevente01,
        Ricevente02, Ricevente03, Ricevente04, Pagatore01, Pagatore02, Causale01, Causale02;

    bool operator==(const ReceiptRecord&) const = default;

    static const RecordLayout<ReceiptRecord, 15> layout;
};

inline constexpr RecordLayout<ReceiptRecord, 15> ReceiptRecord::layout{{{
    {&ReceiptRecord::NumRic, 30},      {&ReceiptRecord::Data, 10},
    {&ReceiptRecord::Importo, 8},      {&ReceiptRecord::Cents, 2},
    {&ReceiptRecord::ImpLettere, 250}, {&ReceiptRecord::CentLettere, 2},
    {&ReceiptRecord::Intero, 11},      {&ReceiptRecord::Ricevente01, 50},
    {&ReceiptRecord::Ricevente02, 50}, {&ReceiptRecord::Ricevente03, 50},
    {&ReceiptRecord::Ricevente04, 50}, {&ReceiptRecord::Pagatore01, 250},
    {&ReceiptRecord::Pagatore02, 250}, {&ReceiptRecord::Causale01, 250},
    {&ReceiptRecord::Causale02, 250},
}}};
static_assert(ReceiptRecord::layout.size() == 1528);
