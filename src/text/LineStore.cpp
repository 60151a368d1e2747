/*
 * Keeps a text as one block of bytes with a table of line starts, so that a line is cut out on
 * demand rather than stored by itself. Both loaders hand a filled block to adopt(), which clears
 * the old state, ends the text at the first NUL, picks the offset width and indexes the lines.
 * Lines can also be appended singly, which extends the block and the table together. The table in
 * use, lineCount_ and wide_ have to agree, since every lookup relies on them.
 */
#include "text/LineStore.h"

#include "text/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace text {

namespace {

// Closes the descriptor on each way out of the reader, thrown errors included.
struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

constexpr size_t MappedFrom = 2u << 20; // smaller blocks come from the heap

} // namespace

LineStore::Buffer::Buffer(size_t capacity) : capacity_(capacity) {
    if (capacity >= MappedFrom) {
        void* p =
            ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, not null; it is turned into the bad_alloc that new
        // throws on the other branch.
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(p, capacity, MADV_HUGEPAGE);
        data_ = static_cast<char*>(p);
        mapped_ = true;
    } else {
        data_ = new char[capacity];
    }
}

// The source keeps a null pointer, so its release() frees nothing and its leftover mapped_ has no
// effect.
LineStore::Buffer::Buffer(Buffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      mapped_(other.mapped_) {}

LineStore::Buffer& LineStore::Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        // Without the self check above, this would free the very block about to be taken over.
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = other.mapped_;
    }
    return *this;
}

LineStore::Buffer::~Buffer() {
    release();
}

void LineStore::Buffer::release() {
    if (!data_)
        return;
    // The block must go back the way it came, and munmap needs the full mapped length, so
    // capacity_ may not change while the block is held.
    if (mapped_)
        ::munmap(data_, capacity_);
    else
        delete[] data_;
    data_ = nullptr;
    capacity_ = 0;
}

namespace {

// Reads the whole of a regular file in one go. O_NONBLOCK keeps a FIFO from
// blocking the open; the type check then refuses it.
LineStore::Buffer readRegularFile(const std::string& path, size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(path);
    FileCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw EFOpenError(path);
    size = static_cast<size_t>(st.st_size);
    // The extra byte gives even an empty file a real block.
    LineStore::Buffer data(size + 1);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data.data() + got, size - got);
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

LineStore::LineStore(const LineStore& other)
    : size_(other.size_), lineCount_(other.lineCount_), wide_(other.wide_),
      starts32_(other.starts32_), starts64_(other.starts64_), encoding_(other.encoding_),
      textAfterNul_(other.textAfterNul_) {
    if (other.data_.data()) {
        data_ = Buffer(other.data_.capacity());
        std::memcpy(data_.data(), other.data_.data(), other.data_.capacity());
    }
}

LineStore& LineStore::operator=(const LineStore& other) {
    // The copy is finished before the move assignment replaces anything, so running out of memory
    // while copying leaves this store as it was.
    if (this != &other)
        *this = LineStore(other);
    return *this;
}

void LineStore::clear() {
    data_ = Buffer();
    size_ = lineCount_ = 0;
    wide_ = false;
    textAfterNul_ = false;
    encoding_ = -1;
    starts32_ = {};
    starts64_ = {};
}

void LineStore::loadFromFile(const std::string& path) {
    size_t size = 0;
    // Reading comes before adopt() clears anything: a file that cannot be read leaves the old
    // lines in place.
    Buffer data = readRegularFile(path, size);
    adopt(std::move(data), size);
}

void LineStore::loadFromText(std::string_view text) {
    Buffer data(text.size() + 1);
    std::memcpy(data.data(), text.data(), text.size());
    adopt(std::move(data), text.size());
}

void LineStore::adopt(Buffer data, size_t size) {
    clear();
    // A NUL ends the text.
    bool textAfterNul = false;
    if (const void* nul = std::memchr(data.data(), '\0', size)) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(nul) - data.data());
        // "ab\0\0\n" is cut to size 2 with the flag left false; "ab\0c" is cut the same way but
        // sets it.
        for (size_t i = at; i < size && !textAfterNul; ++i) {
            const char c = data.data()[i];
            textAfterNul =
                c != '\0' && c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != '\x1a';
        }
        size = at;
    }
    data_ = std::move(data);
    textAfterNul_ = textAfterNul;
    size_ = size;
    // Must be set before indexLines(), because pushStart() chooses the 32-bit or 64-bit table by
    // it.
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

void LineStore::setLastStart(size_t offset) {
    if (wide_)
        starts64_.back() = offset;
    else
        starts32_.back() = static_cast<uint32_t>(offset);
}

