// Damaged jww files: each fails with its cause, keeps the records read
// completely before the damage and leaks nothing.
#include <gtest/gtest.h>

#include "engine/formats/jww/jww_test_support.h"

namespace jww_test {

namespace {

// A version 420 header, a drawing list of `count` slots whose first is a
// complete line (class 1, object 2), then `rest`.
std::string JwwBadFile(std::uint32_t count, const std::string& rest)
{
    // The line's class and the line itself use up indexes 1 and 2, so the next free index is 3.
    // The tags in rest are chosen against these numbers, and rest is appended as raw bytes,
    // outside the archive's own bookkeeping.
    CJwwHead head;
    head.version = 420;
    CDataSen line;
    line.endX = 12;
    return Store(420, [&](JwwArchive& ar) {
        head.Serialize(ar);
        ar.WriteCount(count);
        ar.WriteObject(line);
    }) + rest;
}

std::string JwwHeaderOnly()
{
    // Ends before the count of the drawing list, so a case can append a count of its own.
    CJwwHead head;
    head.version = 420;
    return HeadBytes(head);
}

std::string JwwNewClass(const std::string& name)
{
    // Spells out a class descriptor by hand: the new-class tag, the schema, the name length and
    // the name. WriteObject names the class of a real object, so it could not produce the unknown
    // names needed here.
    return Store(420, [&](JwwArchive& ar) {
        ar.WriteWord(0xFFFF);
        ar.WriteWord(420);
        ar.WriteWord(static_cast<std::uint16_t>(name.size()));
        ar.WriteBytes(name.data(), name.size());
    });
}

std::string JwwLineBody()
{
    // The body without its tag, to be placed after a tag written by hand.
    CDataSen line;
    return Body(line, 420);
}

struct JwwReadOutcome {
    JwwFileResult result;
    JwwFailure cause;
    std::size_t records, blocks;
};

JwwReadOutcome JwwReadBad(const std::string& bytes)
{
    // The document lives only for this call; its list sizes are taken out because the cases check
    // just how many records survived.
    CJwwDoc doc;
    const JwwFileResult result =
        doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return {result, doc.m_Failure, doc.m_DataList.size(), doc.m_BlockList.size()};
}

}  // namespace

TEST(JwwBadInput, EachDamageHasItsCause)
{
    struct Case {
        const char* what;
        std::string bytes;
        JwwFailure cause;
        // Records expected in the drawing list after the failure: 1 where JwwBadFile supplies its
        // complete line, 0 where the list breaks off before any record.
        std::size_t kept;
    };
    const std::string textBody = [] {
        CDataMoji text;
        return Body(text, 420);
    }();
    // Tags are little-endian. 01 80 is 0x8001, class index 1, while 01 00 is a reference to index
    // 1 as an object. FF 7F announces a DWORD whose top bit marks a class: 00 00 00 80 is class
    // index 0, and 00 00 01 00 is object 65536. In the block list case the first 01 00 is the
    // list's count and 01 80 the tag.
    const Case cases[] = {
        {"unknown class", JwwBadFile(2, JwwNewClass("CDataImage") + JwwLineBody()), JwwFailure::BadClass, 1},
        {"name of 64 bytes", JwwBadFile(2, JwwNewClass(std::string(64, 'C'))), JwwFailure::BadClass, 1},
        {"name of 63 bytes, unknown", JwwBadFile(2, JwwNewClass(std::string(63, 'C'))), JwwFailure::BadClass, 1},
        {"class index 0", JwwBadFile(2, Raw("00 80") + JwwLineBody()), JwwFailure::BadIndex, 1},
        {"class reference to an object", JwwBadFile(2, Raw("02 80") + JwwLineBody()), JwwFailure::BadIndex, 1},
        {"class reference not given yet", JwwBadFile(2, Raw("03 80")), JwwFailure::BadIndex, 1},
        {"long class reference to index 0", JwwBadFile(2, Raw("FF 7F 00 00 00 80")), JwwFailure::BadIndex, 1},
        {"object reference beyond the counter", JwwBadFile(2, Raw("05 00")), JwwFailure::BadIndex, 1},
        {"object reference to a class", JwwBadFile(2, Raw("01 00")), JwwFailure::BadIndex, 1},
        {"long object reference beyond", JwwBadFile(2, Raw("FF 7F 00 00 01 00")), JwwFailure::BadIndex, 1},
        {"cut inside a body", JwwBadFile(2, Raw("01 80") + JwwLineBody().substr(0, 20)), JwwFailure::EndOfFile, 1},
        {"cut inside a text", JwwBadFile(2, JwwNewClass("CDataMoji") + textBody.substr(0, textBody.size() - 3)),
         JwwFailure::EndOfFile, 1},
        {"count of 0xFFFFFFFF with ten bytes left",
         JwwHeaderOnly() + Raw("FF FF FF FF FF FF 00 00 00 00 00 00 00 00 00 00"),
         JwwFailure::EndOfFile, 0},
        {"no block list", JwwBadFile(1, ""), JwwFailure::EndOfFile, 1},
        {"line in the block list", JwwBadFile(1, Raw("01 00 01 80") + JwwLineBody()), JwwFailure::BadClass, 1},
    };
    for (const Case& c : cases) {
        const JwwReadOutcome out = JwwReadBad(c.bytes);
        EXPECT_EQ(out.result, JwwFileResult::Damaged) << c.what;
        EXPECT_EQ(out.cause, c.cause) << c.what;
        EXPECT_EQ(out.records, c.kept) << c.what;
        EXPECT_EQ(out.blocks, 0u) << c.what;
    }
}

TEST(JwwBadInput, AHeaderCutShort)
{
    CJwwHead head;
    head.version = 600;
    const std::string bytes = HeadBytes(head);
    // 5000 lies beyond the first 4096-byte buffer. The last cut removes nothing: the header is
    // whole, and reading fails for want of the lists after it.
    for (std::size_t cut : {std::size_t{3}, std::size_t{13}, std::size_t{5000}, bytes.size() - 1, bytes.size()}) {
        const JwwReadOutcome out = JwwReadBad(bytes.substr(0, cut));
        EXPECT_EQ(out.result, JwwFileResult::Damaged) << cut;
        EXPECT_EQ(out.cause, JwwFailure::EndOfFile) << cut;
    }
}

TEST(JwwBadInput, BlockDefinitionsNestedTooDeep)
{
    // Definitions inside definitions: 31 of them fit inside the block list
    // (32 lists), one more is refused.
    auto nested = [](int depth) {
        CJwwHead head;
        head.version = 420;
        return Store(420, [&](JwwArchive& ar) {
            head.Serialize(ar);
            // An empty drawing list, then a block list with one definition. Each definition holds
            // the next as its only record, so the lists open one inside another and none closes
            // before the innermost.
            ar.WriteCount(0);
            ar.WriteCount(1);
            CData attributes;
            for (int d = 0; d < depth; ++d) {
                if (d == 0) {
                    ar.WriteWord(0xFFFF);
                    ar.WriteWord(420);
                    ar.WriteWord(9);
                    ar.WriteBytes("CDataList", 9);
                } else {
                    // The first definition gave its class index 1, so the deeper ones refer to it
                    // with the class bit set.
                    ar.WriteWord(0x8001);
                }
                attributes.Serialize(ar);
                ar.WriteDword(static_cast<std::uint32_t>(d));
                ar.WriteDword(1);
                ar.WriteTime(0);
                ar.WriteText("n");
                // The innermost definition has an empty list, which ends the chain. That list
                // still counts towards the depth: 1 block list and 31 definitions make 32.
                ar.WriteCount(d + 1 < depth ? 1 : 0);
            }
        });
    };
    const std::string fits = nested(31);
    CJwwDoc doc;
    ASSERT_EQ(doc.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(fits.data()), fits.size()), JwwFileResult::Ok);
    ASSERT_EQ(doc.m_BlockList.size(), 1u);
    // All levels were written with the name n; the definition inside the outermost one is expected
    // back as n_1.
    EXPECT_EQ(As<CDataList>(doc.m_BlockList[0]->records[0])->name, "n_1");
    const JwwReadOutcome deep = JwwReadBad(nested(32));
    EXPECT_EQ(deep.result, JwwFileResult::Damaged);
    EXPECT_EQ(deep.cause, JwwFailure::BadClass);
    // Far past the limit the cause stays the same, since the first list too deep stops the reading
    // whatever follows it.
    const JwwReadOutcome deeper = JwwReadBad(nested(5000));
    EXPECT_EQ(deeper.cause, JwwFailure::BadClass);
}

