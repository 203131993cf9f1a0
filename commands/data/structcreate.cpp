// Making structs: the field list, the block and its member variables, and
// the create forms of the struct command.
#include <cstring>
#include <string>
#include <vector>

#include "commands/data/structs.h"
#include "incw/strings.h"
#include "interp/blocks.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/varaccess.h"

namespace {

// Only blank and tab separate parts; other whitespace belongs to the word.
bool is_gap(char c) { return c == ' ' || c == '\t'; }

// The longest member name a field may give; the rest is cut off.
constexpr size_t k_name_cap = 256;

// One field's parts: its name and width.
struct Field {
    std::string name;  // up to the first blank or tab, at most k_name_cap characters
    int32_t width;     // the leading integer of what follows
    bool has_gap;      // the trimmed field holds a blank or tab
};

// The text is trimmed of blanks and tabs at both ends. The name is the first run without a gap,
// and the width is read by oxlinLeadingInteger from the rest, starting at that gap. For example, "
// count" gives name "count", has_gap false and width 0.
Field read_field(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && is_gap(text[from])) from++;
    while (to > from && is_gap(text[to - 1])) to--;
    size_t gap = from;
    while (gap < to && !is_gap(text[gap])) gap++;
    Field f;
    f.has_gap = gap < to;
    f.name = text.substr(from, std::min(gap - from, k_name_cap));
    f.width = f.has_gap ? oxlinLeadingInteger(text.substr(gap, to - gap).c_str()) : 0;
    return f;
}

// The piece is split on blanks and tabs, and empty runs are dropped. For example, "a 1\tb 2" gives
// {"a","1","b","2"}.
std::vector<std::string> piece_words(const char* piece) {
    std::vector<std::string> words;
    const char* p = piece;
    while (*p) {
        while (is_gap(*p)) p++;
        const char* start = p;
        while (*p && !is_gap(*p)) p++;
        if (p > start) words.emplace_back(start, (size_t)(p - start));
    }
    return words;
}

std::string address_text(int64_t address) { return std::to_string(address); }

}  // namespace

// Fields are appended, and the vector is never cleared. The count returned is the number added,
// which is 0 when the text splits into no pieces.
int oxlinParseStructFields(const char* text, std::vector<std::string>& fields) {
    char** pieces = nullptr;
    int n = oxlinSplitLines(text, &pieces);
    int count = 0;
    for (int i = 0; i < n; i++) {
        const char* piece = pieces[i] ? pieces[i] : "";
        std::vector<std::string> words = piece_words(piece);
        // A piece of 4, 6, … words becomes pairs: "a 1 b 2" gives "a 1" and "b 2". A piece of two
        // words, or an odd count, is kept whole.
        if (words.size() > 2 && words.size() % 2 == 0) {
            for (size_t w = 0; w < words.size(); w += 2, count++) fields.push_back(words[w] + " " + words[w + 1]);
        } else {
            // A null piece is stored as an empty field.
            fields.emplace_back(piece);
            count++;
        }
    }
    strarrayfree(&pieces, n);
    return count;
}

