// Classroom-link datagrams of any bytes from any address: the codec splits
// them and the handler answers only as its rules allow, never to a port
// under 10000, never hands a block to anyone but an allowed sender, and
// stops only on the relay's "end,".
// The first byte picks the source address, the second the host's state.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/classroom/link/lan_datagram.h"
#include "main/classroom/link/lan_handler.h"

namespace {

class FuzzLanTransport : public LinkTransport {
public:
    bool send_datagram(uint32_t, uint16_t port, const std::string& bytes) override
    {
        FUZZ_CHECK(port >= 10000);
        FUZZ_CHECK(!bytes.empty() && bytes.back() == '\0');
        return true;
    }
};

class FuzzLanReactions : public LanReactions {
public:
    explicit FuzzLanReactions(const LanPolicy& p) : policy(p) {}
    void start_receiver(uint32_t peer, uint16_t, const std::string&) override { FUZZ_CHECK(policy.is_allowed(peer)); }
    void send_block(uint32_t destination, const std::string&, const std::string&) override
    {
        FUZZ_CHECK(policy.is_allowed(destination));
    }
    const LanPolicy& policy;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    static const uint32_t sources[4] = {0x0A000001u, 0x0A000002u, 0x0A000005u, 0xC0A80105u};
    LanPolicy policy;
    policy.relay = {0x0A000001u};
    policy.own = {0x0A000002u};
    policy.allowed = lan_parse_subnets("10.0.0.0/24");
    policy.group = 0xEA050607u;
    policy.group_port = 19649;
    LanLinkState state;
    state.own_port = 19700;
    state.fetch_pending = (data[1] & 1) != 0;
    state.fetch_request = "C:\\a.gyw,DOOR";
    LanHostSnapshot host;
    host.drawing_path = "C:\\a.gyw";
    host.modified = (data[1] & 2) != 0;
    FuzzLanTransport transport;
    FuzzLanReactions reactions(policy);
    const char* text = reinterpret_cast<const char*>(data + 2);
    const LanDatagram d = lan_datagram_parse(text, size - 2, "10.0.0.5");
    FUZZ_CHECK(d.command.size() + d.text.size() + d.extra.size() <= kLanDatagramText + 16);
    const LanHandled h = lan_handle_datagram(text, size - 2, sources[data[0] & 3], state, host, policy, transport,
                                             reactions);
    if (h == LanHandled::kStop) FUZZ_CHECK(policy.is_relay(sources[data[0] & 3]));
    return 0;
}
