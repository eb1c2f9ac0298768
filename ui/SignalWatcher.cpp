#include "ui/SignalWatcher.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace duzadiz {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_wakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void WakeEventLoop(int) {
    // write(2) is all a handler may safely do here; the event loop does the rest.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
    if (g_wakeFd.load() != -1)
        throw std::logic_error("only one SignalWatcher may exist at a time");
    // Without the pair the signals keep their usual effect; the program works all the same.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds) != 0)
        return;

    m_notifier = new QSocketNotifier(m_fds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        if (Drain())
            emit terminationRequested();
    });

    g_wakeFd.store(m_fds[1]);
    struct sigaction action = {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_previous[i]);
    m_installed = true;
}

SignalWatcher::~SignalWatcher() {
    if (!m_installed)
        return;
    // The handlers go first: one arriving now must not write to a closed descriptor.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    g_wakeFd.store(-1);
    delete m_notifier;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

bool SignalWatcher::requested() {
    Drain();
    return m_requested;
}

bool SignalWatcher::Drain() {
    if (!m_installed)
        return false;
    bool any = false;
    char buffer[64];
    ssize_t got;
    while ((got = ::read(m_fds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        any = any || got > 0;
    m_requested = m_requested || any;
    return any;
}

} // namespace duzadiz
