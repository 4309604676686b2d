#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/focus_ring.h"
#include "widgets/label.h"
#include "widgets/look.h"
#include "widgets/vscroll_bar.h"
#include "window_fixture.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <vector>

using namespace varnock;
using namespace varnock::testing;

namespace {

// Gives the main window the keyboard, as the desktop does when it is the active window.
void activate(const WindowFixture& window)
{
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The widgets that Tab visits, starting after the one that has the focus, until it comes back to it.
std::vector<QWidget*> tabRound()
{
    std::vector<QWidget*> visited;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 100; ++i) {
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == start) {
            return visited;
        }
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase}) {
        dark.setColor(role, window);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return dark;
}

struct Grab {
    QString what;
    QColor background;
    QImage focused;
    QImage unfocused;
};

// Every focusable control in every colour it can take, with and without the focus.
std::vector<Grab> grabFocusRings(WindowFixture& window)
{
    const RowControls& row = window.main->row(0);
    std::vector<Grab> grabs;
    QWidget* elsewhere = window.main->hideButton();
    // What the screen shows of the control: its window's grab, where the window shows it.
    const auto shown = [](QWidget* widget) {
        QWidget* top = widget->window();
        const QRect area = QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()) & top->rect();
        return top->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto grab = [&](QWidget* widget, const QString& what, const QColor& background) {
        widget->setFocus(Qt::TabFocusReason);
        const QImage focused = shown(widget);
        elsewhere->setFocus(Qt::TabFocusReason);
        grabs.push_back({what, background, focused, shown(widget)});
    };
    const std::pair<CellColour, const char*> colours[] = {{CellColour::Green, "green"},
                                                          {CellColour::Red, "red"},
                                                          {CellColour::Yellow, "yellow"},
                                                          {CellColour::ButtonFace, "button face"},
                                                          {CellColour::White, "white"}};
    for (const auto& [colour, name] : colours) {
        row.description->setBackColour(colour);
        row.remaining->setBackColour(colour);
        grab(row.description, QStringLiteral("description, %1").arg(QLatin1String(name)), cellColour(colour));
        grab(row.remaining, QStringLiteral("remaining time, %1").arg(QLatin1String(name)), cellColour(colour));
    }
    grab(row.clear, QStringLiteral("clear"), cellColour(CellColour::ButtonFace));
    row.button->setEnabled(true);
    for (const auto& [colour, name] : {colours[0], colours[1], colours[3]}) {
        row.button->setBackColour(colour);
        grab(row.button, QStringLiteral("row button, %1").arg(QLatin1String(name)), cellColour(colour));
    }
    row.duration->setEnabled(true);
    grab(row.duration, QStringLiteral("spin control"), row.duration->palette().color(QPalette::Button));
    elsewhere = row.description;
    grab(window.main->hideButton(), QStringLiteral("Hide"),
         window.main->hideButton()->palette().color(QPalette::Button));

    // The alarm's buttons, on its flashing background.
    setMinutes(window, 9, 1);
    window.clock.advanceSeconds(61);
    window.countdownTick();
    AlarmDialog* alarm = window.shell->alarmDialog();
    alarm->flashTimer()->stop();
    alarm->activateWindow();
    if (!QTest::qWaitForWindowActive(alarm)) {
        return {};
    }
    elsewhere = alarm->cancelButton();
    for (const char* name : {"white", "red"}) {
        emit alarm->flashTimerTicked();
        grab(alarm->acknowledgeButton(), QStringLiteral("Acknowledge on %1").arg(QLatin1String(name)),
             alarm->acknowledgeButton()->palette().color(QPalette::Button));
    }
    return grabs;
}

// With VARNOCK_SHOTS set to a folder: each grab, unfocused and focused, four times as large.
void saveSheet(const std::vector<Grab>& grabs, const QString& name)
{
    const QString folder = qEnvironmentVariable("VARNOCK_SHOTS");
    if (folder.isEmpty()) {
        return;
    }
    constexpr int kScale = 4;
    constexpr int kLabelWidth = 130;
    int columnWidth = 0;
    int height = 8;
    for (const Grab& grab : grabs) {
        columnWidth = std::max(columnWidth, grab.focused.width() * kScale + 10);
        height += grab.focused.height() * kScale + 8;
    }
    QImage sheet(kLabelWidth + 2 * columnWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    int y = 8;
    for (const Grab& grab : grabs) {
        const int rowHeight = grab.focused.height() * kScale;
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, y, kLabelWidth - 8, rowHeight), Qt::AlignVCenter | Qt::TextWordWrap, grab.what);
        painter.drawImage(QPoint(kLabelWidth, y), grab.unfocused.scaled(grab.unfocused.size() * kScale));
        painter.drawImage(QPoint(kLabelWidth + columnWidth, y), grab.focused.scaled(grab.focused.size() * kScale));
        y += rowHeight + 8;
    }
    painter.end();
    QDir().mkpath(folder);
    QVERIFY(sheet.save(QDir(folder).filePath(name)));
}

