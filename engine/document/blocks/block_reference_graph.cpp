// The graph of the block definitions' references.
#include "engine/document/blocks/block_reference_graph.h"

#include <algorithm>
#include <unordered_set>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"

// Block references are read straight from record cells, turned into names and then into table
// indexes. One scanner finds the next reference within a definition, the deduplicated name list is
// built on it, and both the whole-table graph and the single-definition check build on that list.
// The document's own records have a separate walk with stricter tests. All of it reads the cells
// as they are now, not the stored reference lists, so those lists can be rebuilt from the results.
std::string BlockListKey(std::string_view name) { return platform::to_cp932_lower(name); }

int NextBlockReference(CTovwinDoc& doc, const BlockDefinition& def, int at, char* refName, int* after)
{
    const Cgyz* a = def.Records();
    if (!a) return -1;
    int n = def.Used();
    // The used count can exceed what is allocated, so the smaller of the two bounds the reads.
    if (n > def.cells.capacity()) n = def.cells.capacity();
    for (int i = at; i < n;) {
        const Cgyz* rec = a + i;
        const uint8_t t = PrimType(rec);
        if (t == kPrimEnd) break;
        // Stepping one cell past a package's head, not its whole length, is what makes the scan
        // enter its contents.
        if (t == kPrimPackage || t >= kCellFirstKind) {
            ++i;
            continue;
        }
        const int cells = PrimCellCount(rec);
        // A count of 0 still advances one cell; otherwise the loop would never end on such a
        // record.
        const int behind = i + (cells > 0 ? cells : 1);
        // A reference at cell 4 with 3 cells fails when n is 6, since 4 + 3 runs past it, and the
        // scan then ends.
        if (t == kPrimBlock && i + cells <= n && doc.GetRecordLongName(rec, refName) && refName[0]) {
            *after = behind;
            return i;
        }
        i = behind;
    }
    return -1;
}

void ForEachLiveBlockReference(CTovwinDoc& doc, const std::function<bool(const char* name)>& visit)
{
    const Cgyz* a = doc.Records();
    if (!a) return;
    // One buffer serves the whole walk, so a visitor that keeps a name must copy it.
    char refName[kLongNameBufferBytes];
    PrimWalk(a, 0, doc.m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        const Cgyz* rec = a + i;
        // Bytes 13 and 12 are tested here but not in NextBlockReference, so a hidden or deleted
        // reference inside a definition still counts for the graph.
        if (PrimType(rec) == kPrimBlock && CellU16(rec, kCellCount) != 0 && CellI8(rec, 13) >= 0 &&
            CellI8(rec, 12) <= 0 && doc.GetRecordLongName(rec, refName) && refName[0])
            return visit(refName);
        return true;
    });
}

std::vector<platform::CString> DirectBlockNames(CTovwinDoc& doc, const BlockDefinition& def)
{
    std::vector<platform::CString> names;
    std::unordered_set<std::string> seen;
    char refName[kLongNameBufferBytes];
    int after = 0;
    // The spelling met first is the one kept: "Door" followed by "DOOR" gives just "Door".
    for (int i = 0; (i = NextBlockReference(doc, def, i, refName, &after)) >= 0; i = after)
        if (seen.insert(BlockListKey(refName)).second) names.emplace_back(refName);
    return names;
}

BlockReferenceGraph BuildBlockReferenceGraph(CTovwinDoc& doc)
{
    const int count = doc.m_nBlocks > 0 ? doc.m_nBlocks : 0;
    BlockReferenceGraph g;
    g.names.resize(static_cast<std::size_t>(count));
    g.edges.resize(static_cast<std::size_t>(count));
    g.cyclic.assign(static_cast<std::size_t>(count), 0);
    for (int b = 0; b < count; ++b) {
        g.names[b] = DirectBlockNames(doc, doc.m_Blocks[b]);
        for (const platform::CString& name : g.names[b]) {
            // A name without a definition stays in names but gets no edge, so the two lists of a
            // definition can differ in length.
            const int to = doc.FindBlockDefinition(name.GetString());
            if (to >= 0) g.edges[b].push_back(to);
        }
    }
    // Strongly connected parts (Tarjan's walk with an explicit stack): a
    // definition reaches itself when its part has more than one member or
    // it names itself.
    std::vector<int> order(static_cast<std::size_t>(count), -1), low(static_cast<std::size_t>(count), 0);
    // Marks definitions whose part is still open; an edge into a finished part must not lower low,
    // or separate parts would merge.
    std::vector<char> onStack(static_cast<std::size_t>(count), 0);
    std::vector<int> members;
    struct Frame {
        int node;
        std::size_t next;
    };
    std::vector<Frame> walk;
    int counter = 0;
    for (int start = 0; start < count; ++start) {
        if (order[start] >= 0) continue;
        walk.push_back({start, 0});
        order[start] = low[start] = counter++;
        members.push_back(start);
        onStack[start] = 1;
        while (!walk.empty()) {
            Frame& f = walk.back();
            const int v = f.node;
            if (f.next < g.edges[v].size()) {
                // The edge counter moves on before the push below, which may reallocate walk and
                // leave f dangling; f is not used after it.
                const int w = g.edges[v][f.next++];
                if (w == v) {
                    // A part with one member is not marked when it closes, so a direct
                    // self-reference has to be noted here.
                    g.cyclic[v] = 1;
                } else if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    members.push_back(w);
                    onStack[w] = 1;
                    walk.push_back({w, 0});
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            // v is the first visited member of its part, and the part is everything from v to the
            // top of members. With A to B, B to C and C to B, low of C falls to 1, B closes with
            // first at 1, and B and C are marked while A stays clear.
            if (low[v] == order[v]) {
                std::size_t first = members.size();
                while (first > 0 && members[first - 1] != v) --first;
                --first;
                const bool part = members.size() - first > 1;
                for (std::size_t k = first; k < members.size(); ++k) {
                    onStack[members[k]] = 0;
                    if (part) g.cyclic[members[k]] = 1;
                }
                members.resize(first);
            }
            walk.pop_back();
            // The parent takes over the finished child's low here, as a recursive call would on
            // return. A child that closed its own part has a higher low than the parent's order,
            // so it changes nothing.
            if (!walk.empty()) low[walk.back().node] = std::min(low[walk.back().node], low[v]);
        }
    }
    return g;
}

bool BlockReachesItself(CTovwinDoc& doc, int index)
{
    if (index < 0 || index >= doc.m_nBlocks) return false;
    std::vector<char> seen(static_cast<std::size_t>(doc.m_nBlocks), 0);
    std::vector<int> pending{index};
    while (!pending.empty()) {
        const int b = pending.back();
        pending.pop_back();
        for (const platform::CString& name : DirectBlockNames(doc, doc.m_Blocks[b])) {
            const int to = doc.FindBlockDefinition(name.GetString());
            if (to == index) return true;
            // Each definition is queued at most once, so a cycle that does not pass through index,
            // such as B and C naming each other below A, still ends with false.
            if (to >= 0 && !seen[to]) {
                seen[to] = 1;
                pending.push_back(to);
            }
        }
    }
    return false;
}
