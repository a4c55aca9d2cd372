// Object slots of the jww archive: the class and object tags, the file's
// index table and the record lists.
//
// One counter per file, from 1: a class named for the first time takes the
// next index, every new object the one after.  The writer never writes a
// null slot or an object reference; the reader resolves a reference to the
// object read earlier (the same object, held once more), and refuses one to
// an object whose body is still being read, so no record can hold itself,
// and one to a block definition, so each definition has one place.
#include <cstring>

#include "engine/formats/jww/jww_archive.h"
#include "engine/formats/jww/jww_records.h"

namespace {

constexpr std::uint16_t kJwwNewClassTag = 0xFFFF;
constexpr std::uint16_t kJwwBigTag = 0x7FFF;
constexpr std::uint32_t kJwwClassBit = 0x80000000u;
constexpr std::uint32_t kJwwMaxShortIndex = 0x7FFE;
constexpr std::uint16_t kJwwMaxClassName = 64;  // names of this length or more are refused

}  // namespace

std::shared_ptr<CData> JwwArchive::ReadNewObject(JwwClass cls)
{
    std::shared_ptr<CData> object = CreateJwwRecord(cls);
    const std::uint32_t index = next_++;
    loaded_.emplace_back();
    loaded_.back().object = object;
    object->Serialize(*this);
    loaded_[index].complete = true;
    return object;
}

std::shared_ptr<CData> JwwArchive::ReadNewClass()
{
    const std::uint16_t schema = ReadWord();
    const std::uint16_t length = ReadWord();
    if (length >= kJwwMaxClassName) throw JwwArchiveError(JwwFailure::BadClass);
    char name[kJwwMaxClassName];
    ReadBytes(name, length);
    JwwClass cls;
    if (!JwwClassOfName(std::string_view(name, length), &cls)) throw JwwArchiveError(JwwFailure::BadClass);
    Entry entry;
    entry.isClass = true;
    entry.complete = true;
    entry.cls = cls;
    entry.schema = schema;
    loaded_.push_back(entry);
    ++next_;
    return ReadNewObject(cls);
}

std::shared_ptr<CData> JwwArchive::ReadObject()
{
    const std::uint16_t w = ReadWord();
    if (w == kJwwNewClassTag) return ReadNewClass();
    const std::uint32_t v = w == kJwwBigTag ? ReadDword()
                                            : (w & 0x7FFFu) | ((w & 0x8000u) ? kJwwClassBit : 0u);
    if (!(v & kJwwClassBit)) {
        if (v == 0) return nullptr;
        if (v >= next_ || loaded_[v].isClass || !loaded_[v].complete) throw JwwArchiveError(JwwFailure::BadIndex);
        // A block definition is held by one list only: shared definitions
        // would multiply on every walk and every write.
        if (loaded_[v].object->Class() == JwwClass::List) throw JwwArchiveError(JwwFailure::BadIndex);
        return loaded_[v].object;
    }
    const std::uint32_t c = v & ~kJwwClassBit;
    if (c == 0 || c >= next_ || !loaded_[c].isClass) throw JwwArchiveError(JwwFailure::BadIndex);
    return ReadNewObject(loaded_[c].cls);
}

void JwwArchive::WriteObject(CData& object)
{
    const auto slot = static_cast<std::size_t>(object.Class());
    std::uint32_t& c = classIndex_[slot];
    if (c == 0) {
        const char* name = object.Name();
        const auto length = static_cast<std::uint16_t>(std::strlen(name));
        WriteWord(kJwwNewClassTag);
        WriteWord(static_cast<std::uint16_t>(version_));
        WriteWord(length);
        WriteBytes(name, length);
        c = next_++;
    } else if (c <= kJwwMaxShortIndex) {
        WriteWord(static_cast<std::uint16_t>(0x8000u | c));
    } else {
        WriteWord(kJwwBigTag);
        WriteDword(kJwwClassBit | c);
    }
    ++next_;
    object.Serialize(*this);
}

void SerializeJwwRecords(JwwArchive& ar, JwwRecordList& list)
{
    ar.EnterList();
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(list.size()));
        for (const std::shared_ptr<CData>& record : list) ar.WriteObject(*record);
    } else {
        // No room is reserved from the count: every slot takes bytes of the file.
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n)
            if (std::shared_ptr<CData> record = ar.ReadObject()) list.push_back(std::move(record));
    }
    ar.LeaveList();
}

void SerializeJwwBlocks(JwwArchive& ar, JwwBlockList& list)
{
    ar.EnterList();
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(list.size()));
        for (const std::shared_ptr<CDataList>& block : list) ar.WriteObject(*block);
    } else {
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n) {
            std::shared_ptr<CData> record = ar.ReadObject();
            if (!record) continue;
            if (record->Class() != JwwClass::List) throw JwwArchiveError(JwwFailure::BadClass);
            list.push_back(std::static_pointer_cast<CDataList>(std::move(record)));
        }
    }
    ar.LeaveList();
}
