#include "base/LineReader.h"

#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/AtomicFile.h"
#include "base/Errors.h"
#include "base/FileName.h"
#include "base/MemSearch.h"

namespace wl {

namespace {

constexpr std::size_t kInitialBuffer = 256 * 1024;

// Whether [p, p + n) holds a CR whose next byte (also in the range) is not
// LF. Word book files have a CR before every LF, so this runs over every
// byte read and is kept to one cheap pass.
bool HasLoneCr(const char* p, std::size_t n) {
    if (n < 2) return false;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 17 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const __m128i lone = _mm_andnot_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(a, cr));
        if (_mm_movemask_epi8(lone) != 0) return true;
    }
#endif
    for (; i + 1 < n; ++i) {
        if (p[i] == '\r' && p[i + 1] != '\n') return true;
    }
    return false;
}

}  // namespace

LineReader::LineReader(const std::string& path) : path_(path) {
    // Only a regular file is read, in binary mode: the line rules see the
    // bytes on disk.
    file_ = OpenRegularFile(path);
    if (file_)
        std::setvbuf(file_, nullptr, _IONBF, 0);
    else
        eof_ = true;
}

LineReader::~LineReader() { Close(); }

bool LineReader::IsOpen() const { return file_ != nullptr; }

void LineReader::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    eof_ = true;
    pos_ = end_ = normFrom_ = scanned_ = 0;
}

// Drops every CR in [from, end_) that is not followed by LF. A CR in the last
// byte stays until the next byte is known (or the file has ended).
void LineReader::Normalize(std::size_t from) {
    char* data = buffer_.data();
    std::size_t in = from;
    std::size_t out = from;
    while (in < end_) {
        const void* cr = std::memchr(data + in, '\r', end_ - in);
        const std::size_t stop =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : end_;
        if (out != in) std::memmove(data + out, data + in, stop - in);
        out += stop - in;
        in = stop;
        if (in == end_) break;
        // data[in] is a CR.
        const bool keep = in + 1 < end_ ? data[in + 1] == '\n' : !eof_;
        if (keep) data[out++] = '\r';
        ++in;
    }
    end_ = out;
    normFrom_ = (end_ > 0 && data[end_ - 1] == '\r' && !eof_) ? end_ - 1 : end_;
}

// Reads more bytes behind the valid ones. False when nothing more can come.
bool LineReader::Fill() {
    if (!file_ || eof_) return false;
    if (buffer_.empty()) buffer_.resize(kInitialBuffer);
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        normFrom_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (n == 0) {
        if (std::ferror(file_))
            throw IoError("Cannot read \"" + FileNameToUtf8(path_) + "\": " + std::strerror(errno));
        eof_ = true;
        Normalize(normFrom_);  // settles a CR held back at the end
        return false;
    }
    const void* z = std::memchr(buffer_.data() + end_, 0x1A, n);
    if (z) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_.data());
        eof_ = true;
    } else {
        end_ += n;
    }
    if (HasLoneCr(buffer_.data() + normFrom_, end_ - normFrom_)) {
        Normalize(normFrom_);
    } else if (end_ > 0 && buffer_[end_ - 1] == '\r') {
        // Only the last byte may still be a lone CR.
        if (eof_) --end_;
        normFrom_ = eof_ ? end_ : end_ - 1;
    } else {
        normFrom_ = end_;
    }
    return true;
}

bool LineReader::ReadLineView(std::string_view& line) {
    for (;;) {
        const char* data = buffer_.data();
        const std::size_t from = pos_ + scanned_;
        const void* lf = from < end_ ? std::memchr(data + from, '\n', end_ - from) : nullptr;
        if (lf) {
            const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
            std::size_t e = q;
            if (e > pos_ && data[e - 1] == '\r') --e;
            line = std::string_view(data + pos_, e - pos_);
            pos_ = q + 1;
            scanned_ = 0;
            return true;
        }
        // Bytes before normFrom_ are final; a held CR may still go.
        scanned_ = normFrom_ > pos_ ? normFrom_ - pos_ : 0;
        if (!Fill()) {
            if (pos_ < end_) {
                line = std::string_view(buffer_.data() + pos_, end_ - pos_);
                pos_ = end_;
                scanned_ = 0;
                return true;
            }
            return false;
        }
    }
}

bool LineReader::ReadLine(std::string& line) {
    std::string_view v;
    if (!ReadLineView(v)) return false;
    line.assign(v.data(), v.size());
    return true;
}

bool LineReader::ReadBlock(std::string_view& block, std::size_t maxBytes) {
    if (maxBytes == 0) maxBytes = 1;
    for (;;) {
        const char* data = buffer_.data();
        const std::size_t avail = end_ - pos_;
        if (avail > 0) {
            // The last LF within maxBytes, else the first LF after them.
            const std::size_t window = avail < maxBytes ? avail : maxBytes;
            const char* lf = FindLastByte(data + pos_, '\n', window);
            if (!lf && window < avail)
                lf = static_cast<const char*>(
                    std::memchr(data + pos_ + window, '\n', avail - window));
            if (lf) {
                const std::size_t q = static_cast<std::size_t>(lf - data);
                block = std::string_view(data + pos_, q + 1 - pos_);
                pos_ = q + 1;
                scanned_ = 0;
                return true;
            }
            if (eof_) {
                block = std::string_view(data + pos_, avail);
                pos_ = end_;
                scanned_ = 0;
                return true;
            }
        } else if (eof_) {
            return false;
        }
        Fill();
    }
}

StringList SplitLines(std::string_view bytes) {
    StringList out;
    const auto z = bytes.find('\x1A');
    if (z != std::string_view::npos) bytes = bytes.substr(0, z);
    std::string cur;
    bool any = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            out.push_back(std::move(cur));
            cur.clear();
            any = false;
        } else if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                out.push_back(std::move(cur));
                cur.clear();
                any = false;
                ++i;
            }
            // A lone CR is dropped.
        } else {
            cur.push_back(c);
            any = true;
        }
    }
    if (any) out.push_back(std::move(cur));
    return out;
}

}  // namespace wl
