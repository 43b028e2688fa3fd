#pragma once
// A big-endian (by default) reader and writer over a MemoryBlock. Writing past
// the end grows the block; reading past the end fails with a non-zero LastErrorCode
// and reads nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/MemoryBlock.h"

namespace platform {

class BinaryStream {
public:
    explicit BinaryStream(MemoryBlock& block) : block_(&block) {}

    bool LittleEndian = false;

    int64_t Position() const { return position_; }
    void SetPosition(int64_t p) { position_ = p < 0 ? 0 : p; }
    int64_t Length() const { return block_ ? static_cast<int64_t>(block_->Size()) : 0; }
    int LastErrorCode() const { return lastError_; }
    bool IsClosed() const { return block_ == nullptr; }
    void Close() { block_ = nullptr; }

    void WriteUInt8(uint8_t v);
    void WriteUInt32(uint32_t v);
    void WriteLong(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
    void WriteDouble(double v);
    void WriteBoolean(bool v) { WriteUInt8(v ? 1 : 0); }
    void Write(std::string_view bytes);

    uint8_t ReadUInt8();
    uint32_t ReadUInt32();
    int32_t ReadLong() { return static_cast<int32_t>(ReadUInt32()); }
    double ReadDouble();
    bool ReadBoolean() { return ReadUInt8() != 0; }
    std::string Read(int64_t count);

private:
    bool Need(int64_t n);
    void Put(const uint8_t* p, size_t n);
    MemoryBlock* block_;
    int64_t position_ = 0;
    int lastError_ = 0;
};

} // namespace platform
