/*
 * Records a PulseAudio source as interleaved floats on a threaded main loop and collects them in a
 * buffer that other threads empty. Control runs as a chain of callbacks: a ready context leads to
 * a source name, the name to a query for its format, the answer to a record stream, and the
 * stream's data to pending_. A lost server, a missing source or an ended stream sets a one-second
 * timer that takes the chain up again from the point the remaining objects allow. The loop's lock
 * covers the PulseAudio objects and wanted_, while mutex_ covers what other threads read:
 * pending_, format_, problem_ and capturing_.
 */
#include "host/pulse_capture.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zv::host {
namespace {

constexpr pa_usec_t retryDelay = 1'000'000;
// Past this the window is not taking samples (it is idle or stuck): keep only the newest.
constexpr size_t mostPendingSeconds = 2;
// A sample above -70 dBFS wakes a resting window.
const float silentLevel = static_cast<float>(std::pow(10.0, -70.0 / 20));

// The server answers a question it could not take with no operation at all.
void forget(pa_operation* operation) {
    if (operation != nullptr) {
        // This gives up only our reference: the operation goes on, and its callback still comes.
        pa_operation_unref(operation);
    }
}

}  // namespace

// The first connect() runs before the loop's thread starts, so its callbacks come only once
// pa_threaded_mainloop_start has been called. A server that cannot be reached does not fail the
// construction; it shows in problem() and is tried again.
PulseCapture::PulseCapture(std::optional<std::string> source, int32_t latencyMs,
                           std::function<void(bool loud)> arrived)
    : named_(std::move(source)), latencyMs_(latencyMs), arrived_(std::move(arrived)) {
    loop_ = pa_threaded_mainloop_new();
    pa_threaded_mainloop_lock(loop_);
    connect();
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_start(loop_);
}

// Stopping the loop joins its thread, so no callback can run afterwards and the rest needs no
// lock. The loop is freed last because the stream and the context work through it.
PulseCapture::~PulseCapture() {
    pa_threaded_mainloop_stop(loop_);
    dropStream();
    dropContext();
    pa_threaded_mainloop_free(loop_);
}

// The format is read under the same lock as the samples, and capture() changes it only together
// with emptying pending_, so the samples appended here have the format returned.
PulseCapture::Format PulseCapture::take(std::vector<float>& out) {
    const std::lock_guard lock(mutex_);
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return format_;
}

std::string PulseCapture::problem() const {
    const std::lock_guard lock(mutex_);
    return problem_;
}

std::string PulseCapture::sourceName() const {
    const std::lock_guard lock(mutex_);
    return capturing_;
}

// A problem and a captured source exclude each other: setting a problem clears the source name,
// and a stream becoming ready does the reverse in streamChanged().
void PulseCapture::setProblem(std::string problem) {
    const std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
    if (!problem_.empty()) {
        capturing_.clear();
    }
}

// Everything below runs on the capture thread, or with its loop locked.

void PulseCapture::connect() {
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "zymvis");
    pa_context_set_state_callback(context_, contextChanged, this);
    // A null server name means the default server. A negative result is an immediate failure;
    // later ones arrive through contextChanged().
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        setProblem("no sound server; trying again every second");
        // Leaving context_ null is what tells the timer to connect anew.
        dropContext();
        retryLater();
    }
}

// Sets a timer that fires once and frees its own event. What it does depends on the state it then
// finds: without a context it connects, with a ready context but no stream it asks for the source
// again, and otherwise it does nothing, so a timer that has been overtaken by a new stream does
// not disturb it.
void PulseCapture::retryLater() {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval when{};
    // The main loop's timers take a point in wall-clock time, not a delay, so the second is added
    // to the present time.
    pa_timeval_add(pa_gettimeofday(&when), retryDelay);
    api->time_new(
        api, &when,
        [](pa_mainloop_api* a, pa_time_event* event, const timeval*, void* data) {
            a->time_free(event);
            auto& self = *static_cast<PulseCapture*>(data);
            if (self.context_ == nullptr) {
                self.connect();
            } else if (self.stream_ == nullptr &&
                       pa_context_get_state(self.context_) == PA_CONTEXT_READY) {
                self.askForDefaultOutput();
            }
        },
        this);
}

