// What the screen shows, grabbed from the window's backing store, against what the board says.
#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "window_fixture.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"
#include "windows/placement.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace varnock;
using namespace varnock::testing;

namespace {

// The part of the window that shows the widget, as it is on the screen now.
QImage onScreen(const QWidget* widget)
{
    QCoreApplication::processEvents();
    const QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Inside the border of a label made afresh with the cell's looks and caption, painted whole (the
// border itself may be overlapped by the next control). It has no parent, so that making it touches
// nothing on the screen.
QImage freshLabel(const Label* cell)
{
    Label fresh;
    fresh.resize(cell->size());
    fresh.setFrameStyle(cell->frameStyle());
    fresh.setAlignment(cell->alignment());
    fresh.setFont(cell->font());
    fresh.setPalette(cell->palette());
    fresh.setCaption(cell->caption());
    return fresh.grab(cell->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

double luminance(QColor colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The highest contrast ratio (1 to 21) of any pixel inside the area against the background: the
// core of a glyph in a readable colour reaches well over 3, white on yellow about 1.1.
double textContrast(const QImage& image, const QRect& area, QColor background)
{
    const double back = luminance(background);
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = luminance(QColor(image.pixel(x, y)));
            best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
        }
    }
    return best;
}

// The first and last columns inside the area with a pixel far from the background colour.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area, QColor background)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                120) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

QColor backOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// A dark desktop palette for the length of a test.
struct DarkPalette {
    QPalette before = QApplication::palette();
    DarkPalette()
    {
        QPalette dark;
        const QColor window(45, 45, 48);
        const QColor light(230, 230, 230);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(group, QPalette::Window, window);
            dark.setColor(group, QPalette::WindowText, light);
            dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
            dark.setColor(group, QPalette::Text, light);
            dark.setColor(group, QPalette::Button, QColor(60, 60, 64));
            dark.setColor(group, QPalette::ButtonText, light);
        }
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
        dark.setColor(QPalette::Disabled, QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::Disabled, QPalette::Window, window);
        QApplication::setPalette(dark);
    }
    ~DarkPalette() { QApplication::setPalette(before); }
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;
};

}  // namespace

// Every change between any two kinds of caption leaves the cell as a fresh label would show it.
void ScreenTest::captionChangesRepaintTheCell()
{
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    const QString captions[] = {QString(),
                                QStringLiteral("5"),
                                QStringLiteral("00:04:59"),
                                QStringLiteral("12:04"),
                                QStringLiteral("Free"),
                                QStringLiteral("1440")};
    for (Label* cell : {window.main->row(0).remaining, window.main->row(0).description}) {
        for (const QString& from : captions) {
            for (const QString& to : captions) {
                if (from == to) {
                    continue;
                }
                cell->setCaption(from);
                onScreen(cell);
                cell->setCaption(to);
                const QImage shown = onScreen(cell).copy(cell->contentsRect());
                QVERIFY2(shown == freshLabel(cell),
                         qPrintable(QStringLiteral("%1: \"%2\" to \"%3\"").arg(cell->objectName(), from, to)));
            }
        }
    }

    // The same through the board: Clear on a row with a duration, and leaving setting mode.
    const RowControls& row = window.main->row(1);
    setMinutes(window, 1, 5);
    onScreen(row.remaining);
    click(row.clear);
    for (const Label* cell : {row.remaining, row.finish}) {
        const QImage shown = onScreen(cell).copy(cell->contentsRect());
        QVERIFY2(shown == freshLabel(cell), qPrintable(cell->objectName()));
    }
    click(row.remaining);  // setting mode again, then out of it with no duration
    QCOMPARE(row.finish->caption(), QStringLiteral("12:00"));
    onScreen(row.finish);
    click(row.remaining);
    QVERIFY(row.finish->caption().isEmpty());
    const QImage shown = onScreen(row.finish).copy(row.finish->contentsRect());
    QVERIFY(shown == freshLabel(row.finish));
}

// On the fixed cell colours the text is dark whatever the desktop's palette; on the button face it
// follows the palette.
void ScreenTest::textIsReadableInADarkPalette()
{
    DarkPalette dark;
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    const RowControls& row = window.main->row(0);
    const auto readable = [](const Label* cell, const char* situation) {
        const QImage shown = onScreen(cell);
        const double contrast = textContrast(shown, cell->contentsRect(), backOf(cell));
        QVERIFY2(contrast > 4.5,
                 qPrintable(QStringLiteral("%1 \"%2\" when %3: contrast %4")
                                .arg(cell->objectName(), cell->caption(), QString::fromLatin1(situation))
                                .arg(contrast)));
    };

    setMinutes(window, 0, 5);
    readable(row.remaining, "ready (yellow)");
    readable(row.finish, "ready (button face)");
    readable(row.description, "free (button face)");
    click(row.button);
    window.clock.advanceSeconds(1);
    window.countdownTick();
    for (const Label* cell : {row.description, row.remaining, row.finish}) {
        readable(cell, "running (green)");
    }
    window.clock.advanceSeconds(300);
    window.countdownTick();
    readable(row.remaining, "expired (red)");
    window.blinkTick();
    readable(row.remaining, "expired (button face phase)");
    window.blinkTick();
    for (const Label* cell : {row.description, row.remaining, row.finish}) {
        readable(cell, "expired (red phase)");
    }

    AlarmDialog* dialog = window.shell->alarmDialog();
    QVERIFY(dialog);
    dialog->flashTimer()->stop();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    for (const char* phase : {"button face", "white", "red", "white"}) {
        const QImage shown = onScreen(dialog);
        const QColor back = shown.pixelColor(2, 2);  // the flash is painted, not set as a palette
        for (const Label* text : {dialog->headline(), dialog->details()}) {
            const double contrast = textContrast(shown, text->geometry(), back);
            QVERIFY2(contrast > 4.5, qPrintable(QStringLiteral("alarm %1 in its %2 phase: contrast %3")
                                                    .arg(text->objectName(), QString::fromLatin1(phase))
                                                    .arg(contrast)));
        }
        QMetaObject::invokeMethod(dialog->flashTimer(), "timeout");
    }
}

// The desktop's preference for dark reaches a board already on the screen: the window and a free
// row's cells turn dark, a running row's green cell keeps its black text, and without the preference
// the platform's light palette is back.
void ScreenTest::theBoardTurnsDarkWhenTheDesktopPrefersIt()
{
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    setMinutes(window, 0, 5);
    click(window.main->row(0).button);
    window.clock.advanceSeconds(1);
    window.countdownTick();
    const Label* running = window.main->row(0).remaining;
    const RowControls& free = window.main->row(1);
    const QPoint margin(2, 2);
    QVERIFY(!window.main->childAt(margin));
    // The first of the window's margin and the insides of the free row's cells whose luminance is not
    // as wanted, with that luminance; nothing when all are.
    const auto notAll = [&](bool dark) {
        const QImage board = onScreen(window.main);
        std::vector<std::pair<QString, QPoint>> spots{{QStringLiteral("window"), margin}};
        for (const QWidget* cell : {free.description, free.remaining, free.finish}) {
            spots.emplace_back(cell->objectName(),
                               cell->mapTo(window.main, cell->contentsRect().topLeft() + QPoint(1, 1)));
        }
        for (const auto& [what, at] : spots) {
            const double shade = luminance(board.pixelColor(at));
            if (dark ? shade > 0.1 : shade < 0.5) {
                return QStringLiteral("%1: luminance %2").arg(what).arg(shade);
            }
        }
        return QString();
    };
    QCOMPARE(notAll(false), QString());

    followDarkPreference(true);
    QTRY_COMPARE(notAll(true), QString());
    const QImage cell = onScreen(running);
    QCOMPARE(cell.pixelColor(running->contentsRect().topLeft() + QPoint(1, 1)), QColor(0, 255, 0));
    double darkest = 1.0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            darkest = std::min(darkest, luminance(cell.pixelColor(x, y)));
        }
    }
    QVERIFY2(darkest < 0.01, qPrintable(QStringLiteral("the green cell's darkest ink: luminance %1").arg(darkest)));

    followDarkPreference(false);
    QTRY_COMPARE(notAll(false), QString());
}

