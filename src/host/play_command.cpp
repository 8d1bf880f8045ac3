#include "host/commands.h"
#include "host/file_player.h"
#include "host/window_session.h"

namespace zv::host {

void runPlay(const Arguments& arguments, std::ostream& messages) {
    // The files first: one that will not play is said before any window opens.
    FilePlayer player(arguments.files, arguments.loop, arguments.gain, messages);
    WindowSession session(arguments, messages);
    session.run(player);
}

}  // namespace zv::host
