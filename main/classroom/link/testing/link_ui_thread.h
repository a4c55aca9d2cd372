// For the link's tests and benchmark: a thread that stands for a copy's UI
// thread, running the calls posted to it in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class LinkUiThread {
public:
    LinkUiThread()
        : worker_([this] {
              std::unique_lock<std::mutex> lock(m_);
              for (;;) {
                  cv_.wait(lock, [this] { return done_ || !calls_.empty(); });
                  if (calls_.empty()) return;
                  auto call = std::move(calls_.front());
                  calls_.pop_front();
                  lock.unlock();
                  call();
                  lock.lock();
              }
          })
    {
    }
    ~LinkUiThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        worker_.join();
    }
    LinkUiThread(const LinkUiThread&) = delete;
    LinkUiThread& operator=(const LinkUiThread&) = delete;
    void post(std::function<void()> call)
    {
        std::lock_guard<std::mutex> lock(m_);
        calls_.push_back(std::move(call));
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> calls_;
    bool done_ = false;
    std::thread worker_;
};
