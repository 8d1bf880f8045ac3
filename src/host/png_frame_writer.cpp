/*
 * Encodes frames as PNG on worker threads but writes the files in the order the frames were handed
 * in. write() copies the pixels and queues a numbered frame; workers encode in parallel and park
 * the results in encoded_, from where one worker at a time writes those whose turn has come. One
 * mutex guards the shared state and is released while encoding and writing. A failure is kept and
 * thrown by a later write() or finish(), so finish() has to be called to learn how the last frames
 * went.
 */
#include "host/png_frame_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>

#include "hosting/host_errors.h"

namespace zv::host {

namespace {

int filterFlags(PngFilter filter) {
    switch (filter) {
        case PngFilter::None:
            return PNG_FILTER_NONE;
        case PngFilter::Sub:
            return PNG_FILTER_SUB;
        case PngFilter::Up:
            return PNG_FILTER_UP;
        case PngFilter::Average:
            return PNG_FILTER_AVG;
        case PngFilter::Paeth:
            return PNG_FILTER_PAETH;
        case PngFilter::All:
            break;
    }
    return PNG_ALL_FILTERS;
}

// libpng reports errors by longjmp; this is where it lands, with its message kept.
struct EncodeState {
    std::jmp_buf jump;
    char message[256] = "";
    std::vector<uint8_t>* out = nullptr;
    // The row buffer belongs to encode(), outside the function that is jumped back into, so its
    // destructor still runs after an error.
    std::vector<uint8_t>* row = nullptr;
};

// libpng does not allow an error handler to return, so the message is copied first and control
// then goes to the setjmp in encodeRgb().
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    std::longjmp(state->jump, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The compressed bytes arrive in pieces and gather in memory, which leaves the file to
// writeInOrder().
void append(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    try {
        state->out->insert(state->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flush(png_structp) {}

// Encodes the pixels into `out`, converting each row to RGB in `row` on the way; the error
// text, or nothing. No object with a destructor lives across the jump back.
bool encodeRgb(const uint32_t* pixels, int32_t width, int32_t height, int level, int filters,
               EncodeState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (png == nullptr) {
        std::snprintf(state.message, sizeof state.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first called and 1 when onError() jumps back, so errors from the calls
    // below end up in this branch too. It therefore has to come before them.
    if (info == nullptr || setjmp(state.jump) != 0) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &state, append, flush);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    uint8_t* rgb = state.row->data();
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            // Red is in bits 16 to 23: 0x00336699 gives the bytes 0x33, 0x66, 0x99. The top byte
            // is dropped.
            rgb[3 * x] = static_cast<uint8_t>(p[x] >> 16);
            rgb[3 * x + 1] = static_cast<uint8_t>(p[x] >> 8);
            rgb[3 * x + 2] = static_cast<uint8_t>(p[x]);
        }
        png_write_row(png, rgb);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

namespace {

// hardware_concurrency() may return 0 when the number is unknown; without the floor of 1 there
// would be no worker and finish() would wait forever.
unsigned threadsFor(const PngOptions& options) {
    return options.threads != 0 ? options.threads
                                : std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// A frame for every worker and two waiting: enough to keep them busy while the caller
// draws, and no more, as each holds a whole picture.
PngFrameWriter::PngFrameWriter(PngOptions options)
    : options_(options), maxInFlight_(threadsFor(options) + 2) {
    for (unsigned i = 0; i < threadsFor(options); ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

PngFrameWriter::~PngFrameWriter() {
    {
        // Set under the mutex, so a worker between its check and its wait cannot miss it. Workers
        // leave only once the queue is empty, so frames already queued are still dealt with before
        // the joins return.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queuedOrStopping_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void PngFrameWriter::throwIfFailed() const {
    if (failure_) {
        throw RuntimeFailure(*failure_);
    }
}

void PngFrameWriter::write(const std::filesystem::path& file, int32_t width, int32_t height,
                           const uint32_t* pixels) {
    std::unique_ptr<Frame> frame;
    {
        std::unique_lock lock(mutex_);
        // The difference is the number of frames in flight: with 4 threads the limit is 6, and a
        // seventh call waits until the oldest is done. A failure ends the wait as well.
        written_.wait(lock, [&] { return failure_ || nextNumber_ - nextToWrite_ < maxInFlight_; });
        throwIfFailed();
        // A finished frame is used again for the memory its buffers already hold.
        if (!spare_.empty()) {
            frame = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    if (!frame) {
        frame = std::make_unique<Frame>();
    }
    frame->file = file;
    frame->width = width;
    frame->height = height;
    // The copy lets the caller draw into its buffer again at once, and is made without the lock so
    // that workers are not held up.
    frame->pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    frame->png.clear();
    frame->error.clear();
    {
        const std::lock_guard lock(mutex_);
        // The number is taken only after the copy has succeeded; a number without a frame would
        // leave writeInOrder() stuck at the gap.
        frame->number = nextNumber_++;
        queued_.push_back(std::move(frame));
    }
    queuedOrStopping_.notify_one();
}

void PngFrameWriter::finish() {
    std::unique_lock lock(mutex_);
    // Skipped frames advance nextToWrite_ too, so this wait ends even after a failure.
    written_.wait(lock, [&] { return nextToWrite_ == nextNumber_; });
    throwIfFailed();
}

void PngFrameWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queuedOrStopping_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) {
            return;
        }
        std::unique_ptr<Frame> frame = std::move(queued_.front());
        queued_.pop_front();
        // Nothing after a failed frame is written, so nothing after it needs encoding.
        const bool needed = !failure_;
        lock.unlock();
        if (needed) {
            encode(*frame);
        }
        lock.lock();
        const uint64_t number = frame->number;
        // A frame that was not encoded is still entered, as the numbers must have no gaps.
        encoded_.emplace(number, std::move(frame));
        writeInOrder(lock);
    }
}

void PngFrameWriter::encode(Frame& frame) const {
    EncodeState state;
    std::vector<uint8_t> row(static_cast<size_t>(frame.width) * 3);
    state.out = &frame.png;
    state.row = &row;
    if (!encodeRgb(frame.pixels.data(), frame.width, frame.height, options_.compressionLevel,
                   filterFlags(options_.filter), state)) {
        frame.error = state.message;
    }
}

void PngFrameWriter::writeInOrder(std::unique_lock<std::mutex>& lock) {
    if (writing_) {
        return;  // the thread writing now takes this one too when its turn comes
    }
    // Keeps other workers out while the mutex is released below, so that files are written one at
    // a time and in order.
    writing_ = true;
    // Looked up afresh each round, since others may add frames meanwhile: if 5 and 6 are encoded
    // while 4 is being written, this loop writes them too.
    for (auto next = encoded_.find(nextToWrite_); next != encoded_.end();
         next = encoded_.find(nextToWrite_)) {
        std::unique_ptr<Frame> frame = std::move(next->second);
        encoded_.erase(next);
        const bool skip = failure_.has_value();
        lock.unlock();
        std::string error = frame->error;
        if (!skip && error.empty()) {
            std::ofstream out(frame->file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(frame->png.data()),
                      static_cast<std::streamsize>(frame->png.size()));
            // Closing flushes the stream's buffer, so the state is tested afterwards; it then
            // covers opening, writing and closing.
            out.close();
            if (!out) {
                error = std::strerror(errno);
            }
        }
        lock.lock();
        // Once failure_ is set, later frames are skipped, so the first failure is the one kept.
        if (!skip && !error.empty()) {
            failure_ = "cannot write " + frame->file.string() + ": " + error;
        }
        spare_.push_back(std::move(frame));
        ++nextToWrite_;
        // write() and finish() wait on the same condition for different things, so all waiters are
        // woken.
        written_.notify_all();
    }
    writing_ = false;
}

}  // namespace zv::host
