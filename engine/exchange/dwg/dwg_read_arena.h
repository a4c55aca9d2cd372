// An entity's groups written as they are read, straight into the kit
// database's group and text arenas: each value already in the kind its
// code takes, texts in the text arena, subclass markers and the short
// names DXF readers share kept once.  What only the whole file tells is
// left for the kit object's making: the room of the groups that come
// first (handle, reactors, extension dictionary, owner) is kept in front
// of the run, and a reference to a record by handle stands as a group to
// name (the record's name once every record is read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/exchange/dwg/dwg_read_form.h"
#include "engine/exchange/kit_database.h"

class DwgKitArenaRun {
public:
    explicit DwgKitArenaRun(OdDbDatabase& db);

    // A group standing for the name of a record: its size holds this mark
    // and the kind's index (0: by the code), its text the record's handle.
    static constexpr uint32_t kNameMark = 0x80000000u;
    static bool isName(const KitGroup& g) { return (g.size & kNameMark) != 0; }
    // The kind of record a group to name wants (null: by its code).
    const char* want(const KitGroup& g) const
    {
        const uint32_t k = g.size & ~kNameMark;
        return k ? wants_[k - 1] : nullptr;
    }

    // A new object's run, after room for front groups.
    void begin(size_t front_room)
    {
        groups_.resize(groups_.size() + front_room);
        front_room_ = static_cast<uint32_t>(front_room);
        first_ = groups_.size();
        names_ = 0;
        flags70_ = 0;
        flags_seen_ = false;
        more_than_one_ = false;
    }
    // Where the run began (its front room included) before begin, to take
    // back the groups of a record left out.
    size_t mark() const { return groups_.size(); }
    void takeBack(size_t mark) { groups_.resize(mark); }

    void real(int code, double v)
    {
        KitGroup g{};
        g.code = code;
        switch (kind(code)) {
        case KitGroupKind::kReal: g.real = v; break;
        case KitGroupKind::kInteger: g.integer = static_cast<int64_t>(v); break;
        case KitGroupKind::kText: put_text(g, {}); break;
        }
        note(code, 0);
        groups_.push_back(g);
    }
    void integer(int code, int64_t v)
    {
        KitGroup g{};
        g.code = code;
        switch (kind(code)) {
        case KitGroupKind::kReal: g.real = static_cast<double>(v); break;
        case KitGroupKind::kInteger: g.integer = v; break;
        case KitGroupKind::kText: put_text(g, {}); break;
        }
        note(code, v);
        groups_.push_back(g);
    }
    void text(int code, std::u16string_view s)
    {
        KitGroup g{};
        g.code = code;
        if (kind(code) == KitGroupKind::kText) put_text(g, s);
        note(code, 0);
        groups_.push_back(g);
    }
    // A text that lives as long as the program (a subclass marker).
    void literal(int code, const char16_t* lit);
    // The name of the record of the handle (want: its kind, null by the code).
    void name(int code, uint64_t name_of, const char* want);
    // A group read into the intermediate form (the extended data).
    void group(const DwgKitReadGroup& g);

    // The run begun last: its first group after the front room, its count,
    // the room in front, the groups to name in it.
    size_t first() const { return first_; }
    uint32_t count() const { return static_cast<uint32_t>(groups_.size() - first_); }
    uint32_t frontRoom() const { return front_room_; }
    uint32_t names() const { return names_; }
    // The first 70 group's value (16 bits), and whether a 70 or 71 group
    // was more than one (an insert of many).
    int flags70() const { return flags70_; }
    bool moreThanOne() const { return more_than_one_; }

private:
    // The kit's kind of the code (kitGroupKind), the common codes from a
    // table of the run's own.
    KitGroupKind kind(int code) const
    {
        return code >= 0 && code < kKinds ? kinds_[code] : kitGroupKind(code);
    }
    void note(int code, int64_t v)
    {
        if (code == 70 && !flags_seen_) {
            flags70_ = static_cast<int>(v & 0xFFFF);
            flags_seen_ = true;
        }
        if ((code == 70 || code == 71) && v > 1) more_than_one_ = true;
    }
    // A text: markers, layer and line type names of up to 64 characters
    // kept once in the arena.
    void put_text(KitGroup& g, std::u16string_view s);
    void put_literal(KitGroup& g, const char16_t* lit);
    void put_name(KitGroup& g, uint64_t name_of, const char* want);

    static constexpr int kKinds = 1072;
    // The markers met last (by their address; the map holds them all).
    struct Literal {
        const char16_t* lit = nullptr;
        uint64_t text = 0;
        uint32_t size = 0;
    };
    static constexpr size_t kLiteralSlots = 64;

    OdDbDatabase& db_;
    std::vector<KitGroup>& groups_;
    OdString& text_;
    std::vector<const char*> wants_;
    std::unordered_map<const char16_t*, Literal> literal_text_;
    Literal literal_slots_[kLiteralSlots];
    KitGroupKind kinds_[kKinds];
    size_t first_ = 0;
    uint32_t front_room_ = 0;
    uint32_t names_ = 0;
    int flags70_ = 0;
    bool flags_seen_ = false;
    bool more_than_one_ = false;
};
