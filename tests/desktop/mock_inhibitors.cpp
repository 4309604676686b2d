/*
 * Plays two D-Bus services that grant inhibitions, and records what was asked and what is still
 * held. A portal inhibition ends when the program calls Close on its request object, a logind one
 * when the last copy of its pipe's write end closes. The constructors register the objects before
 * own claims the names. With answers false, replies wait until answerHeld sends them.
 */
#include "mock_inhibitors.h"

#include <QDBusConnectionInterface>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

// One request of the portal's, at the path its handle names, until the program closes it.
class MockPortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    // Keeps an index rather than a reference to the entry, which could dangle when asked grows.
    MockPortalRequest(MockInhibitPortal& portal, std::size_t index)
        : portal_(portal)
        , index_(index)
    {}

public slots:
    void Close() { portal_.asked[index_].held = false; }

private:
    MockInhibitPortal& portal_;
    std::size_t index_;
};

MockInhibitPortal::MockInhibitPortal(QDBusConnection bus)
    : bus_(std::move(bus))
{
    bus_.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this, QDBusConnection::ExportAllSlots);
}

bool MockInhibitPortal::own()
{
    return bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

int MockInhibitPortal::held() const
{
    return static_cast<int>(std::count_if(asked.begin(), asked.end(), [](const Inhibition& i) { return i.held; }));
}

void MockInhibitPortal::answerHeld()
{
    // The list is emptied before the replies go out, so a second call answers nothing twice.
    for (auto& [call, path] : std::exchange(heldCalls_, {})) {
        bus_.send(call.createReply(QVariant::fromValue(QDBusObjectPath(path))));
    }
}

QDBusObjectPath MockInhibitPortal::Inhibit(const QString& window, uint flags, const QVariantMap& options)
{
    Q_UNUSED(window);
    // By the portal's convention a sender :1.42 becomes 1_42 in the path, so a caller can work out
    // the path before the reply.
    QString sender = message().service().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
                         options.value(QStringLiteral("handle_token")).toString();
    asked.push_back({QString::number(flags), options.value(QStringLiteral("reason")).toString()});
    mostHeld = std::max(mostHeld, held());
    requests_.push_back(std::make_unique<MockPortalRequest>(*this, asked.size() - 1));
    bus_.registerObject(path, requests_.back().get(), QDBusConnection::ExportAllSlots);
    if (!answers) {
        // Qt then ignores the returned path. The request is already registered, so it can be
        // closed while its reply waits.
        setDelayedReply(true);
        heldCalls_.emplace_back(message(), path);
    }
    return QDBusObjectPath(path);
}

MockLogind::MockLogind(QDBusConnection bus)
    : bus_(std::move(bus))
{
    bus_.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots);
}

MockLogind::~MockLogind()
{
    for (const int end : readEnds_) {
        ::close(end);
    }
}

bool MockLogind::own()
{
    return bus_.registerService(QStringLiteral("org.freedesktop.login1"));
}

void MockLogind::answerHeld()
{
    for (auto& [call, lock] : std::exchange(heldCalls_, {})) {
        bus_.send(call.createReply(QVariant::fromValue(lock)));
    }
}

std::vector<Inhibition> MockLogind::asked()
{
    for (std::size_t k = 0; k < readEnds_.size(); ++k) {
        // Nothing is written to the pipe, so a poll without waiting gives 0 while a write end is
        // open and 1 once it hangs up.
        pollfd end{readEnds_[k], POLLIN, 0};
        asked_[k].held = ::poll(&end, 1, 0) == 0;  // the last writer closed: hung up
    }
    return asked_;
}

int MockLogind::held()
{
    const std::vector<Inhibition> all = asked();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const Inhibition& i) { return i.held; }));
}

QDBusUnixFileDescriptor MockLogind::Inhibit(const QString& what, const QString& who, const QString& why,
                                            const QString& mode)
{
    Q_UNUSED(who);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
        return {};
    }
    // Both lists grow together, and only once the pipe exists, as asked pairs them by index.
    readEnds_.push_back(ends[0]);
    asked_.push_back({what + QLatin1Char(' ') + mode, why});
    // The original must be closed after the copy, or the pipe would not hang up and the lock would
    // stay held.
    QDBusUnixFileDescriptor lock(ends[1]);  // a copy of its own
    ::close(ends[1]);
    if (!answers) {
        setDelayedReply(true);
        // The waiting copy keeps the pipe open, so an unanswered lock counts as held.
        heldCalls_.emplace_back(message(), lock);
        return {};
    }
    return lock;
}

#include "mock_inhibitors.moc"