void LineStore::popStart() {
    if (wide_)
        starts64_.pop_back();
    else
        starts32_.pop_back();
    --lineCount_;
}

// One pass over the text, sixteen bytes at a time, for both CR and LF.
void LineStore::indexLines() {
    // An empty text has no lines at all, not one empty line.
    if (size_ == 0)
        return;
    const char* p = data_.data();
    const size_t estimate = size_ / 48 + 16;
    if (wide_)
        starts64_.reserve(estimate);
    else
        starts32_.reserve(estimate);
    pushStart(0);
    size_t lastEnd = SIZE_MAX; // where the last line end stood
    // Called with rising offsets. In "a\r\nb" the CR at 1 pushes start 2 and the LF moves it to 3.
    // In "a\r\n" nothing follows the LF, so the start pushed at the CR is taken back and one line
    // remains.
    auto lineEnd = [&](size_t j) {
        if (p[j] == '\n' && lastEnd != SIZE_MAX && lastEnd + 1 == j && p[lastEnd] == '\r') {
            // The LF of a CR LF pair: the next line begins after it, if anything follows.
            if (j + 1 < size_)
                setLastStart(j + 1);
            else if (lastEnd + 1 < size_)
                popStart();
        } else if (j + 1 < size_) {
            pushStart(j + 1);
        }
        lastEnd = j;
    };
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size_; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        // Each set bit is a line end; the lowest is handled first and then cleared, which keeps
        // the offsets in order.
        while (mask) {
            lineEnd(i + static_cast<size_t>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    // Takes the last bytes that fill no block of sixteen, or the whole text without SSE2. lastEnd
    // carries over, so a CR at 15 and an LF at 16 still count as one pair.
    for (; i < size_; ++i)
        if (p[i] == '\n' || p[i] == '\r')
            lineEnd(i);
}

void LineStore::add(std::string_view line) {
    const size_t need = size_ + line.size() + 1;
    if (need > data_.capacity()) {
        // Doubling keeps repeated adds cheap: a first line of 5 bytes needs 6 and gets 64.
        Buffer grown(std::max(need, data_.capacity() * 2 + 64));
        if (size_)
            std::memcpy(grown.data(), data_.data(), size_);
        data_ = std::move(grown);
    }
    // The offsets collected so far move to the 64-bit table before the new start is pushed, so one
    // table holds them all.
    if (!wide_ && need > UINT32_MAX) {
        starts64_.assign(starts32_.begin(), starts32_.end());
        starts32_ = {};
        wide_ = true;
    }
    // The new line may change how the whole text is decoded, so encoding() has to decide again.
    encoding_ = -1;
    pushStart(size_);
    // Only the text before a CR, LF or NUL can be kept as one line.
    const size_t keep = std::min(line.size(), line.find_first_of(std::string_view("\r\n\0", 3)));
    // find_first_of gives npos when nothing is found, so keep is then the full length; "ab\rcd" is
    // stored as "ab" and the LF added below.
    std::memcpy(data_.data() + size_, line.data(), keep);
    size_ += keep;
    data_.data()[size_++] = '\n';
}

TextEncoding LineStore::encoding() const {
    if (encoding_ < 0)
        encoding_ = static_cast<int>(displayEncoding(std::string_view(data_.data(), size_)));
    return static_cast<TextEncoding>(encoding_);
}

std::optional<LineStore::NulByte> LineStore::nulBeforeText() const {
    if (!textAfterNul_)
        return std::nullopt;
    // The NUL stands on the last line, or begins a line of its own after a line end.
    const char last = size_ > 0 ? data_.data()[size_ - 1] : '\n';
    if (last == '\n' || last == '\r')
        return NulByte{count(), 1, size_};
    const size_t start = startOf(lineCount_ - 1);
    return NulByte{count() - 1, static_cast<long long>(size_ - start) + 1, size_};
}

std::string_view LineStore::line(long long i) const {
    if (i < 0 || i >= count())
        throw EListError(i);
    const size_t start = startOf(static_cast<size_t>(i));
    const size_t next =
        static_cast<size_t>(i) + 1 < lineCount_ ? startOf(static_cast<size_t>(i) + 1) : size_;
    const char* p = data_.data() + start;
    size_t len = next - start;
    // Drop the line end (CR, LF or CR LF) that separates it from the next line.
    if (len > 0 && p[len - 1] == '\n')
        --len;
    if (len > 0 && p[len - 1] == '\r')
        --len;
    return {p, len};
}

} // namespace text
