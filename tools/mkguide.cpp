// Typesets the manual Guida.pdf from the help topics: a title page, then one section per
// topic with its title and paragraphs.

#include "app/HelpTopics.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

// Builds a character format with one font family, a point size and bold or normal weight; every
// block in the guide takes its font from here instead of relying on the document default.
QTextCharFormat textFormat(const QString& family, qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

// Appends paragraphs to a document, the first one into the document's own first block.
class Blocks
{
public:
    explicit Blocks(QTextDocument* document) : m_cursor(document) {}

    void add(const QString& text, const QTextBlockFormat& block, const QTextCharFormat& chars)
    {
        // A new document already holds one empty block, so the first call only formats that block;
        // inserting there too would leave a blank paragraph at the top of the title page.
        if (m_empty)
            m_cursor.setBlockFormat(block);
        else
            m_cursor.insertBlock(block);
        m_empty = false;
        // Gives the block's own character format the same font as its text, not only the inserted
        // characters.
        m_cursor.setBlockCharFormat(chars);
        m_cursor.insertText(text, chars);
    }

private:
    QTextCursor m_cursor;
    // True until the first add, which is how add knows to reuse the document's first block.
    bool m_empty = true;
};

void writeTitlePage(Blocks& blocks)
{
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setTopMargin(180);
    title.setBottomMargin(24);
    blocks.add(QStringLiteral("Orvanta — Guida all'utilizzo del software"), title,
               textFormat(QStringLiteral("Verdana"), 24, true));

    QTextBlockFormat subtitle;
    subtitle.setAlignment(Qt::AlignHCenter);
    subtitle.setBottomMargin(72);
    blocks.add(QStringLiteral("Archivio studenti, tesserini di riconoscimento e ricevute di "
                              "pagamento per la segreteria della scuola"),
               subtitle, textFormat(QStringLiteral("Arial"), 13));

    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setBottomMargin(12);
    blocks.add(QStringLiteral("Indice"), heading, textFormat(QStringLiteral("Verdana"), 14, true));
    QTextBlockFormat entry;
    entry.setAlignment(Qt::AlignHCenter);
    entry.setBottomMargin(6);
    const QList<HelpTopic> topics = helpTopics();
    // Entries are numbered from 1 in helpTopics order, the same numbering main passes to
    // writeSection, so entry "3." matches the section titled "3.".
    for (qsizetype i = 0; i < topics.size(); ++i)
        blocks.add(QStringLiteral("%1. %2").arg(i + 1).arg(helpText(topics[i]).title), entry,
                   textFormat(QStringLiteral("Arial"), 12));

    QTextBlockFormat maker;
    maker.setAlignment(Qt::AlignHCenter);
    maker.setTopMargin(120);
    blocks.add(QStringLiteral("%1 · %2 · %3").arg(Maker::name, Maker::web, Maker::email), maker,
               textFormat(QStringLiteral("Arial"), 10));
}

void writeSection(Blocks& blocks, int number, const HelpText& help)
{
    QTextBlockFormat title;
    // Each section starts on a new page, the first one included, so the title page and contents
    // stay apart from the topics.
    title.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    title.setBottomMargin(18);
    blocks.add(QStringLiteral("%1. %2").arg(number).arg(help.title), title,
               textFormat(QStringLiteral("Arial"), 14, true));

    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignJustify);
    paragraph.setBottomMargin(10);
    // A proportional height of 120 spaces lines at 1.2 times their normal height.
    paragraph.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
    for (const QString& text : help.paragraphs)
        blocks.add(text, paragraph, textFormat(QStringLiteral("Arial"), 11));
}

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before fonts and text layout can be used.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta-mkguide <path of Guida.pdf>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Creates the target's folder first, so a path into a folder that does not exist yet can still
    // be written.
    QDir().mkpath(QFileInfo(path).absolutePath());

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 11));
    Blocks blocks(&document);
    writeTitlePage(blocks);
    const QList<HelpTopic> topics = helpTopics();
    for (qsizetype i = 0; i < topics.size(); ++i)
        writeSection(blocks, int(i + 1), helpText(topics[i]));

    {
        // The writer lives only in this block, so it is destroyed, finishing the PDF, before the
        // size check below reads the file.
        QPdfWriter writer(path);
        writer.setTitle(QStringLiteral("Orvanta — Guida all'utilizzo del software"));
        writer.setCreator(Maker::name);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // 20 mm margins on all four sides of the A4 page.
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        document.print(&writer);
    }
    // print gives no result, so failure shows only as an empty or missing file; a missing file
    // also reports size 0 and exits with 1, while wrong arguments exit with 2.
    if (QFileInfo(path).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
