/*
 * Keeps a listener thread on a UDP port, passes what it hears to lan_handle_datagram, and moves
 * drawing blocks between copies over short TCP connections. A fetch asks the relay by datagram;
 * when a copy answers that it edits the drawing, the handler starts a receiver thread, which
 * listens on the block port, asks that copy for the data and leaves the result for the waiting
 * fetch. In the other direction the handler posts an extraction to the UI thread, which then
 * starts the sender thread. The handler runs with mutex_ held, so whatever it calls back into must
 * neither lock it again nor block. Settings, policy and addresses are read without the lock,
 * because they are written before the listener starts.
 */
#include "main/classroom/link/lan_link.h"

#include <cstring>
#include <strings.h>
#include <utility>

#include "main/classroom/link/lan_datagram.h"
#include "main/classroom/link/lan_pack.h"
#include "platform/net/tcp_socket.h"
#include "platform/net/udp_socket.h"
#include "platform/text/cp932.h"

namespace {

using LanClock = std::chrono::steady_clock;

constexpr int kLanStartWaitMs = 5000;
// The first deadline of a fetch. It covers the time until a receiver starts; from then on the
// deadline moves in steps of kLanStepMs.
constexpr int kLanFetchAskMs = 3000;

// Text that does not parse as a numeric IPv4 address gives the fallback; no name is looked up.
uint32_t lan_link_address(const std::string& text, uint32_t fallback)
{
    uint32_t a = 0;
    return platform::net::parse_ipv4(text, a) ? a : fallback;
}

}  // namespace

// The handler's sends go out from the own address.
class LanLink::Transport : public LinkTransport {
public:
    explicit Transport(LanLink& link) : link_(link) {}
    bool send_datagram(uint32_t address, uint16_t port, const std::string& bytes) override
    {
        return link_.send_bytes(address, port, bytes);
    }

private:
    LanLink& link_;
};

// Both calls arrive from lan_handle_datagram on the listener thread with mutex_ already held. They
// go to functions that start a thread or post a call and return, so the listener is not held up.
class LanLink::Reactions : public LanReactions {
public:
    explicit Reactions(LanLink& link) : link_(link) {}
    void start_receiver(uint32_t peer, uint16_t peer_port, const std::string& request) override
    {
        link_.start_receiver_locked(peer, peer_port, request);
    }
    void send_block(uint32_t destination, const std::string& file, const std::string& block) override
    {
        link_.queue_send_block(destination, file, block);
    }

private:
    LanLink& link_;
};

LanLink::LanLink(LanSettings settings, LanLinkHooks hooks) : settings_(std::move(settings)), hooks_(std::move(hooks))
{
}

LanLink::~LanLink()
{
    // The threads use this object's members, so they are joined before the members go. Calls still
    // queued for the UI thread hold a weak_ptr to alive_ and do nothing once it has expired.
    stop();
    *alive_ = 0;
}

// Probes without reserving: the port can be gone again by the time the listener binds, which is
// why listener_main tries further ports itself.
uint16_t LanLink::find_free_port(uint32_t bind_address, int first, int last)
{
    // The counter is an int, since a uint16_t would wrap from 65535 to 0 and go on. A first below
    // 1 starts at 1: 0 to 3 probes 1, 2 and 3.
    for (int p = first < 1 ? 1 : first; p <= last && p <= 65535; ++p)
        if (platform::net::udp_port_free(bind_address, static_cast<uint16_t>(p))) return static_cast<uint16_t>(p);
    return 0;
}

