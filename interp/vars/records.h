// Core only: the spare variable and frame records, and the serials records and frames are named by.
//
// Released records are kept for the process, not for one interpreter: a kept
// record holds no state of any interpreter (only buffers to write into), and
// the serials must be unique across every interpreter, since a remembered
// variable lookup trusts a frame only by its address and serial.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "incw/copybytes.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/listindex.h"
#include "interp/resultlend.h"
#include "interp/vars/nameindex.h"

// A new variable record is zero-filled but for heap copies of its name and
// value (NULL value: the empty text); NULL when memory ran out. A released one
// must own nothing but its name and value any more. A new frame is
// zero-filled.
OxlinVar* oxlinNewVarRecord(const char* name, const char* value);
// The same with the lengths known (value not NULL).
OxlinVar* oxlinNewVarRecordOf(const char* name, size_t name_length, const char* value, size_t length);
// A variable record was made, in any interpreter, whose name begins with a
// digit or a minus sign: only since then may a number name a variable.
extern bool _numbered_var_made;
// A variable record was made, in any interpreter, whose name ends with ")":
// only since then may an element's whole name, "NAME(KEY)", name a variable.
extern bool _element_named_var_made;
void oxlinReleaseVarRecord(OxlinVar* var);
OxlinCallFrame* oxlinNewFrame();
// Releases the frame record with its procedure name and its spare records.
void oxlinReleaseFrame(OxlinCallFrame* frame);

// A procedure keeps the frames of its calls that ended, each with its
// parameters' records, for its next calls (interp/procs/proc.cpp); this many
// at most (none in a sanitizer build, as for the records above).
#if defined(__SANITIZE_ADDRESS__)
constexpr int OXLIN_KEPT_CALL_FRAMES = 0;
#else
constexpr int OXLIN_KEPT_CALL_FRAMES = 64;
#endif
// The most parameters a kept frame holds the records of.
constexpr int OXLIN_KEPT_PARAMETERS = 32;
// A buffer larger than this goes with its record or frame instead of being kept.
constexpr size_t OXLIN_LARGEST_KEPT_BUFFER = 256;
// The value buffer of a record to be kept goes when it is larger than the
// pool keeps.
void oxlinStowLargeValue(OxlinVar* var);
// The record's value becomes a new buffer holding a copy of the text;
// false when memory ran out (no value then).
bool oxlinRenewValue(OxlinVar* var, const char* value, size_t length);

