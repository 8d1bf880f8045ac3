#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "feed/feed_pipeline.h"
#include "feed/feeder.h"
#include "host/audio_file.h"
#include "host/commands.h"
#include "host/demo_source.h"
#include "hosting/host_errors.h"
#include "hosting/host_folders.h"
#include "host/pixel_scale.h"
#include "hosting/plugin_catalogue.h"
#include "hosting/plugin_instance.h"
#include "host/png_frame_writer.h"
#include "hosting/prog_id.h"
#include "hosting/settings_folder.h"

namespace zv::host {
namespace {

std::string frameName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05lld.png", static_cast<long long>(frame));
    return name;
}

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

// Renders the class `progId` into `folder`.
void renderOne(const Arguments& arguments, const PlugInCatalogue& catalogue,
               const std::string& progId, const std::filesystem::path& folder, std::ostream& out,
               std::ostream& progress) {
    const PluginLibrary& library = catalogue.libraryOf(progId);
    const std::unique_ptr<feed::Feeder> feeder = feed::makeFeeder(libraryOf(progId));
    useSettingsFolder(arguments.settingsFolder, library.api(), libraryOf(progId));
    createFolder(folder, "frame folder");
    const std::unique_ptr<AudioSource> source = openSource(arguments, progress);
    FeedReader reader(*source, arguments.gain);

    PlugInInstance instance(library, progId);
    const int32_t scale = arguments.pixelScale.value_or(1);
    instance.resize(scaledSide(arguments.width, scale), scaledSide(arguments.height, scale));
    std::vector<uint32_t> enlarged(scale > 1 ? static_cast<size_t>(arguments.width) *
                                                   static_cast<size_t>(arguments.height)
                                             : 0);

    const feed::FrameRate& fps = *arguments.fps;
    const std::optional<int64_t> fixed = fixedFrameCount(arguments);
    const std::optional<int64_t> expected =
        fixed ? fixed
              : (source->length() ? std::optional<int64_t>(feed::framesFor(
                                        *source->length() * feed::feedRate / source->sampleRate(),
                                        fps, feed::feedRate))
                                  : std::nullopt);
    PngFrameWriter writer;
    int64_t frame = 0;
    try {
        for (;; ++frame) {
            const int64_t start = frame == 0 ? 0 : feed::blockEnd(frame - 1, fps, feed::feedRate);
            const int64_t end = feed::blockEnd(frame, fps, feed::feedRate);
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
            const zv_array& data = feeder->dataFor(reader.history(), end, instance.height());
            if (const int32_t status = instance.draw(data, arguments.trails); status != 0) {
                throw RuntimeFailure(progId + " failed to draw frame " + std::to_string(frame) +
                                     ": " + instance.describe(status));
            }
            const uint32_t* pixels = instance.pixels();
            if (scale > 1) {
                enlarge(pixels, instance.width(), instance.height(), scale, enlarged.data(),
                        arguments.width, arguments.height);
                pixels = enlarged.data();
            }
            writer.write(folder / frameName(frame), arguments.width, arguments.height, pixels);
            progress << "\rframe " << frame + 1;
            if (expected) {
                progress << '/' << *expected;
            }
            progress << std::flush;
        }
    } catch (...) {
        // The error message gets a line of its own rather than the end of the progress line.
        if (frame > 0) {
            progress << '\n';
        }
        throw;
    }
    if (frame == 0) {
        out << "no frames: the render is shorter than one frame at " << fps.text() << " fps\n";
        return;
    }
    progress << '\n';
    const std::filesystem::path where = std::filesystem::absolute(folder).lexically_normal();
    out << "wrote " << frame << " frames of " << progId << " to " << where.string() << " ("
        << frameName(0) << " to " << frameName(frame - 1) << ")\n";
}

}  // namespace

void runRender(const Arguments& arguments, std::ostream& out, std::ostream& progress) {
    const PlugInCatalogue catalogue(pluginFolder(arguments.pluginFolder));
    if (arguments.plugin != allPlugins) {
        renderOne(arguments, catalogue, catalogue.resolve(arguments.plugin), arguments.out, out,
                  progress);
        return;
    }
    for (const std::string& progId : catalogue.ourClasses()) {
        renderOne(arguments, catalogue, progId, arguments.out / progId, out, progress);
    }
}

}  // namespace zv::host
