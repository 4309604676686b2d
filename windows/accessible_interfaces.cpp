#include "windows/accessible_interfaces.h"

#include "board/event_board.h"
#include "board/spoken_words.h"
#include "widgets/label.h"
#include "widgets/vscroll_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

#include <algorithm>

namespace varnock {

namespace {

// A cell. One that acts on a click is a button with a press action; the others are static text.
// A named cell reads its text as its description, an unnamed one (a caption) as its name. The same
// text is its text, read-only, which a screen reader's flat review reads of what is on screen (it
// reads a mere name where there is no text); every character of it covers the whole cell.
class LabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(Label* label)
        : QAccessibleWidget(label)
    {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::Role role() const override
    {
        return label()->isClickable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        const bool named = !label()->accessibleName().isEmpty();
        switch (t) {
        case QAccessible::Name: return named ? label()->accessibleName() : label()->accessibleText();
        case QAccessible::Description: return named ? label()->accessibleText() : QString();
        default: return QAccessibleWidget::text(t);
        }
    }

    // A caption labels its buddy, as a QLabel's interface says: without it a screen reader takes the
    // caption for loose text of its window and reads it out as the window opens.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy())) {
                found.append({buddy, QAccessible::Labelled});
            }
        }
        return found;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (label()->isClickable() && label()->isEnabled()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // After the reply to the screen reader has gone: a press may open a dialog.
        QMetaObject::invokeMethod(label(), &Label::click, Qt::QueuedConnection);
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = label()->accessibleText();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(label()->accessibleText().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        return {label()->mapToGlobal(QPoint(0, 0)), label()->size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return characterCount() > 0 && characterRect(0).contains(point) ? 0 : -1;
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // No caret and no selection: the text is read, never edited.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

private:
    Label* label() const { return static_cast<Label*>(widget()); }
};

// The duration control. Its value runs the other way from the duration; a screen reader is given
// the duration in minutes, none while there is none, and the same in words as its description.
class DurationAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DurationAccessible(VScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::SpinBox)
    {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            return QString::fromStdString(durationWords(bar()->value()));
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override
    {
        const int minutes = durationMinutes(bar()->value());
        return minutes > 0 ? QVariant(minutes) : QVariant();
    }

    // As the user's own change: the board takes it as it takes an arrow's.
    void setCurrentValue(const QVariant& value) override
    {
        bool ok = false;
        const int minutes = value.toInt(&ok);
        if (ok && bar()->isEnabled() && minutes >= 0 && minutes <= kNoDuration) {
            bar()->setValue(durationValueFor(minutes));
        }
    }

    QVariant maximumValue() const override { return kNoDuration; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (bar()->isEnabled()) {
            names.prepend(decreaseAction());
            names.prepend(increaseAction());
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (!bar()->isEnabled()) {
            return;
        }
        if (action == increaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow: a minute more
        } else if (action == decreaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    VScrollBar* bar() const { return static_cast<VScrollBar*>(widget()); }
};

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("varnock::Label")) {
        return new LabelAccessible(static_cast<Label*>(object));
    }
    if (className == QLatin1String("varnock::VScrollBar")) {
        return new DurationAccessible(static_cast<VScrollBar*>(object));
    }
    if (className == QLatin1String("varnock::MainWindow")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("varnock::DescriptionDialog")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    }
    if (className == QLatin1String("varnock::Announcement")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("varnock::AlarmDialog")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&programInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace varnock
