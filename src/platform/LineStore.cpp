#include "platform/LineStore.h"

#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

// Reads the whole of a regular file in one go. O_NONBLOCK keeps a FIFO from
// blocking the open; the type check then refuses it.
std::unique_ptr<char[]> readRegularFile(const std::string& path, size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(path);
    FileCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(path);
    size = static_cast<size_t>(st.st_size);
    std::unique_ptr<char[]> data(new char[size + 1]);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data.get() + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFOpenError(path);
        if (n == 0)
            break; // the file shrank while we read it
        got += static_cast<size_t>(n);
    }
    size = got;
    return data;
}

} // namespace

LineStore::LineStore(std::initializer_list<std::string_view> lines) {
    for (auto l : lines)
        add(l);
}

void LineStore::clear() {
    data_.reset();
    size_ = capacity_ = lineCount_ = 0;
    wide_ = false;
    starts32_ = {};
    starts64_ = {};
}

void LineStore::loadFromFile(const std::string& path) {
    size_t size = 0;
    auto data = readRegularFile(path, size);
    adopt(std::move(data), size);
}

void LineStore::loadFromText(std::string_view text) {
    std::unique_ptr<char[]> data(new char[text.size() + 1]);
    std::memcpy(data.get(), text.data(), text.size());
    adopt(std::move(data), text.size());
}

void LineStore::adopt(std::unique_ptr<char[]> data, size_t size) {
    clear();
    // A NUL ends the text.
    if (const void* nul = std::memchr(data.get(), '\0', size))
        size = static_cast<size_t>(static_cast<const char*>(nul) - data.get());
    data_ = std::move(data);
    size_ = capacity_ = size;
    wide_ = size > UINT32_MAX;
    indexLines();
}

void LineStore::pushStart(size_t offset) {
    if (wide_)
        starts64_.push_back(offset);
    else
        starts32_.push_back(static_cast<uint32_t>(offset));
    ++lineCount_;
}

void LineStore::indexLines() {
    const char* p = data_.get();
    size_t pos = 0;
    while (pos < size_) {
        pushStart(pos);
        // Find the next CR or LF; memchr for LF first, as it is the common end.
        const char* lf = static_cast<const char*>(std::memchr(p + pos, '\n', size_ - pos));
        const size_t limit = lf ? static_cast<size_t>(lf - p) : size_;
        const char* cr = static_cast<const char*>(std::memchr(p + pos, '\r', limit - pos));
        size_t end = cr ? static_cast<size_t>(cr - p) : limit;
        if (end >= size_)
            break;
        pos = end + 1;
        if (p[end] == '\r' && pos < size_ && p[pos] == '\n')
            ++pos;
    }
}

void LineStore::add(std::string_view line) {
    const size_t need = size_ + line.size() + 1;
    if (need > capacity_) {
        const size_t cap = std::max(need, capacity_ * 2 + 64);
        std::unique_ptr<char[]> grown(new char[cap]);
        if (size_)
            std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = cap;
    }
    if (!wide_ && need > UINT32_MAX) {
        starts64_.assign(starts32_.begin(), starts32_.end());
        starts32_ = {};
        wide_ = true;
    }
    pushStart(size_);
    // Only the text before a CR, LF or NUL can be kept as one line.
    const size_t keep = std::min(line.size(), line.find_first_of(std::string_view("\r\n\0", 3)));
    std::memcpy(data_.get() + size_, line.data(), keep);
    size_ += keep;
    data_[size_++] = '\n';
}

std::string_view LineStore::line(long long i) const {
    if (i < 0 || i >= count())
        throw EListError(i);
    const size_t start = startOf(static_cast<size_t>(i));
    const size_t next =
        static_cast<size_t>(i) + 1 < lineCount_ ? startOf(static_cast<size_t>(i) + 1) : size_;
    const char* p = data_.get() + start;
    size_t len = next - start;
    // Drop the line end (CR, LF or CR LF) that separates it from the next line.
    if (len > 0 && p[len - 1] == '\n')
        --len;
    if (len > 0 && p[len - 1] == '\r')
        --len;
    return {p, len};
}

} // namespace platform
