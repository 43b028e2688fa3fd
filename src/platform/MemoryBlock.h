/*
 * Wraps a byte vector in which writes extend the block and reads are cut to what it holds.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A growable byte buffer.
class MemoryBlock {
public:
    MemoryBlock() = default;
    explicit MemoryBlock(size_t size) : bytes_(size, 0) {}
    explicit MemoryBlock(std::string_view text) : bytes_(text.begin(), text.end()) {}

    size_t Size() const { return bytes_.size(); }
    void SetSize(size_t n) { bytes_.resize(n, 0); }
    std::string StringValue(size_t offset, size_t length) const {
        if (offset >= bytes_.size()) return {};
        // Compared with the remainder, since offset + length could overflow. In 10 bytes, offset 8
        // and length 5 give 2 bytes.
        if (length > bytes_.size() - offset) length = bytes_.size() - offset;
        return std::string(reinterpret_cast<const char*>(bytes_.data() + offset), length);
    }
    void SetStringValue(size_t offset, std::string_view text) {
        // Zeros fill any gap: 3 bytes written at offset 6 of a 4-byte block make it 9 long, bytes
        // 4 and 5 zero.
        if (offset + text.size() > bytes_.size()) bytes_.resize(offset + text.size(), 0);
        for (size_t i = 0; i < text.size(); ++i) bytes_[offset + i] = static_cast<uint8_t>(text[i]);
    }
    // Invalid once a resize reallocates the vector.
    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace platform
