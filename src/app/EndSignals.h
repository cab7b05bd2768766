#pragma once

// The signals with which a session or the system ends a program politely
// (SIGTERM, SIGHUP), turned into a Qt signal on the thread that made the
// watcher. A signal handler may do almost nothing, so it only writes a byte
// into a socket pair whose other end the event loop watches. Does nothing on
// Windows, whose end of session comes as window messages.
//
// One watcher at a time; the signals' previous handling comes back when it
// is destroyed.

#include <QObject>

class QSocketNotifier;

namespace wl {

class EndSignals final : public QObject {
    Q_OBJECT
  public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // False when the signals could not be caught (no socket pair).
    bool Watching() const { return notifier_ != nullptr; }

  signals:
    void Received(int signalNumber);

  private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace wl
