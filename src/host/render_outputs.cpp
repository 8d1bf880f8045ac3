/*
 * Sends the frames of one class's render to a folder of PNG files, a video and a preview,
 * whichever were asked for. The constructor prepares the folders and the sound and starts the
 * encoders, write() passes each frame to every output, finish() completes the files, and report()
 * describes them, so the calls belong in that order. The arguments are held by reference and must
 * outlive the object.
 */
#include "host/render_outputs.h"

#include <cstdio>
#include <system_error>

#include "hosting/host_errors.h"
#include "hosting/settings_folder.h"

namespace zv::host {
namespace {

// A name ending in '/' stands for a folder that gets a file per class.
std::filesystem::path fileFor(const std::filesystem::path& named, const std::string& progId,
                              std::string_view extension) {
    // A file name is used as it stands, after making its parent folder if it has one. For a folder
    // name the class gives the file name: "clips/" with Bars.PlainBars and .mp4 becomes
    // clips/Bars.PlainBars.mp4.
    if (!isFolderName(named)) {
        if (named.has_parent_path()) {
            createFolder(named.parent_path(), "video folder");
        }
        return named;
    }
    createFolder(named, "video folder");
    return named / (progId + std::string(extension));
}

// Without this a shorter render would leave the tail of a longer one behind: after 300 frames, a
// render of 200 would still have 200 to 299 beside it. Only regular files with a frame's name are
// removed, so other files in the folder stay.
void removeEarlierFrames(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (isFrameName(entry.path().filename().string()) && entry.is_regular_file()) {
            std::filesystem::remove(entry.path(), error);
            if (error) {
                throw RuntimeFailure("cannot remove the earlier frame " + entry.path().string() +
                                     ": " + error.message());
            }
        }
    }
    // A folder that cannot be opened gives an empty loop with the error set, so it is noticed only
    // here.
    if (error) {
        throw RuntimeFailure("cannot read the frame folder " + folder.string() + ": " +
                             error.message());
    }
}

}  // namespace

std::string frameName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05lld.png", static_cast<long long>(frame));
    return name;
}

bool isFrameName(const std::string& name) {
    constexpr std::string_view head = "frame_";
    constexpr std::string_view tail = ".png";
    // The shortest name has 6 + 5 + 4 = 15 characters, so frame_0001.png with 14 is refused.
    // Testing the length first also keeps the subtraction for the tail from wrapping below zero.
    if (name.size() < head.size() + 5 + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
    }
    return true;
}

RenderOutputs::RenderOutputs(const Arguments& arguments, const std::string& progId,
                             std::optional<int64_t> frames)
    : arguments_(arguments),
      progId_(progId),
      png_(PngOptions{.compressionLevel = arguments.pngLevel}) {
    if (arguments.out) {
        // When all plug-ins are rendered, each class gets a subfolder, as their frame names are
        // the same.
        folder_ = arguments.plugin == allPlugins ? *arguments.out / progId : *arguments.out;
        createFolder(*folder_, "frame folder");
        removeEarlierFrames(*folder_);
    }
    const feed::FrameRate& fps = *arguments.fps;
    // The length in seconds follows from the frame count, so 90 frames at 30 fps give 3 s; it
    // stays empty when the count is not known in advance.
    const std::optional<double> seconds =
        frames ? std::optional<double>(static_cast<double>(*frames) / fps.perSecond())
               : std::nullopt;
    std::optional<std::filesystem::path> sound = arguments.input;
    double soundStart = arguments.start;
    if (arguments.input) {
        soundName_ = arguments.input->string();
    } else if (arguments.video && seconds) {
        // The demo is written to a file only for a video of known length. That file already begins
        // at the requested start, so the encoder reads it from 0; an input file is read from
        // arguments.start instead.
        demoSound_ = std::make_unique<DemoSoundFile>(arguments.start, *seconds);
        sound = demoSound_->file();
        soundStart = 0;
        soundName_ = "the demo signal";
    }
    const auto start = [&](const std::filesystem::path& file, VideoKind kind) {
        VideoRequest request;
        request.file = file;
        request.kind = kind;
        request.width = arguments.width;
        request.height = arguments.height;
        request.fps = fps;
        request.audio = sound;
        request.audioStart = soundStart;
        request.seconds = seconds;
        // The user's extra encoder arguments are meant for the video and are kept from the
        // preview.
        if (!isPreview(kind)) {
            request.extraArguments = arguments.videoArguments;
        }
        videos_.push_back(std::make_unique<VideoWriter>(std::move(request)));
    };
    if (arguments.video) {
        const std::filesystem::path file = fileFor(*arguments.video, progId, ".mp4");
        start(file, *videoKindOf(file));
    }
    if (arguments.preview) {
        const std::filesystem::path file = fileFor(*arguments.preview, progId, ".gif");
        start(file, *videoKindOf(file));
    }
}

// Only the PNG files use the frame number. The encoders receive bare pixels, so the calls must
// come in frame order without gaps.
void RenderOutputs::write(int64_t frame, const uint32_t* pixels) {
    if (folder_) {
        png_.write(*folder_ / frameName(frame), arguments_.width, arguments_.height, pixels);
    }
    for (const std::unique_ptr<VideoWriter>& video : videos_) {
        video->write(pixels);
    }
}

void RenderOutputs::finish(int64_t frames) {
    // Waits for the queued PNG files first; if one failed, the exception leaves before the videos
    // are completed.
    png_.finish();
    if (frames == 0) {
        // An encoder given no frames makes no playable file: it goes.
        videos_.clear();
    }
    for (const std::unique_ptr<VideoWriter>& video : videos_) {
        video->finish();
    }
}

void RenderOutputs::report(int64_t frames, std::ostream& out) const {
    // The summary below names the last frame as frames - 1, so a render without frames needs its
    // own message.
    if (frames == 0) {
        out << "no frames: the render is shorter than one frame at " << arguments_.fps->text()
            << " fps\n";
        return;
    }
    if (folder_) {
        const std::filesystem::path where = std::filesystem::absolute(*folder_).lexically_normal();
        out << "wrote " << frames << " frames of " << progId_ << " to " << where.string() << " ("
            << frameName(0) << " to " << frameName(frames - 1) << ")\n";
    }
    for (const std::unique_ptr<VideoWriter>& video : videos_) {
        // The sound is mentioned only when the request had some and the file is not a preview,
        // though a preview's request carries the same audio.
        const VideoRequest& request = video->request();
        out << "wrote " << frames << " frames of " << progId_ << " to "
            << std::filesystem::absolute(request.file).lexically_normal().string()
            << (request.audio && !isPreview(request.kind) ? " with the sound of " + soundName_
                                                          : std::string())
            << '\n';
    }
}

}  // namespace zv::host
