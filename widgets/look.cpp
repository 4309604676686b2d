#include "widgets/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QPalette>

#include <utility>

namespace varnock {

QColor cellColour(CellColour colour)
{
    switch (colour) {
    case CellColour::Green: return QColor(0, 255, 0);
    case CellColour::Red: return QColor(255, 0, 0);
    case CellColour::Yellow: return QColor(255, 255, 0);
    case CellColour::White: return QColor(255, 255, 255);
    case CellColour::ButtonFace: break;
    }
    return QGuiApplication::palette().color(QPalette::Button);
}

void setCellColours(QPalette& palette, CellColour colour)
{
    palette.setColor(QPalette::Window, cellColour(colour));
    if (colour != CellColour::ButtonFace) {
        palette.setColor(QPalette::WindowText, Qt::black);
        return;
    }
    const QPalette desktop = QGuiApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, desktop.color(group, QPalette::ButtonText));
    }
}

namespace {

// For a desktop that prefers a dark style where the platform gives a light palette.
QPalette darkPalette()
{
    const QColor window(45, 45, 45);
    const QColor text(232, 232, 232);
    const QColor button(64, 64, 64);
    const QColor base(30, 30, 30);
    const QColor disabledText(132, 132, 132);
    QPalette dark(text, button, button.lighter(150), button.darker(150), button.darker(120), text, Qt::white, base,
                  window);
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Highlight, QColor(53, 132, 228));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(120, 174, 237));
    dark.setColor(QPalette::LinkVisited, QColor(186, 140, 230));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, disabledText);
    }
    return dark;
}

}  // namespace

void followDarkPreference(bool preferDark)
{
    static bool ownPalette = false;  // darkPalette() stands in for the platform's
    if (preferDark == ownPalette) {
        return;
    }
    if (!preferDark) {
        QApplication::setPalette(QPalette());  // one with no role set: the platform's again
        ownPalette = false;
        return;
    }
    const QPalette platform = QGuiApplication::palette();
    if (platform.color(QPalette::Window).lightness() > platform.color(QPalette::WindowText).lightness()) {
        QApplication::setPalette(darkPalette());
        ownPalette = true;
    }
}

namespace {

// The sizes a window manager shows; the larger ones come from the icon theme that the desktop entry
// names.
constexpr std::array<int, 4> kIconSizes{16, 32, 48, 64};

ProgramIconPreload::Images decodeIconImages()
{
    ProgramIconPreload::Images images;
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        // Read as PNG, the built-in format, so that no image plugin is loaded to be asked about it.
        QImageReader reader(QStringLiteral(":/icons/program-%1.png").arg(kIconSizes[i]), "png");
        reader.setAutoDetectImageFormat(false);
        images[i] = reader.read();
    }
    return images;
}

// The images being decoded ahead, while a preload has them for the first programIcon().
std::future<ProgramIconPreload::Images>* preloadedImages = nullptr;

}  // namespace

// Images are safe to decode on any thread; the pixmaps are made from them on the main thread.
ProgramIconPreload::ProgramIconPreload()
    : images_(std::async(std::launch::async, decodeIconImages))
{
    preloadedImages = &images_;
}

ProgramIconPreload::~ProgramIconPreload()
{
    if (preloadedImages == &images_) {
        preloadedImages = nullptr;
    }
}

QIcon programIcon()
{
    // Made once and made the application's: every window shares it and its pixmaps, where an icon
    // per window would decode them again and fill the pixmap cache.
    QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) {
        return icon;
    }
    const ProgramIconPreload::Images images =
        preloadedImages ? std::exchange(preloadedImages, nullptr)->get() : decodeIconImages();
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QGuiApplication::setWindowIcon(icon);
    return icon;
}

QFont designFont(double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void paintButtonFace(QPainter& painter, const QRect& face, const QColor& colour, const QPalette& palette, bool sunken)
{
    painter.fillRect(face, colour);
    const QColor light = colour.lighter(150);
    const QColor dark = colour.darker(150);
    const QRect inner = face.adjusted(1, 1, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Shadow));
    painter.drawRect(face.adjusted(0, 0, -1, -1));
    painter.setPen(sunken ? dark : light);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

}  // namespace varnock
