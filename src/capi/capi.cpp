// The C interface of one library, dispatching through that library's class table.

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "capi/capi_object.h"
#include "platform/toolkit/picture_size.h"
#include "shared/library_folder.h"

namespace zv::capi {
namespace {

// The text of the last failure, written only by fail(). It is kept per thread, so a host must ask
// for it on the thread whose call failed.
thread_local std::string lastError;

}  // namespace

// Records the text and hands the number back, so that a caller can fail and return in one
// statement.
int32_t fail(int32_t number, std::string description) {
    lastError = std::move(description);
    return number;
}

int32_t fail(ErrorNumber number) {
    return fail(static_cast<int32_t>(number), standardDescription(static_cast<int32_t>(number)));
}

}  // namespace zv::capi

namespace {

using zv::capi::fail;
using zv::capi::guarded;

// The type tag comes from the host unchecked, so a tag outside the cases ends in TypeMismatch. A
// surface is passed as a pointer to the host's own raster, which must therefore live through the
// call; a null surface stays null here and is not refused.
zv::Value toValue(const zv_value& v) {
    zv::Value out;
    out.type = static_cast<zv::ValueType>(v.type);
    switch (out.type) {
        case zv::ValueType::Empty:
            break;
        case zv::ValueType::Int16:
            out.i16 = v.v.i16;
            break;
        case zv::ValueType::Int32:
            out.i32 = v.v.i32;
            break;
        case zv::ValueType::Float:
            out.f32 = v.v.f32;
            break;
        case zv::ValueType::Double:
            out.f64 = v.v.f64;
            break;
        case zv::ValueType::Bool16:
            out.boolean = v.v.boolean;
            break;
        case zv::ValueType::UInt8:
            out.u8 = v.v.u8;
            break;
        case zv::ValueType::Surface:
            out.surface = v.v.surface != nullptr ? &v.v.surface->raster : nullptr;
            break;
        case zv::ValueType::Array: {
            const zv_array& a = v.v.array;
            // Null data is accepted for an empty array: count 0 passes, while count 4 with null
            // data raises.
            if ((a.type != ZV_ELEMENT_INT16 && a.type != ZV_ELEMENT_FLOAT32) ||
                (a.data == nullptr && a.count > 0)) {
                zv::raise(zv::ErrorNumber::TypeMismatch);
            }
            out.array = {static_cast<zv::ElementType>(a.type), a.data, a.lower_bound, a.count};
            break;
        }
        default:
            zv::raise(zv::ErrorNumber::TypeMismatch);
    }
    return out;
}

// Only scalars go back to the host. A Surface or Array result falls to the default case and is
// reported as ZV_EMPTY, so no internal pointer leaves through a result.
zv_value fromValue(const zv::Value& v) {
    zv_value out{};
    out.type = static_cast<int32_t>(v.type);
    switch (v.type) {
        case zv::ValueType::Int16:
            out.v.i16 = v.i16;
            break;
        case zv::ValueType::Int32:
            out.v.i32 = v.i32;
            break;
        case zv::ValueType::Float:
            out.v.f32 = v.f32;
            break;
        case zv::ValueType::Double:
            out.v.f64 = v.f64;
            break;
        case zv::ValueType::Bool16:
            out.v.boolean = v.boolean;
            break;
        case zv::ValueType::UInt8:
            out.v.u8 = v.u8;
            break;
        default:
            out.type = ZV_EMPTY;
            break;
    }
    return out;
}

// A surface puts off some copies until its pixels are next asked for, while a host reads
// them through the pointer it was given once; whatever a call ends with, every surface it
// was handed has its pixels in place.
class SurfacesSettled {
  public:
    // Keeps only a view of the arguments, so their storage must outlive this object.
    explicit SurfacesSettled(std::span<const zv::Value> args) : args_(args) {}
    SurfacesSettled(const SurfacesSettled&) = delete;
    SurfacesSettled& operator=(const SurfacesSettled&) = delete;
    ~SurfacesSettled() {
        for (const zv::Value& v : args_) {
            if (v.type == zv::ValueType::Surface && v.surface != nullptr) {
                // Called for its effect, the returned pointer being unused. The downcast relies on
                // toValue, which takes each surface from a zv_surface's raster.
                static_cast<zv::RasterSurface*>(v.surface)->pixels();
            }
        }
    }

  private:
    std::span<const zv::Value> args_;
};

// The one way from the C functions to a plugin's methods, by name. It reports failures by
// throwing, so it must run inside guarded(), which keeps exceptions from reaching the host.
zv::Value invoke(zv_object* object, const char* name, std::span<const zv::Value> args) {
    // Declared before the checks, so a null object or an unknown method also leaves the surfaces
    // settled.
    const SurfacesSettled settled(args);
    if (object == nullptr || name == nullptr) {
        zv::raise(zv::ErrorNumber::InvalidArgument);
    }
    const zv::MethodInfo* method = object->info->findMethod(name);
    if (method == nullptr) {
        throw zv::RuntimeError(
            static_cast<int32_t>(zv::ErrorNumber::ObjectDoesNotSupportMethod),
            std::string(object->info->name) + " has no method named '" + name + "'");
    }
    return method->invoke(*object->plugin, args);
}

}  // namespace