void PulseCapture::contextChanged(pa_context* context, void* data) {
    auto& self = *static_cast<PulseCapture*>(data);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            // A new default output shows as a change of the server.
            pa_context_set_subscribe_callback(
                context,
                [](pa_context*, pa_subscription_event_type_t type, uint32_t, void* d) {
                    // The type also carries whether something was added, changed or removed, so
                    // the mask picks out the facility before comparing.
                    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) ==
                        PA_SUBSCRIPTION_EVENT_SERVER) {
                        static_cast<PulseCapture*>(d)->askForDefaultOutput();
                    }
                },
                &self);
            forget(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr));
            // The subscription reports only later changes, so the first question is asked here.
            self.askForDefaultOutput();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The error text is read from the context, so it must be composed before dropContext()
            // lets go of it.
            self.setProblem(std::string("lost the sound server (") +
                            pa_strerror(pa_context_errno(context)) +
                            "); trying again every second");
            self.dropStream();
            self.dropContext();
            self.retryLater();
            break;
        default:
            break;
    }
}

// Finds the source to record and passes it to capture(). A source named at construction is taken
// as it is; otherwise the server gives its default sink, and the sink gives its monitor source,
// each in a callback that is handed the same object.
void PulseCapture::askForDefaultOutput() {
    if (named_) {
        capture(*named_);
        return;
    }
    forget(pa_context_get_server_info(
        context_,
        [](pa_context* context, const pa_server_info* info, void* data) {
            if (info == nullptr || info->default_sink_name == nullptr) {
                return;
            }
            forget(pa_context_get_sink_info_by_name(
                context, info->default_sink_name,
                [](pa_context*, const pa_sink_info* sink, int eol, void* d) {
                    // A query by name calls back with the item and eol 0, then with a positive eol
                    // at the end; a negative eol means it failed.
                    if (eol == 0 && sink != nullptr && sink->monitor_source_name != nullptr) {
                        static_cast<PulseCapture*>(d)->capture(sink->monitor_source_name);
                    }
                },
                data));
        },
        this));
}

void PulseCapture::capture(const std::string& source) {
    // A server event may concern something other than the output, and this keeps it from
    // interrupting a stream that already records the right source.
    if (stream_ != nullptr && source == wanted_) {
        return;
    }
    dropStream();
    wanted_ = source;
    // The source's own rate and channels, so the one resampler of the feed does the rest.
    forget(pa_context_get_source_info_by_name(
        context_, source.c_str(),
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto& self = *static_cast<PulseCapture*>(data);
            if (eol < 0) {
                self.setProblem("no source " + self.wanted_ + "; trying again every second");
                self.retryLater();
                return;
            }
            // Besides the end of the list, this turns away an answer that comes when another query
            // has already made the stream; making a second would lose the pointer to the first.
            if (eol > 0 || info == nullptr || self.stream_ != nullptr) {
                return;
            }
            pa_sample_spec wanted{};
            // Native-endian floats let samplesReady() copy the bytes straight into pending_.
            wanted.format = PA_SAMPLE_FLOAT32NE;
            wanted.rate = info->sample_spec.rate;
            wanted.channels = info->sample_spec.channels;
            self.stream_ = pa_stream_new(self.context_, "zymvis live", &wanted, nullptr);
            pa_stream_set_state_callback(self.stream_, streamChanged, &self);
            pa_stream_set_read_callback(self.stream_, samplesReady, &self);
            pa_buffer_attr buffer{};
            buffer.maxlength = static_cast<uint32_t>(-1);
            // The fragment size is the latency in bytes: 20 ms of stereo at 48000 Hz is 960 frames
            // of 8 bytes, or 7680. PA_STREAM_ADJUST_LATENCY asks the server to fit the source's
            // own latency to it.
            buffer.fragsize = static_cast<uint32_t>(
                pa_usec_to_bytes(self.latencyMs_ * PA_USEC_PER_MSEC, &wanted));
            pa_stream_connect_record(self.stream_, info->name, &buffer, PA_STREAM_ADJUST_LATENCY);
            // Samples of the previous source may have another rate or channel count, so they go as
            // the format changes. No new ones can arrive in between, since the read callback runs
            // on this same thread.
            const std::lock_guard lock(self.mutex_);
            self.format_ = {static_cast<int32_t>(wanted.rate),
                            static_cast<int32_t>(wanted.channels)};
            self.pending_.clear();
        },
        this));
}

