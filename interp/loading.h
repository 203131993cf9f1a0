// Script loading: source, load and run bring script text from files into the
// interpreter; interp runs a script in a new interpreter; result names the
// last code. Files ending ".oxs" (any case) are encrypted scripts.
#pragma once
#include <cstdint>

struct OxlinInterp;

// The program load holds for run.
struct OxlinLoadedProgram {
    char* text;     // the program (heap), NULL when none is held
    int32_t ready;  // set when it was loaded for run, not into a variable
};
extern OxlinLoadedProgram _loaded_program;

// Releases the held program.
void oxlinReleaseProgram();

// A file's bytes on their way to becoming a script.
struct OxlinScriptFile {
    char* text;      // the bytes (heap, NUL-terminated); the plain script after decryption
    int32_t length;  // the number of bytes in text
};

// Decrypts an encrypted script in place. Answers the method (1 default, 2
// version, 7 password; 0 for a plain file, whose text is left as it is) on
// success; 30 without a record, 31 for an empty text, 36 for the password
// method without a password, 38 for an unknown method or a failed
// decryption. With probe set only the header is read and its method answered.
// verbose prints the failure messages.
int16_t oxlinDecryptScript(OxlinScriptFile* file, const char* path, int32_t file_length, const char* password,
                           int16_t probe, int16_t verbose);

// The pass phrase of the default method and of the header: "quend", or the
// value of KESMOOR_SCRIPT_PHRASE when that is set and not empty (read once).
const char* oxlinScriptPhrase();

// Commands
int oxlinCommandSource(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLoad(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRun(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInterp(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandResult(OxlinInterp* interp, int argc, char** argv, void* privdata);
