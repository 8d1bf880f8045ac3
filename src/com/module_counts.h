#pragma once

namespace zv::com {

// What keeps the library loaded: live objects and locks on its class factories. Factories
// themselves do not, as clients lock one to keep it.
void objectCreated();
void objectDestroyed();
void lockServer(bool lock);
bool canUnload();

}  // namespace zv::com
