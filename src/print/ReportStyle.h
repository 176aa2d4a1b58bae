#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Units, colours and text styles shared by the report model, its preparation and its
// renderer. All lengths are millimetres; font sizes are points.
namespace ReportUnits {

// Pixels at 96 per inch, the unit some template values are given in.
constexpr double pxToMm(double px)
{
    return px * 25.4 / 96.0;
}

// Width of every outline and line: one pixel at 96 per inch.
inline constexpr double LineWidth = pxToMm(1);
// Text inset inside a text box: 2 px left and right, 1 px at the top.
inline constexpr double TextInsetX = pxToMm(2);
inline constexpr double TextInsetTop = pxToMm(1);

} // namespace ReportUnits

// The colours the templates use, by their web names.
namespace WebColour {
inline const QColor AliceBlue{0xF0, 0xF8, 0xFF};
inline const QColor Snow{0xFF, 0xFA, 0xFA};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor Beige{0xF5, 0xF5, 0xDC};
inline const QColor RoyalBlue{0x41, 0x69, 0xE1};
inline const QColor Brown{0xA5, 0x2A, 0x2A};
inline const QColor SlateGray{0x70, 0x80, 0x90};
} // namespace WebColour

struct TextFont
{
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    QColor colour = WebColour::Black;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre };

// Everything about a text object except its place and its text. Written with designated
// initialisers in the templates, e.g. {.font = {.family = "Verdana", .size = 9}, .wordWrap = true}.
struct TextStyle
{
    TextFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    std::optional<QColor> fill;
    // Distance between text lines in mm; 0 means the font's own line spacing.
    double lineHeight = 0;
    // Text in square brackets is an expression ([DATE]) replaced at preparation.
    bool expressions = false;
};