void PulseCapture::streamChanged(pa_stream* stream, void* data) {
    auto& self = *static_cast<PulseCapture*>(data);
    switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY: {
            const std::lock_guard lock(self.mutex_);
            self.problem_.clear();
            self.capturing_ = self.wanted_;
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // The message uses wanted_, and dropping the stream leaves stream_ null, which the
            // timer needs to ask for the source again.
            self.setProblem("the source " + self.wanted_ + " went away; trying again every second");
            self.dropStream();
            self.retryLater();
            break;
        default:
            break;
    }
}

// Reads every fragment that is ready, appends it to pending_ and then tells the listener once,
// with the loudness of all the fragments together.
void PulseCapture::samplesReady(pa_stream* stream, size_t, void* data) {
    auto& self = *static_cast<PulseCapture*>(data);
    const void* bytes = nullptr;
    size_t length = 0;
    bool loud = false;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) == 0 &&
           length > 0) {
        {
            const std::lock_guard lock(self.mutex_);
            const size_t count = length / sizeof(float);
            const size_t before = self.pending_.size();
            self.pending_.resize(before + count);
            if (bytes != nullptr) {
                std::memcpy(self.pending_.data() + before, bytes, count * sizeof(float));
                // The threshold is an amplitude of about 0.000316, and only the samples just added
                // are tested.
                loud =
                    loud || std::any_of(self.pending_.begin() + static_cast<std::ptrdiff_t>(before),
                                        self.pending_.end(),
                                        [](float s) { return std::fabs(s) > silentLevel; });
            } else {
                // A hole in the stream: silence in its place.
                std::fill(self.pending_.begin() + static_cast<std::ptrdiff_t>(before),
                          self.pending_.end(), 0.0f);
            }
            // The limit counts floats, not frames: stereo at 48000 Hz allows 192000. With 192960
            // pending, the oldest 960 go, which is 480 frames; dividing first keeps the cut on a
            // frame boundary, so the channels stay in order.
            const size_t most = mostPendingSeconds * static_cast<size_t>(self.format_.rate) *
                                static_cast<size_t>(self.format_.channels);
            if (self.pending_.size() > most) {
                const size_t frames = static_cast<size_t>(self.format_.channels);
                const size_t drop = (self.pending_.size() - most) / frames * frames;
                self.pending_.erase(self.pending_.begin(),
                                    self.pending_.begin() + static_cast<std::ptrdiff_t>(drop));
            }
        }
        // Each peeked fragment, a hole included, must be dropped before the next peek can move on.
        pa_stream_drop(stream);
    }
    // The mutex is released by now, so the listener may call take() without blocking itself.
    if (self.arrived_) {
        self.arrived_(loud);
    }
}

void PulseCapture::dropStream() {
    if (stream_ != nullptr) {
        // The callbacks go first, so that our own disconnecting is not reported as a source that
        // went away and answered with a retry.
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
}

void PulseCapture::dropContext() {
    if (context_ != nullptr) {
        // As with the stream, clearing the callbacks first keeps a deliberate disconnect from
        // looking like a lost server.
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

}  // namespace zv::host
