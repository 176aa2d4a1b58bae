/*
 * Builds help texts from resource files: helpText picks a title and the resource groups for a
 * topic, paragraphsOf reads each group's file into paragraphs, and text joins them with blank
 * lines for display. The overview topic concatenates six groups, so a group shared with another
 * topic is read again each time either is asked for.
 */
#include "app/HelpTopics.h"

#include <QFile>

namespace {

// The paragraphs of one help text file: paragraphs are separated by empty lines, and the
// lines of one paragraph are joined with a blank.
QStringList paragraphsOf(const QString& group)
{
    // Group names map to files under the :/help resource prefix; a missing or unreadable file
    // yields no paragraphs rather than an error.
    QFile file(QStringLiteral(":/help/%1.txt").arg(group));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList paragraphs;
    QString current;
    const QString text = QString::fromUtf8(file.readAll());
    // Example: the lines "a", " b ", "", "", "c" give the paragraphs "a b" and "c"; repeated empty
    // lines add nothing because current is then already empty.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            if (!current.isEmpty())
                paragraphs << current;
            current.clear();
        } else {
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + trimmed;
        }
    }
    // The last paragraph has no empty line after it when the file does not end with one.
    if (!current.isEmpty())
        paragraphs << current;
    return paragraphs;
}

} // namespace

QString HelpText::text() const
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

HelpText helpText(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Panoramica:
        return {QStringLiteral("Uno sguardo a Orvanta"),
                paragraphsOf(QStringLiteral("panoramica-introduzione")) +
                    paragraphsOf(QStringLiteral("archivio-studenti")) +
                    paragraphsOf(QStringLiteral("esportazione-studenti")) +
                    paragraphsOf(QStringLiteral("stampa-tesserini")) +
                    paragraphsOf(QStringLiteral("emissione-ricevute")) +
                    paragraphsOf(QStringLiteral("panoramica-conclusione"))};
    case HelpTopic::ArchivioStudenti:
        return {QStringLiteral("App Archivio Studenti"),
                paragraphsOf(QStringLiteral("archivio-studenti"))};
    case HelpTopic::StampaTesserini:
        return {QStringLiteral("App Stampa Tesserini"),
                paragraphsOf(QStringLiteral("stampa-tesserini"))};
    case HelpTopic::EmissioneRicevute:
        return {QStringLiteral("App Emissione Ricevute"),
                paragraphsOf(QStringLiteral("emissione-ricevute"))};
    case HelpTopic::EsportazioneStudenti:
        return {QStringLiteral("Esportazione archivio studenti in Microsoft Excel."),
                paragraphsOf(QStringLiteral("esportazione-studenti"))};
    case HelpTopic::EsportazioneRicevute:
        return {QStringLiteral("Esportazione archivio ricevute in Microsoft Excel."),
                paragraphsOf(QStringLiteral("esportazione-ricevute"))};
    }
    // Reached only for a value outside the enum; gives an empty title and no paragraphs.
    return {};
}

QList<HelpTopic> helpTopics()
{
    return {HelpTopic::Panoramica,           HelpTopic::ArchivioStudenti,
            HelpTopic::StampaTesserini,      HelpTopic::EmissioneRicevute,
            HelpTopic::EsportazioneStudenti, HelpTopic::EsportazioneRicevute};
}
