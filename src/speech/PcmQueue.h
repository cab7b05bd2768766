#pragma once

// Thread-safe FIFO of PCM bytes that the audio stream reads. The synthesis
// thread appends; the stream reads on the GUI thread (a Qt sink in pull
// mode) or on its own thread (Take).

#include <QIODevice>
#include <deque>
#include <mutex>

namespace wl {

class PcmQueue final : public QIODevice {
  public:
    void Append(const char* data, qint64 bytes);
    void Clear();
    qint64 Queued() const;
    // Bytes the sink has taken since the last ResetTaken().
    qint64 Taken() const;
    void ResetTaken();
    // Takes up to maxSize bytes (whole samples) into data; the number taken.
    qint64 Take(char* data, qint64 maxSize);

    bool isSequential() const override { return true; }
    // An endless stream: running dry is an underrun, after which the sink
    // keeps asking for more, not the end of the stream.
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

  private:
    mutable std::mutex lock_;
    std::deque<char> bytes_;
    qint64 taken_ = 0;
};

}  // namespace wl
