/*
 * Asks the PulseAudio server which sources it has and which of them monitors the default output,
 * and words the answer for people. Asking owns a private main loop and context; connect() must
 * succeed before a question is put, and wait() runs the loop until its callback has delivered the
 * answer into the same object.
 */
#include "host/sound_sources.h"

#include <pulse/pulseaudio.h>

#include <chrono>

#include "hosting/host_errors.h"

namespace zv::host {

std::string describeSources(const std::vector<SoundSource>& sources,
                            const std::string& defaultMonitor) {
    std::string text;
    for (const SoundSource& source : sources) {
        text += (source.name == defaultMonitor ? "* " : "  ") + source.name + "  " +
                source.description + (source.name == defaultMonitor ? "  (default)" : "") + "\n";
    }
    return text;
}

std::string chooseSource(const std::optional<std::string>& named,
                         const std::string& defaultMonitor) {
    // A named source is passed on as given, without looking it up among the sources.
    return named ? *named : defaultMonitor;
}

namespace {

constexpr auto patience = std::chrono::seconds(5);

// A connection of our own for a few questions, given up after a few seconds.
struct Asking {
    // Declared before the context, whose initializer needs this loop's API.
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "zymvis");
    std::vector<SoundSource> sources;
    std::string defaultSink;
    std::string defaultMonitor;

    // The context goes before the loop it runs on. As connecting is a separate call and not part
    // of construction, this also runs when connect() throws.
    ~Asking() {
        pa_context_disconnect(context);
        pa_context_unref(context);
        pa_mainloop_free(loop);
    }

    bool broken() const {
        const pa_context_state_t state = pa_context_get_state(context);
        return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
    }

    [[noreturn]] void fail() const {
        throw RuntimeFailure(std::string("no sound server: ") +
                             pa_strerror(pa_context_errno(context)));
    }

    void connect() {
        // With NOAUTOSPAWN a missing server is an error; none is started just to answer.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            fail();
        }
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (pa_context_get_state(context) != PA_CONTEXT_READY) {
            if (broken() || std::chrono::steady_clock::now() > deadline) {
                fail();
            }
            // The connection advances only while the loop runs, so the state is read again after
            // each turn.
            pa_mainloop_iterate(loop, 1, nullptr);
        }
    }

    // Takes over the caller's reference to the operation and releases it on both ways out.
    void wait(pa_operation* operation) {
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            if (broken()) {
                pa_operation_unref(operation);
                fail();
            }
            pa_mainloop_iterate(loop, 1, nullptr);
        }
        pa_operation_unref(operation);
    }
};

}  // namespace

std::vector<SoundSource> listSoundSources(std::string& defaultMonitor) {
    Asking asking;
    asking.connect();
    // The order is needed: the server names its default sink, and the last question asks that sink
    // for its monitor.
    asking.wait(pa_context_get_server_info(
        asking.context,
        [](pa_context*, const pa_server_info* info, void* data) {
            // These callbacks capture nothing, as a C function pointer requires, so the object
            // arrives through `data`.
            auto& a = *static_cast<Asking*>(data);
            if (info != nullptr && info->default_sink_name != nullptr) {
                a.defaultSink = info->default_sink_name;
            }
        },
        &asking));
    asking.wait(pa_context_get_source_info_list(
        asking.context,
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto& a = *static_cast<Asking*>(data);
            // A list callback is called once more at the end with `eol` set and no entry to read.
            if (eol == 0 && info != nullptr) {
                a.sources.push_back({info->name, info->description ? info->description : ""});
            }
        },
        &asking));
    if (!asking.defaultSink.empty()) {
        asking.wait(pa_context_get_sink_info_by_name(
            asking.context, asking.defaultSink.c_str(),
            [](pa_context*, const pa_sink_info* info, int eol, void* data) {
                auto& a = *static_cast<Asking*>(data);
                if (eol == 0 && info != nullptr && info->monitor_source_name != nullptr) {
                    a.defaultMonitor = info->monitor_source_name;
                }
            },
            &asking));
    }
    // Set only after the questions succeed; a failure throws and leaves the caller's string as it
    // was. It comes out empty when there is no default sink.
    defaultMonitor = asking.defaultMonitor;
    return asking.sources;
}

}  // namespace zv::host
