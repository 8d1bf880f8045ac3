// The elements: one GstAudioVisualizer subclass whose nine concrete types each show one
// plug-in class.
//
// The base class cuts frames from its input as the input's buffers happen to fall, and for
// buffers shorter than two frames it draws one frame per buffer, at any rate. We want frame
// n at n / fps hearing exactly the block zymvis render gives it, so the element takes every
// buffer itself, keeps the sound in its own feed, and hands the base class one tick per due
// frame: a buffer of one silent sample (the frame size we ask of it), stamped with the
// frame's time and marked as a discontinuity so that nothing is left over from the last one.
// The base class then negotiates, times, shades and pushes that frame as it does for its own
// scopes.

#include "gstreamer/visualizer.h"

#include <gst/audio/audio.h>
#include <gst/pbutils/gstaudiovisualizer.h>
#include <gst/pbutils/pbutils-enumtypes.h>
#include <gst/video/video.h>

#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "feed/feeder.h"
#include "feed/frame_rate.h"
#include "gstreamer/frame_copy.h"
#include "gstreamer/plugin_thread.h"
#include "gstreamer/stream_feed.h"
#include "hosting/host_folders.h"
#include "hosting/plugin_catalogue.h"
#include "hosting/plugin_instance.h"
#include "hosting/prog_id.h"
#include "hosting/settings_folder.h"

namespace zv::gstreamer {
namespace {

GST_DEBUG_CATEGORY_STATIC(zymvisDebug);
#define GST_CAT_DEFAULT zymvisDebug

enum Property { PROP_0, PROP_SETTINGS_FOLDER, PROP_TRAILS, PROP_SHADER };

// What a player shows unless the sink asks for something else.
constexpr int defaultWidth = 640;
constexpr int defaultHeight = 360;
constexpr int defaultFps = 30;

// The plug-in libraries take their settings folder for the whole process and read it when an
// object is made, so elements on different threads make their objects one at a time.
std::mutex creationMutex;

// The base class's own handlers of our sink pad, which ours pass on to.
GstPadChainFunction baseChain = nullptr;
GstPadEventFunction baseEvent = nullptr;

// Everything an element keeps besides its GObject parts.
struct ElementState {
    // Properties, under the object lock.
    std::optional<std::filesystem::path> settingsFolder;
    bool trails = false;
    bool shaded = false;

    // Found when the element goes to READY.
    const host::PluginLibrary* library = nullptr;

    // The streaming thread's.
    std::optional<feed::FrameRate> fps;
    std::unique_ptr<StreamFeed> feed;
    GstAudioInfo sound{};
    bool restart = true;
    GstClockTime origin = 0;
    DueFrame pending;
    std::string lastFailure;
    // An error was posted: the stream ends here.
    bool failed = false;
    bool refusedRate = false;

