// One copy's end of the classroom link: the listener thread on its own UDP
// port, the sends, the start and stop, the block fetch with its receiver
// thread and the sender of blocks asked for by other copies.
//
// Threads: the UI thread (start, stop, publish, announce, fetch), the
// listener, one receiver during a fetch and one sender during a transfer.
// One mutex with a condition variable guards the link record, the answer
// count and the receiver record; every wait is a timed wait.  The threads
// never touch a drawing: the UI thread publishes the current drawing's
// path and changed flag, an extraction for another copy is posted to the
// UI thread, and the threads' messages are posted there as well.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "main/drawlib/store/zumen_record.h"
#include "main/classroom/link/lan_handler.h"
#include "main/classroom/link/lan_settings.h"
#include "main/classroom/link/lan_transfer.h"
#include "platform/net/net_address.h"

struct LanLinkHooks {
    // Runs a call on the UI thread later; callable from any thread, never
    // blocking.  Null runs nothing (no extraction, no message).
    std::function<void(std::function<void()>)> post_to_ui;
    // Shows a message (CP932) on the UI thread.
    std::function<void(const std::string&)> show_message;
    // On the UI thread: the packed block of a drawing file; false when the
    // block cannot be had.
    std::function<bool(const std::string& file, const std::string& block, std::string& packed)> extract_packed;
    // On the UI thread: the block from the file into the drawing (1 or 0).
    std::function<int(ZumenRecord* z, const std::string& path, const std::string& block)> extract_into;
};

enum class LanLinkStatus { kOff, kRunning, kFailed };

class LanLink {
public:
    LanLink(LanSettings settings, LanLinkHooks hooks);
    ~LanLink();
    LanLink(const LanLink&) = delete;
    LanLink& operator=(const LanLink&) = delete;

    // Starts the listener; with wait 1 waits up to 5 seconds for it: 0 when
    // it listens (or at once without waiting), -1 otherwise.
    int start(int wait);
    // Stops the listener and every thread of the link; 0.
    int stop();
    LanLinkStatus status() const;

    std::string own_address_text() const;
    uint16_t own_port() const;         // 0 when no port of the range was free
    uint16_t listening_port() const;   // the port the listener really has
    int server_known() const;
    // Whether a block is on its way out (one transfer at a time: a request
    // that comes meanwhile gets no answer and its copy reads the file).
    bool sending() const;

    // Sends one datagram (the own port in its port field when `port` is
    // -1): 0 when all of it went out, negative otherwise.
    int send(const std::string& address, int port, const std::string& command, const std::string& text,
             int field_port, const std::string& extra);

    // The UI thread tells the link what is open; announce sends "c-YOO".
    void publish(const std::string& path, bool modified);
    void announce();

    // Slot 621: 2 from a running copy, 1 from the file, 0 neither.
    int fetch(ZumenRecord* z, const char* path, const char* block);

    // The own port search: the first port of first..last that binds, 0 when none.
    static uint16_t find_free_port(uint32_t bind_address, int first, int last);

private:
    class Reactions;
    class Transport;
    void listener_main();
    void receiver_main(uint32_t peer, uint16_t peer_port, std::string request);
    void sender_main(uint32_t destination, std::string file, std::string block, std::string packed);
    void queue_send_block(uint32_t destination, const std::string& file, const std::string& block);
    void start_receiver_locked(uint32_t peer, uint16_t peer_port, const std::string& request);
    bool send_bytes(uint32_t address, uint16_t port, const std::string& bytes);
    void post_message(const std::string& cp932);
    void build_policy();
    void join_workers();

    LanSettings settings_;
    LanLinkHooks hooks_;
    LanPolicy policy_;
    uint32_t bind_address_ = 0;
    uint32_t send_address_ = 0;  // the local address sends come from (0: any)
    std::shared_ptr<int> alive_ = std::make_shared<int>(1);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    LanLinkState state_;
    LanHostSnapshot host_;
    LanLinkStatus status_ = LanLinkStatus::kOff;
    uint16_t listening_port_ = 0;
    platform::net::Wakeup stop_wakeup_;
    platform::net::Wakeup receiver_wakeup_;
    std::thread listener_;
    std::thread receiver_;
    std::thread sender_;
    bool sender_busy_ = false;
    // The receiver record.
    bool received_ = false;
    LanReceived rx_;
    std::chrono::steady_clock::time_point deadline_;
};
