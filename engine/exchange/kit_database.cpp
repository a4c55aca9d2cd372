/*
 * Keeps a drawing's objects, their handles, the shared text arena and the type names, and answers
 * lookups in the header and tables. Objects enter through kitAdopt, which gives a handle at once,
 * or through kitKeep, which can put it off until kitAssignPendingHandles. Both draw on the seed
 * next_handle_ and the map by_handle_. Header readers all go through headerIndex, which finds the
 * group after a variable's name in an index that is rebuilt when the header changes.
 */
#include "engine/exchange/kit_database.h"

#include "engine/exchange/od_error.h"

namespace {

// Whether the kit text is the name, without a copy of either (names of
// tables and header variables are ASCII; any other byte is compared as
// the UTF-16 text of the name).
bool kit_database_same_ascii(std::u16string_view text, std::string_view name)
{
    // A byte of 0x80 or more means that bytes and UTF-16 units no longer match one to one, so the
    // size test below would not hold.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return text == kitUtf16(name);
    if (text.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (text[i] != static_cast<char16_t>(name[i])) return false;
    return true;
}

}  // namespace

OdDbDatabase::OdDbDatabase()
{
    type_names_.reserve(64);
}

OdDbDatabase::~OdDbDatabase() = default;

uint64_t OdDbDatabase::kitAddText(const OdString& s)
{
    const uint64_t at = text_.size();
    text_ += s;
    return at;
}

uint64_t OdDbDatabase::kitSharedText(std::u16string_view s)
{
    const auto it = shared_text_.find(s);
    if (it != shared_text_.end()) return it->second;
    // A copy first: the view may be of the arena itself.
    OdString key(s);
    // Callers get an offset, not a pointer, so it stays right when the arena grows.
    const uint64_t at = text_.size();
    text_.append(key);
    shared_text_.emplace(std::move(key), at);
    return at;
}

uint16_t OdDbDatabase::kitTypeIndex(std::string_view dxf_name)
{
    const auto it = type_index_.find(dxf_name);
    if (it != type_index_.end()) return it->second;
    // Indexes are 16 bits wide: the last one given is 0xFFFE, and a new name after that raises
    // eBadDxfFile. Names already known are still found.
    if (type_names_.size() >= 0xFFFF) throw OdError(eBadDxfFile, "too many object types");
    const auto index = static_cast<uint16_t>(type_names_.size());
    type_names_.emplace_back(dxf_name);
    type_index_.emplace(std::string(dxf_name), index);
    return index;
}

OdDbObject* OdDbDatabase::kitAdopt(std::unique_ptr<OdDbObject> object, uint64_t handle)
{
    // Handle 0 asks for a free one. With the seed at 0x30 and 0x30 and 0x31 taken, the object gets
    // 0x32 and the seed becomes 0x33.
    if (handle == 0) {
        while (by_handle_.contains(next_handle_)) ++next_handle_;
        handle = next_handle_++;
    }
    // One look at the handle's slot: taken, the handle is another object's.
    all_.push_back(std::move(object));
    OdDbObject* p = all_.back().get();
    if (!by_handle_.insert(handle, p)) {
        // The object was stored before its handle was tried, so it is taken out again, which
        // destroys it; the seed has not moved.
        all_.pop_back();
        throw OdError(eBadDxfFile, "duplicate handle");
    }
    // The seed stays above handles given by the caller: adopting 0x50 with the seed at 0x20 moves
    // it to 0x51.
    if (handle >= next_handle_) next_handle_ = handle + 1;
    p->kitSetHandle(handle);
    return p;
}

OdDbObject* OdDbDatabase::kitKeep(std::unique_ptr<OdDbObject> object, bool wants_handle)
{
    OdDbObject* p = object.get();
    all_.push_back(std::move(object));
    // Until kitAssignPendingHandles runs, such an object is owned but objectOf cannot find it.
    // Waiting lets objects with handles of their own be adopted first, so a made-up handle does
    // not take one of theirs.
    if (wants_handle) pending_handles_.push_back(p);
    return p;
}

void OdDbDatabase::kitAssignPendingHandles()
{
    // Handles are given in the order the objects were kept, passing over those in use.
    for (OdDbObject* p : pending_handles_) {
        while (by_handle_.contains(next_handle_)) ++next_handle_;
        p->kitSetHandle(next_handle_);
        by_handle_.insert(next_handle_++, p);
    }
    pending_handles_.clear();
}

OdDbObject* OdDbDatabase::objectOf(uint64_t handle) const
{
    return by_handle_.find(handle);
}

std::vector<OdDbEntity*> OdDbDatabase::subEntities(const OdDbObject* parent) const
{
    std::vector<OdDbEntity*> out;
    // Children lie side by side in subs_: a first index of 10 and a count of 3 give entries 10, 11
    // and 12.
    for (uint32_t k = 0; k < parent->kitSubCount(); ++k)
        out.push_back(static_cast<OdDbEntity*>(subs_[parent->kitSubFirst() + k]));
    return out;
}

OdDbObjectId OdDbDatabase::tableId(const std::string& name) const
{
    for (OdDbSymbolTable* t : tables_) {
        // A table without a group 2 is passed over, and the first match wins.
        const KitGroup* g = t->find(2);
        if (g && kit_database_same_ascii(t->textView(*g), name)) return OdDbObjectId(t);
    }
    return OdDbObjectId();
}

OdDbObjectId OdDbDatabase::getLayoutDictionaryId() const
{
    if (!root_dictionary_) return OdDbObjectId();
    return root_dictionary_->getAt(u"ACAD_LAYOUT");
}

namespace {

// The index of the group after "9 name" in the header, or -1.
int kit_header_index(const OdDbObject* header, const std::string& name)
{
    if (!header) return -1;
    // The bound leaves out the last group, since a name there has no value after it.
    for (size_t i = 0; i + 1 < header->groupCount(); ++i) {
        const KitGroup& g = header->group(i);
        if (g.code == 9 && kit_database_same_ascii(header->textView(g), name)) return static_cast<int>(i + 1);
    }
    return -1;
}

}  // namespace

// Though const, this may rebuild header_index_, so a plain read of a variable can write to the
// database's state.
int OdDbDatabase::headerIndex(const std::string& name) const
{
    if (!header_) return -1;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return kit_header_index(header_, name);
    // Four marks tell whether the index still fits. A change that keeps the same header, first
    // group and group count shows only in header_changes_, so code that edits names in place must
    // move that counter.
    if (header_indexed_ != header_ || header_indexed_first_ != header_->kitFirst() ||
        header_indexed_count_ != header_->groupCount() || header_indexed_changes_ != header_changes_) {
        // The names of ASCII (the only ones an ASCII name can be), each
        // at its first place.
        header_index_.clear();
        for (size_t i = 0; i + 1 < header_->groupCount(); ++i) {
            const KitGroup& g = header_->group(i);
            if (g.code != 9) continue;
            const std::u16string_view text = header_->textView(g);
            bool ascii = true;
            for (const char16_t c : text) ascii = ascii && c < 0x80;
            // try_emplace keeps the first of duplicate names, as the linear search does. A name at
            // group 4 is stored as 5, the place of its value.
            if (ascii) header_index_.try_emplace(std::string(text.begin(), text.end()), static_cast<uint32_t>(i + 1));
        }
        header_indexed_ = header_;
        header_indexed_first_ = header_->kitFirst();
        header_indexed_count_ = header_->groupCount();
        header_indexed_changes_ = header_changes_;
    }
    const auto it = header_index_.find(std::string_view(name));
    return it == header_index_.end() ? -1 : static_cast<int>(it->second);
}

bool OdDbDatabase::hasHeaderVar(const std::string& name) const
{
    return headerIndex(name) >= 0;
}

double OdDbDatabase::headerReal(const std::string& name, double if_absent) const
{
    const int i = headerIndex(name);
    if (i < 0) return if_absent;
    const KitGroup& g = header_->group(static_cast<size_t>(i));
    const KitGroupKind k = kitGroupKind(g.code);
    // An integer group is widened to a real, but headerInteger does not take a real group; a value
    // of another kind counts as absent.
    return k == KitGroupKind::kReal ? g.real : k == KitGroupKind::kInteger ? static_cast<double>(g.integer) : if_absent;
}

int64_t OdDbDatabase::headerInteger(const std::string& name, int64_t if_absent) const
{
    const int i = headerIndex(name);
    if (i < 0) return if_absent;
    const KitGroup& g = header_->group(static_cast<size_t>(i));
    return kitGroupKind(g.code) == KitGroupKind::kInteger ? g.integer : if_absent;
}

OdString OdDbDatabase::headerText(const std::string& name, const OdString& if_absent) const
{
    const int i = headerIndex(name);
    if (i < 0) return if_absent;
    const KitGroup& g = header_->group(static_cast<size_t>(i));
    return kitGroupKind(g.code) == KitGroupKind::kText ? header_->text(g) : if_absent;
}

OdGePoint3d OdDbDatabase::headerPoint(const std::string& name) const
{
    const int i = headerIndex(name);
    OdGePoint3d p;
    if (i < 0) return p;
    // A point spans several groups, so reading runs on to the next variable's name (group 9). A 2D
    // point has no group in the thirties, and z then keeps its initial value.
    for (size_t k = static_cast<size_t>(i); k < header_->groupCount(); ++k) {
        const KitGroup& g = header_->group(k);
        if (g.code == 9) break;
        if (g.code >= 10 && g.code < 20) p.x = g.real;
        else if (g.code >= 20 && g.code < 30) p.y = g.real;
        else if (g.code >= 30 && g.code < 40) p.z = g.real;
    }
    return p;
}

std::string kitNormalVersion(std::string_view raw)
{
    bool ok = raw.size() == 6 && raw.substr(0, 2) == "AC";
    for (size_t i = 2; ok && i < 6; ++i) ok = raw[i] >= '0' && raw[i] <= '9';
    // Both texts are six characters with digits at the end, so comparing them as text orders them
    // by number. "AC1015" passes unchanged, while "AC1006" and "AC10x5" both become "AC1009".
    if (!ok || raw < std::string_view("AC1009")) return "AC1009";
    return std::string(raw);
}

std::string OdDbDatabase::version() const
{
    return kitNormalVersion(kitUtf8(headerText("$ACADVER", u"AC1009")));
}
