/*
 * Runs GStreamer pipelines inside the test program and hands their video frames back as plain
 * pixels. framesOf builds a pipeline from text, hangs takeSample on its appsink and lets playToEnd
 * wait on the bus; meanwhile the streaming thread decodes each sample into a Collector on
 * framesOf's stack. That Collector stays valid because playToEnd brings the pipeline to NULL,
 * which stops streaming, before it returns. The environment must be set before gst_init, so
 * initGstreamer does both, once. A WAV writer supplies the input files.
 */
#include "gst_support.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <mutex>

#include "host/demo_signal.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// GLib allocates for good in its library constructor, which LeakSanitizer takes for a leak.
// GLib keeps no frame pointers, so only the full unwinder sees where an allocation came from;
// with it, what GLib allocates later on our behalf is still checked.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // Drops leak reports whose allocation stack passes through _dl_init, the loader's step that
    // runs library constructors.
    return "leak:_dl_init\n";
}

namespace zv::gstreamer {

// Other tests take their parameters from this table, so a new row is also compared with the
// renderer and played in playbin.
const std::vector<ElementName> ourElements{
    {"zymvisoscilloscope", "Zym_visOscillscope.Oscillscope"},
    {"zymvisspectrum", "Zym_visSpectrum.Spectrum"},
    {"zymvisledbars", "Bars.LEDBars"},
    {"zymvisfire", "Bars.Fire"},
    {"zymvispeaks", "Bars.Peaks"},
    {"zymvisscope", "Bars.Scope"},
    {"zymvisplainbars", "Bars.PlainBars"},
    {"zymvisfrequencywaves", "Bars.FrequencyWaves"},
    {"zymvisbars2", "Bars.Bars2"},
};

std::map<std::string, std::string> gstreamerEnvironment() {
    // One registry for the build tree's tests, so the system's plug-ins are scanned once;
    // scanned in the process itself, so a sanitizer build's element library is loaded by a
    // program built the same way.
    return {{"GST_PLUGIN_PATH", ELEMENT_FOLDER},
            {"GST_REGISTRY", REGISTRY_FILE},
            {"GST_REGISTRY_FORK", "no"}};
}

// Later calls return at once, so any test may call this first, alone or after others.
void initGstreamer() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [name, value] : gstreamerEnvironment()) {
            // The 1 overwrites a value from the caller's shell, so the tests use the build tree's
            // plug-ins and registry whatever the user has set.
            setenv(name.c_str(), value.c_str(), 1);
        }
        {
#if defined(__SANITIZE_ADDRESS__)
            // Without a registry yet, gst_init scans every plug-in of the system in this
            // process, and some keep what they allocate for the life of the process.
            const __lsan::ScopedDisabler systemPlugins;
#endif
            gst_init(nullptr, nullptr);
        }
    });
}

// Borrows the pipeline: it is left in the NULL state, and the caller still has to unref it.
std::string playToEnd(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    std::string error;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        error = "the pipeline would not start";
    }
    // Any end-of-stream or error message ends the loop, and so does a null one after 60 seconds,
    // so the wait covers the whole run and not each frame.
    for (bool ended = false; !ended;) {
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (message == nullptr) {
            if (error.empty()) {
                error = "the pipeline stalled";
            }
            break;
        }
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* e = nullptr;
            gst_message_parse_error(message, &e, nullptr);
            // The first text stays, so a start that failed is not renamed by a message that
            // follows.
            if (error.empty()) {
                error = e->message;
            }
            g_error_free(e);
        }
        ended = true;
        gst_message_unref(message);
    }
    // An element has to be in the NULL state before its last reference goes, and this also stops
    // the streaming threads.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    return error;
}

