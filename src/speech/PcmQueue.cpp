/*
 * Holds PCM bytes in a mutex-guarded deque and serves them as a read-only sequential QIODevice.
 * Append feeds the queue, and Take or readData drains it. taken_ counts the bytes drained since
 * the last ResetTaken.
 */
#include "speech/PcmQueue.h"

#include <algorithm>

namespace wl {

void PcmQueue::Append(const char* data, qint64 bytes) {
    {
        std::lock_guard lock(lock_);
        bytes_.insert(bytes_.end(), data, data + bytes);
    }
    // Wakes a sink that ran dry (delivered on the sink's thread).
    emit readyRead();
}

void PcmQueue::Clear() {
    std::lock_guard lock(lock_);
    bytes_.clear();
}

qint64 PcmQueue::Queued() const {
    std::lock_guard lock(lock_);
    return static_cast<qint64>(bytes_.size());
}

qint64 PcmQueue::Taken() const {
    std::lock_guard lock(lock_);
    return taken_;
}

void PcmQueue::ResetTaken() {
    std::lock_guard lock(lock_);
    taken_ = 0;
}

// Adds whatever QIODevice itself has buffered to the bytes still queued.
qint64 PcmQueue::bytesAvailable() const { return Queued() + QIODevice::bytesAvailable(); }

qint64 PcmQueue::readData(char* data, qint64 maxSize) { return Take(data, maxSize); }

qint64 PcmQueue::Take(char* data, qint64 maxSize) {
    std::lock_guard lock(lock_);
    // Whole 16-bit samples only.
    const qint64 n = std::min<qint64>(maxSize, static_cast<qint64>(bytes_.size())) & ~qint64{1};
    std::copy_n(bytes_.begin(), n, data);
    bytes_.erase(bytes_.begin(), bytes_.begin() + n);
    taken_ += n;
    return n;
}

// Writing through the device is refused; data enters only through Append.
qint64 PcmQueue::writeData(const char*, qint64) { return -1; }

}  // namespace wl
