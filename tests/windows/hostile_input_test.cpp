/*
 * Puts difficult texts through the whole path of a description and checks that they come out as
 * plain text. Each data row goes through the description dialog to the board, is compared in the
 * cell and its tool tip, and is then shown and repainted in the alarm once the row expires.
 * Acknowledging that alarm shows that the window still responds.
 */
#include "tests.h"
#include "widgets/command_button.h"
#include "widgets/label.h"
#include "window_fixture.h"
#include "windows/alarm_dialog.h"
#include "windows/description_dialog.h"

#include <QElapsedTimer>
#include <QTextDocument>

using namespace varnock;
using namespace varnock::testing;

void HostileInputTest::descriptionsShowLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x'));
    // 22 characters repeated 4500 times make 99,000, so markup is tried at great length too.
    QTest::newRow("100,000 characters of markup") << QStringLiteral("<b>bold</b><img src=x>").repeated(4500);
    QTest::newRow("markup") << QStringLiteral("<h1>Big</h1><a href=\"file:///etc/passwd\">link</a> &amp; <script>");
    QTest::newRow("right to left") << QStringLiteral(
        "\u05E9\u05DC\u05D5\u05DD \u202E123\u202C \u0645\u0631\u062D\u0628\u0627");
    QTest::newRow("emoji") << QStringLiteral(
        "\U0001F375 tea \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F3F3\uFE0F\u200D\U0001F308");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\rd\u0000e\u0007f\u001Bg\u2028h\uFFFEi");
    QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
}

// What a user types is stored and shown as it is: in the cell, its tool tip and the alarm, never read
// as markup, and the window goes on working.
void HostileInputTest::descriptionsShowLiterally()
{
    QFETCH(QString, text);
    WindowFixture window;
    click(window.main->row(0).description);
    DescriptionDialog* dialog = window.shell->descriptionDialog();
    emit dialog->textsEdited(text, text);
    click(dialog->okButton());

    Label* cell = window.main->row(0).description;
    // Later checks compare with the stored text and not the input, since a lone surrogate has no
    // valid UTF-8 form and cannot come back unchanged from the std::string.
    const QString stored = QString::fromStdString(window.shell->board().rows[0].description);
    QVERIFY(!stored.isEmpty());
    QCOMPARE(cell->caption(), stored);
    // Qt reads a tool tip that looks like markup as HTML, so such a tip has to be escaped;
    // rendering it back to plain text must give the stored text.
    if (Qt::mightBeRichText(stored)) {
        QTextDocument tip;
        tip.setHtml(cell->toolTip());
        QCOMPARE(tip.toPlainText(), stored);
    } else {
        QCOMPARE(cell->toolTip(), stored);
    }

    // Expire the row and let the cell and the alarm flash a few times, painting each time.
    setMinutes(window, 0, 1);
    window.clock.advanceSeconds(61);
    QElapsedTimer painting;
    painting.start();
    window.countdownTick();
    AlarmDialog* alarm = window.shell->alarmDialog();
    QVERIFY(alarm);
    QCOMPARE(alarm->headline()->caption(), stored);
    QCOMPARE(alarm->details()->caption(), stored);
    for (int i = 0; i < 4; ++i) {
        window.blinkTick();
        emit alarm->flashTimerTicked();
        window.main->repaint();
        alarm->repaint();
    }
    qInfo("four flashes painted in %lld ms", painting.elapsed());
    // The alarm's buttons take no input just after it opens, so that moment has to pass before the
    // click.
    passAnswerGuard(window);
    click(alarm->acknowledgeButton());
    QVERIFY(!window.shell->board().alarmPending);
}