    // The plug-in thread's, but for making and ending that thread.
    std::unique_ptr<PluginThread> thread;
    std::unique_ptr<host::PlugInInstance> instance;
    std::unique_ptr<feed::Feeder> feeder;
};

struct ZymvisVisualizer {
    GstAudioVisualizer parent;
    ElementState* state;
};

struct ZymvisVisualizerClass {
    GstAudioVisualizerClass parent;
    const ElementDescription* description;
};

GType zymvis_visualizer_get_type();
G_DEFINE_ABSTRACT_TYPE(ZymvisVisualizer, zymvis_visualizer, GST_TYPE_AUDIO_VISUALIZER)

ZymvisVisualizer* self(gpointer object) {
    return reinterpret_cast<ZymvisVisualizer*>(object);
}

const ElementDescription& descriptionOf(gpointer object) {
    return *reinterpret_cast<ZymvisVisualizerClass*>(G_OBJECT_GET_CLASS(object))->description;
}

#define ZV_SINK_CAPS \
    "audio/x-raw, format = (string) " GST_AUDIO_NE(S16) ", "          \
    "layout = (string) interleaved, rate = (int) [ 1, MAX ], "        \
    "channels = (int) [ 1, 2 ]"
GstStaticPadTemplate sinkTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS(ZV_SINK_CAPS));

// Frame rates whose parts zymvis render also takes, so that both time frames exactly.
GstStaticPadTemplate srcTemplate = GST_STATIC_PAD_TEMPLATE(
    "src", GST_PAD_SRC, GST_PAD_ALWAYS,
    GST_STATIC_CAPS("video/x-raw, format = (string) { BGRx, RGBx }, width = (int) [ 1, MAX ], "
                    "height = (int) [ 1, MAX ], framerate = (fraction) [ 1/1000000, 1000000/1 ]"));

// The base class's own property that our "shader" stands in front of.
GParamSpec* baseShader() {
    return g_object_class_find_property(G_OBJECT_CLASS(zymvis_visualizer_parent_class), "shader");
}

void setBaseShader(GObject* object, const GValue* value) {
    GParamSpec* base = baseShader();
    G_OBJECT_CLASS(zymvis_visualizer_parent_class)
        ->set_property(object, base->param_id, value, base);
}

void setProperty(GObject* object, guint id, const GValue* value, GParamSpec* pspec) {
    ElementState& state = *self(object)->state;
    switch (id) {
        case PROP_SETTINGS_FOLDER: {
            const char* folder = g_value_get_string(value);
            GST_OBJECT_LOCK(object);
            state.settingsFolder = folder != nullptr && *folder != '\0'
                                       ? std::optional<std::filesystem::path>(folder)
                                       : std::nullopt;
            GST_OBJECT_UNLOCK(object);
            break;
        }
        case PROP_TRAILS:
            GST_OBJECT_LOCK(object);
            state.trails = g_value_get_boolean(value) != FALSE;
            GST_OBJECT_UNLOCK(object);
            break;
        case PROP_SHADER:
            setBaseShader(object, value);
            GST_OBJECT_LOCK(object);
            state.shaded = g_value_get_enum(value) != GST_AUDIO_VISUALIZER_SHADER_NONE;
            GST_OBJECT_UNLOCK(object);
            break;
        default:
            G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
            break;
    }
}

void getProperty(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
    const ElementState& state = *self(object)->state;
    switch (id) {
        case PROP_SETTINGS_FOLDER:
            GST_OBJECT_LOCK(object);
            g_value_set_string(value,
                               state.settingsFolder ? state.settingsFolder->c_str() : nullptr);
            GST_OBJECT_UNLOCK(object);
            break;
        case PROP_TRAILS:
            GST_OBJECT_LOCK(object);
            g_value_set_boolean(value, state.trails);
            GST_OBJECT_UNLOCK(object);
            break;
        case PROP_SHADER: {
            GParamSpec* base = baseShader();
            G_OBJECT_CLASS(zymvis_visualizer_parent_class)
                ->get_property(object, base->param_id, value, base);
            break;
        }
        default:
            G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
            break;
    }
}

// The plug-in folder beside the element library: the build tree's, then an installation's.
std::filesystem::path pluginFolderOfElements() {
    const std::filesystem::path here =
        host::folderOfLibraryHolding(reinterpret_cast<const void*>(&registerElement));
    return host::firstFolder({(here / "../plugins").lexically_normal(),
                              (here / ZYMVIS_INSTALLED_PLUGIN_FOLDER).lexically_normal()},
                             " beside the element library " + here.string());
}

bool findLibrary(ZymvisVisualizer* element) {
    const ElementDescription& description = descriptionOf(element);
    try {
        const host::PlugInCatalogue catalogue(pluginFolderOfElements());
        const host::PluginLibrary& library = catalogue.libraryOf(description.progId);
        for (const std::string& progId : library.classes()) {
            if (progId == description.progId) {
                element->state->library = &library;
                return true;
            }
        }
        GST_ELEMENT_ERROR(
            element, LIBRARY, INIT,
            ("%s offers no class %s", std::string(host::libraryOf(description.progId)).c_str(),
             description.progId),
            (nullptr));
    } catch (const std::exception& e) {
        GST_ELEMENT_ERROR(element, LIBRARY, INIT, ("%s", e.what()), (nullptr));
    }
    return false;
}

// Releases the plug-in object on the thread that made it, and ends that thread.
void releasePlugin(ElementState& state) {
    if (!state.thread) {
        return;
    }
    state.thread->run([&state] {
        state.instance.reset();
        state.feeder.reset();
    });
    state.thread.reset();
}

GstStateChangeReturn changeState(GstElement* element, GstStateChange transition) {
    ElementState& state = *self(element)->state;
    if (transition == GST_STATE_CHANGE_NULL_TO_READY && !findLibrary(self(element))) {
        return GST_STATE_CHANGE_FAILURE;
    }
    if (transition == GST_STATE_CHANGE_READY_TO_PAUSED) {
        state.restart = true;
        state.lastFailure.clear();
        state.failed = false;
        state.refusedRate = false;
    }
    const GstStateChangeReturn result =
        GST_ELEMENT_CLASS(zymvis_visualizer_parent_class)->change_state(element, transition);
    if (transition == GST_STATE_CHANGE_PAUSED_TO_READY) {
        state.feed.reset();
    }
    if (transition == GST_STATE_CHANGE_READY_TO_NULL) {
        releasePlugin(state);
    }
    return result;
}

// The base class fixes what its peer leaves open at 320x200 and 25 fps; we fix it at our
// defaults first, in the peer's answer to the base class's caps query, narrowed to what we
// make so that every field is there to fix.
GstPadProbeReturn preferDefaults(GstPad* pad, GstPadProbeInfo* info, gpointer) {
    GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    GstCaps* answer = nullptr;
    gst_query_parse_caps_result(query, &answer);
    if (answer == nullptr) {
        return GST_PAD_PROBE_OK;
    }
    GstCaps* ours = gst_pad_get_pad_template_caps(pad);
    GstCaps* preferred = gst_caps_make_writable(gst_caps_intersect(answer, ours));
    gst_caps_unref(ours);
    for (guint i = 0; i < gst_caps_get_size(preferred); ++i) {
        GstStructure* s = gst_caps_get_structure(preferred, i);
        gst_structure_fixate_field_nearest_int(s, "width", defaultWidth);
        gst_structure_fixate_field_nearest_int(s, "height", defaultHeight);
        gst_structure_fixate_field_nearest_fraction(s, "framerate", defaultFps, 1);
    }
    gst_query_set_caps_result(query, preferred);
    gst_caps_unref(preferred);
    return GST_PAD_PROBE_OK;
}

GstFlowReturn passToBase(GstPad* pad, GstObject* parent, GstBuffer* tick) {
    GST_BUFFER_FLAG_SET(tick, GST_BUFFER_FLAG_DISCONT);
    return baseChain(pad, parent, tick);
}

// Lets the base class negotiate now, when its source pad asks for it, so that the frame
// rate and size are known before the next frame is chosen: a tick too short for a frame.
GstFlowReturn negotiate(GstPad* pad, GstObject* parent) {
    GstPad* src = gst_element_get_static_pad(GST_ELEMENT(parent), "src");
    const bool wanted = gst_pad_needs_reconfigure(src) || !self(parent)->state->fps;
    gst_object_unref(src);
    if (!wanted) {
        return GST_FLOW_OK;
    }
    const GstFlowReturn flow = passToBase(pad, parent, gst_buffer_new());
    return flow == GST_FLOW_OK && !self(parent)->state->fps ? GST_FLOW_NOT_NEGOTIATED : flow;
}

// Hands the base class one tick for every frame the sound has made ready.
GstFlowReturn pushDueFrames(GstPad* pad, GstObject* parent) {
    GstAudioVisualizer* scope = GST_AUDIO_VISUALIZER(parent);
    ElementState& state = *self(parent)->state;
    for (;;) {
        if (const GstFlowReturn flow = negotiate(pad, parent); flow != GST_FLOW_OK) {
            return flow;
        }
        const std::optional<DueFrame> frame = state.feed->takeDueFrame();
        if (!frame) {
            return GST_FLOW_OK;
        }
        const gsize size = scope->req_spf * static_cast<gsize>(GST_AUDIO_INFO_BPF(&scope->ainfo));
        GstBuffer* tick = gst_buffer_new_allocate(nullptr, size, nullptr);
        gst_buffer_memset(tick, 0, 0, size);
        GST_BUFFER_PTS(tick) = state.origin + static_cast<GstClockTime>(frame->time);
        GST_BUFFER_DURATION(tick) = static_cast<GstClockTime>(frame->duration);
        state.pending = *frame;
        if (const GstFlowReturn flow = passToBase(pad, parent, tick); flow != GST_FLOW_OK) {
            return flow;
        }
        if (state.failed) {
            return GST_FLOW_ERROR;
        }
    }
}

// A stream starts with the first buffer after the caps, a segment or a flush.
GstFlowReturn startStream(GstPad* pad, GstObject* parent, GstBuffer* first) {
    GstAudioVisualizer* scope = GST_AUDIO_VISUALIZER(parent);
    ElementState& state = *self(parent)->state;
    if (GST_AUDIO_INFO_RATE(&scope->ainfo) <= 0) {
        return GST_FLOW_NOT_NEGOTIATED;
    }
    if (const GstFlowReturn flow = negotiate(pad, parent); flow != GST_FLOW_OK) {
        return flow;
    }
    state.feed = std::make_unique<StreamFeed>(GST_AUDIO_INFO_RATE(&scope->ainfo),
                                              GST_AUDIO_INFO_CHANNELS(&scope->ainfo), *state.fps);
    state.sound = scope->ainfo;
    state.origin = GST_BUFFER_PTS_IS_VALID(first) ? GST_BUFFER_PTS(first) : 0;
    state.restart = false;
    return GST_FLOW_OK;
}

GstFlowReturn chain(GstPad* pad, GstObject* parent, GstBuffer* buffer) {
    ElementState& state = *self(parent)->state;
    GstFlowReturn flow = state.failed    ? GST_FLOW_ERROR
                         : state.restart ? startStream(pad, parent, buffer)
                                         : GST_FLOW_OK;
    GstMapInfo map;
    if (flow == GST_FLOW_OK && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const int32_t channels = GST_AUDIO_INFO_CHANNELS(&GST_AUDIO_VISUALIZER(parent)->ainfo);
        const auto* samples = reinterpret_cast<const int16_t*>(map.data);
        const size_t frames = map.size / (sizeof(int16_t) * static_cast<size_t>(channels));
        for (size_t at = 0; at < frames && flow == GST_FLOW_OK;) {
            const size_t count = std::min(state.feed->piece(), frames - at);
            state.feed->push(samples + at * static_cast<size_t>(channels), count);
            at += count;
            flow = pushDueFrames(pad, parent);
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_buffer_unref(buffer);
    return flow;
}

bool sameSound(const GstAudioInfo& a, const GstAudioInfo& b) {
    return GST_AUDIO_INFO_RATE(&a) == GST_AUDIO_INFO_RATE(&b) &&
           GST_AUDIO_INFO_CHANNELS(&a) == GST_AUDIO_INFO_CHANNELS(&b);
}

gboolean sinkEvent(GstPad* pad, GstObject* parent, GstEvent* event) {
    ElementState& state = *self(parent)->state;
    switch (GST_EVENT_TYPE(event)) {
        case GST_EVENT_CAPS: {
            // Caps that repeat the stream's format go on with its sound.
            const gboolean accepted = baseEvent(pad, parent, event);
            if (!sameSound(state.sound, GST_AUDIO_VISUALIZER(parent)->ainfo)) {
                state.restart = true;
            }
            return accepted;
        }
        case GST_EVENT_SEGMENT:
        case GST_EVENT_FLUSH_STOP:
            state.restart = true;
            break;
        case GST_EVENT_EOS:
            // The frames whose periods start before the end are due now.
            if (state.feed && !state.restart && !state.failed) {
                state.feed->finish();
                pushDueFrames(pad, parent);
            }
            break;
        default:
            break;
    }
    return baseEvent(pad, parent, event);
}

gboolean setup(GstAudioVisualizer* scope) {
    ElementState& state = *self(scope)->state;
    const int num = GST_VIDEO_INFO_FPS_N(&scope->vinfo);
    const int den = GST_VIDEO_INFO_FPS_D(&scope->vinfo);
    const std::optional<feed::FrameRate> fps =
        feed::parseFrameRate(std::to_string(num) + "/" + std::to_string(den));
    if (!fps) {
        // The base class tries again with every buffer; one message says it.
        if (!std::exchange(state.refusedRate, true)) {
            GST_ELEMENT_ERROR(scope, CORE, NEGOTIATION,
                              ("cannot time frames at %d/%d fps", num, den),
                              ("both parts of the rate must lie between 1 and 1000000"));
        }
        return FALSE;
    }
    state.fps = fps;
    if (state.feed) {
        state.feed->changeFrameRate(*fps);
    }
    // Our ticks carry no sound, only the moment of a frame; the smallest size will do.
    scope->req_spf = 1;
    return TRUE;
}

// Makes the object on the plug-in thread, the first time a frame needs it.
void makeInstance(ZymvisVisualizer* element, const std::optional<std::filesystem::path>& folder) {
    ElementState& state = *element->state;
    const char* progId = descriptionOf(element).progId;
    const std::string_view library = host::libraryOf(progId);
    const std::lock_guard lock(creationMutex);
    host::useSettingsFolder(folder, state.library->api(), library);
    state.instance = std::make_unique<host::PlugInInstance>(*state.library, progId);
    state.feeder = feed::makeFeeder(library);
}

gboolean render(GstAudioVisualizer* scope, GstBuffer*, GstVideoFrame* video) {
    ZymvisVisualizer* element = self(scope);
    ElementState& state = *element->state;
    GST_OBJECT_LOCK(scope);
    const std::optional<std::filesystem::path> folder = state.settingsFolder;
    const bool trails = state.trails;
    const bool shaded = state.shaded;
    GST_OBJECT_UNLOCK(scope);

    std::string failure;
    try {
        if (!state.thread) {
            state.thread = std::make_unique<PluginThread>();
        }
        state.thread->run([&] {
            if (!state.instance) {
                makeInstance(element, folder);
            }
            state.instance->resize(GST_VIDEO_FRAME_WIDTH(video), GST_VIDEO_FRAME_HEIGHT(video));
            const zv_array& data = state.feeder->dataFor(
                state.feed->history(), state.pending.blockEnd, state.instance->height());
            if (const int32_t status = state.instance->draw(data, trails); status != 0) {
                failure = state.instance->describe(status);
            }
            // A failed frame shows what it painted before it failed, as in a player.
            copyToFrame(state.instance->pixels(), *video, shaded);
        });
    } catch (const std::exception& e) {
        // The base class keeps a lock of its own when render fails, and the next buffer would
        // wait for it for ever; so the frame goes out black and our chain ends the stream.
        GST_ELEMENT_ERROR(scope, LIBRARY, FAILED, ("%s", e.what()), (nullptr));
        state.failed = true;
    }
    // One warning for a run of frames that fail alike, not one per frame.
    if (!failure.empty() && failure != state.lastFailure) {
        GST_ELEMENT_WARNING(
            scope, LIBRARY, FAILED,
            ("%s failed to draw a frame: %s", descriptionOf(element).progId, failure.c_str()),
            (nullptr));
    }
    state.lastFailure = failure;
    return TRUE;
}

void finalize(GObject* object) {
    ElementState* state = self(object)->state;
    releasePlugin(*state);
    delete state;
    G_OBJECT_CLASS(zymvis_visualizer_parent_class)->finalize(object);
}

void zymvis_visualizer_class_init(ZymvisVisualizerClass* klass) {
    GST_DEBUG_CATEGORY_INIT(zymvisDebug, "zymvis", 0, "zymvis visualisations");
    GObjectClass* objectClass = G_OBJECT_CLASS(klass);
    objectClass->set_property = setProperty;
    objectClass->get_property = getProperty;
    objectClass->finalize = finalize;

    g_object_class_install_property(
        objectClass, PROP_SETTINGS_FOLDER,
        g_param_spec_string("settings-folder", "Settings folder",
                            "Where Zym_vis.ini lives (by default the user's zymvis "
                            "configuration folder, given a starter file when it has none)",
                            nullptr,
                            static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS |
                                                     GST_PARAM_MUTABLE_READY)));
    g_object_class_install_property(
        objectClass, PROP_TRAILS,
        g_param_spec_boolean("trails", "Trails",
                             "Paint each frame over the previous one instead of on black", FALSE,
                             static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS |
                                                      GST_PARAM_MUTABLE_PLAYING)));
    // The base class's shader by default fades the last frame under the next; our frames are
    // the plug-in's own pixels unless a shader is asked for.
    g_object_class_install_property(
        objectClass, PROP_SHADER,
        g_param_spec_enum("shader", "shader type",
                          "Shader function to apply on each frame, under what the plug-in paints",
                          GST_TYPE_AUDIO_VISUALIZER_SHADER, GST_AUDIO_VISUALIZER_SHADER_NONE,
                          static_cast<GParamFlags>(G_PARAM_READWRITE | GST_PARAM_CONTROLLABLE |
                                                   G_PARAM_STATIC_STRINGS)));

    GstElementClass* elementClass = GST_ELEMENT_CLASS(klass);
    elementClass->change_state = changeState;
    gst_element_class_add_static_pad_template(elementClass, &sinkTemplate);
    gst_element_class_add_static_pad_template(elementClass, &srcTemplate);

    GstAudioVisualizerClass* scopeClass = GST_AUDIO_VISUALIZER_CLASS(klass);
    scopeClass->setup = setup;
    scopeClass->render = render;
}

void zymvis_visualizer_init(ZymvisVisualizer* element) {
    element->state = new ElementState;
    GstPad* sink = gst_element_get_static_pad(GST_ELEMENT(element), "sink");
    baseChain = GST_PAD_CHAINFUNC(sink);
    baseEvent = GST_PAD_EVENTFUNC(sink);
    gst_pad_set_chain_function(sink, chain);
    gst_pad_set_event_function(sink, sinkEvent);
    gst_object_unref(sink);

    GstPad* src = gst_element_get_static_pad(GST_ELEMENT(element), "src");
    gst_pad_add_probe(
        src,
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM | GST_PAD_PROBE_TYPE_PULL),
        preferDefaults, nullptr, nullptr);
    gst_object_unref(src);

