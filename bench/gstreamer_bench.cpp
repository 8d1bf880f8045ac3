// Frames per second of each element at 1280x720 from a test tone, beside GStreamer's own
// wavescope and spectrascope on the same pipeline in the same run.

#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int frames = 60;

void initGstreamer() {
    static const bool ready = [] {
        setenv("GST_PLUGIN_PATH", ELEMENT_FOLDER, 1);
        setenv("GST_REGISTRY", REGISTRY_FILE, 1);
        gst_init(nullptr, nullptr);
        return true;
    }();
    (void)ready;
}

GstPadProbeReturn countFrame(GstPad*, GstPadProbeInfo*, gpointer count) {
    ++*static_cast<std::atomic<int>*>(count);
    return GST_PAD_PROBE_OK;
}

// The frames `element` makes per second of wall-clock time from two seconds of pink noise.
double framesPerSecond(const std::string& element) {
    initGstreamer();
    static const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / "zymvis-gstreamer-bench";
    const bool ours = element.rfind("zymvis", 0) == 0;
    // Buffers of three frame periods: the base class of GStreamer's scopes then makes one
    // frame per period too.
    const std::string description =
        "audiotestsrc wave=pink-noise samplesperbuffer=4410 num-buffers=" +
        std::to_string(frames / 3) + " ! audio/x-raw,rate=44100,channels=2 ! " + element +
        (ours ? " settings-folder=" + settings.string() : "") +
        " ! video/x-raw,width=1280,height=720,framerate=30/1 ! fakesink name=sink sync=false";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    std::atomic<int> count{0};
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, countFrame, &count, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);

    const auto start = std::chrono::steady_clock::now();
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 120 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (end != nullptr) {
        gst_message_unref(end);
    }
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return count.load() / took.count();
}

void elementFrames(benchmark::State& state, const char* element) {
    double ours = 0, wavescope = 0, unshaded = 0, spectrascope = 0;
    for (auto _ : state) {
        ours = framesPerSecond(element);
        wavescope = framesPerSecond("wavescope");
        spectrascope = framesPerSecond("spectrascope");
        // Their default shader fades every pixel of every frame; ours is off by default.
        unshaded = framesPerSecond("wavescope shader=none");
    }
    state.counters["fps"] = ours;
    state.counters["vs_wavescope"] = ours / wavescope;
    state.counters["vs_spectrascope"] = ours / spectrascope;
    state.counters["vs_unshaded_wavescope"] = ours / unshaded;
}

#define ZV_ELEMENT_BENCH(name) \
    BENCHMARK_CAPTURE(elementFrames, name, #name)->Iterations(3)->Unit(benchmark::kMillisecond)

ZV_ELEMENT_BENCH(zymvisoscilloscope);
ZV_ELEMENT_BENCH(zymvisspectrum);
ZV_ELEMENT_BENCH(zymvisledbars);
ZV_ELEMENT_BENCH(zymvisfire);
ZV_ELEMENT_BENCH(zymvispeaks);
ZV_ELEMENT_BENCH(zymvisscope);
ZV_ELEMENT_BENCH(zymvisplainbars);
ZV_ELEMENT_BENCH(zymvisfrequencywaves);
ZV_ELEMENT_BENCH(zymvisbars2);

}  // namespace
