/*
 * Builds one table of class bindings on first use and looks classes up by CLSID and methods by
 * invoke function. Factories and objects keep references into the table, and objects point at its
 * vtables, so it must not change once built.
 */
#include "com/class_binding.h"

#include "com/dual_object.h"
#include "com/text.h"

namespace zv::com {

const MethodInfo* ClassBinding::methodOf(MethodInfo::Invoke invoke) const {
    for (const MethodInfo& m : info->methods) {
        // Function pointers are compared, so two methods sharing one invoke would both resolve to
        // the first.
        if (m.invoke == invoke) {
            return &m;
        }
    }
    return nullptr;
}

const std::vector<ClassBinding>& classBindings() {
    static const std::vector<ClassBinding> bindings = [] {
        std::vector<ClassBinding> out;
        for (const ClassInfo* c : thisLibrary().classes) {
            out.push_back(
                {c, guidOf(c->classId), guidOf(c->interfaceId), DualObject::vtableFor(*c)});
        }
        return out;
    }();
    return bindings;
}

const ClassBinding* findBinding(REFCLSID classId) {
    for (const ClassBinding& b : classBindings()) {
        if (IsEqualCLSID(b.classId, classId)) {
            return &b;
        }
    }
    return nullptr;
}

}  // namespace zv::com
