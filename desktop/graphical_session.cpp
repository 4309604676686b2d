#include "desktop/graphical_session.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace varnock {

namespace {

struct Message {
    QtMsgType type;
    const char* file;  // the toolkit's own static texts
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What the toolkit says while it connects to the display, held back until it is known whether
// there is a display at all.
QList<Message>* heldBack = nullptr;

QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// The displays the toolkit tries, as a user would name them.
QString displaysTried()
{
    const QString platforms =
        environment("QT_QPA_PLATFORM").isEmpty() ? QStringLiteral("xcb") : environment("QT_QPA_PLATFORM");
    QStringList tried;
    for (const QString& platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = platform.section(u':', 0, 0);
        if (name == u"xcb") {
            const QString display = environment("DISPLAY");
            tried << (display.isEmpty() ? QStringLiteral("the X display (DISPLAY is not set)")
                                        : QStringLiteral("the X display \"%1\"").arg(display));
        } else if (name.startsWith(u"wayland")) {
            const QString display = environment("WAYLAND_DISPLAY");
            tried << QStringLiteral("the Wayland display \"%1\"")
                         .arg(display.isEmpty() ? QStringLiteral("wayland-0") : display);
        } else {
            tried << QStringLiteral("the platform \"%1\"").arg(platform);
        }
    }
    return tried.join(QStringLiteral(" and "));
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The toolkit aborts after a fatal message; the program ends here instead.
        const QByteArray line =
            QStringLiteral("varnock: no graphical session was found: tried %1\n").arg(displaysTried()).toLocal8Bit();
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldBack->append({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

std::unique_ptr<QApplication> applicationOnTheDesktop(int& argc, char** argv)
{
    QList<Message> messages;
    heldBack = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(holdBack);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldBack = nullptr;
    for (const Message& message : messages) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

}  // namespace varnock
