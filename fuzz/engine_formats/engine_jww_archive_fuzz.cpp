// jww drawings come from other programs: any bytes are refused with a cause
// or read into a header and the two record lists without harm; what was
// read completely is written again, and that file reads back with the same
// records.
#include <cstdint>
#include <string>

#include "engine/formats/jww/jww_doc.h"
#include "fuzz/fuzz_support.h"

namespace {

std::size_t JwwFuzzCount(const JwwRecordList& records)
{
    std::size_t n = records.size();
    for (const auto& r : records)
        if (r->Class() == JwwClass::List) n += JwwFuzzCount(static_cast<const CDataList&>(*r).records);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CJwwDoc in;
    const JwwFileResult read = in.ReadJwwBytes(data, size);
    FUZZ_CHECK(read == JwwFileResult::Ok || read == JwwFileResult::Damaged);
    if (read != JwwFileResult::Ok) return 0;
    std::string bytes;
    FUZZ_CHECK(in.JwwBytes(bytes) == JwwFileResult::Ok);
    CJwwDoc again;
    FUZZ_CHECK(again.ReadJwwBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) == JwwFileResult::Ok);
    FUZZ_CHECK(again.m_DataList.size() == in.m_DataList.size());
    FUZZ_CHECK(again.m_BlockList.size() == in.m_BlockList.size());
    FUZZ_CHECK(JwwFuzzCount(again.m_DataList) == JwwFuzzCount(in.m_DataList));
    FUZZ_CHECK(again.m_pHead->version == in.m_pHead->version);
    return 0;
}
