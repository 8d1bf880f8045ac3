// Players find the elements among their visualisations and play a song through each.

#include <gst/play/play.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gst_support.h"
#include "scratch_folder.h"

namespace zv::gstreamer {
namespace {

// Other visualisations on the system may be listed too; only the absence of one of ours fails.
TEST(Players, ListOurNineAmongTheirVisualisations) {
    initGstreamer();
    GstPlayVisualization** listed = gst_play_visualizations_get();
    std::vector<std::string> names;
    // The list ends with a null pointer, and the names are copied because it is freed before they
    // are searched.
    for (GstPlayVisualization** v = listed; *v != nullptr; ++v) {
        names.emplace_back((*v)->name);
    }
    gst_play_visualizations_free(listed);
    for (const ElementName& e : ourElements) {
        EXPECT_NE(std::find(names.begin(), names.end(), e.element), names.end()) << e.element;
    }
}

class Playbin : public testing::TestWithParam<ElementName> {};

TEST_P(Playbin, PlaysAFileToItsEndWithTheElementAsItsVisualisation) {
    initGstreamer();
    const host::ScratchFolder scratch;
    writeDemoWav(scratch / "song.wav", 44100, 2, 0.5);

    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* vis = gst_element_factory_make(GetParam().element, nullptr);
    ASSERT_NE(vis, nullptr) << GetParam().element;
    g_object_set(vis, "settings-folder", (scratch / "settings").c_str(), nullptr);
    GstElement* audioSink = gst_element_factory_make("fakesink", nullptr);
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    // Without sync the sinks do not wait for the clock, so the song need not play in real time.
    g_object_set(audioSink, "sync", FALSE, nullptr);
    g_object_set(videoSink, "sync", FALSE, nullptr);
    gchar* uri = gst_filename_to_uri((scratch / "song.wav").c_str(), nullptr);
    // Audio and visualisation only, as a music player asks.
    constexpr guint audio = 1 << 1, visualisation = 1 << 3;
    // The flags are 2 + 8 = 10. playbin takes over the new elements' floating references, so vis
    // and the two sinks are not released here.
    g_object_set(playbin, "uri", uri, "flags", audio | visualisation, "vis-plugin", vis,
                 "audio-sink", audioSink, "video-sink", videoSink, nullptr);
    g_free(uri);

    EXPECT_EQ(playToEnd(playbin), "");
    // playToEnd has left playbin in the NULL state, so this last reference may go.
    gst_object_unref(playbin);
}

// The element name serves as the test name, which works because it has only letters and digits.
INSTANTIATE_TEST_SUITE_P(Elements, Playbin, testing::ValuesIn(ourElements),
                         [](const testing::TestParamInfo<ElementName>& info) {
                             return std::string(info.param.element);
                         });

}  // namespace
}  // namespace zv::gstreamer
