/*
 * Renders plug-ins to numbered PNG files, driven by an audio file or the demo signal. The audio is
 * obtained once, then each plug-in goes through the same steps: load its library, hand over the
 * settings folder, create the object and a surface, and draw frame by frame. For each frame the
 * feeder supplies the data at that moment, the plug-in draws on the surface, and the pixels are
 * queued for the PNG writer. Errors travel as UsageError or RuntimeFailure exceptions, and one of
 * them ends the whole run, including the plug-ins still to come.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "host/audio_file.h"
#include "host/commands.h"
#include "host/demo_signal.h"
#include "host/feeder.h"
#include "host/host_errors.h"
#include "host/host_folders.h"
#include "host/plugin_library.h"
#include "host/png_frame_writer.h"
#include "host/prog_id.h"
#include "host/starter_settings.h"

namespace zv::host {
namespace {

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Loads the library of the plug-in, telling a name nobody offers (a usage mistake) from
// one of our libraries gone missing (a broken build or installation).
std::unique_ptr<PluginLibrary> loadLibraryOf(const std::string& plugin,
                                             const std::filesystem::path& folder) {
    const std::string_view name = libraryOf(plugin);
    const std::filesystem::path file = libraryFile(folder, name);
    std::error_code error;
    // With an error code given, exists() does not throw; a file whose state cannot be read counts
    // as absent. An absent library of our own passes this check and is left to the PluginLibrary
    // constructor.
    if (!std::filesystem::exists(file, error) &&
        std::find(ourLibraries.begin(), ourLibraries.end(), name) == ourLibraries.end()) {
        throw UsageError("unknown plug-in " + inQuotes(plugin) + ": there is no " +
                         file.filename().string() + " in " + folder.string());
    }
    auto library = std::make_unique<PluginLibrary>(file);
    const auto classes = library->classes();
    // The library may be there without offering this class, so the message lists the classes it
    // has.
    if (std::find(classes.begin(), classes.end(), plugin) == classes.end()) {
        std::string offered;
        for (const std::string& progId : classes) {
            offered += (offered.empty() ? "" : ", ") + progId;
        }
        throw UsageError("unknown plug-in " + inQuotes(plugin) + ": " + file.filename().string() +
                         " offers " + (offered.empty() ? "nothing" : offered));
    }
    return library;
}

// A folder that already exists is no error, and missing parents are made too. `what` only words
// the message.
void createFolder(const std::filesystem::path& folder, std::string_view what) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw RuntimeFailure("cannot create the " + std::string(what) + " " + folder.string() +
                             ": " + error.message());
    }
}

// Settles the folder in order of preference: the one named in the arguments, then the default
// worked out from the environment, then none. The folder is made, and filled with starter settings
// for the two libraries named below, before the library is told of it.
void setSettingsFolder(const Arguments& arguments, const PluginApi& api, std::string_view library) {
    const std::optional<std::filesystem::path> named =
        arguments.settingsFolder
            ? arguments.settingsFolder
            : defaultSettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!named) {
        // With nowhere else to go the libraries keep their settings beside themselves.
        return;
    }
    // The library keeps the folder for later calls; an absolute one means the same then.
    const std::filesystem::path folder = std::filesystem::absolute(*named);
    createFolder(folder, "settings folder");
    if (library == "Zym_visOscillscope" || library == "Zym_visSpectrum") {
        writeStarterSettings(folder);
    }
    if (const int32_t status = api.setSettingsFolder(folder.c_str()); status != 0) {
        throw RuntimeFailure("cannot use the settings folder " + folder.string() + ": error " +
                             std::to_string(status) + ": " + api.errorDescription());
    }
}

// Pads to five digits but cuts nothing off: 7 gives frame_00007.png and 123456 gives
// frame_123456.png. Even the longest 64-bit number needs only 31 bytes with the terminator, so the
// name fits.
std::string frameName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05lld.png", static_cast<long long>(frame));
    return name;
}

// Renders the one plug-in `arguments.plugin` into `arguments.out`.
void renderOne(const Arguments& arguments, const AudioClip& audio, std::ostream& out,
               std::ostream& progress) {
    // Declared first and so destroyed last: the object and the surface below are released through
    // functions of this library, which must still be loaded then.
    const std::unique_ptr<PluginLibrary> library =
        loadLibraryOf(arguments.plugin, pluginFolder(arguments.pluginFolder));
    const PluginApi& api = library->api();
    const std::unique_ptr<Feeder> feeder = makeFeeder(libraryOf(arguments.plugin));
    setSettingsFolder(arguments, api, libraryOf(arguments.plugin));
    createFolder(arguments.out, "frame folder");

    zv_object* created = nullptr;
    if (const int32_t status = api.create(arguments.plugin.c_str(), &created); status != 0) {
        throw RuntimeFailure("cannot create " + arguments.plugin + ": error " +
                             std::to_string(status) + ": " + api.errorDescription());
    }
    // From here the object is released on every way out, exceptions included.
    const std::unique_ptr<zv_object, decltype(api.release)> object(created, api.release);
    const std::unique_ptr<zv_surface, decltype(api.surfaceFree)> surface(
        api.surfaceNew(arguments.width, arguments.height), api.surfaceFree);
    if (!surface) {
        throw RuntimeFailure("cannot make a surface of " + std::to_string(arguments.width) + "x" +
                             std::to_string(arguments.height) + ": " + api.errorDescription());
    }

    // The small allowance keeps 0.7 s at 30 fps at 21 frames despite its binary rounding.
    const auto frames = static_cast<int64_t>(std::floor(arguments.seconds * arguments.fps + 1e-9));
    PngFrameWriter writer;
    // Declared outside the try so that the handler can tell whether a progress line has been
    // begun.
    int64_t frame = 0;
    try {
        for (; frame < frames; ++frame) {
            // Worked out from the frame number each time, so rounding does not build up: at 44100
            // Hz and 24 fps frame 1 starts at sample 1837 (from 1837.5) and frame 2 at exactly
            // 3675.
            const int64_t position = frame * audio.sampleRate / arguments.fps;
            const zv_array& data = feeder->dataAt(audio, position);
            // With trails on, the previous picture stays on the surface for the plug-in to draw
            // over; otherwise each frame starts from black. The cast makes the product a size_t
            // before it can overflow an int.
            if (!arguments.trails) {
                std::fill_n(api.surfacePixels(surface.get()),
                            static_cast<size_t>(arguments.width) * arguments.height, 0u);
            }
            // The height is passed before the width here, the other way round from surfaceNew.
            const int32_t status = api.drawVis(object.get(), surface.get(), &data,
                                               static_cast<float>(arguments.height),
                                               static_cast<float>(arguments.width));
            if (status != 0) {
                throw RuntimeFailure(arguments.plugin + " failed to draw frame " +
                                     std::to_string(frame) + ": error " + std::to_string(status) +
                                     ": " + api.errorDescription());
            }
            // The writer copies the pixels, so the surface can be drawn on again at once. A
            // failure thrown here may belong to an earlier frame.
            writer.write(arguments.out / frameName(frame), arguments.width, arguments.height,
                         api.surfacePixels(surface.get()));
            progress << "\rframe " << frame + 1 << '/' << frames << std::flush;
        }
    } catch (...) {
        // The error message gets a line of its own rather than the end of the progress line.
        if (frame > 0) {
            progress << '\n';
        }
        throw;
    }
    // A render of 0.02 s at 30 fps comes to 0.6 frames, rounded down to none. It is reported apart
    // because the summary below names the last frame, which would be number -1.
    if (frames == 0) {
        out << "no frames: " << arguments.seconds << " s is shorter than one frame at "
            << arguments.fps << " fps\n";
        return;
    }
    // Must come before the success message: it waits for the queued files and throws if one
    // failed, whereas the writer's destructor would keep that quiet.
    writer.finish();
    progress << '\n';
    const std::filesystem::path where = std::filesystem::absolute(arguments.out).lexically_normal();
    out << "wrote " << frames << " frames of " << arguments.plugin << " to " << where.string()
        << " (" << frameName(0) << " to " << frameName(frames - 1) << ")\n";
}

// Every class of our libraries, in the order `list` prints them.
std::vector<std::string> allClasses(const Arguments& arguments) {
    const std::filesystem::path folder = pluginFolder(arguments.pluginFolder);
    std::vector<std::string> plugins;
    for (std::string_view name : ourLibraries) {
        // Each library object lasts for one turn of the loop, so the names are copied out as
        // strings.
        const PluginLibrary library(libraryFile(folder, name));
        for (const std::string& progId : library.classes()) {
            plugins.push_back(progId);
        }
    }
    return plugins;
}

}  // namespace

// The audio comes first, so an input that cannot be read stops the run before any folder is made.
void runRender(const Arguments& arguments, std::ostream& out, std::ostream& progress) {
    const AudioClip audio = arguments.input ? readAudioFile(*arguments.input) : demoSignal();
    if (arguments.plugin != allPlugins) {
        renderOne(arguments, audio, out, progress);
        return;
    }
    for (const std::string& plugin : allClasses(arguments)) {
        Arguments one = arguments;
        one.plugin = plugin;
        // Frame names are the same for every class, so each class gets a folder of its own; in a
        // shared one they would overwrite each other.
        one.out = arguments.out / plugin;
        renderOne(one, audio, out, progress);
    }
}

}  // namespace zv::host
