// Core only: what source, load and run share: reading a script file, telling encrypted
// ones by their name, keeping a switch for a command's run.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "interp/loading.h"

// A script file's bytes, freed with the record.
struct ScriptFile : OxlinScriptFile {
    ScriptFile() : OxlinScriptFile{nullptr, 0} {}
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    ~ScriptFile() { free(text); }
    // Hands the text over to the caller, who frees it.
    char* release() {
        char* t = text;
        text = nullptr;
        length = 0;
        return t;
    }
};

// Reads the whole file (binary); an empty file gives an empty text. False
// when it cannot be read.
bool oxlinReadScriptFile(const char* path, ScriptFile* file);

// The name ends ".oxs", in any case.
bool oxlinIsEncryptedName(const char* path);

// Sets a switch for a command's run and puts it back on every way out.
template <typename T>
struct SwitchKeeper {
    T* sw;    // the switch
    T saved;  // its value before
    explicit SwitchKeeper(T* s) : sw(s), saved(*s) {}
    SwitchKeeper(T* s, T value) : sw(s), saved(*s) { *s = value; }
    ~SwitchKeeper() { *sw = saved; }
};

// Runs the command of that name with the words (the name first) straight
// through its handler, untraced; 1 when no such command is registered.
int oxlinRunCommandWords(OxlinInterp* interp, std::vector<std::string> words);

// The words escaped for argv.
std::vector<std::string> oxlinEscapedWords(const std::vector<std::string>& words);
