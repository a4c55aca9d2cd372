// The datagrams of the classroom link and what the listener does with
// them: the codec's splitting, and the handler's table with the rules of
// who may ask and answer, over a transport that records its sends.
#include "main/classroom/link/lan_handler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "main/classroom/link/lan_datagram.h"
#include "platform/net/net_address.h"
#include "platform/system/test_support.h"

namespace {

// A text that does not parse fails the test with the text in its message, but the test runs on
// with whatever address is left.
uint32_t lan_test_ip(const char* text)
{
    uint32_t a = 0;
    EXPECT_TRUE(platform::net::parse_ipv4(text, a)) << text;
    return a;
}

TEST(LanDatagram, FormatAndSplit)
{
    // The length is given because the literal holds its own zero byte, where a plain conversion
    // would stop: 21 characters of text and the zero make 22.
    EXPECT_EQ(lan_datagram_bytes("c-YOO", "", 19701, "C:\\a.gyw"), std::string("c-YOO,,19701,C:\\a.gyw\0", 22));
    struct Case {
        std::string bytes;
        const char* command;
        const char* text;
        int port;
        const char* extra;
    };
    // The rows cover a quoted comma that does not split, extra text that keeps its commas, a port
    // that is no number, a port clamped to the int limit, missing fields, and bytes after the
    // first zero, which are ignored. Where the text is empty, the source address passed below is
    // expected in its place.
    const std::vector<Case> cases = {
        {"x,\"b,c\",1,p,q", "x", "b,c", 1, "p,q"},
        {"c-I dont know.,,19701,f,b", "c-I dont know.", "10.0.0.9", 19701, "f,b"},  // empty text: the source
        {"c,t,abc,e", "c", "t", 0, "e"},
        {"c,t,99999999999999,e", "c", "t", 2147483647, "e"},
        {"nocomma", "nocomma", "10.0.0.9", 0, ""},
        {std::string("a,b,2,x\0,junk", 13), "a", "b", 2, "x"},
        {"", "", "10.0.0.9", 0, ""},
    };
    for (const Case& c : cases) {
        const LanDatagram d = lan_datagram_parse(c.bytes.data(), c.bytes.size(), "10.0.0.9");
        EXPECT_EQ(d.command, c.command) << c.bytes;
        EXPECT_EQ(d.text, c.text) << c.bytes;
        EXPECT_EQ(d.port, c.port) << c.bytes;
        EXPECT_EQ(d.extra, c.extra) << c.bytes;
    }
    // A long datagram is cut at 1023 bytes.
    std::string big = "c,t,1," + std::string(2000, 'x');
    // "c,t,1," takes 6 of the 1023 bytes kept, which leaves 1017 for the extra part.
    EXPECT_EQ(lan_datagram_parse(big.data(), big.size(), "").extra.size(), 1023u - 6u);
    EXPECT_TRUE(lan_command_is("c-iru?", lan_command::kAreYouThere));
    EXPECT_TRUE(lan_datagram_is_end("END,x", 5));
    EXPECT_TRUE(lan_datagram_is_end("end,,0,", 7));
    EXPECT_FALSE(lan_datagram_is_end("end", 3));
    // Four characters are compared, so the comma is part of the mark and a longer word beginning
    // with "end" does not count.
    EXPECT_FALSE(lan_datagram_is_end("ending", 6));
}

// One recorded send, kept as parsed fields so that tests can compare them one by one.
struct LanSent {
    uint32_t address;
    uint16_t port;
    LanDatagram d;
};

// Records datagrams instead of sending them and checks that each one ends in its zero byte.
class LanFakeTransport : public LinkTransport {
public:
    bool send_datagram(uint32_t address, uint16_t port, const std::string& bytes) override
    {
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.back(), '\0');
        // Parsed with an empty source, so a datagram sent without text shows an empty text and
        // text_was_empty, not a filled-in address.
        sent.push_back({address, port, lan_datagram_parse(bytes.data(), bytes.size(), "")});
        return true;
    }
    std::vector<LanSent> sent;
};

// Records what the handler asks for, so a test can tell that a transfer was requested without any
// real connection.
class LanFakeReactions : public LanReactions {
public:
    void start_receiver(uint32_t peer, uint16_t port, const std::string& request) override
    {
        receivers.push_back({peer, port, request});
    }
    void send_block(uint32_t destination, const std::string& file, const std::string& block) override
    {
        blocks.push_back({destination, file, block});
    }
    struct Receiver {
        uint32_t peer;
        uint16_t port;
        std::string request;
    };
    struct Block {
        uint32_t destination;
        std::string file, block;
    };
    std::vector<Receiver> receivers;
    std::vector<Block> blocks;
};