// The ring runs along the inside of the control, two pixels wide. Along the middle of each side
// it must stand out from the control's own colour by at least 3:1 (WCAG's figure for a focus
// mark), where it was not there without the focus.
void checkRings(const std::vector<Grab>& grabs, const QString& palette)
{
    for (const Grab& grab : grabs) {
        const QImage& image = grab.focused;
        const int w = image.width();
        const int h = image.height();
        const auto ringAt = [&](QPoint outer, QPoint inward) {
            int width = 0;
            for (int step = 0; step < 4; ++step) {
                const QPoint at = outer + inward * step;
                const QColor seen = image.pixelColor(at);
                width += contrast(seen, grab.background) >= 3.0 && seen != grab.unfocused.pixelColor(at) ? 1 : 0;
            }
            return width;
        };
        const QString what = palette + QStringLiteral(": ") + grab.what;
        QVERIFY2(ringAt({0, h / 2}, {1, 0}) >= 2, qPrintable(what + QStringLiteral(", left")));
        QVERIFY2(ringAt({w - 1, h / 2}, {-1, 0}) >= 2, qPrintable(what + QStringLiteral(", right")));
        QVERIFY2(ringAt({w / 2 + 3, 0}, {0, 1}) >= 2, qPrintable(what + QStringLiteral(", top")));
        QVERIFY2(ringAt({w / 2 + 3, h - 1}, {0, -1}) >= 2, qPrintable(what + QStringLiteral(", bottom")));
    }
}

}  // namespace

void KeyboardTest::tabVisitsEachRowsControlsInTurnThenHide()
{
    WindowFixture window;
    activate(window);
    QCOMPARE(QApplication::focusWidget(), window.main->hideButton());

    std::vector<QWidget*> expected;
    for (int k = 0; k < kRowCount; ++k) {
        const RowControls& row = window.main->row(k);
        expected.insert(expected.end(), {row.description, row.remaining, row.clear});
    }
    QCOMPARE(tabRound(), expected);  // the spin controls and row buttons are still disabled

    // Row 3 running: its spin control is disabled again and its Clear cell too; they are skipped.
    // Row 5 set: its spin control and button are enabled and take their places in the row.
    setMinutes(window, 2, 2);
    click(window.main->row(2).button);
    setMinutes(window, 4, 1);
    const auto at = [&](QWidget* widget) { return std::find(expected.begin(), expected.end(), widget); };
    *at(window.main->row(2).clear) = window.main->row(2).button;
    expected.insert(at(window.main->row(4).clear), {window.main->row(4).duration, window.main->row(4).button});
    window.main->hideButton()->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabRound(), expected);

    // Shift+Tab goes back the same way.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.main->row(0).description);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.main->hideButton());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), window.main->row(9).clear);

    // A click with the mouse leaves the focus where it was.
    click(window.main->row(7).remaining);
    QCOMPARE(QApplication::focusWidget(), window.main->row(9).clear);
}

void KeyboardTest::spaceActsAsAClick()
{
    WindowFixture window;
    activate(window);
    const RowControls& row = window.main->row(2);

    row.remaining->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(window.shell->board().rows[2].remainingColour, CellColour::Yellow);
    row.duration->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(row.remaining->caption(), QStringLiteral("2"));
    row.button->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(window.shell->board().rows[2].buttonColour, CellColour::Red);
    press(Qt::Key_Space);  // stop: two whole minutes left
    QCOMPARE(window.shell->board().rows[2].remainingColour, CellColour::Yellow);
    QCOMPARE(QApplication::focusWidget(), row.button);

    // Space held down clicks once, when it is let go; other keys click nothing.
    row.clear->setFocus(Qt::TabFocusReason);
    QTest::keyPress(row.clear, Qt::Key_Space);
    QTest::keyPress(row.clear, Qt::Key_Space, Qt::NoModifier, -1);  // a repeat
    QCOMPARE(row.remaining->caption(), QStringLiteral("2"));
    QTest::keyRelease(row.clear, Qt::Key_Space);
    QVERIFY(row.remaining->caption().isEmpty());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_A, Qt::Key_Escape}) {
        press(key);
    }
    QVERIFY(window.shell->descriptionDialog() == nullptr);

    row.description->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(window.shell->descriptionDialog() != nullptr);
    QCOMPARE(window.shell->board().descriptionEditor.row, 2);
}

