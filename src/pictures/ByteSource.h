#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Where a decoder that streams reads a picture's bytes from, in order.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    // Up to size bytes into buffer: how many there were, 0 at the end.
    // Throws what it likes when it cannot read: the decoder lets it through.
    virtual size_t Read(uint8_t* buffer, size_t size) = 0;
};

// The bytes of a picture held in memory.
class TMemoryBytes : public TByteSource {
public:
    TMemoryBytes(const uint8_t* data, size_t size) : Data(data), Size(data ? size : 0) {}

    size_t Read(uint8_t* buffer, size_t size) override
    {
        const size_t count = std::min(size, Size - Done);
        if (count > 0)
            std::memcpy(buffer, Data + Done, count);
        Done += count;
        return count;
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Done = 0;
};
