#include "command_button.h"
#include "form2.h"
#include "label.h"
#include "tests.h"
#include "window_fixture.h"

#include <QLineEdit>

using namespace varnock;
using namespace varnock::testing;

void DescriptionDialogTest::opensForTheClickedRow()
{
    WindowFixture window;
    click(window.form->row(0).description);
    Form2* dialog = window.form->descriptionDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Description for Event 1"));
    QVERIFY(!dialog->windowIcon().isNull());
    QVERIFY(dialog->shortTextBox()->text().isEmpty());
    QVERIFY(dialog->expandedTextBox()->text().isEmpty());
    QCOMPARE(dialog->focusWidget(), dialog->shortTextBox());
    QCOMPARE(dialog->size(), QSize(274, 171));
    QCOMPARE(dialog->parentWidget(), window.form.get());  // a child window: no task-bar entry
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(nextTabStop(dialog->shortTextBox()), dialog->expandedTextBox());
    QCOMPARE(nextTabStop(dialog->expandedTextBox()), dialog->okButton());
    QCOMPARE(nextTabStop(dialog->okButton()), dialog->cancelButton());
    for (Label* label : dialog->findChildren<Label*>()) {
        QVERIFY2(label->captionFits(), qPrintable(label->caption()));
    }
}

void DescriptionDialogTest::okStoresAndCancelDoesNot()
{
    WindowFixture window;
    click(window.form->row(6).description);
    Form2* dialog = window.form->descriptionDialog();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Bread"));
    QTest::keyClicks(dialog->expandedTextBox(), QStringLiteral("Out of the oven"));
    click(dialog->okButton());
    QCOMPARE(window.form->row(6).description->caption(), QStringLiteral("Bread"));
    QCOMPARE(window.form->row(6).description->toolTip(), QStringLiteral("Out of the oven"));
    QVERIFY(!window.form->board().descriptionEditor.open);
    QVERIFY(window.form->descriptionDialog() == nullptr);

    click(window.form->row(6).description);
    dialog = window.form->descriptionDialog();
    QCOMPARE(dialog->shortTextBox()->text(), QStringLiteral("Bread"));
    dialog->shortTextBox()->clear();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Cake"));
    click(dialog->cancelButton());
    QCOMPARE(window.form->row(6).description->caption(), QStringLiteral("Bread"));

    // An empty short text is an empty description, not "Free".
    click(window.form->row(6).description);
    dialog = window.form->descriptionDialog();
    dialog->shortTextBox()->selectAll();
    QTest::keyClick(dialog->shortTextBox(), Qt::Key_Delete);
    click(dialog->okButton());
    QCOMPARE(window.form->row(6).description->caption(), QString());
    QCOMPARE(window.form->board().rows[6].description, std::string());
}

void DescriptionDialogTest::isReusedInPlace()
{
    WindowFixture window;
    click(window.form->row(3).description);
    Form2* first = window.form->descriptionDialog();
    QTest::keyClicks(first->shortTextBox(), QStringLiteral("for row 3"));
    click(window.form->row(5).description);
    QCOMPARE(window.form->descriptionDialog(), first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Description for Event 6"));
    QVERIFY(first->shortTextBox()->text().isEmpty());
    QTest::keyClicks(first->shortTextBox(), QStringLiteral("for row 5"));
    click(first->okButton());
    QCOMPARE(window.form->row(5).description->caption(), QStringLiteral("for row 5"));
    QCOMPARE(window.form->row(3).description->caption(), QStringLiteral("Free"));
}

void DescriptionDialogTest::enterAndEscapeDoNothing()
{
    WindowFixture window;
    click(window.form->row(0).description);
    Form2* dialog = window.form->descriptionDialog();
    QTest::keyClicks(dialog->shortTextBox(), QStringLiteral("Tea"));
    for (QWidget* target : {static_cast<QWidget*>(dialog->shortTextBox()), static_cast<QWidget*>(dialog->okButton()),
                            static_cast<QWidget*>(dialog->cancelButton())}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QTest::keyClick(target, Qt::Key_Escape);
    }
    QCoreApplication::processEvents();
    QCOMPARE(window.form->descriptionDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(window.form->row(0).description->caption(), QStringLiteral("Free"));
    QVERIFY(!dialog->okButton()->isDefault() && !dialog->okButton()->autoDefault());
}

void DescriptionDialogTest::closesWithTheMainWindow()
{
    WindowFixture window;
    click(window.form->row(0).description);
    QPointer<Form2> dialog = window.form->descriptionDialog();
    window.form->close();
    QVERIFY(dialog.isNull());
}
