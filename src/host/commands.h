#pragma once

#include <ostream>

#include "host/arguments.h"
#include "host/render_progress.h"

namespace zv::host {

// `zymvis list`: the classes of our libraries on `out`, one per line. Throws
// RuntimeFailure, after listing the others, when a library does not load.
void runList(const Arguments& arguments, std::ostream& out);

// `zymvis render`: the frames as PNG files, a video or an animated preview; progress on
// `progress` in `style`, and where everything went on `out`. Throws UsageError or
// RuntimeFailure.
void runRender(const Arguments& arguments, std::ostream& out, std::ostream& progress,
               ProgressStyle style);

// `zymvis settings`: every key with its meaning, allowed values and current value, or with
// `set`, the change written.
void runSettings(const Arguments& arguments, std::ostream& out);
// The keys as a Markdown table, as the README shows them.
void printSettingsTable(std::ostream& out);

// `zymvis play` and `zymvis live`: the window. Messages go to `messages`.
void runPlay(const Arguments& arguments, std::ostream& messages);
void runLive(const Arguments& arguments, std::ostream& out, std::ostream& messages);

}  // namespace zv::host