// Runs in start() with the lock held, after state_ is reset (it fills in the own address) and
// before the listener exists. The threads read policy_, bind_address_ and send_address_ without
// locking, so these must not change while one runs.
void LanLink::build_policy()
{
    policy_ = LanPolicy{};
    const auto interfaces = platform::net::interface_addresses();
    uint32_t own = 0;
    if (!platform::net::parse_ipv4(settings_.own_address, own)) {
        // The address of the default route's interface, else the first
        // interface that is up and not the loopback, else the loopback.
        const std::string route = platform::net::default_route_interface();
        // The test for own == 0 makes the first match stick, here and in the next loop.
        for (const auto& i : interfaces)
            if (own == 0 && !route.empty() && i.name == route) own = i.address;
        for (const auto& i : interfaces)
            if (own == 0 && i.up && !i.loopback) own = i.address;
        if (own == 0) own = 0x7F000001u;
    }
    state_.own_address = own;
    state_.own_address_text = platform::net::ipv4_text(own);
    // The own address goes in first: send_bytes falls back to policy_.own.front() as the multicast
    // interface. The loop below may add the same address again.
    policy_.own.push_back(own);
    for (const auto& i : interfaces) policy_.own.push_back(i.address);
    uint32_t relay = 0;
    if (platform::net::parse_ipv4(settings_.relay_address, relay))
        policy_.relay.push_back(relay);
    else
        policy_.relay = policy_.own;  // the relay runs on this machine
    policy_.allowed = lan_parse_subnets(settings_.allowed_peers);
    // The default depends on the setting being empty, not on the parsed list: a text that yields
    // no subnet is not widened to the local networks.
    if (settings_.allowed_peers.empty()) {
        for (const auto& i : interfaces) {
            const LanSubnet s{i.address, i.netmask};
            if (i.netmask != 0 && s.contains(own)) policy_.allowed.push_back(s);
        }
        // The mask keeps the first three octets, so the range is the 256 addresses around the own
        // one.
        if (policy_.allowed.empty()) policy_.allowed.push_back(LanSubnet{own, 0xFFFFFF00u});
    }
    policy_.teacher = lan_parse_addresses(settings_.teacher_address);
    policy_.group = lan_link_address(settings_.group_address, 0);
    // The range is checked before the cast, which would turn 65537 into port 1. Port 0 makes
    // send_bytes refuse, so the group sends are then off.
    policy_.group_port = static_cast<uint16_t>(settings_.group_port > 0 && settings_.group_port < 65536 ? settings_.group_port : 0);
    bind_address_ = lan_link_address(settings_.bind_address, 0);
    // Sends leave from the own address when this machine has it (the
    // peers check where they come from).
    send_address_ = 0;
    for (const auto& i : interfaces)
        if (i.address == own) send_address_ = own;
    if ((own >> 24) == 127) send_address_ = own;
}

int LanLink::start(int wait)
{
    stop();
    std::unique_lock<std::mutex> lock(mutex_);
    state_ = LanLinkState{};
    build_policy();
    state_.own_port = find_free_port(bind_address_, settings_.port_first, settings_.port_last);
    // stop() notifies this wake-up and leaves it set; without the clear the new listener would end
    // at its first wait.
    stop_wakeup_.clear();
    // Stands until the listener has bound its port. A listener that fails earlier leaves it so,
    // because its end changes the status only from kRunning.
    status_ = LanLinkStatus::kFailed;
    listener_ = std::thread([this] { listener_main(); });
    if (wait != 1) return 0;
    // Waiting releases the lock, which the new thread needs to read its port. listener_ended is
    // part of the condition so that a failed bind is reported at once instead of after the full
    // wait.
    const bool ready = changed_.wait_for(lock, std::chrono::milliseconds(kLanStartWaitMs), [this] {
        return state_.listener_ready != 0 || state_.listener_ended != 0;
    });
    return ready && state_.listener_ready != 0 && state_.listener_ended == 0 ? 0 : -1;
}

int LanLink::stop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // A listener that ended by itself is still joinable, so it is joined and the state reset here
    // too.
    if (!listener_.joinable() && !receiver_.joinable() && !sender_.joinable()) return 0;
    const uint16_t own_port = state_.own_port;
    const uint32_t own = state_.own_address;
    lock.unlock();
    if (own_port != 0)
        for (int i = 0; i < 3; ++i) send_bytes(own, own_port, lan_datagram_bytes(lan_command::kEnd, "", 0, ""));
    send_bytes(policy_.group, policy_.group_port, lan_datagram_bytes(lan_command::kBye, "", own_port, ""));
    lock.lock();
    // Set before the wake-ups, so that a thread they rouse finds the request when it looks.
    state_.stop_request = 1;
    state_.fetch_pending = false;
    lock.unlock();
    // The wake-up ends the listener's wait whether or not an "end" came.
    stop_wakeup_.notify();
    receiver_wakeup_.notify();
    join_workers();
    lock.lock();
    // Also puts stop_request back to 0. An extraction still queued is then turned away by the kOff
    // status. sender_busy_ is left alone, as that queued call clears it.
    state_ = LanLinkState{};
    status_ = LanLinkStatus::kOff;
    listening_port_ = 0;
    received_ = false;
    rx_ = LanReceived{};
    lock.unlock();
    // All threads are joined by now. A wake-up left set would cut short the receiver of the next
    // fetch.
    receiver_wakeup_.clear();
    return 0;
}

