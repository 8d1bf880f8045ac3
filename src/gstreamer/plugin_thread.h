#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zv::gstreamer {

// A thread of an element's own that makes, calls and releases its plug-in object. Plug-in
// objects and their settings belong to the thread that made them, and GStreamer's streaming
// threads come and go without a word to the element: when it goes to NULL the thread that
// fed it may be gone, yet the object must be released where it was made, so that its
// settings are saved as the plug-ins save them.
class PluginThread {
  public:
    PluginThread();
    // Waits for the job in hand, then ends the thread.
    ~PluginThread();
    PluginThread(const PluginThread&) = delete;
    PluginThread& operator=(const PluginThread&) = delete;

    // Runs `job` on the thread and waits for it; what it throws is thrown here.
    void run(const std::function<void()>& job);

  private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* job_ = nullptr;
    std::exception_ptr failure_;
    bool done_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace zv::gstreamer
