#include "host/commands.h"
#include "host/file_player.h"
#include "host/window_session.h"

namespace zv::host {

void runPlay(const Arguments& arguments, std::ostream& messages) {
    WindowSession session(arguments, messages);
    FilePlayer player(arguments.files, arguments.loop, arguments.gain, messages);
    session.run(player);
}

}  // namespace zv::host
