// The process-wide network event loop, its keep-alive guard and the one network thread.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <mutex>
#include <thread>

// The thread that runs the loop, from construction until the loop is stopped. join() may be
// called more than once, and the destructor stops the loop and joins too, so a process that
// ends without the scene having shut the network down exits cleanly instead of aborting.
class NetworkThread {
public:
    explicit NetworkThread(boost::asio::io_context& loop);
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Any thread but this one: waits for the thread to end (stop the loop first). Idempotent.
    void join();
    bool joinable() const;
    std::thread::id get_id() const { return id_; }

private:
    boost::asio::io_context& loop_;
    std::thread thread_;
    std::thread::id id_;
    mutable std::mutex joinLock_;
};

// Built when the library is loaded, in this order (library/load_time.cpp).
extern boost::asio::io_context new_io_service;
extern boost::asio::executor_work_guard<boost::asio::io_context::executor_type> new_work;
extern NetworkThread t;

// Any thread but the network thread: stops new_io_service for good (tasks and handlers still
// pending are not run) and joins t. Idempotent; the loop is not started again.
void shutDownNetwork();
