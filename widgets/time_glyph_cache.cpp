/*
 * Builds the glyph run of a time text by adding up widths from a table kept per font, instead of
 * laying out the string. The first use of a font measures its eleven glyphs and its line; later
 * runs in that font only look them up. Callers ask isTimeText() first, since timeTextRun() does
 * not check its text. The tables are shared statics without a lock, so calls have to come from one
 * thread.
 */
#include "widgets/time_glyph_cache.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <array>
#include <map>

namespace varnock {

namespace {

struct Glyphs {
    QRawFont font;
    std::array<quint32, 11> index{};  // "0" to "9", then ":"
    std::array<qreal, 11> advance{};
    qreal ascent = 0;
    qreal height = 0;
    int indent = 0;
};

// The reference stays good for the life of the program: entries are added to the map but never
// erased.
const Glyphs& glyphsFor(const QFont& font)
{
    // A cell shows one or two fonts (regular and bold): remember the last, look the others up by key.
    static QFont lastFont;
    static const Glyphs* last = nullptr;
    if (last && font == lastFont) {
        return *last;
    }
    static std::map<QString, Glyphs> cache;  // its elements stay where they are as it grows
    auto found = cache.find(font.key());
    if (found == cache.end()) {
        Glyphs glyphs;
        glyphs.font = QRawFont::fromFont(font);
        const QList<quint32> indexes = glyphs.font.glyphIndexesForString(QStringLiteral("0123456789:"));
        const QList<QPointF> advances = glyphs.font.advancesForGlyphIndexes(indexes);
        // Bounded by all three sizes; a slot not filled keeps glyph index 0 and no width.
        for (qsizetype i = 0; i < 11 && i < indexes.size() && i < advances.size(); ++i) {
            glyphs.index[static_cast<std::size_t>(i)] = indexes[i];
            glyphs.advance[static_cast<std::size_t>(i)] = advances[i].x();
        }
        const QFontMetricsF metrics(font);
        glyphs.ascent = metrics.ascent();
        glyphs.height = metrics.height();
        glyphs.indent = textIndentOf(QFontMetrics(font));
        found = cache.emplace(font.key(), glyphs).first;
    }
    lastFont = font;
    last = &found->second;
    return *last;
}

}  // namespace

// An empty text is refused, and so are signs, spaces and digits of other scripts: "12:05" passes,
// "-5" does not.
bool isTimeText(const QString& text)
{
    for (QChar c : text) {
        if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char(':')) {
            return false;
        }
    }
    return !text.isEmpty();
}

TimeTextRun timeTextRun(const QString& text, const QFont& font)
{
    const Glyphs& glyphs = glyphsFor(font);
    TimeTextRun run;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    run.starts.reserve(text.size());
    for (QChar c : text) {
        // '7' gives slot 7 and ':' slot 10; another character would index outside the table.
        const std::size_t i = c == QLatin1Char(':') ? 10 : static_cast<std::size_t>(c.unicode() - '0');
        indexes.append(glyphs.index[i]);
        // Placed at the width so far, before this glyph's own is added: with digits 7 wide and a
        // colon 3, "1:2" starts at 0, 7 and 10 and ends 17 wide.
        positions.append(QPointF(run.width, 0));
        run.starts.append(run.width);
        run.width += glyphs.advance[i];
    }
    run.ascent = glyphs.ascent;
    run.height = glyphs.height;
    run.indent = glyphs.indent;
    run.glyphs.setRawFont(glyphs.font);
    run.glyphs.setGlyphIndexes(indexes);
    run.glyphs.setPositions(positions);
    return run;
}

int textIndentOf(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QLatin1Char('x')) / 2;
}

}  // namespace varnock
