/*
 * Lists the sound sources, or runs a window session on captured sound.
 */
#include "host/commands.h"
#include "host/live_feed.h"
#include "host/sound_sources.h"
#include "host/window_session.h"

namespace zv::host {

void runLive(const Arguments& arguments, std::ostream& out, std::ostream& messages) {
    if (arguments.listSources) {
        std::string defaultMonitor;
        const std::vector<SoundSource> sources = listSoundSources(defaultMonitor);
        out << describeSources(sources, defaultMonitor) << std::flush;
        return;
    }
    // The feed's callback refers to the session from the capture thread, so the session is
    // declared first and therefore destroyed after the feed.
    WindowSession session(arguments, messages);
    LiveFeed feed(arguments.source, arguments.latencyMs, arguments.gain,
                  [&session](bool loud) { session.soundArrived(loud); });
    session.run(feed);
}

}  // namespace zv::host
