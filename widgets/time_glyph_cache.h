#pragma once

#include <QGlyphRun>
#include <QList>
#include <QString>

class QFont;
class QFontMetrics;

namespace varnock {

// A time text ("00:04:59", "12:05", "5") is digits and colons. Their glyphs have one width and no
// kerning, so a time text can be drawn from glyphs looked up once per font, without being laid out and
// shaped again each time a countdown repaints.
bool isTimeText(const QString& text);

struct TimeTextRun {
    QGlyphRun glyphs;     // placed from x = 0, on the baseline
    QList<qreal> starts;  // where each character starts
    qreal width = 0;
    // The font's line, measured once with its glyphs, for placing the run in a cell.
    qreal ascent = 0;
    qreal height = 0;
    int indent = 0;  // textIndentOf() the font
};

TimeTextRun timeTextRun(const QString& text, const QFont& font);

// How far a bordered label keeps its text from its border: half the width of an "x".
int textIndentOf(const QFontMetrics& metrics);

}  // namespace varnock