namespace {

// Shared state between framesOf, which owns it, and takeSample, which gets it as the callback's
// user data on the streaming thread.
struct Collector {
    GstElement* pipeline = nullptr;
    const std::function<void(GstElement*, size_t)>* onFrame = nullptr;
    std::mutex mutex;
    std::vector<Frame> frames;
};

Frame decoded(GstSample* sample) {
    GstVideoInfo info;
    gst_video_info_from_caps(&info, gst_sample_get_caps(sample));
    GstVideoFrame video;
    Frame frame;
    // A failed map is recorded as a test failure and gives an empty frame, so the frame count
    // still matches the samples received.
    if (!gst_video_frame_map(&video, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        ADD_FAILURE() << "a frame that does not map";
        return frame;
    }
    frame.time = GST_BUFFER_PTS(gst_sample_get_buffer(sample));
    frame.width = GST_VIDEO_FRAME_WIDTH(&video);
    frame.height = GST_VIDEO_FRAME_HEIGHT(&video);
    const bool bgrx = GST_VIDEO_FRAME_FORMAT(&video) == GST_VIDEO_FORMAT_BGRx;
    for (int32_t y = 0; y < frame.height; ++y) {
        // Rows are found by the stride, which may be larger than 4 * width when the buffer pads
        // them.
        const auto* row = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&video, 0)) +
                          y * GST_VIDEO_FRAME_PLANE_STRIDE(&video, 0);
        for (int32_t x = 0; x < frame.width; ++x) {
            const uint8_t* p = row + 4 * x;
            // Any format but BGRx is read as RGBx, so the caps must allow no other. BGRx bytes 01
            // 02 03 have red 3 and blue 1 and become 0x030201, as do RGBx bytes 03 02 01.
            const uint32_t red = bgrx ? p[2] : p[0];
            const uint32_t blue = bgrx ? p[0] : p[2];
            frame.pixels.push_back(red << 16 | uint32_t{p[1]} << 8 | blue);
        }
    }
    gst_video_frame_unmap(&video);
    return frame;
}

GstFlowReturn takeSample(GstAppSink* sink, gpointer data) {
    auto& collector = *static_cast<Collector*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    // A null sample means the sink has ended or been stopped, so there is nothing to count or
    // release.
    if (sample == nullptr) {
        return GST_FLOW_EOS;
    }
    size_t count = 0;
    {
        // The lock covers only the list. It is released before onFrame runs, so a slow callback or
        // one that changes the pipeline does not hold it.
        const std::lock_guard lock(collector.mutex);
        collector.frames.push_back(decoded(sample));
        count = collector.frames.size();
    }
    gst_sample_unref(sample);
    // An empty std::function, the default, tests false and must not be called.
    if (*collector.onFrame) {
        (*collector.onFrame)(collector.pipeline, count);
    }
    return GST_FLOW_OK;
}

}  // namespace

std::vector<Frame> framesOf(const std::string& description,
                            const std::function<void(GstElement*, size_t)>& onFrame,
                            std::string* error) {
    initGstreamer();
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &parseError);
    if (pipeline == nullptr) {
        ADD_FAILURE() << description << ": " << parseError->message;
        g_error_free(parseError);
        return {};
    }
    // The parser can return a pipeline together with an error it could recover from; that pipeline
    // is still played.
    if (parseError != nullptr) {
        g_error_free(parseError);
    }
    Collector collector;
    collector.pipeline = pipeline;
    collector.onFrame = &onFrame;
    // The lookup returns a reference of its own, released below once the callbacks are set; the
    // pipeline keeps the sink alive.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = takeSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &collector, nullptr);
    gst_object_unref(sink);
    const std::string failure = playToEnd(pipeline);
    gst_object_unref(pipeline);
    // A caller that passes `error` expects to judge the failure itself; for the others it fails
    // the test here.
    if (error != nullptr) {
        *error = failure;
    } else {
        EXPECT_EQ(failure, "") << description;
    }
    return std::move(collector.frames);
}

// The demo is read by frame number, without conversion, so `rate` sets only the length and the
// header: 0.5 seconds at 44100 Hz are 22050 frames.
void writeDemoWav(const std::filesystem::path& file, int32_t rate, int32_t channels,
                  double seconds) {
    const host::AudioClip demo = host::demoSignal();
    const auto frames = static_cast<int64_t>(seconds * rate);
    std::vector<int16_t> samples;
    for (int64_t f = 0; f < frames; ++f) {
        for (int32_t c = 0; c < channels; ++c) {
            // Samples are interleaved, and channel c reads 777 * c frames further on, so the
            // channels differ and a host that took just one would be noticed.
            samples.push_back(demo.sampleAt(f + 777 * c));
        }
    }
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    // This call counts single samples over all channels, not frames.
    sf_write_short(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
}

}  // namespace zv::gstreamer
