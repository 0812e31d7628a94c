#pragma once

#include <dlfcn.h>

// A function of a library opened with dlopen, by name; false when the library lacks it.
template <typename Function> bool FindSymbol(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}
