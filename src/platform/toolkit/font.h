#pragma once

#include <string>

namespace zv {

// A control's font; an empty name stands for the window's default font.
struct Font {
    std::string name{};
    double points = 0;
};

}  // namespace zv