    GValue none = G_VALUE_INIT;
    g_value_init(&none, GST_TYPE_AUDIO_VISUALIZER_SHADER);
    g_value_set_enum(&none, GST_AUDIO_VISUALIZER_SHADER_NONE);
    setBaseShader(G_OBJECT(element), &none);
    g_value_unset(&none);
}

void concreteClassInit(gpointer klass, gpointer data) {
    const auto* description = static_cast<const ElementDescription*>(data);
    reinterpret_cast<ZymvisVisualizerClass*>(klass)->description = description;
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(klass), description->longName,
                                          "Visualization", description->description,
                                          "zymvis developers");
}

}  // namespace

bool registerElement(GstPlugin* plugin, const ElementDescription& description) {
    // GStreamer names an element after its type without "Gst": zymvisspectrum0.
    std::string typeName = std::string("Gst") + description.name;
    typeName[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(typeName[3])));
    GType type = g_type_from_name(typeName.c_str());
    if (type == 0) {
        GTypeInfo info{};
        info.class_size = sizeof(ZymvisVisualizerClass);
        info.class_init = concreteClassInit;
        info.class_data = &description;
        info.instance_size = sizeof(ZymvisVisualizer);
        type = g_type_register_static(zymvis_visualizer_get_type(), typeName.c_str(), &info,
                                      static_cast<GTypeFlags>(0));
    }
    return gst_element_register(plugin, description.name, GST_RANK_NONE, type) != FALSE;
}

}  // namespace zv::gstreamer
