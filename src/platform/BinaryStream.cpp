/*
 * Turns integers, doubles and raw bytes into bytes of a MemoryBlock and back, at one position that
 * reads and writes share. Writes go through Put, which grows the block; reads first ask Need, and
 * on failure return zero or an empty string with the position unmoved. Each read or write
 * overwrites the error code, so a failure must be checked before the next call.
 */
#include "platform/BinaryStream.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {
constexpr int kErrorEndOfData = 1;
constexpr int kErrorClosed = 2;
}

bool BinaryStream::Need(int64_t n) {
    if (!block_) { lastError_ = kErrorClosed; return false; }
    // Subtracting keeps a huge n from overflowing: with length 10 and position 8, n = 4 fails
    // since 2 < 4. A position beyond the end leaves a negative remainder, which fails too.
    if (n < 0 || Length() - position_ < n) { lastError_ = kErrorEndOfData; return false; }
    lastError_ = 0;
    return true;
}

void BinaryStream::Put(const uint8_t* p, size_t n) {
    if (!block_) { lastError_ = kErrorClosed; return; }
    size_t pos = static_cast<size_t>(position_);
    // Grows only when the write passes the current end; overwriting in the middle leaves the
    // block's size alone.
    if (pos + n > block_->Size()) block_->SetSize(pos + n);
    std::memcpy(block_->Data() + pos, p, n);
    position_ += static_cast<int64_t>(n);
    lastError_ = 0;
}

void BinaryStream::WriteUInt8(uint8_t v) { Put(&v, 1); }

void BinaryStream::WriteUInt32(uint32_t v) {
    uint8_t b[4];
    if (LittleEndian) { for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i)); }
    else { for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * (3 - i))); }
    Put(b, 4);
}

void BinaryStream::WriteDouble(double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    uint8_t b[8];
    if (LittleEndian) { for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i)); }
    else { for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * (7 - i))); }
    Put(b, 8);
}

void BinaryStream::Write(std::string_view bytes) {
    Put(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

uint8_t BinaryStream::ReadUInt8() {
    if (!Need(1)) return 0;
    return block_->Data()[position_++];
}

uint32_t BinaryStream::ReadUInt32() {
    if (!Need(4)) return 0;
    const uint8_t* p = block_->Data() + position_;
    uint32_t v = 0;
    // Starts from the last byte, the most significant in this order: 01 02 00 00 gives 0x201, or
    // 513.
    if (LittleEndian) { for (int i = 3; i >= 0; --i) v = (v << 8) | p[i]; }
    else { for (int i = 0; i < 4; ++i) v = (v << 8) | p[i]; }
    position_ += 4;
    return v;
}

double BinaryStream::ReadDouble() {
    if (!Need(8)) return 0.0;
    const uint8_t* p = block_->Data() + position_;
    uint64_t v = 0;
    if (LittleEndian) { for (int i = 7; i >= 0; --i) v = (v << 8) | p[i]; }
    else { for (int i = 0; i < 8; ++i) v = (v << 8) | p[i]; }
    position_ += 8;
    return std::bit_cast<double>(v);
}

std::string BinaryStream::Read(int64_t count) {
    // An empty read succeeds on an open stream even when the position is past the end.
    if (count <= 0) { lastError_ = block_ ? 0 : kErrorClosed; return {}; }
    if (!Need(count)) return {};
    std::string r(reinterpret_cast<const char*>(block_->Data() + position_), static_cast<size_t>(count));
    position_ += count;
    return r;
}

} // namespace platform
