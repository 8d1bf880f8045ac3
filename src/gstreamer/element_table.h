#pragma once

#include <array>

namespace zv::gstreamer {

// One GStreamer element: which plug-in class it shows and how players list it.
struct ElementDescription {
    const char* name;
    const char* progId;
    const char* longName;
    const char* description;
};

// Every class of our three libraries as an element, in `zymvis list` order.
extern const std::array<ElementDescription, 9> elementTable;

}  // namespace zv::gstreamer