// Call without mutex_, because the threads take it on their way out. The listener goes first: it
// is the one that starts receivers, so receiver_ can no longer change once it has ended.
void LanLink::join_workers()
{
    if (listener_.joinable()) listener_.join();
    if (receiver_.joinable()) receiver_.join();
    if (sender_.joinable()) sender_.join();
}

LanLinkStatus LanLink::status() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

std::string LanLink::own_address_text() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.own_address_text;
}

uint16_t LanLink::own_port() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.own_port;
}

// Differs from own_port() when no port of the range was free: that one stays 0 while this is the
// port the system chose. It keeps its value after the listener ends by itself, until stop().
uint16_t LanLink::listening_port() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return listening_port_;
}

int LanLink::server_known() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_.server_known;
}

bool LanLink::sending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sender_busy_;
}

// Must not lock mutex_: the handler gets here through Transport with the lock held, and a
// std::mutex cannot be taken twice by one thread. Each call opens its own socket, so several
// threads may send at once.
bool LanLink::send_bytes(uint32_t address, uint16_t port, const std::string& bytes)
{
    if (address == 0 || port == 0) return false;
    platform::net::UdpSocket s;
    if (!s.open()) return false;
    // Port 0 lets the system pick the source port. A peer therefore has to answer to the port
    // written in the datagram, not to the one it came from.
    if (send_address_ != 0 && !s.bind(send_address_, 0)) return false;
    // Multicast addresses begin with the bits 1110, which is 224 to 239 in the first octet. They
    // need the outgoing interface and a TTL set.
    if ((address >> 28) == 0xE)
        s.set_multicast(send_address_ != 0 ? send_address_ : (policy_.own.empty() ? 0u : policy_.own.front()), true,
                        settings_.multicast_ttl);
    return s.send_to(address, port, bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
}

// Returns -1 for an empty address or a port outside 10000 to 65535, -3 for an address that is not
// numeric and -2 when the datagram did not go out whole. Call without mutex_, since own_port()
// takes it.
int LanLink::send(const std::string& address, int port, const std::string& command, const std::string& text,
                  int field_port, const std::string& extra)
{
    if (address.empty()) {
        post_message(platform::utf8_to_cp932("send to_ipc[0]エラーです"));
        return -1;
    }
    if (port <= 9999 || port > 65535) {
        post_message(platform::utf8_to_cp932("send to_portエラーです"));
        return -1;
    }
    uint32_t a = 0;
    if (!platform::net::parse_ipv4(address, a)) {
        post_message(platform::utf8_to_cp932("送り先サーバー名エラーです"));
        return -3;
    }
    const int p = field_port == -1 ? own_port() : field_port;
    return send_bytes(a, static_cast<uint16_t>(port), lan_datagram_bytes(command, text, p, extra)) ? 0 : -2;
}

// The handler reads this snapshot on the listener thread, so path and flag change together under
// the lock.
void LanLink::publish(const std::string& path, bool modified)
{
    std::lock_guard<std::mutex> lock(mutex_);
    host_.drawing_path = path;
    host_.modified = modified;
}

void LanLink::announce()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // From start-up on (the listener may still be binding its port).
    if (!listener_.joinable() || state_.stop_request != 0 || state_.own_port == 0) return;
    const std::string bytes = lan_datagram_bytes(lan_command::kHere, "", state_.own_port, host_.drawing_path);
    lock.unlock();
    send_bytes(policy_.group, policy_.group_port, bytes);
}

