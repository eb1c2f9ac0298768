#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace duzadiz {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop, so that the
// program can end the way it ends when its window is closed. The handler itself only writes
// one byte into a socket pair. One watcher at a time; destroying it puts the previous
// handlers back.
class SignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // True once one of the signals has arrived, also when no event loop has run since.
    bool requested();

signals:
    void terminationRequested();

private:
    bool Drain();

    static constexpr int kSignalCount = 3;
    int m_fds[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[kSignalCount] = {};
    bool m_installed = false;
    bool m_requested = false;
};

} // namespace duzadiz
