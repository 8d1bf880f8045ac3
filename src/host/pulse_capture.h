#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace zv::host {

// Captures what the computer plays through the sound server (PulseAudio, or PipeWire's
// pulse server) on a thread of its own: by default the monitor of the default output,
// following it when the default output changes. When there is no server, or the source
// goes away, or the server restarts, it says so in problem() and tries again every second.
class PulseCapture {
  public:
    struct Format {
        int32_t rate = 0;
        int32_t channels = 0;
        bool operator==(const Format&) const = default;
    };

    // `arrived` is called on the capture thread whenever samples arrive, with whether any
    // of them were louder than silence (-70 dBFS).
    PulseCapture(std::optional<std::string> source, int32_t latencyMs,
                 std::function<void(bool loud)> arrived);
    ~PulseCapture();
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    // Moves the samples captured since the last call to the end of `out` (interleaved,
    // full scale 1) and tells their format; a format of rate 0 before the first source.
    Format take(std::vector<float>& out);
    // Nothing while capturing; otherwise what is wrong, in a line.
    std::string problem() const;
    // The source being captured, or none.
    std::string sourceName() const;

  private:
    void connect();
    void retryLater();
    void askForDefaultOutput();
    void capture(const std::string& source);
    void dropStream();
    void dropContext();
    void setProblem(std::string problem);

    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void samplesReady(pa_stream* stream, size_t bytes, void* self);

    std::optional<std::string> named_;
    int32_t latencyMs_;
    std::function<void(bool loud)> arrived_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::string wanted_;

    mutable std::mutex mutex_;
    std::vector<float> pending_;
    Format format_;
    std::string problem_;
    std::string capturing_;
};

}  // namespace zv::host