// Text too long for its label ends in "…" instead of being cut; the whole of it is kept for the
// tool tip and the accessible description.
void ScreenTest::longTextIsElidedAtTheEnd()
{
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    const QString longText = QStringLiteral("MWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMW end");

    Label* cell = window.main->row(2).description;
    const auto [shortFirst, shortLast] = inkColumns(onScreen(cell), cell->contentsRect(), backOf(cell));
    click(cell);
    QTest::keyClicks(window.shell->descriptionDialog()->shortTextBox(), longText);
    click(window.shell->descriptionDialog()->okButton());
    QCOMPARE(cell->caption(), longText);
    QCOMPARE(QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Description), longText);
    const auto [first, last] = inkColumns(onScreen(cell), cell->contentsRect(), backOf(cell));
    QCOMPARE(first, shortFirst);  // "Free" and the long text start at the same place
    QVERIFY2(last < cell->contentsRect().right(),
             qPrintable(QStringLiteral("ink up to %1 of %2").arg(last).arg(cell->contentsRect().right())));

    // The alarm's centred headline loses neither its first nor its last letters.
    setMinutes(window, 2, 1);
    window.clock.advanceSeconds(61);
    window.countdownTick();
    AlarmDialog* dialog = window.shell->alarmDialog();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    Label* headline = dialog->headline();
    QCOMPARE(headline->caption(), longText);
    QCOMPARE(QAccessible::queryAccessibleInterface(headline)->text(QAccessible::Name),
             longText);  // unnamed: read by its text
    QVERIFY(headline->toolTip().contains(longText));
    const QRect area = headline->geometry();
    const auto [left, right] = inkColumns(onScreen(dialog), area, backOf(dialog));
    QVERIFY2(
        left > area.left() && right < area.right(),
        qPrintable(
            QStringLiteral("ink from %1 to %2 in %3 to %4").arg(left).arg(right).arg(area.left()).arg(area.right())));
}

