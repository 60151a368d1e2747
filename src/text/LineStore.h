#pragma once

#include "text/Bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

/// The hidden list boxes: a plain store of single-byte text lines.
///
/// A loaded file is kept as one buffer with the offsets of its line starts.
/// A line ends at CR, at LF or at CR LF; a NUL ends the text; a line end at the
/// very end does not begin a further line. Lines of any length are kept whole.
class LineStore {
public:
    LineStore() = default;
    explicit LineStore(std::initializer_list<std::string_view> lines);
    /// A copy holds a buffer of its own.
    LineStore(const LineStore& other);
    LineStore& operator=(const LineStore& other);
    LineStore(LineStore&&) noexcept = default;
    LineStore& operator=(LineStore&&) noexcept = default;

    void clear();
    /// Replaces the lines with those of the file; EFOpenError when it cannot be
    /// read (missing, unreadable, a directory, a pipe or any other non-regular file).
    void loadFromFile(const std::string& path);
    /// Replaces the lines with those of a text held in memory.
    void loadFromText(std::string_view text);
    void add(std::string_view line);
    long long count() const { return static_cast<long long>(lineCount_); }
    /// Line i, valid until the store changes; EListError outside 0 .. count() - 1.
    std::string_view line(long long i) const;
    /// How the stored text is shown, decided once for all of it on first asking.
    TextEncoding encoding() const;

    /// Where a loaded text was ended by a NUL byte that more text follows (anything but
    /// further NULs, line ends, spaces, tabs and the end-of-file mark 0x1A): its line (from
    /// 0), its column (from 1) and its offset in the file.
    struct NulByte {
        long long line;
        long long column;
        size_t offset;
    };
    std::optional<NulByte> nulBeforeText() const;

    /// Memory for the text: large blocks come straight from the system, on
    /// huge pages where it offers them, so that a large file loads quickly.
    class Buffer {
    public:
        Buffer() = default;
        explicit Buffer(size_t capacity);
        Buffer(Buffer&& other) noexcept;
        Buffer& operator=(Buffer&& other) noexcept;
        ~Buffer();
        char* data() const { return data_; }
        size_t capacity() const { return capacity_; }

    private:
        void release();
        char* data_ = nullptr;
        size_t capacity_ = 0;
        bool mapped_ = false;
    };

private:
    void adopt(Buffer data, size_t size);
    void setLastStart(size_t offset);
    void popStart();
    void indexLines();
    size_t startOf(size_t i) const { return wide_ ? starts64_[i] : starts32_[i]; }
    void pushStart(size_t offset);

    Buffer data_;
    size_t size_ = 0;
    size_t lineCount_ = 0;
    bool wide_ = false;
    std::vector<uint32_t> starts32_;
    std::vector<uint64_t> starts64_;
    mutable int encoding_ = -1; // a TextEncoding once decided
    bool textAfterNul_ = false; // the text was ended at size_ by a NUL that text follows
};

} // namespace text
