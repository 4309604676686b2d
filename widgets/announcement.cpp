/*
 * Speaks by showing a one-pixel child widget afresh, its accessible name set to the words.
 */
#include "widgets/announcement.h"

namespace varnock {

Announcement::Announcement(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcement"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcement::say(const QString& words)
{
    if (words.isEmpty()) {
        return;
    }
    // Hidden first, since show() on a visible widget does nothing; the name is set before it shows
    // again.
    hide();
    setAccessibleName(words);
    show();
}

}  // namespace varnock
