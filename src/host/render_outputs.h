#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/arguments.h"
#include "host/demo_sound_file.h"
#include "host/png_frame_writer.h"
#include "host/video_writer.h"

namespace zv::host {

// frame_00000.png, frame_00001.png, ...
std::string frameName(int64_t frame);

// Whether `name` is the name of a frame file: frame_ and five or more digits, then .png.
bool isFrameName(const std::string& name);

// Where the frames of one class go: PNG files in a folder, a video, an animated preview, in
// any combination the command line asks for.
class RenderOutputs {
  public:
    // Makes the frame folder, removing the frames an earlier render left in it, and starts
    // the encoders. `frames` is the length of the render when it is known in advance.
    RenderOutputs(const Arguments& arguments, const std::string& progId,
                  std::optional<int64_t> frames);

    void write(int64_t frame, const uint32_t* pixels);
    // Completes the files of a render of `frames` frames.
    void finish(int64_t frames);
    // Says on `out` what went where.
    void report(int64_t frames, std::ostream& out) const;

  private:
    const Arguments& arguments_;
    std::string progId_;
    std::optional<std::filesystem::path> folder_;
    // Where the videos' sound comes from: the input, or the demo written out for them.
    std::unique_ptr<DemoSoundFile> demoSound_;
    std::string soundName_;
    PngFrameWriter png_;
    std::vector<std::unique_ptr<VideoWriter>> videos_;
};

}  // namespace zv::host