// Gives each test a fresh state, policy and pair of fakes. Within one test the calls build on each
// other, because the state and the recorded lists are kept between them.
class LanHandler : public ::testing::Test {
protected:
    void SetUp() override
    {
        policy.relay = {lan_test_ip("10.0.0.1")};
        policy.own = {lan_test_ip("10.0.0.2"), lan_test_ip("127.0.0.1")};
        // The relay, this machine and the teacher all lie inside this subnet, and so do classmates
        // such as 10.0.0.6. Being allowed is therefore not enough to pass as the teacher.
        policy.allowed = lan_parse_subnets("10.0.0.0/24");
        policy.teacher = {lan_test_ip("10.0.0.5")};
        policy.group = lan_test_ip("234.5.6.7");
        policy.group_port = 19649;
        state.own_port = 19702;
        state.own_address_text = "10.0.0.2";
        // In upper case, while the requests below write the path in lower case, so a match also
        // shows that case is ignored.
        host.drawing_path = "C:\\D\\A.GYW";
        host.modified = true;
    }
    LanHandled handle(const std::string& text, const char* from)
    {
        // Adds the zero byte that a real datagram carries.
        const std::string bytes = text + std::string(1, '\0');
        return lan_handle_datagram(bytes.data(), bytes.size(), lan_test_ip(from), state, host, policy, transport,
                                   reactions);
    }
    LanLinkState state;
    LanHostSnapshot host;
    LanPolicy policy;
    LanFakeTransport transport;
    LanFakeReactions reactions;
};

TEST_F(LanHandler, TheRelayAsksWhoEditsADrawing)
{
    // The copy edits C:\D\A.GYW with unsaved changes.
    EXPECT_EQ(handle("c-Do you have a block?,10.0.0.5,19701,C:\\d\\a.gyw,DOOR", "10.0.0.1"), LanHandled::kHandled);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].address, lan_test_ip("10.0.0.5"));
    // The reply goes to the port named in the question, while the port inside it, checked below,
    // is this copy's own 19702.
    EXPECT_EQ(transport.sent[0].port, 19701);
    EXPECT_EQ(transport.sent[0].d.command, "c-I edit it now.");
    EXPECT_TRUE(transport.sent[0].d.text_was_empty);
    EXPECT_EQ(transport.sent[0].d.port, 19702);
    EXPECT_EQ(transport.sent[0].d.extra, "C:\\d\\a.gyw,DOOR");
    // The question itself makes the relay known, since it passed the relay check.
    EXPECT_EQ(state.server_known, 1);
    // Saved: it does not edit it.
    host.modified = false;
    handle("c-Do you have a block?,10.0.0.5,19701,C:\\d\\a.gyw,DOOR", "10.0.0.1");
    // The list keeps the earlier send, so the new reply is at index 1.
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[1].d.command, "c-I dont know.");
    // A classmate that is not the teacher is told nothing of the drawing:
    // it reads the file at once.
    host.modified = true;
    handle("c-Do you have a block?,10.0.0.6,19701,C:\\d\\a.gyw,DOOR", "10.0.0.1");
    ASSERT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(transport.sent[2].address, lan_test_ip("10.0.0.6"));
    EXPECT_EQ(transport.sent[2].d.command, "c-I dont know.");
    // The same question from anyone but the relay, or naming a requester
    // outside the allowed peers, a name or a low port: nothing goes out.
    for (const auto& [text, from] : std::vector<std::pair<std::string, const char*>>{
             {"c-Do you have a block?,10.0.0.5,19701,C:\\d\\a.gyw,DOOR", "10.0.0.7"},
             {"c-Do you have a block?,192.168.1.5,19701,C:\\d\\a.gyw,DOOR", "10.0.0.1"},
             {"c-Do you have a block?,somehost,19701,C:\\d\\a.gyw,DOOR", "10.0.0.1"},
             {"c-Do you have a block?,10.0.0.5,80,C:\\d\\a.gyw,DOOR", "10.0.0.1"}})
        handle(text, from);
    // The first row fails the relay check, the second the subnet and the third the address
    // parsing. The fourth passes them all, but its port 80 lies below the 10000 that sending
    // requires.
    EXPECT_EQ(transport.sent.size(), 3u);
}

