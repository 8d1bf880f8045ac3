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

/* ---- The settings dialog, for hosts that show it themselves ----
 *
 * Outside Windows a plug-in's settings dialog is a window without a screen, run by the
 * plug-in's own dialog code on the thread of its objects. A host shows it by reading it with
 * zv_dialog_view and acts on it as the user with zv_dialog_act; every action raises the
 * events the user's action raises on Windows, so the dialog's handlers change the settings
 * exactly as they do there. zv_do_config makes the dialog visible; its "Close" button hides
 * it; the close box (ZV_ACT_CLOSE_BOX) unloads it, which writes the settings file. The
 * libraries draw nothing of it and need no graphics library. */

/* Kinds of controls. */
enum {
    ZV_CONTROL_PICTURE = 1, /* a picture surface; it may hold other controls */
    ZV_CONTROL_LABEL,
    ZV_CONTROL_COMBO_BOX, /* a selection-only drop-down list */
    ZV_CONTROL_CHECK_BOX,
    ZV_CONTROL_OPTION_BUTTON,
    ZV_CONTROL_SCROLL_BAR, /* horizontal */
    ZV_CONTROL_TEXT_BOX,   /* one line */
    ZV_CONTROL_BUTTON,
    ZV_CONTROL_COLOUR_CHOOSER, /* no visible control: what a colour label's click opens */
    ZV_CONTROL_SHAPE           /* a rectangle outline, one pixel wide, in black */
};

typedef struct {
    int32_t kind;
    const char* name;
    int32_t index;     /* its index in the control array of its name, -1 for none */
    int32_t container; /* position of the picture it stands in, -1 for the client area */
    /* Pixels relative to the container. A label sized to its text (auto_size) has the size
     * of its design, which means nothing: a host measures its caption in its own font. */
    int32_t left, top, width, height;
    int32_t auto_size;
    const char* caption;
    uint32_t back_color; /* labels and pictures, 0x00BBGGRR */
    /* Check box: 0 clear, 1 ticked, 2 greyed. Option button: 1 selected, 0 not. Combo box:
     * the selected entry, -1 for none. Scroll bar: its position. */
    int32_t value;
    int32_t min, max;         /* scroll bar */
    int32_t item_count;       /* combo box */
    const char* const* items; /* combo box: its entries */
    const char* text;         /* text box */
    int32_t max_length;       /* text box: typing stops there; 0 for no limit */
    int32_t digits_only;      /* text box: typed characters other than digits are refused */
    int32_t text_selected;    /* text box: the whole text is selected */
    const uint32_t* pixels;   /* picture: width x height pixels as zv_surface_pixels has them */
} zv_control;

typedef struct {
    const char* caption;
    int32_t client_width, client_height;
    int32_t visible;
    int32_t control_count;
    const zv_control* controls; /* from back to front; every load gives the same list */
} zv_dialog;

/* What the settings dialog of `object`'s class on this thread shows now. `*out` is NULL for
 * a class with no dialog. A dialog that is not loaded reads as invisible with no controls.
 * The view, its texts and pixels stay valid until the next call into the library on this
 * thread. */
ZV_API int32_t zv_dialog_view(zv_object* object, const zv_dialog** out);

/* What the user does. `control` is the position in the list of controls. */
enum {
    ZV_ACT_CLICK = 1,     /* label, button or option button */
    ZV_ACT_PICK,          /* combo box: the user picks entry `value` of the open list */
    ZV_ACT_MOUSE_UP,      /* check box: mouse button `value` (1 left, 2 right) released over it;
                           * the left button toggles it first */
    ZV_ACT_SPACE,         /* check box: the space bar toggles it */
    ZV_ACT_SELECT_ALL,    /* text box: the whole text is selected, the next key replaces it */
    ZV_ACT_TYPE,          /* text box: the characters of `text` typed one after the other */
    ZV_ACT_BACKSPACE,     /* text box */
    ZV_ACT_THUMB_TRACK,   /* scroll bar: the thumb dragged to position `value` */
    ZV_ACT_THUMB_RELEASE, /* scroll bar: the dragged thumb let go */
    ZV_ACT_ARROW,         /* scroll bar: an arrow, towards max for `value` > 0, else towards min */
    ZV_ACT_TRACK,         /* scroll bar: a click in the track beside the thumb, likewise */
    ZV_ACT_CLOSE_BOX      /* the window's close box; `control` is not used */
};

typedef struct {
    int32_t action;
    int32_t control;
    int32_t value;
    const char* text;
    /* How the user answers a colour chooser the action opens: with `colour` (0x00BBGGRR)
     * when `confirm` is non-zero, by cancelling otherwise. */
    int32_t confirm;
    uint32_t colour;
} zv_action;

/* What a colour chooser showed while an action ran. */
typedef struct {
    int32_t asked;     /* non-zero when a chooser opened */
    const char* title; /* valid until the next call into the library on this thread */
    uint32_t start;    /* the colour it opened on, 0x00BBGGRR */
} zv_colour_question;

/* Acts on the dialog of `object`'s class as the user would; the dialog's handlers run before
 * it returns, and their failure is its result. An action on a dialog that is not loaded, on
 * a control that is not there or of another kind, is an invalid argument. `question` (may be
 * NULL) tells whether a colour chooser opened. A host with a chooser of its own clicks a
 * colour label with `confirm` 0 to learn the chooser's title and colour (a cancelled chooser
 * changes nothing), shows its own, and when the user confirms clicks again with the colour. */
ZV_API int32_t zv_dialog_act(zv_object* object, const zv_action* action,
                             zv_colour_question* question);

#ifdef __cplusplus
}
#endif

#endif