// PageUp and PageDown move the duration ten minutes, Home and End to a whole day and to none. A
// stop that leaves the row with no whole minute disables its button: the focus stays in the row.
void KeyboardTest::pageHomeEndAndAStopKeepTheFocusInTheRow()
{
    WindowFixture window;
    activate(window);
    const RowControls& row = window.main->row(3);
    row.remaining->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    row.duration->setFocus(Qt::TabFocusReason);
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_PageUp, 10}, {Qt::Key_PageUp, 20}, {Qt::Key_Up, 21}, {Qt::Key_PageDown, 11},
        {Qt::Key_Home, 1440}, {Qt::Key_End, 0},     {Qt::Key_Up, 1},
    };
    for (const auto& [key, minutes] : keys) {
        press(key);
        QCOMPARE(window.shell->board().rows[3].durationValue, kNoDuration - minutes);
    }

    row.button->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);  // start
    window.clock.advanceSeconds(1);
    window.countdownTick();
    press(Qt::Key_Space);  // stop with 59 seconds left: no whole minute, and the button disables
    QVERIFY(!row.button->isEnabled());
    QCOMPARE(QApplication::focusWidget(), row.remaining);
}

// Typed digits and pasted text set the duration control's minutes, within 1 to 1440; anything
// else leaves it. Each entry starts afresh once the focus has left the control.
void KeyboardTest::typedAndPastedMinutesSetTheDuration()
{
    WindowFixture window;
    activate(window);
    const RowControls& row = window.main->row(1);
    row.remaining->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    const auto typeAfresh = [&](const QString& keys) {
        row.remaining->setFocus(Qt::TabFocusReason);
        row.duration->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(row.duration, keys);
    };
    const auto pasteAfresh = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        row.remaining->setFocus(Qt::TabFocusReason);
        row.duration->setFocus(Qt::TabFocusReason);
        press(Qt::Key_V, Qt::ControlModifier);
    };
    const auto minutes = [&] { return durationMinutes(window.shell->board().rows[1].durationValue); };
    typeAfresh(QStringLiteral("7"));
    QCOMPARE(minutes(), 7);
    pasteAfresh(QStringLiteral("90"));
    QCOMPARE(minutes(), 90);
    QCOMPARE(row.duration->value(), durationValueFor(90));  // and the control shows it
    for (const QString& refused : {QStringLiteral("0"), QStringLiteral("x")}) {
        typeAfresh(refused);
        QCOMPARE(minutes(), 90);
    }
    for (const QString& refused : {QStringLiteral("1441"), QStringLiteral("rm -rf /"), QString()}) {
        pasteAfresh(refused);
        QCOMPARE(minutes(), 90);
    }
    press(Qt::Key_Space);  // no entry of its own
    QCOMPARE(minutes(), 90);
}

// Every letter typed updates the board, which the dialog then shows; that must not move the focus.
void KeyboardTest::typingStaysInItsBox()
{
    WindowFixture window;
    activate(window);
    window.main->row(4).description->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_COMPARE(QApplication::focusWidget(), dialog->shortTextBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tea"));
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Green tea"));
    QCOMPARE(dialog->shortTextBox()->text(), QStringLiteral("Tea"));
    QCOMPARE(dialog->expandedTextBox()->text(), QStringLiteral("Green tea"));
    press(Qt::Key_Tab);
    press(Qt::Key_Space);  // OK
    QCOMPARE(window.main->row(4).description->caption(), QStringLiteral("Tea"));
    QCOMPARE(window.main->row(4).description->toolTip(), QStringLiteral("Green tea"));
}

void KeyboardTest::focusRingShowsOnEveryColour()
{
    for (const bool dark : {false, true}) {
        const QPalette before = QApplication::palette();
        if (dark) {
            QApplication::setPalette(darkPalette());
        }
        {
            WindowFixture window;
            activate(window);
            const std::vector<Grab> grabs = grabFocusRings(window);
            QVERIFY(!grabs.empty());
            const QString palette = dark ? QStringLiteral("dark") : QStringLiteral("light");
            checkRings(grabs, palette);
            saveSheet(grabs, QStringLiteral("focus-rings-%1.png").arg(palette));
        }
        QApplication::setPalette(before);
    }
    QCOMPARE(focusRingColour(QColor(255, 255, 0)), QColor(Qt::black));
    QCOMPARE(focusRingColour(QColor(45, 45, 48)), QColor(Qt::white));
}
