/* zymvis.h: the C interface of the zymvis plug-in libraries.
 *
 * Each library (Zym_visOscillscope, Zym_visSpectrum, Bars) exports these functions for its
 * own classes. Every int32_t result is 0 for success or a run-time error number; after a
 * failure zv_error_description() tells what went wrong on the calling thread. Objects
 * belong to the thread that created them and must be called on it only. */
#ifndef ZYMVIS_H
#define ZYMVIS_H

#include <stdint.h>

#if defined(_WIN32)
#define ZV_API __declspec(dllexport)
#else
#define ZV_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zv_surface zv_surface;
typedef struct zv_object zv_object;

/* The most pixels (width times height) a surface holds: 2^26, 256 MiB of pixels, as many
 * as the plug-ins' own picture surfaces hold. */
#define ZV_SURFACE_MAX_PIXELS 67108864

/* A drawing surface: 32-bit pixels 0x00RRGGBB, rows top to bottom, black when created; a
 * negative side counts as 0. NULL, with error 7 "Out of memory" described, for a size above
 * ZV_SURFACE_MAX_PIXELS and when the memory cannot be had. */
ZV_API zv_surface* zv_surface_new(int32_t width, int32_t height);
ZV_API void zv_surface_free(zv_surface* surface);
ZV_API uint32_t* zv_surface_pixels(zv_surface* surface);
ZV_API int32_t zv_surface_width(const zv_surface* surface);
ZV_API int32_t zv_surface_height(const zv_surface* surface);

/* Element types of an array (the automation variant type codes). */
enum { ZV_ELEMENT_INT16 = 2, ZV_ELEMENT_FLOAT32 = 4 };

/* A one-dimensional array the caller owns, addressed from its own lower bound. */
typedef struct {
    int32_t type;
    void* data;
    int32_t lower_bound;
    int32_t count;
} zv_array;

/* Value types of zv_value. */
enum {
    ZV_EMPTY = 0,
    ZV_INT16 = 2,
    ZV_INT32 = 3,
    ZV_FLOAT = 4,
    ZV_DOUBLE = 5,
    ZV_BOOL = 11, /* 16-bit: -1 true, 0 false */
    ZV_UINT8 = 17,
    ZV_SURFACE = 0x1000,
    ZV_ARRAY = 0x2000
};

typedef struct {
    int32_t type;
    union {
        int16_t i16;
        uint8_t u8;
        int32_t i32;
        float f32;
        double f64;
        int16_t boolean;
        zv_array array;
        zv_surface* surface;
    } v;
} zv_value;

/* Creates an object by programmatic identifier, e.g. "Bars.PlainBars". */
ZV_API int32_t zv_create(const char* progid, zv_object** out);
ZV_API void zv_release(zv_object* object);
/* The description of the last failure on the calling thread ("" before any). The text
 * belongs to the library: it stays valid until the next failing call on this thread, which
 * overwrites it; copy it to keep it longer. */
ZV_API const char* zv_error_description(void);

/* Paints one frame onto `surface`. */
ZV_API int32_t zv_draw_vis(zv_object* object, zv_surface* surface, const zv_array* data,
                           float height, float width);
/* Shows the settings dialog of the plug-in, where it has one. */
ZV_API int32_t zv_do_config(zv_object* object);
/* Calls any public method by name with its arguments in order; `result` may be NULL.
 * Arrays passed by reference are read and written in place. */
ZV_API int32_t zv_call(zv_object* object, const char* method, zv_value* args, int32_t argc,
                       zv_value* result);

/* The folder that stands for the library's own folder (where Zym_vis.ini lives); NULL or
 * "" restores the default, the folder of the library file. */
ZV_API int32_t zv_set_settings_folder(const char* path);

/* The programmatic identifiers of the library's classes, NULL past the last. */
ZV_API const char* zv_class_progid(int32_t index);

#ifdef __cplusplus
}
#endif

#endif
