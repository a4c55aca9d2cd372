// The document's block definitions found by name in constant time: a hash
// index of the definitions' long names (ASCII case folded) to their table
// indexes, built on first need.  Definitions appended since are indexed
// when next looked for; it is built again when the table shrank, when the
// block long-name table changed in a way it was not told of, or when an
// operation renamed, moved or replaced definitions in place (each counts
// an edit: `Invalidate`).  A found index is checked against the
// definition's name before it is answered.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

class CTovwinDoc;

class BlockNameIndex {
public:
    // The table index of the definition of that long name (ASCII case
    // ignored; the first of equal names), or -1.
    int Find(CTovwinDoc& doc, const char* name);
    // The table changed in a way its count does not show.
    void Invalidate() { ++edits_; }
    // The definition whose header is at `header` was (re)named: only one
    // already indexed makes the index be built again.
    void NoteDefinitionNamed(const CTovwinDoc& doc, const void* header);
    // A long-name pair of the short name was added to the document's block
    // long-name table (already there): only a short name that is itself the
    // name of an indexed definition changes what the index holds.
    void NoteLongNameAdded(const CTovwinDoc& doc, std::string_view shortName);

    // The key of a name: ASCII letters folded to lower case, other bytes
    // (double-byte characters) as they are.
    static std::string Key(std::string_view name);

private:
    bool Current(const CTovwinDoc& doc) const;
    void Build(CTovwinDoc& doc);
    void IndexFrom(CTovwinDoc& doc, int first);

    std::unordered_map<std::string, int> index_;
    bool built_ = false;
    unsigned long long edits_ = 0, builtEdits_ = 0;
    int builtCount_ = -1;  // definitions indexed
    std::size_t builtLongNames_ = 0;
};
