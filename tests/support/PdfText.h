#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// The text of a printed PDF as pdftotext lays it out; none when the tool is not there.
inline std::optional<QString> pdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(10000) || pdftotext.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
