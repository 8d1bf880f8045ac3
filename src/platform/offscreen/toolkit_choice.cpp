/*
 * Keeps the process-wide choice of toolkit in an atomic pointer, with the off-screen toolkit as
 * the default.
 */
#include "platform/toolkit/toolkit_choice.h"

#include <atomic>

#include "platform/offscreen/offscreen_toolkit.h"

namespace zv {
namespace {

std::atomic<Toolkit*> chosen{nullptr};

}  // namespace

Toolkit& activeToolkit() {
    Toolkit* toolkit = chosen.load();
    return toolkit != nullptr ? *toolkit : offscreenToolkit();
}

// Null restores the default; the caller keeps ownership.
void chooseToolkit(Toolkit* toolkit) {
    chosen.store(toolkit);
}

}  // namespace zv
