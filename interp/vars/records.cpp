// Frame and variable records, kept for reuse: a procedure call makes a frame
// and a variable for each parameter and drops them again when it returns, so
// a few released records (with the buffers of their name and value) serve
// the next calls instead of the allocator. A sanitizer build keeps none, so
// that a record used after its release is still caught.
#include <cstdlib>
#include <cstring>

#include "incw/copybytes.h"
#include "interp/vars/nameindex.h"
#include "interp/vars/records.h"
#include "interp/resultlend.h"
#include "platform/heapblock.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int k_kept = 0;
#else
constexpr int k_kept = 1024;
#endif
// A buffer larger than this goes with its record instead of being kept.
constexpr size_t k_largest_buffer = OXLIN_LARGEST_KEPT_BUFFER;

// oxlinRenewVarRecord sets every field of a record but the name: one more
// field needs its place there.
static_assert(sizeof(OxlinVar) == 168, "a field was added to OxlinVar: oxlinRenewVarRecord must set it");

// A released record with the sizes of the buffers it keeps, so that taking it
// again asks the allocator nothing.
struct KeptVar {
    OxlinVar* var;       // the record
    size_t name_room;    // bytes of its name buffer
    size_t value_room;   // bytes of its value buffer
};
// A released frame with the size of its spare name buffer.
struct KeptFrame {
    OxlinCallFrame* frame;  // the record
    size_t name_room;       // bytes of its spare_name buffer (0: none)
};

KeptVar g_vars[k_kept > 0 ? k_kept : 1];        // released variable records
int g_var_count = 0;                            // entries in g_vars
KeptFrame g_frames[k_kept > 0 ? k_kept : 1];    // released frame records
int g_frame_count = 0;                          // entries in g_frames

// A heap copy of the n bytes of text (NUL added) in the buffer given, of
// room bytes (taken over), or in a new one.
char* copy_into(char* buffer, size_t room, const char* text, size_t n) {
    if (!buffer || room < n + 1) {
        free(buffer);
        buffer = (char*)malloc(n + 1);
        if (!buffer) return nullptr;
    }
    oxlinCopyBytes(buffer, text, n);
    buffer[n] = 0;
    return buffer;
}

}  // namespace

bool _numbered_var_made = false;
bool _element_named_var_made = false;

OxlinVar* oxlinNewVarRecord(const char* name, const char* value) {
    return oxlinNewVarRecordOf(name, strlen(name), value ? value : "", value ? strlen(value) : 0);
}

OxlinVar* oxlinNewVarRecordOf(const char* name, size_t name_length, const char* value, size_t length) {
    OxlinVar* v = nullptr;
    KeptVar kept{};
    char* kept_name = nullptr;   // the kept buffers, whatever is in them,
    char* kept_value = nullptr;  // serve again when large enough
    if (g_var_count > 0) {
        kept = g_vars[--g_var_count];
        v = kept.var;
        kept_name = v->name;
        kept_value = v->val;
        memset(v, 0, sizeof *v);
    } else {
        v = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        if (!v) return nullptr;
    }
    if (name_length > 0 && ((name[0] >= '0' && name[0] <= '9') || name[0] == '-')) _numbered_var_made = true;
    if (name_length > 0 && name[name_length - 1] == ')') _element_named_var_made = true;
    v->name = copy_into(kept_name, kept.name_room, name, name_length);
    v->room = (uint32_t)(kept_value && kept.value_room >= length + 1 ? kept.value_room : length + 1);
    v->val = copy_into(kept_value, kept.value_room, value, length);
    if (!v->name || !v->val) {
        free(v->name);
        free(v->val);
        free(v);
        return nullptr;
    }
    oxlinKnowLength(v, length);
    return v;
}

bool oxlinRenewValue(OxlinVar* v, const char* value, size_t length) {
    free(v->val);
    v->room = 0;
    if (!(v->val = (char*)malloc(length + 1))) return false;
    v->room = (uint32_t)(length + 1);
    oxlinCopyBytes(v->val, value, length);
    v->val[length] = 0;
    return true;
}

void oxlinStowLargeValue(OxlinVar* v) {
    if ((v->room ? v->room : heap_block_size(v->val)) <= k_largest_buffer) return;
    free(v->val);
    v->val = nullptr;
    v->room = 0;
}

void oxlinReleaseVarRecord(OxlinVar* v) {
    oxlinValueChanging(v);
    if (v->elements) oxlinListIndexForget(v);
    if (g_var_count < k_kept) {
        size_t name_room = heap_block_size(v->name), value_room = heap_block_size(v->val);
        if (name_room <= k_largest_buffer && value_room <= k_largest_buffer) {
            g_vars[g_var_count++] = KeptVar{v, name_room, value_room};
            return;
        }
    }
    free(v->val);
    free(v->name);
    free(v);
}

OxlinCallFrame* oxlinNewFrame() {
    if (g_frame_count > 0) {
        KeptFrame kept = g_frames[--g_frame_count];
        OxlinCallFrame* f = kept.frame;
        char* spare = f->spare_name;
        OxlinVar** places = f->spare;  // its entries empty
        memset(f, 0, sizeof *f);
        f->spare_name = spare;
        f->spare_room = (uint32_t)kept.name_room;
        f->spare = places;
        return f;
    }
    return (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
}

void oxlinStowFrameNamed(OxlinCallFrame* f) {
    if (f->index) oxlinIndexFree(f);
    // The procedure name's buffer stays with the record for its next call.
    size_t room = 0;
    if (f->procname && !f->spare_name &&
        (room = f->spare_room ? f->spare_room : heap_block_size(f->procname)) <= k_largest_buffer) {
        f->spare_name = f->procname;
    } else {
        free(f->procname);
        room = f->spare_name ? f->spare_room : 0;
    }
    f->procname = nullptr;
    f->spare_room = f->spare_name ? (uint32_t)room : 0;
}

// oxlinReopenFrame sets every field of a frame but the spare ones: one more
// field needs its place there.
static_assert(sizeof(OxlinCallFrame) == 184, "a field was added to OxlinCallFrame: oxlinReopenFrame must set it");

void oxlinReleaseFrame(OxlinCallFrame* f) {
    if (f->spared) {
        for (int k = 0; k < OXLIN_FRAME_FIRST; k++) {
            if (f->spare[k]) oxlinReleaseVarRecord(f->spare[k]);
            f->spare[k] = nullptr;
        }
        f->spared = false;
    }
    oxlinStowFrame(f);
    if (g_frame_count < k_kept) {
        g_frames[g_frame_count++] = KeptFrame{f, f->spare_room};
        return;
    }
    free(f->spare);
    free(f->spare_name);
    free(f);
}

bool oxlinSetFrameNameOf(OxlinCallFrame* f, const char* name, size_t n) {
    size_t room = f->spare_name ? f->spare_room : 0;
    f->procname = copy_into(f->spare_name, room, name, n);
    f->spare_name = nullptr;
    // The spare buffer served, or a new one of the name's size.
    f->spare_room = !f->procname ? 0 : room >= n + 1 ? (uint32_t)room : (uint32_t)(n + 1);
    return f->procname != nullptr;
}
