#pragma once

#include <cstdint>
#include <string>

#include "feed/sample_history.h"
#include "host/window_keys.h"

namespace zv::host {

// Where the window's sound comes from: files it plays, or what the computer plays.
class WindowFeed {
  public:
    virtual ~WindowFeed() = default;

    // Keeps the sound going (decoding, queueing, taking captured samples); false once
    // there is nothing more to play.
    virtual bool pump() = 0;
    virtual const feed::SampleHistory& history() const = 0;
    // The feed position of the sound heard now: the frame shown now hears the block that
    // ends there.
    virtual int64_t heardPosition() const = 0;
    // What is playing, for the title: the file's name or the source's.
    virtual std::string playing() const = 0;
    // What stops the sound, in a line; nothing when all is well.
    virtual std::string problem() const { return {}; }
    // Whether the sound has been silent long enough for the window to rest.
    virtual bool silent() const { return false; }
    virtual void setPaused(bool paused) = 0;
    // Keys the feed answers: files and volume. Returns a line to show, or nothing.
    virtual std::string handle(WindowAction action) = 0;
};

}  // namespace zv::host