// The queued call captures copies of the hook and the text, not this, so it can run after the link
// is gone. It takes no lock.
void LanLink::post_message(const std::string& cp932)
{
    if (!hooks_.post_to_ui || !hooks_.show_message) return;
    std::weak_ptr<int> alive = alive_;
    auto show = hooks_.show_message;
    hooks_.post_to_ui([alive, show, cp932] {
        if (alive.lock()) show(cp932);
    });
}

void LanLink::listener_main()
{
    platform::net::UdpSocket socket;
    // Every way out of the listener passes here. Setting listener_ended and notifying releases a
    // start() that is still waiting.
    auto end = [this](const char* message) {
        if (message != nullptr) post_message(platform::utf8_to_cp932(message));
        std::lock_guard<std::mutex> lock(mutex_);
        state_.listener_ended = 1;
        state_.listener_ready = 0;
        if (status_ == LanLinkStatus::kRunning) status_ = LanLinkStatus::kOff;
        changed_.notify_all();
    };
    if (!socket.open()) return end("socket生成失敗");
    uint16_t port;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        port = state_.own_port;
    }
    // With port 0 the system chooses, and the search below is skipped.
    bool bound = socket.bind(bind_address_, port);
    // The port found free at the start may be taken by another program
    // before it is bound here: the next ones of the range are tried.
    for (int p = port + 1; !bound && port != 0 && p <= settings_.port_last && p <= 65535; ++p)
        if (platform::net::udp_port_free(bind_address_, static_cast<uint16_t>(p)) &&
            socket.bind(bind_address_, static_cast<uint16_t>(p)))
            bound = true, port = static_cast<uint16_t>(p);
    if (!bound) return end("bindエラーです");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_.own_port = port;
        listening_port_ = socket.local_port();
        state_.listener_ready = 1;
        status_ = LanLinkStatus::kRunning;
        changed_.notify_all();
    }
    Transport transport(*this);
    Reactions reactions(*this);
    // One byte more than is received, for the terminator written at buffer[n] when a datagram
    // fills the buffer.
    char buffer[kLanDatagramText + 1];
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (state_.stop_request != 0) break;
        }
        uint32_t source = 0;
        // A result of 0 goes round again, -2 leaves without a message and any other negative value
        // leaves with one.
        const long n = socket.receive(buffer, kLanDatagramText, 60000, &stop_wakeup_, &source, nullptr);
        if (n == 0) continue;
        if (n == -2) break;
        if (n < 0) return end("recvformエラーです");
        buffer[n] = '\0';
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked again because a stop may have come while the thread was waiting for the
        // datagram.
        if (state_.stop_request != 0) break;
        const LanHandled handled = lan_handle_datagram(buffer, static_cast<size_t>(n), source, state_, host_, policy_,
                                                       transport, reactions);
        // The handler may have changed the answer count or received a stop, and a waiting fetch
        // has to look at its conditions again.
        changed_.notify_all();
        if (handled == LanHandled::kStop) break;
    }
    end(nullptr);
}

// A receiver stays joinable after its work until fetch or stop joins it, so a second copy's answer
// to the same fetch starts nothing.
void LanLink::start_receiver_locked(uint32_t peer, uint16_t peer_port, const std::string& request)
{
    // Called by the handler with the lock held, while a fetch waits.
    if (receiver_.joinable()) return;
    received_ = false;
    rx_ = LanReceived{};
    deadline_ = LanClock::now() + std::chrono::milliseconds(kLanStepMs);
    receiver_ = std::thread([this, peer, peer_port, request] { receiver_main(peer, peer_port, request); });
}

namespace {

// A transfer's stream over the connection; the receiver's step (when
// given) moves the fetch's deadline on before every read.
class LanTcpStream : public LanStream {
public:
    LanTcpStream(platform::net::TcpStream& s, const platform::net::Wakeup& w, std::function<void()> step = {})
        : s_(s), w_(w), step_(std::move(step))
    {
    }
    long receive(char* data, size_t size, int timeout_ms) override
    {
        if (step_) step_();
        const long n = s_.receive(data, size, timeout_ms, &w_);
        // A time-out stays 0, while a wake-up and a failure both become -1 for the transfer code.
        return n < 0 ? -1 : n;
    }
    bool send(const char* data, size_t size) override { return s_.send_all(data, size, kLanStepMs, &w_); }

private:
    platform::net::TcpStream& s_;
    const platform::net::Wakeup& w_;
    std::function<void()> step_;
};

}  // namespace

