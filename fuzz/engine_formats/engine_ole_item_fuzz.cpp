// The items of embedded objects come with drawings from anywhere: any bytes
// read as a rectangle item either give an item or an archive error, never
// take more memory than the bytes could hold, and an item read writes and
// reads back to the same item.
//
// Input: the stored item.
#include <cstdint>
#include <vector>

#include "engine/support/codecs/archive_stream.h"
#include "engine/view/composites/ole_client_item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto in = ArchiveStream::ForReading(data, size);
    CRectItem item;
    try {
        item.Serialize(*in);
    } catch (const ArchiveException&) {
        return 0;
    }
    std::size_t held = item.m_Picture.size();
    for (const auto& [name, bytes] : item.m_Streams) held += name.size() + bytes.size();
    if (held > size) __builtin_trap();
    auto out = ArchiveStream::ForWriting();
    item.Serialize(*out);
    const std::vector<uint8_t> bytes = out->TakeMemoryBytes();
    auto again = ArchiveStream::ForReading(bytes.data(), bytes.size());
    CRectItem back;
    back.Serialize(*again);
    if (back.m_Streams != item.m_Streams || back.m_nItemNo != item.m_nItemNo) __builtin_trap();
    return 0;
}
