// Paths, files by name and INI settings.
//
// Path texts: the splitting routines take both "\" and "/" as separators and
// know the "X:" drive form. Files and directories: names are Linux paths and
// the system itself builds them with "/". Path buffers hold PATHBUF characters
// and a terminator; a path that would not fit is refused with the routine's
// failure answer, never cut. Routines named "...static" answer a buffer of
// their own that the next call overwrites. None of them prints anything.
#pragma once
#include <cstdint>

constexpr int PATHBUF = 260;

// Path texts
char* stripdirlevels(char* path, int32_t count);
char* addextension(char* path, const char* extension);
char* getextension(const char* path, char* out);
char* getextensionstatic(const char* path);
int isrootpath(const char* path);
char* getdirpart(const char* path, char* out, int32_t n);
char* getdirpartstatic(const char* path);
char* getbasename(const char* path, char* out);
char* getfilepart(const char* path, char* out);
char* getfilepartstatic(const char* path);
int haswildcards(const char* text);
char* addpathsep(char* path, char separator);
char* fullpath(const char* name, char* out);
// A path under the folder that names nothing yet, or NULL. kind is a kind of
// random text (1: lower-case letters); create makes a missing folder.
char* MakeTempName(const char* folder, const char* extension, int32_t length, int create,
                   int32_t kind);

// Files and directories by name
int fileexists(const char* name);
int isdirpath(const char* path);
int direxists(const char* path);
int direxistsnowild(const char* path);
int64_t filesize64(const char* name);
int32_t filesize32(const char* name);
int32_t filesizeraw(const char* name);
int32_t filesizebyseek(const char* path);
// 1 moved, 0 failed, -1 no source, -2 destination exists and overwrite is 0.
int movefileto(const char* source, const char* destination, int overwrite);
int32_t makedirs(const char* path);
// Renames without ever replacing an existing destination: 1 done, else 0.
int renamenoreplace(const char* source, const char* destination);

// Drives: Linux has none, so every letter lacks a root directory.
int drivetype(const char* path);
int isdrivevalid(const char* path);
int64_t diskfreebytes(const char* path);
int64_t disktotalbytes(const char* path);

// Whole files. writefilebuf replaces (replace 1) or appends to the file; 1
// written, 0 not, and then the file is as it was.
int writefilebuf(const char* path, const char* data, int32_t length, int replace);
int32_t readfilebuf(const char* path, char** holder, int32_t maximum, const char* mode,
                    int32_t retries);
int32_t readlines(const char* path, char*** holder, int32_t* status, const char* mode,
                  const char* prefix, int keepblank, int32_t retries);
// The program's directory as a new heap string (module must be NULL).
char* exedir(void* module);

// INI settings; iniget answers a static buffer that the next call overwrites.
char* iniget(const char* path, const char* section, const char* key);
int inigetbool(const char* path, const char* section, const char* key, int16_t* value);
