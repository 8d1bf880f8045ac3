#pragma once

// A Dear ImGui context with no window and no renderer, fed the mouse and keys a user's hand
// would give it, one frame at a time.

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zv::panel {

class HeadlessImGui {
  public:
    // The indices the test's keys take in io.KeysDown, as a back-end maps its own.
    static constexpr int backspaceKey = 1;
    static constexpr int spaceKey = 2;
    static constexpr int aKey = 3;

    // Runs `body` between NewFrame and Render in every frame.
    explicit HeadlessImGui(std::function<void()> body) : body_(std::move(body)) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {1024, 768};
        io.DeltaTime = 1.0f / 60;
        io.IniFilename = nullptr;
        io.KeyMap[ImGuiKey_Backspace] = backspaceKey;
        io.KeyMap[ImGuiKey_Space] = spaceKey;
        io.KeyMap[ImGuiKey_A] = aKey;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context_); }
    HeadlessImGui(const HeadlessImGui&) = delete;
    HeadlessImGui& operator=(const HeadlessImGui&) = delete;

    void frame() {
        ImGui::NewFrame();
        body_();
        ImGui::Render();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    void moveTo(ImVec2 at) {
        ImGui::GetIO().MousePos = at;
        frame();
    }
    void press(int button = ImGuiMouseButton_Left) {
        ImGui::GetIO().MouseDown[button] = true;
        frame();
    }
    void release(int button = ImGuiMouseButton_Left) {
        ImGui::GetIO().MouseDown[button] = false;
        frame();
    }
    void click(ImVec2 at, int button = ImGuiMouseButton_Left) {
        moveTo(at);
        press(button);
        release(button);
        // Past the time a second click would make a double click.
        ImGui::GetIO().DeltaTime = 1;
        frame();
        ImGui::GetIO().DeltaTime = 1.0f / 60;
    }
    // Presses at `from`, moves through `path` holding the button, and lets go.
    void drag(ImVec2 from, std::initializer_list<ImVec2> path) {
        moveTo(from);
        press();
        for (const ImVec2 at : path) {
            moveTo(at);
        }
        release();
    }

    void type(std::string_view characters) {
        for (const char c : characters) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
            frame();
        }
    }
    void key(int index, bool ctrl = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = ctrl;
        io.KeysDown[index] = true;
        frame();
        io.KeysDown[index] = false;
        frame();
        io.KeyCtrl = false;
    }

    // An ImGui window by the name it was begun with.
    static ImGuiWindow* window(const std::string& name) {
        return ImGui::FindWindowByName(name.c_str());
    }

  private:
    ImGuiContext* context_;
    std::function<void()> body_;
};

inline ImVec2 centreOf(const ImVec2& min, const ImVec2& max) {
    return {(min.x + max.x) / 2, (min.y + max.y) / 2};
}

}  // namespace zv::panel