TEST_F(LanHandler, RelayMessagesCountOnlyFromTheRelay)
{
    EXPECT_EQ(handle("c-I am your Machine Server.,,0,", "10.0.0.9"), LanHandled::kDropped);
    // A dropped message must leave the state untouched, not merely go unanswered.
    EXPECT_EQ(state.server_known, 0);
    handle("c-iru?,,0,", "10.0.0.1");  // any case
    EXPECT_EQ(state.server_known, 1);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].address, lan_test_ip("234.5.6.7"));
    EXPECT_EQ(transport.sent[0].port, 19649);
    EXPECT_EQ(transport.sent[0].d.command, "c-YOO");
    EXPECT_EQ(transport.sent[0].d.text, "10.0.0.2");
    EXPECT_EQ(transport.sent[0].d.port, 19702);
    EXPECT_EQ(transport.sent[0].d.extra, "C:\\D\\A.GYW");
    EXPECT_EQ(handle("c-OWARI,,0,", "10.0.0.8"), LanHandled::kDropped);
    // Still 1 from the relay's earlier question; the farewell from another address changed
    // nothing.
    EXPECT_EQ(state.server_known, 1);
    handle("c-OWARI,,0,", "10.0.0.1");
    EXPECT_EQ(state.server_known, 0);
}

TEST_F(LanHandler, PeerAnswersCountOnlyWhileAFetchWaits)
{
    // From the teacher's own address and well formed, yet dropped because no fetch is pending.
    EXPECT_EQ(handle("c-I edit it now.,,19705,C:\\x.gyw,DOOR", "10.0.0.5"), LanHandled::kDropped);
    EXPECT_TRUE(reactions.receivers.empty());
    state.fetch_pending = true;
    state.fetch_request = "C:\\x.gyw,DOOR";
    // A starting value that no count below produces, so the 2 can only come from the relay's
    // datagram.
    state.answer_count = -1;
    handle("c-The number of Quorvels is,,2,", "10.0.0.1");
    EXPECT_EQ(state.answer_count, 2);
    handle("c-The number of Quorvels is,,9,", "10.0.0.5");  // not the relay
    EXPECT_EQ(state.answer_count, 2);
    handle("c-I dont know.,,19705,C:\\x.gyw,DOOR", "10.0.0.6");
    handle("c-I dont know.,,19705,C:\\x.gyw,OTHER", "10.0.0.6");  // another request
    // Only the first refusal names the pending request, so the count drops from 2 to 1 and not to
    // 0.
    EXPECT_EQ(state.answer_count, 1);
    handle("c-I edit it now.,,19705,C:\\x.gyw,DOOR", "192.168.0.5");  // not an allowed peer
    EXPECT_TRUE(reactions.receivers.empty());
    // The case differs from fetch_request in both the path and the block name, and the answer
    // still matches.
    handle("c-I edit it now.,,19705,c:\\X.GYW,door", "10.0.0.5");
    ASSERT_EQ(reactions.receivers.size(), 1u);
    EXPECT_EQ(reactions.receivers[0].peer, lan_test_ip("10.0.0.5"));
    // The receiver is given the port from inside the datagram, where the peer says it can be
    // reached.
    EXPECT_EQ(reactions.receivers[0].port, 19705);
    // One transfer per fetch.
    handle("c-I edit it now.,,19706,C:\\x.gyw,DOOR", "10.0.0.6");
    // The second answer comes from an allowed peer and names the right request, but
    // receiver_started is already set.
    EXPECT_EQ(reactions.receivers.size(), 1u);
}

