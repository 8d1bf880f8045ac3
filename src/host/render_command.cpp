#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "feed/feed_pipeline.h"
#include "feed/feeder.h"
#include "host/audio_file.h"
#include "host/commands.h"
#include "host/demo_source.h"
#include "host/pixel_scale.h"
#include "host/plugin_creation.h"
#include "host/render_outputs.h"
#include "host/render_progress.h"
#include "hosting/host_errors.h"
#include "hosting/host_folders.h"
#include "hosting/plugin_catalogue.h"
#include "hosting/plugin_instance.h"
#include "hosting/prog_id.h"
#include "hosting/settings_folder.h"

namespace zv::host {
namespace {

std::unique_ptr<AudioSource> openSource(const Arguments& arguments, std::ostream& warnings) {
    if (arguments.input) {
        return std::make_unique<AudioFile>(*arguments.input, warnings);
    }
    return std::make_unique<DemoSource>();
}

// How many frames to render when the length is fixed: --seconds, or 5 s of the endless demo.
// Nothing means every frame of the input file.
std::optional<int64_t> fixedFrameCount(const Arguments& arguments) {
    const feed::FrameRate& fps = *arguments.fps;
    const std::optional<double> seconds =
        arguments.seconds ? arguments.seconds
                          : (arguments.input ? std::nullopt : std::optional<double>(5.0));
    if (!seconds) {
        return std::nullopt;
    }
    // The small allowance keeps 0.7 s at 30 fps at 21 frames despite its binary rounding.
    return static_cast<int64_t>(std::floor(*seconds * fps.perSecond() + 1e-9));
}

// Reads the source into the feed as far as the frames need it.
class FeedReader {
  public:
    FeedReader(AudioSource& source, const feed::GainSettings& gain)
        : source_(source),
          pipeline_(source.sampleRate(), source.channels(), gain),
          chunk_(pipeline_.piece() * static_cast<size_t>(source.channels())) {}

    // Makes the history reach `end`, or as far as the source goes.
    void feedUntil(int64_t end) {
        while (!ended_ && pipeline_.history().end() < end) {
            const size_t got = source_.read(chunk_.data(), pipeline_.piece());
            if (got == 0) {
                pipeline_.finish();
                ended_ = true;
            } else {
                pipeline_.push(chunk_.data(), got);
            }
        }
    }
    // Whether the sound has ended before `position`.
    bool endedBefore(int64_t position) const {
        return ended_ && position >= pipeline_.history().end();
    }
    const feed::SampleHistory& history() const { return pipeline_.history(); }

  private:
    AudioSource& source_;
    feed::FeedPipeline pipeline_;
    std::vector<float> chunk_;
    bool ended_ = false;
};

// Where --start puts the render in the feed. The source is moved on by whole seconds, which
// land on whole feed samples at any rate, and one second short of the start, so the first
// frames hear the sound before it as they would have in a render from the beginning.
struct StartPoint {
    int64_t sourceFrames = 0;
    // Where frame 0's period begins, in feed samples after the point the source was moved to.
    int64_t feedOffset = 0;
    // Where it begins, in feed samples of the whole source.
    int64_t feedStart = 0;
};

StartPoint startPoint(double start, int32_t sourceRate) {
    StartPoint point;
    point.feedStart = static_cast<int64_t>(std::llround(start * feed::feedRate));
    const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(std::floor(start)) - 1, 0);
    point.sourceFrames = seconds * sourceRate;
    point.feedOffset = point.feedStart - seconds * feed::feedRate;
    return point;
}

// Renders the class `progId`.
void renderOne(const Arguments& arguments, const PlugInCatalogue& catalogue,
               const std::string& progId, std::ostream& out, std::ostream& progress,
               ProgressStyle style) {
    const PluginLibrary& library = catalogue.libraryOf(progId);
    const std::unique_ptr<feed::Feeder> feeder = feed::makeFeeder(libraryOf(progId));
    const std::optional<std::filesystem::path> settings =
        useSettingsFolder(arguments.settingsFolder, library.api(), libraryOf(progId));
    const std::unique_ptr<AudioSource> source = openSource(arguments, progress);
    const StartPoint begin = startPoint(arguments.start, source->sampleRate());
    source->skip(begin.sourceFrames);
    FeedReader reader(*source, arguments.gain);

    const std::unique_ptr<PlugInInstance> instance = createPlugIn(library, progId, settings);
    const int32_t scale = arguments.pixelScale.value_or(1);
    instance->resize(scaledSide(arguments.width, scale), scaledSide(arguments.height, scale));
    std::vector<uint32_t> enlarged(scale > 1 ? static_cast<size_t>(arguments.width) *
                                                   static_cast<size_t>(arguments.height)
                                             : 0);

    const feed::FrameRate& fps = *arguments.fps;
    const std::optional<int64_t> fixed = fixedFrameCount(arguments);
    const std::optional<int64_t> expected =
        fixed ? fixed
              : (source->length() ? std::optional<int64_t>(feed::framesFor(
                                        *source->length() * feed::feedRate / source->sampleRate() -
                                            begin.feedStart,
                                        fps, feed::feedRate))
                                  : std::nullopt);
    RenderOutputs outputs(arguments, progId, fixed);
    RenderProgress shown(progress, style, progId, expected);
    int64_t frame = 0;
    try {
        for (;; ++frame) {
            const int64_t start = begin.feedOffset +
                                  (frame == 0 ? 0 : feed::blockEnd(frame - 1, fps, feed::feedRate));
            const int64_t end = begin.feedOffset + feed::blockEnd(frame, fps, feed::feedRate);
            if (fixed) {
                if (frame >= *fixed) {
                    break;
                }
            } else {
                // The whole input: frames while their period starts within the sound.
                reader.feedUntil(start + 1);
                if (reader.endedBefore(start)) {
                    break;
                }
            }
            reader.feedUntil(end);
            const zv_array& data = feeder->dataFor(reader.history(), end, instance->height());
            if (const int32_t status = instance->draw(data, arguments.trails); status != 0) {
                throw RuntimeFailure(progId + " failed to draw frame " + std::to_string(frame) +
                                     ": " + instance->describe(status));
            }
            const uint32_t* pixels = instance->pixels();
            if (scale > 1) {
                enlarge(pixels, instance->width(), instance->height(), scale, enlarged.data(),
                        arguments.width, arguments.height);
                pixels = enlarged.data();
            }
            outputs.write(frame, pixels);
            shown.frameDone();
        }
        outputs.finish(frame);
    } catch (...) {
        shown.abandon();
        throw;
    }
    shown.finish();
    outputs.report(frame, out);
}

}  // namespace

void runRender(const Arguments& arguments, std::ostream& out, std::ostream& progress,
               ProgressStyle style) {
    const PlugInCatalogue catalogue(pluginFolder(arguments.pluginFolder));
    if (arguments.plugin != allPlugins) {
        renderOne(arguments, catalogue, catalogue.resolve(arguments.plugin), out, progress, style);
        return;
    }
    for (const std::string& progId : catalogue.ourClasses()) {
        renderOne(arguments, catalogue, progId, out, progress, style);
    }
}

}  // namespace zv::host
