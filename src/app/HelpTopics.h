#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The topics of the help window, each chosen by the window that opens the help.
enum class HelpTopic
{
    Panoramica,
    ArchivioStudenti,
    StampaTesserini,
    EmissioneRicevute,
    EsportazioneStudenti,
    EsportazioneRicevute
};

struct HelpText
{
    QString title;
    QStringList paragraphs;

    // The paragraphs separated by an empty line (CR LF CR LF), as the help window shows them.
    QString text() const;
};

HelpText helpText(HelpTopic topic);
// Every topic, in the order of the manual.
QList<HelpTopic> helpTopics();

// Who makes the program: shown by the information and maker's windows and in the manual.
namespace Maker {
inline const QString name = QStringLiteral("Orvanta Software");
inline const QString email = QStringLiteral("assistenza@orvanta-software.it");
inline const QString web = QStringLiteral("https://www.orvanta-software.it");
} // namespace Maker
