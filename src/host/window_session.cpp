/*
 * Runs the plug-in window: one visualisation at a time, with events and drawing taking turns until
 * the user quits or the feed ends. run() is the loop; keys go to act(), which may swap the plug-in
 * through start(), and a due frame goes to drawFrame(), which passes feed history through the
 * feeder to the plug-in and its pixels to the window. While paused or resting, the loop only
 * presents the last picture again. soundArrived() may come from another thread, so it touches
 * nothing but the atomic resting_ and SDL's event queue.
 */
#include "host/window_session.h"

#include <imgui.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <thread>

#include "host/pixel_scale.h"
#include "host/plugin_creation.h"
#include "hosting/host_errors.h"
#include "hosting/host_folders.h"
#include "hosting/prog_id.h"
#include "hosting/settings_folder.h"

namespace zv::host {
namespace {

constexpr auto flashTime = std::chrono::milliseconds(1500);
// The gear shows for this long after the mouse moved.
constexpr auto gearTime = std::chrono::seconds(2);
// While resting or paused the window still looks at its events this often.
constexpr int restingWaitMs = 500;

// Mixes in a whole pixel at a time, and the position matters, so moved pixels change the sum too.
// The unsigned product simply wraps on overflow. drawFrame() takes equal sums to mean an unchanged
// picture.
uint64_t checksum(const uint32_t* pixels, size_t count) {
    uint64_t hash = 1469598103934665603u;
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ pixels[i]) * 1099511628211u;
    }
    return hash;
}

// The classes the window steps through: ours in `zymvis list` order, and the chosen one
// in front when it is someone else's.
std::vector<std::string> windowClasses(const PlugInCatalogue& catalogue, const std::string& first) {
    std::vector<std::string> classes;
    try {
        // When one of our libraries will not load this throws before the assignment, so the list
        // stays empty.
        classes = catalogue.ourClasses();
    } catch (const RuntimeFailure&) {
        // A folder of other libraries: just the one asked for.
    }
    // resolve() returned the library's own spelling, so an exact comparison is enough. After this
    // step the list has at least one entry, which the modulo in act() depends on.
    if (std::find(classes.begin(), classes.end(), first) == classes.end()) {
        classes.insert(classes.begin(), first);
    }
    return classes;
}

}  // namespace

// Members are initialised in the order the header declares them: the catalogue has to exist before
// the name is resolved, and an unknown name throws before a window opens. The arguments and the
// stream are kept as references and must outlive the session.
WindowSession::WindowSession(const Arguments& arguments, std::ostream& messages)
    : arguments_(arguments),
      messages_(messages),
      catalogue_(pluginFolder(arguments.pluginFolder)),
      first_(catalogue_.resolve(arguments.plugin)),
      classes_(windowClasses(catalogue_, first_)),
      window_(arguments.width, arguments.height, arguments.fullscreen),
      chosenScale_(arguments.pixelScale) {
    if (arguments.frameLog) {
        frameLog_.open(*arguments.frameLog);
        if (!frameLog_) {
            throw RuntimeFailure("cannot write the frame log " + arguments.frameLog->string());
        }
    }
    // windowClasses() put first_ in the list if it was not there, so the search succeeds and the
    // index is in range.
    index_ =
        static_cast<size_t>(std::find(classes_.begin(), classes_.end(), first_) - classes_.begin());
}

WindowSession::~WindowSession() = default;

std::string WindowSession::className() const {
    return std::string(classOf(classes_[index_]));
}