void LanLink::receiver_main(uint32_t peer, uint16_t peer_port, std::string request)
{
    LanReceived result;
    // The result and received_ are set under one lock, so fetch sees either nothing or the whole
    // result. A null error keeps whatever error lan_receive_block recorded.
    auto finish = [&](const char* error) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (error != nullptr) result.error = platform::utf8_to_cp932(error);
        rx_ = std::move(result);
        received_ = true;
        changed_.notify_all();
    };
    // The fetch need not wake for this: when its wait reaches the old
    // deadline it finds the new one and waits on.
    auto step = [this] {
        std::lock_guard<std::mutex> lock(mutex_);
        deadline_ = LanClock::now() + std::chrono::milliseconds(kLanStepMs);
    };
    platform::net::TcpListener listener;
    // The request below leaves from send_address_ when there is one, so a copy that connects back
    // to its source finds the listener there.
    const uint32_t listen_address = send_address_ != 0 ? send_address_ : bind_address_;
    if (settings_.block_port <= 0 || settings_.block_port > 65535 ||
        !listener.listen(listen_address, static_cast<uint16_t>(settings_.block_port), 1))
        return finish("リッスンbind Error");
    step();
    uint16_t own_port;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        own_port = state_.own_port;
    }
    // Sent after the listen succeeded: the peer may connect as soon as it reads this.
    send_bytes(peer, peer_port, lan_datagram_bytes(lan_command::kSendData, "", own_port, request));
    // Only the copy that said it edits the drawing may connect; anyone
    // else is closed at once and the wait goes on.
    platform::net::TcpStream stream;
    for (;;) {
        int remaining;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Worked out afresh on each round from a deadline that this loop does not move. A
            // stranger turned away after 2 seconds leaves 2 seconds less for the right peer.
            remaining = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - LanClock::now()).count());
        }
        if (remaining <= 0) return finish("リッスンaccept error");
        uint32_t from = 0;
        const int r = listener.accept(stream, &from, remaining, &receiver_wakeup_);
        if (r < 0) return finish("リッスンaccept error");
        if (r == 0) continue;
        if (from == peer) break;
        stream.close();
    }
    listener.close();
    LanTcpStream s(stream, receiver_wakeup_, step);
    lan_receive_block(s, static_cast<uint64_t>(settings_.largest_block), result);
    stream.close();
    finish(nullptr);
}

// The busy flag is taken before the call is posted, so a further request is dropped even while the
// extraction is still waiting in the UI queue.
void LanLink::queue_send_block(uint32_t destination, const std::string& file, const std::string& block)
{
    // With the lock held (the listener's handler): one transfer at a time.
    if (sender_busy_ || !hooks_.post_to_ui || !hooks_.extract_packed) return;
    sender_busy_ = true;
    std::weak_ptr<int> alive = alive_;
    hooks_.post_to_ui([this, alive, destination, file, block] {
        if (!alive.lock()) return;
        std::string packed;
        // Runs without the lock, so the listener can go on handling datagrams during the
        // extraction.
        const bool ok = hooks_.extract_packed(file, block, packed);
        std::lock_guard<std::mutex> lock(mutex_);
        // The link may have been stopped since the request was queued, so its state is looked at
        // again.
        if (!ok || state_.stop_request != 0 || status_ != LanLinkStatus::kRunning) {
            // No block: the asking copy's wait runs out and it reads the file.
            sender_busy_ = false;
            return;
        }
        // Assigning to a std::thread that is still joinable terminates the program. Joining with
        // the lock held cannot deadlock, as sender_main takes the lock for the last time to clear
        // the busy flag.
        if (sender_.joinable()) sender_.join();  // the last transfer has ended (busy was clear)
        sender_ = std::thread([this, destination, file, block, p = std::move(packed)]() mutable {
            sender_main(destination, file, block, std::move(p));
        });
    });
}

