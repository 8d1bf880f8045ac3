#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zv::host {

// The row filters libpng may choose from; "All" lets it pick per row (smallest, slowest).
enum class PngFilter { None, Sub, Up, Average, Paeth, All };

struct PngOptions {
    int compressionLevel = 1;  // zlib's 0 (stored) to 9 (smallest); 1 is fast and still small
    PngFilter filter = PngFilter::Up;
    unsigned threads = 0;  // encoding threads; 0 for one per processor
};

// Writes surfaces of 0x00RRGGBB pixels, rows top to bottom, as 8-bit RGB PNG files. The
// encoding runs on worker threads, so the caller draws the next frame meanwhile; the files
// are written in the order their frames were handed over, and the first that cannot be
// written is reported (RuntimeFailure) by the next write() or by finish().
class PngFrameWriter {
  public:
    explicit PngFrameWriter(PngOptions options = {});
    // Writes what is still queued and joins the workers; a failure found now goes unreported.
    ~PngFrameWriter();
    PngFrameWriter(const PngFrameWriter&) = delete;
    PngFrameWriter& operator=(const PngFrameWriter&) = delete;

    // Copies the pixels and queues the frame; waits while many frames are queued already.
    void write(const std::filesystem::path& file, int32_t width, int32_t height,
               const uint32_t* pixels);
    // Waits until every frame handed over is written.
    void finish();

  private:
    struct Frame {
        uint64_t number = 0;
        std::filesystem::path file;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> png;
        std::string error;
    };

    void work();
    void encode(Frame& frame) const;
    // Writes the encoded frames whose turn has come; called with the lock held, releases
    // it while writing.
    void writeInOrder(std::unique_lock<std::mutex>& lock);
    void throwIfFailed() const;

    const PngOptions options_;
    const size_t maxInFlight_;
    std::mutex mutex_;
    std::condition_variable queuedOrStopping_;
    std::condition_variable written_;
    std::deque<std::unique_ptr<Frame>> queued_;
    std::map<uint64_t, std::unique_ptr<Frame>> encoded_;
    std::vector<std::unique_ptr<Frame>> spare_;  // written frames whose buffers are reused
    uint64_t nextNumber_ = 0;
    uint64_t nextToWrite_ = 0;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::vector<std::thread> workers_;
};

}  // namespace zv::host