TEST(JwwBadInput, ADefinitionCannotHoldItself)
{
    // The definition (object 2) refers to itself from its own records.
    CJwwHead head;
    head.version = 420;
    const std::string bytes = Store(420, [&](JwwArchive& ar) {
        head.Serialize(ar);
        ar.WriteCount(0);
        ar.WriteCount(1);
        // Written by hand because the bytes must contain a reference to an object whose body is
        // not finished. The class takes index 1 and the definition index 2 before its body is
        // read.
        ar.WriteWord(0xFFFF);
        ar.WriteWord(420);
        ar.WriteWord(9);
        ar.WriteBytes("CDataList", 9);
        CData attributes;
        attributes.Serialize(ar);
        ar.WriteDword(0);
        ar.WriteDword(1);
        ar.WriteTime(0);
        ar.WriteText("self");
        ar.WriteCount(1);
        // Without the class bit this is a reference to object 2, the definition whose records are
        // being read at this point.
        ar.WriteWord(0x0002);
    });
    const JwwReadOutcome out = JwwReadBad(bytes);
    EXPECT_EQ(out.result, JwwFileResult::Damaged);
    EXPECT_EQ(out.cause, JwwFailure::BadIndex);
}

TEST(JwwBadInput, ADefinitionHasOnePlace)
{
    // A definition (object 2) in the drawing list, and a reference to it in
    // the block list.
    CJwwHead head;
    head.version = 420;
    CDataList definition;
    const std::string bytes = Store(420, [&](JwwArchive& ar) {
        head.Serialize(ar);
        ar.WriteCount(1);
        // Here the definition is complete when the later reference names it, unlike the
        // self-reference above. It is refused all the same, because a block definition may not be
        // the target of an object reference.
        ar.WriteObject(definition);
        ar.WriteCount(1);
        ar.WriteWord(0x0002);
    });
    const JwwReadOutcome out = JwwReadBad(bytes);
    EXPECT_EQ(out.result, JwwFileResult::Damaged);
    EXPECT_EQ(out.cause, JwwFailure::BadIndex);
    // The definition read into the drawing list stays there; only the second place is refused.
    EXPECT_EQ(out.records, 1u);
}

TEST(JwwBadInput, ManyEmptySlotsAreReadWithoutRoomReserved)
{
    // A count of 2^32 - 2 and null slots to the end: the end of the file
    // stops the list, nothing was reserved from the count.
    const std::string bytes = JwwHeaderOnly() + Raw("FF FF FE FF FF FF") + std::string(1000, '\0');
    const JwwReadOutcome out = JwwReadBad(bytes);
    EXPECT_EQ(out.cause, JwwFailure::EndOfFile);
    // The 1000 zero bytes make 500 null slots of two bytes, and none of them becomes a record.
    EXPECT_EQ(out.records, 0u);
}

}  // namespace jww_test