// A record of a frame that ends, to be kept with it: true when it owns
// nothing but its name and value (a plain variable, no link, no kept
// dictionary text), which it then
// still holds (a value buffer larger than the pool keeps goes), no loan and
// no address of the block registry standing for it; else false and nothing
// changed.
inline bool oxlinStowVarRecord(OxlinVar* v) {
    // The parts a plain record lacks, tested together.
    uintptr_t parts = (uintptr_t)v->parent | (uintptr_t)v->table | (uintptr_t)v->stack | (uintptr_t)v->list |
                      (uintptr_t)v->subscript | (uintptr_t)v->dict | v->block;
    if (v->type != OXLIN_VAR_AUTO || parts != 0) return false;
    oxlinValueChanging(v);
    if (_blocks_tracked) oxlinBlocksForgetVar(v);
    if (v->elements) oxlinListIndexForget(v);
    if (v->room > 64 || !v->room) oxlinStowLargeValue(v);
    return true;
}
// A record of a frame kept for its procedure's next call, after its
// parameters, to be kept as a spare (OxlinCallFrame::spare): as
// oxlinStowVarRecord, and a link to a whole variable (no element) too, which
// then loses what it shares with its target and is left a plain record.
inline bool oxlinStowSpareRecord(OxlinVar* v) {
    if (v->parent && !v->subscript && !v->block) {
        v->parent = nullptr;
        v->type = OXLIN_VAR_AUTO;
        v->table = nullptr;
        v->stack = nullptr;
        v->list = nullptr;
    }
    return oxlinStowVarRecord(v);
}
// The fields of a kept record whose buffer now holds the value (length
// bytes) made anew as oxlinRenewVarRecord makes them.
inline void oxlinRenewFields(OxlinVar* v, size_t length) {
    // What oxlinStowVarRecord found empty (kind, link, table, stack, member
    // list, subscript, block, kept dictionary text) or emptied (the list
    // index) is so still; knowing the length forgets the index's stamp.
    v->size = 0;
    v->is_pointer = v->is_constant = v->is_protected = v->ignore_case = 0;
    v->variant = VariantCell{};
    v->level = 0;
    v->next = nullptr;
    v->changed = 0;
    v->serial = 0;
    v->generation = 0;
    v->capacity = 0;
    v->offset = 0;
    v->number = 0;
    oxlinKnowLength(v, length);
}
// A kept record made anew as oxlinNewVarRecordOf makes one: every field as
// there but for its name, which stays, and a copy of the value, in its own
// buffer when that holds it. false when memory ran out (the record then
// holds no value).
inline bool oxlinRenewVarRecord(OxlinVar* v, const char* value, size_t length) {
    if (v->val && length < v->room) {
        oxlinCopyBytes(v->val, value, length);
        v->val[length] = 0;
    } else if (!oxlinRenewValue(v, value, length)) {
        return false;
    }
    oxlinRenewFields(v, length);
    return true;
}
// Drops the current frame, whose first keep records are the parameters'
// (formals, keep of them), as oxlinDropCallFrame does but for those records,
// when each is still there and can be kept (oxlinStowVarRecord): the frame
// record is then answered, stowed (oxlinStowFrame), with those records still
// linked as its variables, newest first, the first of them in its first
// entries, and the other first records that can be kept
// (oxlinStowSpareRecord) as its spare ones in their places; otherwise it
// goes wholly and NULL is answered. Past OXLIN_FRAME_FIRST parameters (up to
// OXLIN_KEPT_PARAMETERS) the frame is kept only when its variables are the
// parameters' records, with their names, and no other.
OxlinCallFrame* oxlinDropCallFrameKeeping(OxlinInterp* interp, int keep, const OxlinFormal* formals);
// The same, at once for the common frame: its variables are its first keep
// records (at most OXLIN_FRAME_FIRST), each of which can be kept. (The check
// build always takes the whole road, which checks the frame's list.)
inline OxlinCallFrame* oxlinKeepCallFrame(OxlinInterp* interp, int keep, const OxlinFormal* formals);
// A frame that ends, to be kept: its name index goes and its procedure name
// becomes its spare name buffer, as oxlinReleaseFrame leaves it.
void oxlinStowFrameNamed(OxlinCallFrame* frame);
inline void oxlinStowFrame(OxlinCallFrame* f) {
    // The common case at once: the name is in the spare buffer it was given.
    if (!f->index && f->procname && !f->spare_name && f->spare_room && f->spare_room <= OXLIN_LARGEST_KEPT_BUFFER) {
        f->spare_name = f->procname;
        f->procname = nullptr;
        return;
    }
    oxlinStowFrameNamed(f);
}
// A frame kept for its procedure's next call (oxlinDropCallFrameKeeping,
// keep of them) made anew as oxlinNewFrame makes one (zero-filled but for
// its spare name buffer and its spare records), but for the
// parameters' records kept: they stay the frame's variables, newest first,
// as the dropping left them linked, the first of them in their places among
// its first records, made in order. Each takes its value from
// oxlinRebindKeptVar.
inline void oxlinReopenFrame(OxlinCallFrame* f, int keep) {
    // A stowed frame has no procedure name and no name index; its variables
    // are the records kept.
    f->level = 0;
    f->argc = 0;
    f->argv = nullptr;
    f->caller = nullptr;
    f->procname = nullptr;
    f->older = nullptr;
    f->serial = 0;
    f->index = nullptr;
    // Past the records made the places are empty already (a record that goes
    // empties its own).
    for (int k = keep; k < f->made; k++) f->first[k] = nullptr;
    f->shape = 0;
    f->shaped = 0;
    f->made = (uint8_t)(keep < OXLIN_FRAME_FIRST ? keep : OXLIN_FRAME_FIRST);
    f->repeats = false;
}

// A copy of name (n bytes) becomes the frame's procname, in its spare buffer
// when that holds it; false when memory ran out (procname stays NULL).
bool oxlinSetFrameNameOf(OxlinCallFrame* frame, const char* name, size_t n);
inline bool oxlinSetFrameName(OxlinCallFrame* f, const char* name) {
    size_t n = strlen(name);
    if (f->spare_name && f->spare_room >= n + 1) {
        oxlinCopyBytes(f->spare_name, name, n);
        f->spare_name[n] = 0;
        f->procname = f->spare_name;  // spare_room stays its buffer's size
        f->spare_name = nullptr;
        return true;
    }
    return oxlinSetFrameNameOf(f, name, n);
}

