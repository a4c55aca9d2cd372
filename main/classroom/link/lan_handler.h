// What the listener of the classroom link does with one datagram: a table
// from command to reaction over the link's state, a snapshot of the host
// (the current drawing's path and changed flag) and the transport that
// sends datagrams.  Pure: tests drive it with a fake transport.
//
// Who counts: the relay's messages only from the relay's address; the
// peers' answers only while a fetch waits for them; "end," only from the
// relay; a drawing's block only for the class's teacher: the copy answers
// that it edits a drawing only when the teacher asks, a request for data
// only from the teacher's address, and the block then goes to that
// datagram's sender and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "main/classroom/link/lan_settings.h"

// The link record (the caller holds the link's lock while the handler runs).
struct LanLinkState {
    int server_known = 0;
    int listener_ready = 0;
    int stop_request = 0;
    int listener_ended = 0;
    std::string own_address_text;
    uint32_t own_address = 0;
    uint16_t own_port = 0;
    int answer_count = 0;
    // The fetch waiting for answers: its request "file,block".
    bool fetch_pending = false;
    std::string fetch_request;
    bool receiver_started = false;
};

// The host as the UI thread last published it.
struct LanHostSnapshot {
    std::string drawing_path;  // stored path of the current drawing ("" when none)
    bool modified = false;
};

// The addresses that count.
struct LanPolicy {
    std::vector<uint32_t> relay;            // the relay's addresses
    std::vector<uint32_t> own;              // this machine's addresses
    std::vector<LanSubnet> allowed;         // the peers whose answers count
    std::vector<uint32_t> teacher;          // the copies that may have a block (none: nobody)
    uint32_t group = 0;
    uint16_t group_port = 0;
    bool is_relay(uint32_t a) const;
    bool is_own(uint32_t a) const;
    bool is_allowed(uint32_t a) const;
    bool is_teacher(uint32_t a) const;
};

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    // Sends one datagram's bytes; false when they did not all go out.
    virtual bool send_datagram(uint32_t address, uint16_t port, const std::string& bytes) = 0;
};

// What the handler asks of the link beyond datagrams (called with the
// link's lock held: they only queue work).
class LanReactions {
public:
    virtual ~LanReactions() = default;
    virtual void start_receiver(uint32_t peer, uint16_t peer_port, const std::string& request) = 0;
    virtual void send_block(uint32_t destination, const std::string& file, const std::string& block) = 0;
};

enum class LanHandled { kDropped, kHandled, kStop };

LanHandled lan_handle_datagram(const char* data, size_t size, uint32_t source, LanLinkState& state,
                               const LanHostSnapshot& host, const LanPolicy& policy,
                               LinkTransport& transport, LanReactions& reactions);

// "file,block" split at the last comma before the block named:
// the block part is the name and its rule ("DOOR,1"), so the file is
// everything before the comma that precedes the name.
bool lan_split_request(const std::string& extra, std::string& file, std::string& block);

// Paths compared as the link compares them (ASCII case ignored).
bool lan_same_path(const std::string& a, const std::string& b);