void LanLink::sender_main(uint32_t destination, std::string file, std::string block, std::string packed)
{
    platform::net::TcpStream stream;
    std::string messages;
    // Waits on stop_wakeup_, not on receiver_wakeup_, so giving up a fetch does not cut off a
    // block on its way to another copy.
    if (!stream.connect(destination, static_cast<uint16_t>(settings_.block_port), kLanStepMs, &stop_wakeup_,
                        send_address_)) {
        messages = platform::utf8_to_cp932("TCP connect Error");
    } else {
        LanTcpStream s(stream, stop_wakeup_);
        lan_send_block_stream(s, file, block, packed, messages);
        stream.close();
    }
    if (!messages.empty()) post_message(messages);
    // Cleared after the stream is closed, so a false sending() means the connection is finished
    // with at this end.
    std::lock_guard<std::mutex> lock(mutex_);
    sender_busy_ = false;
}

// Blocks the calling UI thread until a block, an error, a zero count or the deadline comes, and
// reads the file whenever the network gave no usable block.
int LanLink::fetch(ZumenRecord* z, const char* path, const char* block)
{
    if (z == nullptr) return 0;
    const std::string file = path != nullptr ? path : "";
    const std::string spec = block != nullptr ? block : "";
    bool network = false;
    std::unique_lock<std::mutex> lock(mutex_);
    // If one of these fails, the file is read at once with no datagram sent and no wait.
    if (state_.server_known != 0 && status_ == LanLinkStatus::kRunning && !receiver_.joinable()) {
        const std::string request = file + "," + spec;
        state_.fetch_pending = true;
        state_.fetch_request = request;
        state_.receiver_started = false;
        // -1 means that no count has come yet. It must differ from 0, which ends the wait below
        // early because no copy is left to answer.
        state_.answer_count = -1;
        received_ = false;
        rx_ = LanReceived{};
        deadline_ = LanClock::now() + std::chrono::milliseconds(kLanFetchAskMs);
        const std::string ask = lan_datagram_bytes(lan_command::kAskCount, "", state_.own_port, request);
        const uint32_t relay = policy_.relay.empty() ? state_.own_address : policy_.relay.front();
        const uint16_t relay_port = static_cast<uint16_t>(settings_.relay_port);
        // All fetch fields are set before the question goes out, since the answer can arrive at
        // once and the listener needs the lock to handle it.
        lock.unlock();
        send_bytes(relay, relay_port, ask);
        lock.lock();
        while (!received_) {
            if (LanClock::now() >= deadline_ || state_.answer_count == 0 || state_.stop_request != 0) break;
            changed_.wait_until(lock, deadline_);
        }
        state_.fetch_pending = false;
        // Also true for a receiver that has finished; the join is what lets the next fetch pass
        // its joinable test. The lock is released because the receiver takes it to hand over its
        // result.
        if (receiver_.joinable()) {
            // Give up on a receiver still at work: wake it, wait for its end.
            lock.unlock();
            receiver_wakeup_.notify();
            receiver_.join();
            receiver_wakeup_.clear();
            lock.lock();
        }
        // Read after the join, so a block completed between the end of the wait and the join still
        // counts.
        const bool arrived = received_;
        LanReceived rx = std::move(rx_);
        received_ = false;
        rx_ = LanReceived{};
        state_.receiver_started = false;
        lock.unlock();
        if (arrived && rx.error.empty()) {
            // A block under another file or block name is dropped without a message and the file
            // is read instead.
            if (lan_same_path(rx.file, file) && lan_same_path(rx.block, spec)) {
                const LanUnpackError e =
                    lan_unpack_drawing(z, reinterpret_cast<const uint8_t*>(rx.data.data()), rx.data.size(),
                                       static_cast<uint64_t>(settings_.largest_block));
                if (e == LanUnpackError::kNone)
                    network = true;
                else
                    rx.error = platform::utf8_to_cp932("受け取ったブロックが壊れているため、図面ファイルから読み込みます。");
            }
        }
        // Called directly, not posted, because fetch already runs on the UI thread. The lock is
        // free here, so the box does not stall the listener.
        if (!rx.error.empty() && hooks_.show_message) hooks_.show_message(rx.error);
    } else {
        lock.unlock();
    }
    if (network) return 2;
    if (!hooks_.extract_into) return 0;
    return hooks_.extract_into(z, file, spec) == 1 ? 1 : 0;
}
