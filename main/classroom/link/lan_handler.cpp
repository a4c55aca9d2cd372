/*
 * Decides for each received datagram whether it counts and what follows from it. The end check
 * comes first, then the bytes are parsed and the command picks a branch. Each branch checks the
 * sender or requester against the policy before it changes the link state, sends a reply or calls
 * a reaction. A fetch ties several branches together: the relay's count sets answer_count,
 * refusals lower it, and the first matching acceptance starts the receiver. The caller sets
 * fetch_pending and fetch_request beforehand; they are only read here.
 */
#include "main/classroom/link/lan_handler.h"

#include <algorithm>
#include <strings.h>

#include "main/classroom/link/lan_datagram.h"
#include "platform/net/net_address.h"

bool LanPolicy::is_relay(uint32_t a) const { return std::find(relay.begin(), relay.end(), a) != relay.end(); }
bool LanPolicy::is_own(uint32_t a) const { return std::find(own.begin(), own.end(), a) != own.end(); }
bool LanPolicy::is_teacher(uint32_t a) const
{
    return std::find(teacher.begin(), teacher.end(), a) != teacher.end();
}
bool LanPolicy::is_allowed(uint32_t a) const
{
    // An empty list allows nobody.
    return std::any_of(allowed.begin(), allowed.end(), [a](const LanSubnet& s) { return s.contains(a); });
}

bool lan_same_path(const std::string& a, const std::string& b)
{
    // Equal sizes are required first, so a path that is only the beginning of another does not
    // match. The handler also compares whole "file,block" requests with this, which makes block
    // names case-blind as well.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool lan_split_request(const std::string& extra, std::string& file, std::string& block)
{
    // A path holds no comma in the requests the copies make unless the
    // folder names one; the block named as "name" or "name,rule"
    // follows the path's comma.  The first comma after the last "\" ends
    // the path.
    const size_t separator = extra.find_last_of('\\');
    // With "C:\a,b\c.gyw,DOOR,1" the search starts at the last backslash, skips the folder's comma
    // and yields the file "C:\a,b\c.gyw" and the block "DOOR,1". Without a backslash it starts at
    // the beginning.
    const size_t comma = extra.find(',', separator == std::string::npos ? 0 : separator);
    if (comma == std::string::npos) return false;
    file = extra.substr(0, comma);
    block = extra.substr(comma + 1);
    // Only the file has to be non-empty. Both outputs are already written when this returns false
    // for an empty file.
    return !file.empty();
}

namespace {

bool lan_handler_send(LinkTransport& t, uint32_t address, int port, const char* command,
                      const std::string& text, int own_port, const std::string& extra)
{
    // The port may come straight from a datagram and be as large as 2147483647, so the range is
    // checked before the cast to 16 bits could wrap it. An address of 0 means there is nowhere to
    // send.
    if (address == 0 || port < 10000 || port > 65535) return false;
    return t.send_datagram(address, static_cast<uint16_t>(port),
                           lan_datagram_bytes(command, text, own_port, extra));
}

}  // namespace

LanHandled lan_handle_datagram(const char* data, size_t size, uint32_t source, LanLinkState& state,
                               const LanHostSnapshot& host, const LanPolicy& policy,
                               LinkTransport& transport, LanReactions& reactions)
{
    // The copy's own stop needs no datagram (its wake-up ends the listener);
    // "end," counts only from the relay.
    if (lan_datagram_is_end(data, size)) return policy.is_relay(source) ? LanHandled::kStop : LanHandled::kDropped;
    const LanDatagram d = lan_datagram_parse(data, size, platform::net::ipv4_text(source));
    const bool from_relay = policy.is_relay(source);
    using namespace lan_command;
    if (lan_command_is(d.command, kAreYouThere)) {
        if (!from_relay) return LanHandled::kDropped;
        state.server_known = 1;
        // The answer goes to the group address, not back to the relay that asked.
        lan_handler_send(transport, policy.group, policy.group_port, kHere, state.own_address_text,
                         state.own_port, host.drawing_path);
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kServer)) {
        if (!from_relay) return LanHandled::kDropped;
        state.server_known = 1;
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kServerEnd)) {
        if (!from_relay) return LanHandled::kDropped;
        state.server_known = 0;
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kCount)) {
        if (!from_relay) return LanHandled::kDropped;
        state.server_known = 1;
        // The count travels in the datagram's port field. Outside a fetch the number is ignored,
        // but the relay still becomes known.
        if (state.fetch_pending) state.answer_count = d.port;
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kHaveBlock)) {
        if (!from_relay) return LanHandled::kDropped;
        state.server_known = 1;
        // The requester's address comes in the text: numeric, an allowed peer.
        uint32_t requester = 0;
        if (!platform::net::parse_ipv4(d.text, requester) || !policy.is_allowed(requester))
            return LanHandled::kDropped;
        std::string file, block;
        // A request that cannot be split is still answered, with kNotEditing, because named stays
        // false.
        const bool named = lan_split_request(d.extra, file, block);
        // Only the teacher is told: anyone else reads the file at once.
        const bool editing = named && !host.drawing_path.empty() && lan_same_path(file, host.drawing_path) &&
                             host.modified && policy.is_teacher(requester);
        // The request is echoed unchanged, since the asking copy compares it with its own
        // fetch_request before it accepts the answer.
        lan_handler_send(transport, requester, d.port, editing ? kEditing : kNotEditing, "", state.own_port,
                         d.extra);
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kEditing)) {
        // Once a receiver has started, later acceptances for the same fetch are dropped, even from
        // allowed peers.
        if (!state.fetch_pending || state.receiver_started || !policy.is_allowed(source)) return LanHandled::kDropped;
        if (!lan_same_path(d.extra, state.fetch_request)) return LanHandled::kDropped;
        if (d.port < 1 || d.port > 65535) return LanHandled::kDropped;
        state.server_known = 1;
        // Set before the reaction, so the next datagram already finds the fetch taken.
        state.receiver_started = true;
        reactions.start_receiver(source, static_cast<uint16_t>(d.port), d.extra);
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kNotEditing)) {
        if (!state.fetch_pending || !policy.is_allowed(source)) return LanHandled::kDropped;
        if (!lan_same_path(d.extra, state.fetch_request)) return LanHandled::kDropped;
        state.server_known = 1;
        // One matching refusal lowers the count by one: 2 becomes 1. A refusal for some other
        // request is dropped above and leaves it alone.
        --state.answer_count;
        return LanHandled::kHandled;
    }
    if (lan_command_is(d.command, kSendData)) {
        // The drawing goes to the class's teacher only.
        if (!policy.is_teacher(source)) return LanHandled::kDropped;
        // The block goes to the sender of the request only.
        if (!d.text_was_empty && d.text != platform::net::ipv4_text(source)) return LanHandled::kDropped;
        std::string file, block;
        if (!lan_split_request(d.extra, file, block)) return LanHandled::kDropped;
        // The path is compared again because the current drawing may have changed since the
        // question was answered. The modified flag is not looked at, so a drawing saved in between
        // is still sent.
        if (host.drawing_path.empty() || !lan_same_path(file, host.drawing_path)) return LanHandled::kDropped;
        reactions.send_block(source, file, block);
        return LanHandled::kHandled;
    }
    // An unknown command is dropped even when the relay sends it.
    return LanHandled::kDropped;
}