uint32_t oxlinStructCreate(OxlinInterp* interp, const char* name, int64_t size,
                           const std::vector<std::string>& fields) {
    uint32_t block = oxlinBlockAlloc(OXLIN_BLOCK_STRUCT, size);
    if (!block) {
        oxlinSetErrorCode(interp, 5, "struct");
        return 0;
    }
    OxlinVar* root = nullptr;
    // The root variable's value is the decimal address of the block. It is looked up again so its
    // record can be turned into a struct.
    if (oxlinSetVar(interp, name, address_text(block).c_str(), -1) == 0) root = oxlinGetVar(interp, name, -1);
    if (!root) {
        // The block is freed here because no variable owns it yet.
        oxlinBlockFree(block, OXLIN_BLOCK_STRUCT);
        oxlinReportError(interp, "struct: Failed to create root struct var '%s'\r\n", name);
        return 0;
    }
    root->type = OXLIN_VAR_STRUCT;
    root->size = (int32_t)size;
    root->list = new VariantList();
    root->block = block;
    root->offset = 0;
    int64_t offset = 0;
    for (const std::string& text : fields) {
        Field f = read_field(text);
        // Fields without a width are skipped. oxlinStructCreate is also reached from new, which
        // does not run the create-form checks.
        if (!f.has_gap) continue;
        // Each member is its own variable, named "NAME.FIELD".
        std::string member = std::string(name) + "." + f.name;
        if (oxlinGetVar(interp, member.c_str(), -1)) {
            oxlinReportError(interp, "struct create: Member variable '%s' already exists\r\n", text.c_str());
            // Nothing of a struct that failed is left behind.
            oxlinStructRelease(interp, root, 0);
            return 0;
        }
        OxlinVar* m = nullptr;
        // Each member must lie wholly inside the block. For example, with size 8 and fields "a 4",
        // "b 4" and "c 1", c would end at 9 and fails.
        bool fits = f.width >= 1 && offset + f.width <= size;
        // The member's value is the decimal address of its first byte, the block address plus its
        // offset.
        if (fits && oxlinSetVar(interp, member.c_str(), address_text(block + offset).c_str(), -1) == 0)
            m = oxlinGetVar(interp, member.c_str(), -1);
        if (!m) {
            oxlinReportError(interp, "struct: Failed to create member variable '%s->%s'\r\n", name, text.c_str());
            oxlinStructRelease(interp, root, 0);
            return 0;
        }
        m->type = OXLIN_VAR_FIELD;
        m->size = f.width;
        m->is_pointer = 1;
        m->block = block;
        m->offset = (uint32_t)offset;
        // The root's list records the members in field order, which is the order the member
        // walkers see.
        root->list->addptr(m);
        offset += f.width;
    }
    return block;
}

// struct [create] NAME ?SIZE? FIELDS, the name at argv[first]: checks the
// name, the fields and the sizes, then makes the struct.
int oxlinStructCreateForm(OxlinInterp* interp, int argc, char** argv, int first) {
    const char* name = argv[first];
    const char* list = argv[argc - 1];
    // A size word is present only when three words start at first. For example, "struct create p
    // 16 {x 4}" has argc 5 and first 2, so size is 16. "struct p {x 4}" leaves size at 0.
    int32_t size = argc - first == 3 ? oxlinLeadingInteger(argv[first + 1]) : 0;
    // The result is "0" up front, so every failure path leaves "0".
    oxlinSetResult(interp, "0", 0);
    if (oxlinGetVar(interp, name, -1)) {
        if (_opt_verbose) oxlinReportError(interp, "%s: Variable '%s' already exists\r\n", "struct", name);
        return OXLIN_ERROR;
    }
    std::vector<std::string> fields;
    if (oxlinParseStructFields(list, fields) == 0) {
        oxlinReportError(interp, "struct: Failed to parse struct field(s)\r\n");
        return OXLIN_ERROR;
    }
    int64_t total = 0;
    for (const std::string& text : fields) {
        // Braces and double quotes are refused in any field.
        if (text.find_first_of("{}\"") != std::string::npos) {
            oxlinReportError(interp, "struct create '%s': field '%s' contains illegal {, } or \"\r\n", name,
                             text.c_str());
            return OXLIN_ERROR;
        }
        Field f = read_field(text);
        if (!f.has_gap) {
            oxlinReportError(interp, "struct create '%s': field '%s' missing arg\r\n", name, text.c_str());
            return OXLIN_ERROR;
        }
        if (f.name.empty() || f.width < 1) {
            oxlinReportError(interp, "struct create: Syntax error in struct '%s' field => '%s'\r\n", name,
                             text.c_str());
            return OXLIN_ERROR;
        }
        total += f.width;
    }
    // A size of 1 or more may not be less than the sum of the widths. For example, size 4 with
    // fields "x 4" and "y 4" (total 8) fails.
    if (size >= 1 && size < total) {
        if (_opt_verbose)
            oxlinReportError(interp, "Combined struct fields '%I64i' exceed struct size '%li'\r\n", total, size);
        return OXLIN_ERROR;
    }
    // A size larger than the total leaves spare zero bytes after the last member. A size of 0 fits
    // the struct to its fields.
    int64_t block_size = size > total ? size : total;
    // A block beyond what malloc may have is refused like a size below 1.
    if (block_size <= 0 || block_size > OXLIN_MAX_BLOCK) {
        if (_opt_verbose)
            oxlinReportError(interp, "struct create '%s': Invalid struct size '%I64i'\r\n", name, block_size);
        return OXLIN_ERROR;
    }
    uint32_t block = oxlinStructCreate(interp, name, block_size, fields);
    if (!block) return OXLIN_ERROR;
    // On success the result is the block's address.
    return oxlinSetIntResult(interp, block);
}
