#pragma once

// What the C interface's handles stand for, and how its functions report failures.

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "capi/zymvis.h"
#include "core/errors.h"
#include "platform/raster/raster_surface.h"
#include "shared/plugin_class.h"

struct zv_surface {
    zv::RasterSurface raster;
};

struct zv_object {
    const zv::ClassInfo* info;
    std::unique_ptr<zv::Plugin> plugin;
};

namespace zv::capi {

// Files `description` as the calling thread's last failure and returns `number`.
int32_t fail(int32_t number, std::string description);
int32_t fail(ErrorNumber number);

// Runs `body`, turning every failure into its error number and description.
template <class F>
int32_t guarded(F body) {
    try {
        body();
        return 0;
    } catch (const RuntimeError& e) {
        return fail(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        return fail(ErrorNumber::OutOfMemory);
    } catch (const std::exception& e) {
        return fail(51, std::string("Internal error: ") + e.what());
    } catch (...) {
        return fail(51, "Internal error");
    }
}

}  // namespace zv::capi
