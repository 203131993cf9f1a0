// Frame and variable records, kept for reuse: a procedure call makes a frame
// and a variable for each parameter and drops them again when it returns, so
// a few released records (with the buffers of their name and value) serve
// the next calls instead of the allocator. A sanitizer build keeps none, so
// that a record used after its release is still caught.
#include <cstdlib>
#include <cstring>

#include "incw/copybytes.h"
#include "interp/nameindex.h"
#include "interp/records.h"
#include "interp/resultlend.h"
#include "platform/heapblock.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int k_kept = 0;
#else
constexpr int k_kept = 64;
#endif
// A buffer larger than this goes with its record instead of being kept.
constexpr size_t k_largest_buffer = 256;

OxlinVar* g_vars[k_kept > 0 ? k_kept : 1];             // released variable records
int g_var_count = 0;                                   // entries in g_vars
OxlinCallFrame* g_frames[k_kept > 0 ? k_kept : 1];     // released frame records
int g_frame_count = 0;                                 // entries in g_frames

// A heap copy of text in the buffer given (taken over), or in a new one; its
// length through *length when asked.
char* copy_into(char* buffer, const char* text, size_t* length = nullptr) {
    size_t n = strlen(text);
    if (length) *length = n;
    if (!buffer || heap_block_size(buffer) < n + 1) {
        free(buffer);
        buffer = (char*)malloc(n + 1);
        if (!buffer) return nullptr;
    }
    oxlinCopyBytes(buffer, text, n);
    buffer[n] = 0;
    return buffer;
}

}  // namespace

OxlinVar* oxlinNewVarRecord(const char* name, const char* value) {
    OxlinVar* v = nullptr;
    char* name_buf = nullptr;
    char* val_buf = nullptr;
    if (g_var_count > 0) {
        v = g_vars[--g_var_count];
        name_buf = v->name;
        val_buf = v->val;
        memset(v, 0, sizeof *v);
    } else {
        v = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        if (!v) return nullptr;
    }
    size_t length = 0;
    v->name = copy_into(name_buf, name);
    v->val = copy_into(val_buf, value ? value : "", &length);
    if (!v->name || !v->val) {
        free(v->name);
        free(v->val);
        free(v);
        return nullptr;
    }
    oxlinKnowLength(v, length);
    return v;
}

void oxlinReleaseVarRecord(OxlinVar* v) {
    oxlinValueChanging(v);
    if (g_var_count < k_kept && heap_block_size(v->name) <= k_largest_buffer &&
        heap_block_size(v->val) <= k_largest_buffer) {
        g_vars[g_var_count++] = v;
        return;
    }
    free(v->val);
    free(v->name);
    free(v);
}

OxlinCallFrame* oxlinNewFrame() {
    if (g_frame_count > 0) {
        OxlinCallFrame* f = g_frames[--g_frame_count];
        char* spare = f->spare_name;
        memset(f, 0, sizeof *f);
        f->spare_name = spare;
        return f;
    }
    return (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
}

void oxlinReleaseFrame(OxlinCallFrame* f) {
    oxlinIndexFree(f);
    // The procedure name's buffer stays with the record for its next call.
    if (f->procname && !f->spare_name && heap_block_size(f->procname) <= k_largest_buffer)
        f->spare_name = f->procname;
    else
        free(f->procname);
    f->procname = nullptr;
    if (g_frame_count < k_kept) {
        g_frames[g_frame_count++] = f;
        return;
    }
    free(f->spare_name);
    free(f);
}

bool oxlinSetFrameName(OxlinCallFrame* f, const char* name) {
    f->procname = copy_into(f->spare_name, name);
    f->spare_name = nullptr;
    return f->procname != nullptr;
}