TEST_F(LanHandler, DataGoesOnlyToTheTeacherThatAsked)
{
    // An empty text stands for the sender's address, so the check on the text passes.
    handle("c-Please send DATA,,19701,C:\\d\\a.gyw,DOOR", "10.0.0.5");
    ASSERT_EQ(reactions.blocks.size(), 1u);
    EXPECT_EQ(reactions.blocks[0].destination, lan_test_ip("10.0.0.5"));
    EXPECT_EQ(reactions.blocks[0].file, "C:\\d\\a.gyw");
    EXPECT_EQ(reactions.blocks[0].block, "DOOR");
    handle("c-Please send DATA,10.0.0.5,19701,C:\\d\\a.gyw,DOOR,1", "10.0.0.5");  // its own address: kept
    ASSERT_EQ(reactions.blocks.size(), 2u);
    // The split happens at the first comma after the last backslash, so the rule stays with the
    // block name.
    EXPECT_EQ(reactions.blocks[1].block, "DOOR,1");
    for (const auto& [text, from] : std::vector<std::pair<std::string, const char*>>{
             {"c-Please send DATA,10.0.0.77,19701,C:\\d\\a.gyw,DOOR", "10.0.0.5"},  // a third address
             {"c-Please send DATA,,19701,C:\\d\\a.gyw,DOOR", "172.16.0.5"},         // not allowed
             {"c-Please send DATA,,19701,C:\\d\\a.gyw,DOOR", "10.0.0.6"},           // a classmate
             {"c-Please send DATA,,19701,C:\\d\\other.gyw,DOOR", "10.0.0.5"},       // not our drawing
             {"c-Please send DATA,,19701,C:\\d\\a.gyw", "10.0.0.5"}})               // no block part
        EXPECT_EQ(handle(text, from), LanHandled::kDropped) << text;
    // The rows stop at different checks: the first at the address in the text, the next two at the
    // teacher check, the fourth at the comparison with the open drawing and the last at the split.
    // The count stays at the two accepted requests.
    EXPECT_EQ(reactions.blocks.size(), 2u);
    // A class without a teacher: nobody gets the drawing.
    policy.teacher.clear();
    // The same request was accepted at the start of this test; only the emptied teacher list makes
    // the difference.
    EXPECT_EQ(handle("c-Please send DATA,,19701,C:\\d\\a.gyw,DOOR", "10.0.0.5"), LanHandled::kDropped);
    EXPECT_EQ(reactions.blocks.size(), 2u);
    // The handler passes blocks on through the reaction alone and answers a data request with no
    // datagram, whether it is accepted or dropped.
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(LanHandler, OnlyTheRelayEndsTheListener)
{
    // Even the teacher's address cannot end the listener.
    EXPECT_EQ(handle("end,,0,", "10.0.0.5"), LanHandled::kDropped);
    // Another program of this machine cannot stop it either (the copy's own
    // stop wakes its listener without a datagram).
    EXPECT_EQ(handle("END,,0,", "10.0.0.2"), LanHandled::kDropped);
    EXPECT_EQ(handle("End,x", "127.0.0.1"), LanHandled::kDropped);
    EXPECT_EQ(handle("End,x", "10.0.0.1"), LanHandled::kStop);
    // Coming from the relay does not make an unknown command count.
    EXPECT_EQ(handle("whatever,,0,", "10.0.0.1"), LanHandled::kDropped);
    // With the relay on this machine (no relay address set), its addresses
    // are the relay's.
    policy.relay = policy.own;
    // Own addresses include the loopback one, which was refused above while the relay was another
    // machine.
    EXPECT_EQ(handle("end,,0,", "127.0.0.1"), LanHandled::kStop);
    EXPECT_EQ(handle("end,,0,", "10.0.0.5"), LanHandled::kDropped);
}

TEST(LanSettings, TheTeacherIsTheInstallations)
{
    platform::test::ScratchFolder folder;
    const std::string user = folder.path() + "user.ini", install = folder.path() + "install.ini";
    std::ofstream(user) << "[CONFIG]\r\nlan_teacher_address=10.0.0.66\r\nlan_relay_address=10.0.0.1\r\n";
    std::ofstream(install) << "[CONFIG]\r\nlan_teacher_address=10.0.0.5, 10.0.0.7 10.0.0.0/24\r\n";
    const LanSettings s = lan_settings_read(user, install);
    EXPECT_EQ(s.relay_address, "10.0.0.1");
    // Commas and blanks both separate addresses, and the subnet entry is left out, so it cannot
    // make a whole class the teacher.
    EXPECT_EQ(lan_parse_addresses(s.teacher_address),
              (std::vector<uint32_t>{lan_test_ip("10.0.0.5"), lan_test_ip("10.0.0.7")}));  // no subnets
    // The user's own copy names nobody.
    EXPECT_EQ(lan_settings_read(user).teacher_address, "");
}

TEST(LanSettings, Subnets)
{
    const auto s = lan_parse_subnets("10.0.0.0/8, 192.168.1.7;bad 1.2.3.4/40 0.0.0.0/0");
    // Five entries leave three: "bad" is no address and a prefix of 40 exceeds the 32 bits of an
    // IPv4 address. The indexes below count only the entries kept.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].contains(lan_test_ip("10.200.1.1")));
    // An entry without a prefix stands for that single address, so its neighbour below is outside.
    EXPECT_TRUE(s[1].contains(lan_test_ip("192.168.1.7")));
    EXPECT_FALSE(s[1].contains(lan_test_ip("192.168.1.8")));
    // A prefix of 0 compares no bits and therefore contains any address.
    EXPECT_TRUE(s[2].contains(lan_test_ip("8.8.8.8")));
}

}  // namespace
