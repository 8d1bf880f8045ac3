#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::host {

// A capture source of the sound server.
struct SoundSource {
    std::string name;
    std::string description;
};

// What `zymvis live --list-sources` prints: a line a source, name and description, the
// default output's monitor marked with a star.
std::string describeSources(const std::vector<SoundSource>& sources,
                            const std::string& defaultMonitor);

// The source to capture: the one the user named, else the monitor of the default output
// (the sound that is playing, never a microphone).
std::string chooseSource(const std::optional<std::string>& named,
                         const std::string& defaultMonitor);

// The sources of the sound server and the default output's monitor. Throws RuntimeFailure
// when there is no server to ask.
std::vector<SoundSource> listSoundSources(std::string& defaultMonitor);

}  // namespace zv::host
