/*
 * Appends groups to the database's group arena and their characters to its text arena, a text
 * group holding only an offset and a size. The writers fill a group by its code's kind, note what
 * later chooses the kit's class, and push it onto the run that begin opened.
 */
#include "engine/exchange/dwg/dwg_read_arena.h"

DwgKitArenaRun::DwgKitArenaRun(OdDbDatabase& db) : db_(db), groups_(db.kitGroups()), text_(db.kitText())
{
    // Filled once, so that kind() is an array read for codes 0 to 1071.
    for (int c = 0; c < kKinds; ++c) kinds_[c] = kitGroupKind(c);
}

void DwgKitArenaRun::put_text(KitGroup& g, std::u16string_view s)
{
    const bool shared = s.size() <= 64 && (g.code == 100 || g.code == 8 || g.code == 6);
    if (shared) {
        g.text = db_.kitSharedText(s);
    } else {
        // The offset is taken before the append, while the size is still where the text will
        // start.
        g.text = text_.size();
        text_.append(s);
    }
    g.size = static_cast<uint32_t>(s.size());
}

void DwgKitArenaRun::put_literal(KitGroup& g, const char16_t* lit)
{
    // A small cache in front of the map, keyed by address. Markers 128 bytes apart share a slot
    // and merely replace each other; the map still has both.
    Literal& slot = literal_slots_[(reinterpret_cast<uintptr_t>(lit) >> 1) % kLiteralSlots];
    if (slot.lit != lit) {
        auto [it, fresh] = literal_text_.try_emplace(lit, Literal{});
        if (fresh) {
            it->second.lit = lit;
            it->second.text = db_.kitSharedText(OdString(lit));
            it->second.size = static_cast<uint32_t>(std::char_traits<char16_t>::length(lit));
        }
        slot = it->second;
    }
    g.text = slot.text;
    g.size = slot.size;
}

void DwgKitArenaRun::put_name(KitGroup& g, uint64_t name_of, const char* want)
{
    // Kinds are numbered from 1, as 0 means none was given: the first one stored yields size
    // 0x80000001, and want() reads wants_[0].
    uint32_t k = 0;
    if (want) {
        while (k < wants_.size() && wants_[k] != want) ++k;
        if (k == wants_.size()) wants_.push_back(want);
        ++k;
    }
    g.size = kNameMark | k;
    g.text = name_of;
    ++names_;
}

void DwgKitArenaRun::literal(int code, const char16_t* lit)
{
    KitGroup g{};
    g.code = code;
    if (kind(code) == KitGroupKind::kText) put_literal(g, lit);
    note(code, 0);
    groups_.push_back(g);
}

void DwgKitArenaRun::name(int code, uint64_t name_of, const char* want)
{
    KitGroup g{};
    g.code = code;
    if (kind(code) == KitGroupKind::kText) put_name(g, name_of, want);
    note(code, 0);
    groups_.push_back(g);
}

// The extended data's groups do not choose the kit's class (no note).
void DwgKitArenaRun::group(const DwgKitReadGroup& rg)
{
    KitGroup g{};
    g.code = rg.code;
    switch (kind(rg.code)) {
    case KitGroupKind::kReal:
        g.real = rg.kind == KitGroupKind::kReal ? rg.real : static_cast<double>(rg.integer);
        break;
    case KitGroupKind::kInteger:
        g.integer = rg.kind == KitGroupKind::kInteger ? rg.integer : static_cast<int64_t>(rg.real);
        break;
    case KitGroupKind::kText:
        // A name_of of 0 counts as no reference, which is why the reader stores ~0 for an
        // application without a handle.
        if (rg.lit) put_literal(g, rg.lit);
        else if (rg.name_of) put_name(g, rg.name_of, rg.want);
        else put_text(g, rg.text);
        break;
    }
    groups_.push_back(g);
}
