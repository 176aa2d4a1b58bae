#pragma once

#include "receipts/ReceiptRecord.h"
#include "students/StudentRecord.h"

#include <QString>

// Realistic data folders for the benchmarks: a student archive and a yearly receipt archive
// filled with Italian-looking records. Every record is a pure function of the seed and its
// position, so the same options always give the same bytes, and a receipt's payer is one of
// the students of the archive.
class DataGenerator
{
public:
    struct Options
    {
        qint64 students = 50000;
        qint64 receipts = 20000;
        int year = 2024;
        quint64 seed = 20240901;
    };

    DataGenerator() = default;
    explicit DataGenerator(const Options& options) : m_options(options) {}

    const Options& options() const { return m_options; }

    // The 1-based n-th record of each archive.
    StudentRecord student(qint64 n) const;
    ReceiptRecord receipt(qint64 n) const;

    // Sets the data folder to `folder` and writes Archivio_Studenti.pro and <year>.ric there,
    // replacing any file of the same name. Throws ArchiveError when a file cannot be written.
    void generate(const QString& folder) const;
    // Each archive on its own, at the path the program uses in the current data folder.
    void writeStudents() const;
    void writeReceipts() const;

private:
    Options m_options;
};
