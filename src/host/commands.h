#pragma once

#include <ostream>

#include "host/arguments.h"

namespace zv::host {

// `zymvis list`: the classes of our libraries on `out`, one per line. Throws
// RuntimeFailure, after listing the others, when a library does not load.
void runList(const Arguments& arguments, std::ostream& out);

// `zymvis render`: the frames as PNG files, progress on `progress`, and where the frames
// went on `out`. Throws UsageError or RuntimeFailure.
void runRender(const Arguments& arguments, std::ostream& out, std::ostream& progress);

// `zymvis play` and `zymvis live`: the window. Messages go to `messages`.
void runPlay(const Arguments& arguments, std::ostream& messages);
void runLive(const Arguments& arguments, std::ostream& out, std::ostream& messages);

}  // namespace zv::host