extern "C" {

// The pixel count is multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass the
// limit. Negative sides count as 0 in that check and go on to the constructor as they are.
zv_surface* zv_surface_new(int32_t width, int32_t height) {
    // The limit hosts compile against and the library's own must agree, or one side would accept
    // sizes the other refuses.
    static_assert(ZV_SURFACE_MAX_PIXELS == zv::maxPicturePixels);
    // Refused before any allocation: a size this large would make the machine page, or end
    // the process when the vector's own limit throws.
    if (int64_t{std::max(width, 0)} * std::max(height, 0) > ZV_SURFACE_MAX_PIXELS) {
        fail(zv::ErrorNumber::OutOfMemory);
        return nullptr;
    }
    try {
        return new zv_surface{zv::RasterSurface(width, height)};
    } catch (const std::exception&) {
        // The number has no way out of a function returning a pointer; the host sees null and
        // reads the description.
        fail(zv::ErrorNumber::OutOfMemory);
        return nullptr;
    }
}

void zv_surface_free(zv_surface* surface) {
    delete surface;
}

// This and the two getters below answer a null surface with null or 0 and record no failure.
uint32_t* zv_surface_pixels(zv_surface* surface) {
    return surface != nullptr ? surface->raster.pixels() : nullptr;
}

int32_t zv_surface_width(const zv_surface* surface) {
    return surface != nullptr ? surface->raster.width() : 0;
}

int32_t zv_surface_height(const zv_surface* surface) {
    return surface != nullptr ? surface->raster.height() : 0;
}

// On success the host owns the object and gives it back through zv_release. *out is cleared before
// anything can fail, so after an error it holds null and not a stale pointer. A null progid is
// treated as an unknown class.
int32_t zv_create(const char* progid, zv_object** out) {
    if (out == nullptr) {
        return fail(zv::ErrorNumber::InvalidArgument);
    }
    *out = nullptr;
    return guarded([&] {
        const zv::ClassInfo* info =
            progid != nullptr ? zv::thisLibrary().findClass(progid) : nullptr;
        if (info == nullptr) {
            throw zv::RuntimeError(static_cast<int32_t>(zv::ErrorNumber::CannotCreateObject),
                                   std::string("No class '") + (progid ? progid : "") +
                                       "' in library " + zv::thisLibrary().name);
        }
        // Built before *out is assigned, so a throw from create() leaves it null.
        auto plugin = info->create();
        *out = new zv_object{info, std::move(plugin)};
    });
}

// A null object is allowed, since deleting null does nothing.
void zv_release(zv_object* object) {
    // The terminator's failures have nobody to go to.
    guarded([&] { delete object; });
}

const char* zv_error_description(void) {
    // Points into this thread's string, which the next failure on the thread overwrites; a host
    // that keeps the text must copy it first.
    return zv::capi::lastError.c_str();
}

int32_t zv_draw_vis(zv_object* object, zv_surface* surface, const zv_array* data, float height,
                    float width) {
    return guarded([&] {
        if (surface == nullptr || data == nullptr) {
            zv::raise(zv::ErrorNumber::InvalidArgument);
        }
        // Both pointers are wrapped as host values so that toValue checks them just as it does the
        // arguments of zv_call.
        zv_value array{};
        array.type = ZV_ARRAY;
        array.v.array = *data;
        zv_value s{};
        s.type = ZV_SURFACE;
        s.v.surface = surface;
        // On the stack: a host calls this every frame, and a frame allocates nothing.
        const zv::Value args[] = {toValue(s), toValue(array), zv::Value::ofFloat(height),
                                  zv::Value::ofFloat(width)};
        invoke(object, "drawVis", args);
    });
}

// A class without a doConfig method fails here with ObjectDoesNotSupportMethod, raised by invoke.
int32_t zv_do_config(zv_object* object) {
    return guarded([&] { invoke(object, "doConfig", {}); });
}

// Arguments are all converted before the method runs, so a bad one means it is not called. Nothing
// is written back to args, and result, which may be null, is written only on success.
int32_t zv_call(zv_object* object, const char* method, zv_value* args, int32_t argc,
                zv_value* result) {
    return guarded([&] {
        // Must come before the cast to size_t below, where argc = -1 would turn into a huge count.
        // Null args are fine when argc is 0.
        if (argc < 0 || (argc > 0 && args == nullptr)) {
            zv::raise(zv::ErrorNumber::InvalidArgument);
        }
        std::vector<zv::Value> values;
        values.reserve(static_cast<size_t>(argc));
        for (int32_t i = 0; i < argc; ++i) {
            values.push_back(toValue(args[i]));
        }
        const zv::Value r = invoke(object, method, values);
        if (result != nullptr) {
            *result = fromValue(r);
        }
    });
}

int32_t zv_set_settings_folder(const char* path) {
    // Null is handed on as an empty path.
    return guarded([&] { zv::setLibraryFolder(path != nullptr ? path : ""); });
}

// An index out of range gives null, so a host can list the classes by counting up from 0 until
// null comes back.
const char* zv_class_progid(int32_t index) {
    const auto& classes = zv::thisLibrary().classes;
    return index >= 0 && index < static_cast<int32_t>(classes.size()) ? classes[index]->progId
                                                                      : nullptr;
}

}  // extern "C"