// Text that reads from right to left starts at the right of its cell, as far from the border as text
// that reads from left to right keeps from the left.
void ScreenTest::rightToLeftTextKeepsTheInset()
{
    WindowFixture window;
    QVERIFY(QTest::qWaitForWindowExposed(window.main));
    Label* cell = window.main->row(2).description;
    const QRect inside = cell->contentsRect();
    const int inset = inkColumns(onScreen(cell), inside, backOf(cell)).first - inside.left();
    QVERIFY2(inset >= 2, qPrintable(QString::number(inset)));
    click(cell);
    QInputMethodEvent typed;  // as an input method types what a keyboard of Latin keys cannot
    typed.setCommitString(QStringLiteral("תה ירוק"));
    QApplication::sendEvent(window.shell->descriptionDialog()->shortTextBox(), &typed);
    click(window.shell->descriptionDialog()->okButton());
    QCOMPARE(cell->caption(), QStringLiteral("תה ירוק"));
    const auto [first, last] = inkColumns(onScreen(cell), inside, backOf(cell));
    QVERIFY2(std::abs(inside.right() - last - inset) <= 1,
             qPrintable(QStringLiteral("ink from %1 to %2 in %3 to %4, left to right text starts %5 in")
                            .arg(first)
                            .arg(last)
                            .arg(inside.left())
                            .arg(inside.right())
                            .arg(inset)));
}

// A dialog's client area goes where it is asked for, unless the window, frame and all, would then run
// off the available area: then it moves in as little as needed.
void ScreenTest::dialogsLandWhollyOnTheScreen()
{
    const QRect screen(0, 0, 1024, 768);
    const QMargins frame(1, 21, 1, 1);
    const struct {
        QPoint asked;
        QSize size;
        QMargins frame;
        QRect available;
        QPoint placed;
    } cases[] = {
        {{379, 315}, {282, 175}, frame, screen, {379, 315}},                     // fits as asked
        {{379, 315}, {282, 175}, {}, QRect(0, 0, 512, 384), {230, 209}},         // twice the scale: in to the edges
        {{379, 315}, {282, 175}, frame, QRect(0, 0, 512, 384), {229, 208}},      // ...frame and all
        {{379, 315}, {282, 175}, frame, QRect(0, 30, 1024, 300), {379, 154}},    // a panel at the top
        {{-50, -50}, {282, 175}, frame, screen, {1, 21}},                        // never off the top-left
        {{379, 315}, {600, 400}, frame, QRect(100, 100, 400, 300), {101, 121}},  // too large: its title bar shows
    };
    for (const auto& c : cases) {
        QCOMPARE(placedClientArea(c.asked, c.size, c.frame, c.available), QRect(c.placed, c.size));
    }

    // Offscreen there is no frame: the client areas land at 5685, 4995 and 5685, 4725 twips, the
    // alarm's where it covers neither the board's rows nor an open description dialog (the board at
    // the top-left corner of the screen, the description dialog closed).
    WindowFixture window;
    click(window.main->row(0).description);
    QCOMPARE(window.shell->descriptionDialog()->geometry().topLeft(), QPoint(379, 333));
    click(window.shell->descriptionDialog()->findChild<QWidget*>(QStringLiteral("Command2")));
    QVERIFY(!window.shell->descriptionDialog());
    window.main->move(0, 0);
    setMinutes(window, 1, 1);
    window.clock.advanceSeconds(61);
    window.countdownTick();
    QCOMPARE(window.shell->alarmDialog()->geometry().topLeft(), QPoint(379, 315));

    // The board in the middle of the screen, the description dialog open: the alarm opens clear of
    // that dialog and of the cells that say which row is which.
    WindowFixture editing;
    click(editing.main->row(1).description);
    setMinutes(editing, 0, 1);
    editing.clock.advanceSeconds(61);
    editing.countdownTick();
    const QRect alarm = editing.shell->alarmDialog()->geometry();
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(alarm));
    QVERIFY(!alarm.intersects(editing.shell->descriptionDialog()->geometry()));
    for (int k = 0; k < kRowCount; ++k) {
        for (const QWidget* cell :
             {editing.main->row(k).description, editing.main->row(k).remaining, editing.main->row(k).finish}) {
            QVERIFY2(!alarm.intersects(QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size())),
                     qPrintable(cell->accessibleName()));
        }
    }
}
