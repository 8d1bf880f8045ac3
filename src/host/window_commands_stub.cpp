#include "host/commands.h"
#include "hosting/host_errors.h"

namespace zv::host {

// The window arrives with its own files; until then the commands say so.
void runPlay(const Arguments&, std::ostream&) {
    throw RuntimeFailure("play is not built yet");
}

void runLive(const Arguments&, std::ostream&, std::ostream&) {
    throw RuntimeFailure("live is not built yet");
}

}  // namespace zv::host