// Replaces the running plug-in by the one at `index`, which must be below classes_.size(). A
// RuntimeFailure ends up in drawProblem_ instead of leaving the loop, so the user can still step
// on to another class.
void WindowSession::start(size_t index) {
    // The old object goes first, so it saves its settings before the next one reads them.
    panel_.reset();
    instance_.reset();
    index_ = index;
    flash_ = className();
    flashUntil_ = Clock::now() + flashTime;
    drawProblem_.clear();
    const std::string& progId = classes_[index_];
    try {
        const PluginLibrary& library = catalogue_.libraryOf(progId);
        const std::optional<std::filesystem::path> settings =
            useSettingsFolder(arguments_.settingsFolder, library.api(), libraryOf(progId));
        // Made before the instance, so that whenever instance_ is set drawFrame() can count on a
        // feeder as well.
        feeder_ = feed::makeFeeder(libraryOf(progId));
        instance_ = createPlugIn(library, progId, settings);
        panel_ = std::make_unique<panel::SettingsPanel>(instance_->api(), instance_->object());
        if (window_.dialogFont() != nullptr) {
            panel_->setFont(window_.dialogFont());
        }
    } catch (const RuntimeFailure& failure) {
        drawProblem_ = failure.what();
    }
}

// The event carries no data. It only ends the long wait in run(), which then asks the feed whether
// it is silent and clears resting_ itself.
void WindowSession::soundArrived(bool loud) {
    if (loud && resting_.load()) {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
}

// Until the user picks a scale it is worked out at each call from the class and the current area,
// so it can follow a resize.
int32_t WindowSession::pixelScale() const {
    return chosenScale_
               ? *chosenScale_
               : autoPixelScale(classes_[index_], window_.areaWidth(), window_.areaHeight());
}

void WindowSession::act(const KeyAction& key, WindowFeed& feed) {
    const size_t count = classes_.size();
    switch (key.action) {
        case WindowAction::NextVisualisation:
            start((index_ + 1) % count);
            break;
        case WindowAction::PreviousVisualisation:
            // Adding count first keeps the unsigned value from wrapping below zero: with 3 classes
            // at index 0, (0 + 3 - 1) % 3 gives 2, the last one.
            start((index_ + count - 1) % count);
            break;
        case WindowAction::JumpToVisualisation:
            // A key beyond the list does nothing. A negative index would become a huge size_t and
            // fail the same test.
            if (static_cast<size_t>(key.index) < count) {
                start(static_cast<size_t>(key.index));
            }
            break;
        case WindowAction::TogglePause:
            paused_ = !paused_;
            feed.setPaused(paused_);
            break;
        case WindowAction::ToggleFullScreen:
            window_.toggleFullScreen();
            break;
        case WindowAction::BiggerPixels:
        case WindowAction::SmallerPixels:
            // The first press starts from the automatic scale, so 3 becomes 4. From then on the
            // chosen value replaces the automatic one for every class and window size.
            chosenScale_ =
                std::clamp(pixelScale() + (key.action == WindowAction::BiggerPixels ? 1 : -1), 1,
                           maxPixelScale);
            flash_ = "pixels x" + std::to_string(*chosenScale_);
            flashUntil_ = Clock::now() + flashTime;
            break;
        case WindowAction::Settings:
            if (panel_) {
                panel_->visible() ? panel_->close() : panel_->open();
            }
            break;
        case WindowAction::Quit:
            quit_ = true;
            break;
        default: {
            // Actions without a case of their own go to the feed, and any text it answers with is
            // flashed.
            const std::string said = feed.handle(key.action);
            if (!said.empty()) {
                flash_ = said;
                flashUntil_ = Clock::now() + flashTime;
            }
            break;
        }
    }
}

// Runs for each overlay, so a lasting problem is written only once. An empty problem clears said_,
// and the same problem is then written again if it returns.
void WindowSession::say(const std::string& problem) {
    if (problem != said_ && !problem.empty()) {
        messages_ << "zymvis: " << problem << '\n' << std::flush;
    }
    said_ = problem;
}

Overlay WindowSession::overlay(const WindowFeed& feed) {
    Overlay shown;
    if (Clock::now() < flashUntil_) {
        shown.flash = flash_;
    }
    // A drawing problem hides one from the feed until drawing works again.
    shown.problem = !drawProblem_.empty() ? drawProblem_ : feed.problem();
    say(shown.problem);
    shown.notice = panel_ ? panel_->failure() : std::string();
    shown.paused = paused_;
    return shown;
}

void WindowSession::drawFrame(WindowFeed& feed) {
    const std::string title = "zymvis - " + className() + " - " + feed.playing();
    if (title != title_) {
        window_.setTitle(title);
        title_ = title;
    }
    if (!instance_) {
        // Without a plug-in a single pixel stands in for the picture, so that the overlay can
        // still show why.
        lastFrame_.assign(1, 0);
        window_.show(lastFrame_.data(), 1, 1, 1, overlay(feed), {});
        return;
    }
    const int32_t scale = pixelScale();
    // The size has to be settled first, because the feeder is given the instance's height below.
    instance_->resize(scaledSide(window_.areaWidth(), scale),
                      scaledSide(window_.areaHeight(), scale));
    const int64_t end = feed.heardPosition();
    const zv_array& data = feeder_->dataFor(feed.history(), end, instance_->height());
    const int32_t status = instance_->draw(data, arguments_.trails);
    drawProblem_ = status == 0
                       ? std::string()
                       : classes_[index_] + " failed to draw: " + instance_->describe(status);
    const size_t count = static_cast<size_t>(instance_->width()) * instance_->height();
    // Summing costs a pass over all pixels, so it is done only for the log or to notice a still
    // picture during silence.
    const bool watching = feed.silent() || frameLog_.is_open();
    const uint64_t sum = watching ? checksum(instance_->pixels(), count) : 0;
    window_.show(instance_->pixels(), instance_->width(), instance_->height(), scale, overlay(feed),
                 [this] { drawControls(); });
    if (frameLog_.is_open()) {
        // Wall-clock time, so the log lines up with what other programs see.
        const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count() /
                        1000.0;
        char line[160];
        std::snprintf(line, sizeof line, "%" PRId64 " %.3f %" PRId64 " %016" PRIx64 " %s\n",
                      frames_, ms, end, sum, classes_[index_].c_str());
        frameLog_ << line << std::flush;
    }
    ++frames_;
    // A silent feed and a picture that no longer changes: nothing to redraw until sound.
    resting_ = feed.silent() && sum == lastChecksum_ && drawProblem_.empty();
    // A frame that was not summed leaves 0 here, so the first silent frame after sound normally
    // matches nothing and rest needs a second, equal one.
    lastChecksum_ = sum;
}

void WindowSession::drawControls() {
    if (panel_) {
        panel_->draw();
    }
    // The gear is left out while the panel it opens is showing, and once the mouse has been still
    // for gearTime.
    if (Clock::now() - mouseMoved_ >= gearTime || (panel_ && panel_->visible())) {
        return;
    }
    // A gear in the top right corner opens the settings.
    const ImVec2 area = ImGui::GetIO().DisplaySize;
    // The pivot {1, 0} pins the gear's own top right corner: in an area 800 wide its right edge
    // lies at 792.
    ImGui::SetNextWindowPos({area.x - 8, 8}, ImGuiCond_Always, {1, 0});
    ImGui::SetNextWindowBgAlpha(0.55f);
    ImGui::Begin("gear", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    constexpr float side = 28;
    // The invisible button only takes the click and reserves the square; the gear is painted over
    // the same square below.
    if (ImGui::InvisibleButton("settings", {side, side}) && panel_) {
        panel_->open();
    }
    const ImU32 ink =
        ImGui::IsItemHovered() ? IM_COL32(255, 255, 255, 255) : IM_COL32(200, 200, 200, 255);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 centre{corner.x + side / 2, corner.y + side / 2};
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Eight teeth stand 45 degrees apart, each from radius 7 to 12, inside the half side of
        // 14. Tooth 2 points along y, from 7 to 12 below the centre.
        const float angle = static_cast<float>(tooth) * 3.14159265f / 4;
        const ImVec2 way{std::cos(angle), std::sin(angle)};
        draw->AddLine({centre.x + way.x * 7, centre.y + way.y * 7},
                      {centre.x + way.x * 12, centre.y + way.y * 12}, ink, 4);
    }
    draw->AddCircle(centre, 7.5f, ink, 0, 3.5f);
    ImGui::End();
}

// Each pass waits for an event or the next frame, handles all queued events, pumps the feed, and
// then either presents the old picture or draws a new one.
void WindowSession::run(WindowFeed& feed) {
    // A rate given in the arguments wins over the display's. At 60 frames a second the period is
    // about 16.7 ms.
    const double fps = arguments_.fps ? arguments_.fps->perSecond() : window_.refreshRate();
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    start(index_);
    auto next = Clock::now();
    while (!quit_) {
        const auto now = Clock::now();
        int waitMs = 0;
        if ((resting_ || paused_) && !(panel_ && panel_->visible()) &&
            now - mouseMoved_ >= gearTime) {
            // Nothing is due, so the loop sleeps until an event comes, waking at times to pump the
            // feed and let an expired flash disappear.
            waitMs = restingWaitMs;
        } else if (now < next) {
            // Cut down to whole milliseconds: with 16.7 ms left it waits 16, then polls without
            // waiting until the frame is due.
            waitMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count());
        }
        SDL_Event event;
        bool got =
            waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
        // Empties the whole queue before drawing, so a burst of events costs one frame and not one
        // each.
        while (got) {
            if (!window_.overlayTakes(event)) {
                if (event.type == SDL_QUIT) {
                    quit_ = true;
                } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    // Repeats of a held key are filtered out above, so one press acts once.
                    act(actionForKey(event.key.keysym.sym), feed);
                } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.clicks == 2) {
                    window_.toggleFullScreen();
                } else if (event.type == SDL_MOUSEMOTION) {
                    mouseMoved_ = Clock::now();
                }
                if (event.type == SDL_WINDOWEVENT) {
                    // Uncovered or resized: the picture must be shown again.
                    shownOverlay_.reset();
                } else if (event.type != SDL_USEREVENT) {
                    // Anything the user does shows at once.
                    resting_ = false;
                }
            }
            got = SDL_PollEvent(&event) != 0;
        }
        // Quitting is tested first, so the feed is not pumped again after it.
        if (quit_ || !feed.pump()) {
            break;
        }
        if (resting_ && !feed.silent()) {
            // Sound is back: draw at once.
            resting_ = false;
            next = Clock::now();
        }
        const bool controls =
            (panel_ && panel_->visible()) || Clock::now() - mouseMoved_ < gearTime;
        if (controls) {
            // The panel and the gear need frames to answer the mouse.
            resting_ = false;
        }
        // The plug-in is not asked to draw here. With the controls up the old picture is presented
        // at the frame rate, otherwise only when the overlay differs from the one last shown.
        if (paused_ || resting_) {
            const Overlay now = overlay(feed);
            if (controls && Clock::now() >= next) {
                window_.showAgain(now, [this] { drawControls(); });
                next = Clock::now() + period;
            } else if (!controls && shownOverlay_ != now) {
                window_.showAgain(now, {});
                shownOverlay_ = now;
            }
            continue;
        }
        // Forgets the overlay shown at rest, so the next rest or pause presents it at least once.
        shownOverlay_.reset();
        if (Clock::now() >= next) {
            drawFrame(feed);
            // Adding to the due time rather than to the present keeps the pace even. A loop that
            // fell behind starts afresh instead of catching up: due at 100 ms with a period of
            // 16.7, a frame done at 105 sets 116.7, one done at 130 sets 146.7.
            next += period;
            if (next < Clock::now()) {
                next = Clock::now() + period;
            }
        }
    }
}

}  // namespace zv::host
