#pragma once

#include <QString>

#include <stdexcept>

// A document that could not be printed or previewed; its text is Italian and is meant to be
// shown to the user as it is.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
