#pragma once

#include <vector>

#include "com/win32_headers.h"
#include "shared/plugin_class.h"

namespace zv::com {

// What the automation layer keeps for one public class of this library: its identifiers and
// the vtable of its default interface, the seven dispatch entries followed by the method
// slots in table order.
struct ClassBinding {
    const ClassInfo* info;
    CLSID classId;
    IID interfaceId;
    std::vector<MethodInfo::VtableSlot> vtable;

    // The method whose invoke a vtable slot hands over.
    const MethodInfo* methodOf(MethodInfo::Invoke invoke) const;
};

// The bindings of every class of thisLibrary(), made on first use and kept for the life of
// the library.
const std::vector<ClassBinding>& classBindings();

const ClassBinding* findBinding(REFCLSID classId);

}  // namespace zv::com