// A new variable of the name and value at the head of the frame's list, as
// oxlinSetVar makes one for a name it does not find there (the name without
// "::"); NULL when memory ran out.
OxlinVar* oxlinPushVar(OxlinInterp* interp, OxlinCallFrame* frame, const char* name, size_t name_length,
                       const char* value, size_t length);
// The same with a kept record of that name (oxlinStowVarRecord), made anew
// for the value; NULL when memory ran out (the record is released). Defined
// below.
inline OxlinVar* oxlinPushKeptVar(OxlinInterp* interp, OxlinCallFrame* frame, OxlinVar* kept, const char* value,
                                  size_t length);

// Frees a variable record with what it owns (a link only its own parts). The
// caller takes it out of its frame first and tells its interpreter
// (oxlinVarsChanged, interp/eval/core.h) when the record could have been found.
void oxlinFreeVar(OxlinVar* var);

// The last serial a record was given.
extern uint32_t _last_var_serial;
// A serial no record has had before; every new record gets one.
inline uint32_t oxlinNewVarSerial() { return ++_last_var_serial; }
// The last serial a frame was given.
extern uint64_t _last_frame_serial;
// A serial no frame has had before.
inline uint64_t oxlinNewFrameSerial() { return ++_last_frame_serial; }

// A record kept in its place in a frame made anew (oxlinReopenFrame) takes
// the value as oxlinPushKeptVar gives a kept record one, staying where it is
// in the frame's list; false when memory ran out (it then holds no value).
inline bool oxlinRebindKeptVar(OxlinCallFrame* f, OxlinVar* v, const char* value, size_t length) {
    OxlinVar* next = v->next;
    bool renewed = oxlinRenewVarRecord(v, value, length);
    v->next = next;
    if (!renewed) return false;
    v->serial = oxlinNewVarSerial();
    v->level = f->level;
    v->changed = 1;
    return true;
}

// The same for a word whose length is not known yet: a short one is copied
// into the record's buffer as its end is found.
inline bool oxlinRebindKeptWord(OxlinCallFrame* f, OxlinVar* v, const char* word) {
    if (char* d = v->val) {
        uint32_t most = v->room < 16 ? v->room : 16;
        for (uint32_t i = 0; i < most; i++) {
            if ((d[i] = word[i]) != 0) continue;
            OxlinVar* next = v->next;
            oxlinRenewFields(v, i);
            v->next = next;
            v->serial = oxlinNewVarSerial();
            v->level = f->level;
            v->changed = 1;
            return true;
        }
    }
    return oxlinRebindKeptVar(f, v, word, strlen(word));
}

inline OxlinVar* oxlinPushKeptVar(OxlinInterp* interp, OxlinCallFrame* f, OxlinVar* kept, const char* value,
                                  size_t length) {
    if (!oxlinRenewVarRecord(kept, value, length)) {
        oxlinReleaseVarRecord(kept);
        return nullptr;
    }
    kept->serial = oxlinNewVarSerial();
    kept->level = f->level;
    kept->changed = 1;
    kept->next = f->vars;
    f->vars = kept;
    if (f->made < OXLIN_FRAME_FIRST) f->first[f->made++] = kept;
    if (f->index) oxlinIndexAdd(interp, f, kept);
    return kept;
}

inline OxlinCallFrame* oxlinKeepCallFrame(OxlinInterp* interp, int keep, const OxlinFormal* formals) {
#ifndef KESMOOR_CACHE_CHECK
    OxlinCallFrame* f = interp->callframe;
    if (f && f->serial != 0 && keep <= f->made && keep <= OXLIN_FRAME_FIRST &&
        f->vars == (keep > 0 ? f->first[keep - 1] : nullptr)) {
        bool stowed = true;
        for (int k = 0; k < keep && stowed; k++) {
            OxlinVar* v = f->first[k];
            stowed = v && oxlinStowVarRecord(v);
        }
        if (stowed) {
            interp->callframe = f->caller;
            if (interp->innermost == f) interp->innermost = f->older;
            oxlinStowFrame(f);
            return f;
        }
    }
#endif
    return oxlinDropCallFrameKeeping(interp, keep, formals);
}
