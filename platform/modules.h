// Loadable modules: shared objects opened at run time and the symbols they
// export. A name without a folder is found by the system's own library search
// (LD_LIBRARY_PATH, the program's run path, the system folders), never in the
// current folder; a name with a folder names exactly that file.
#pragma once

// An open module, or NULL with the reason in module_error(). Every symbol is
// resolved at once, so a module that lacks one fails here and not at its first
// call. A module's code stays mapped until the process ends, even after
// module_close: a command of it may still be running when it is unloaded.
void* module_open(const char* name);

// The address of an exported symbol, or NULL.
void* module_symbol(void* module, const char* name);

// Sets fn to the exported routine of that name; false when there is none.
template <typename F>
bool module_bind(void* module, const char* name, F& fn) {
    fn = (F)module_symbol(module, name);
    return fn != nullptr;
}

// Lets go of the module's handle.
void module_close(void* module);

// The text of the last failure of module_open, or "".
const char* module_error();
