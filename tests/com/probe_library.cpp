// A library of two classes for what the plug-in classes never do: one whose initialiser
// fails, and one that takes its device context by value.

#include "core/errors.h"
#include "shared/plugin_class.h"

namespace zv {

namespace {

// No instance can exist, because the constructor always throws. Error 380 is 0x17C, so
// server_test.cpp expects creation to fail with 0x800A017C.
class Unborn : public Plugin {
  public:
    Unborn() { throw RuntimeError(380, "Invalid property value: no settings to start from"); }
    // Gives the class a method to list; it is never reached.
    void Start() {}

    static const ClassInfo& classInfo() {
        // Built on the first call and kept from then on, so the returned reference stays valid.
        static const ClassInfo info{"Unborn",
                                    "ComProbe.Unborn",
                                    "_Unborn",
                                    "{821D0F1A-830A-4B0E-B15B-248C3F1A3D46}",
                                    "{9A26ECBD-0A41-4A05-9E7E-920ECD23D101}",
                                    &create<Unborn>,
                                    {method<&Unborn::Start>("Start", 0x60030000)}};
        return info;
    }
};

class Painter : public Plugin {
  public:
    void Dot(DeviceContext* hdc, int32_t lngColor) {
        // The number is used as a colour unchanged, and early_binding_test.cpp reads the same
        // value back with GetPixel.
        hdc->SetPixel(0, 0, static_cast<Colour>(lngColor));
    }

    static const ClassInfo& classInfo() {
        static const ClassInfo info{
            "Painter",
            "ComProbe.Painter",
            "_Painter",
            "{1DCD3D77-D585-4294-9F94-49E6C8C571E1}",
            "{7643E4FA-58F2-467D-994B-CA0D55729806}",
            &create<Painter>,
            {method<&Painter::Dot>("Dot", 0x60030000, {"hdc", "lngColor"})}};
        return info;
    }
};

}  // namespace

const LibraryInfo& thisLibrary() {
    // Holds pointers to the function-local statics of the two classes. A new class has to be added
    // to this list.
    static const LibraryInfo library{"ComProbe",
                                     "{CD7D26C6-5EC8-41FA-83A2-91B1563BA0AF}",
                                     {&Unborn::classInfo(), &Painter::classInfo()}};
    return library;
}

}  // namespace zv
