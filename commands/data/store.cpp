// store: named text accumulators that belong to the process, outside every
// variable scope, so that procedures, sourced scripts and other interpreters
// can add to one text and collect it elsewhere.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "incw/buffer.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/subcommands.h"

// A Buffer lets go of its chunk only; its gathered text is its owner's.
struct BufferRelease {
    void operator()(Buffer* b) const {
        free(b->str);
        delete b;
    }
};

// One store.
struct OxlinStore {
    bool named;                                   // false for the unnamed store
    std::string name;                             // its name, compared in exact case
    std::unique_ptr<Buffer, BufferRelease> text;  // the text gathered so far, in chunks fixed at creation
};

// Every store, in the order they were made.
static std::vector<OxlinStore>& stores() {
    static std::vector<OxlinStore>* table = new std::vector<OxlinStore>;
    return *table;
}

constexpr int64_t DEFAULT_CHUNK = 1048576;
constexpr int64_t MIN_CHUNK = 1024;
constexpr int64_t MAX_CHUNK = 16 * 1024 * 1024;

// The store of that name (NULL or "": the unnamed one), or end().
static std::vector<OxlinStore>::iterator find_store(const char* name) {
    auto& table = stores();
    bool named = name && *name;
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it->named == named && (!named || it->name == name)) return it;
    return table.end();
}

// The whole text of a store; the store keeps it.
static const char* whole_text(OxlinStore& s) {
    s.text->flush();
    return s.text->str ? s.text->str : "";
}

// The words that remain once -size and -var are taken out.
struct StoreWords {
    std::vector<char*> words;  // the command word, the subcommand and the rest
    int64_t chunk = DEFAULT_CHUNK;  // chunk size for a new store
    const char* var = nullptr;      // the -var name, or NULL
};

static StoreWords read_words(int argc, char** argv) {
    StoreWords w;
    w.words.assign(argv, argv + (argc < 2 ? argc : 2));
    for (int i = 2; i < argc; i++) {
        if (i + 1 < argc && strcmp(argv[i], "-size") == 0) {
            w.chunk = oxlinLeadingWide(argv[++i]);
            if (w.chunk < MIN_CHUNK) w.chunk = MIN_CHUNK;
            if (w.chunk > MAX_CHUNK) w.chunk = MAX_CHUNK;
        } else if (i + 1 < argc && strcmp(argv[i], "-var") == 0) {
            w.var = argv[++i];
        } else {
            w.words.push_back(argv[i]);
        }
    }
    return w;
}

static void add_text(const char* name, const char* text, int64_t chunk) {
    auto it = find_store(name);
    if (it != stores().end()) {
        it->text->addstr(text);
        return;
    }
    bool named = name && *name;
    OxlinStore s{named, named ? name : "", std::unique_ptr<Buffer, BufferRelease>(new Buffer((int32_t)chunk))};
    s.text->addstr(text);
    stores().push_back(std::move(s));
}

// A -var target of get and peek must be missing or plain; otherwise it is
// reported and the answer is false.
static bool assignable(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v || (v->type == OXLIN_VAR_AUTO && !v->is_constant)) return true;
    oxlinReportError(interp, "store: Variable '%s' is not a plain variable\r\n", name);
    return false;
}

static int get_text(OxlinInterp* interp, const StoreWords& w, const char* name, bool take) {
    if (stores().empty()) return oxlinSetResult(interp, "", 0);
    auto it = find_store(name);
    if (it == stores().end()) {
        out_puts(take ? "store: Object not found\r\n" : "store: object not found\r\n");
        return OXLIN_ERROR;
    }
    // Checked before the store goes, so a refused text is not lost.
    if (w.var && !assignable(interp, w.var)) return OXLIN_ERROR;
    std::string text(whole_text(*it));
    if (take) {
        stores().erase(it);
        if (stores().empty()) stores().shrink_to_fit();
    }
    if (w.var) return oxlinSetVar(interp, w.var, text.c_str(), -1) == 0 ? OXLIN_OK : OXLIN_ERROR;
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}

static int list_stores(OxlinInterp* interp) {
    std::string out;
    for (OxlinStore& s : stores()) {
        if (!out.empty()) out += ' ';
        if (!s.named) out += "{}";
        else if (strchr(s.name.c_str(), ' ')) out += "{" + s.name + "}";
        else out += s.name;
        out += ' ';
        out += std::to_string(strlen(whole_text(s)));
    }
    return oxlinSetResult(interp, out.c_str(), (int)out.size());
}

// The subcommands see the words left once -size and -var are taken out, and
// the StoreWords they came from as their data.
static const StoreWords& words_of(void* data) { return *(const StoreWords*)data; }

// The store a get, peek, length or exists names: the unnamed one without a name.
static const char* named(int argc, char** argv) { return argc == 3 ? argv[2] : nullptr; }

static int store_add(OxlinInterp*, int argc, char** argv, void* data) {
    add_text(argc == 4 ? argv[2] : nullptr, argv[argc - 1], words_of(data).chunk);
    return OXLIN_OK;
}

static int store_get(OxlinInterp* interp, int argc, char** argv, void* data) {
    return get_text(interp, words_of(data), named(argc, argv), true);
}

static int store_peek(OxlinInterp* interp, int argc, char** argv, void* data) {
    return get_text(interp, words_of(data), named(argc, argv), false);
}

static int store_length(OxlinInterp* interp, int argc, char** argv, void*) {
    if (stores().empty()) return oxlinSetResult(interp, "0", 0);
    auto it = find_store(named(argc, argv));
    if (it == stores().end()) {
        oxlinReportError(interp, "store: Object not found\r\n");
        return OXLIN_ERROR;
    }
    return oxlinSetIntResult(interp, (int64_t)strlen(whole_text(*it)));
}

static int store_exists(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinSetResult(interp, find_store(named(argc, argv)) != stores().end() ? "1" : "0", 0);
}

static int store_list(OxlinInterp* interp, int, char**, void*) { return list_stores(interp); }

static int store_clear(OxlinInterp* interp, int, char**, void*) {
    stores().clear();
    stores().shrink_to_fit();
    return oxlinSetResult(interp, "0", 0);
}

// An unknown subcommand and a wrong count of words get the same answer.
static int store_syntax(OxlinInterp* interp, int, char** argv, void*) {
    oxlinReportMessage(interp, ("store: Syntax error '" + std::string(argv[1]) + "'\r\n").c_str());
    return OXLIN_ERROR;
}

static const OxlinSubcommand STORE_ROWS[] = {
    {"add", store_add, 3, 4, false},     {"get", store_get, 2, 3, false},
    {"peek", store_peek, 2, 3, false},   {"length", store_length, 2, 3, false},
    {"exists", store_exists, 2, 3, false}, {"list", store_list, 2, 2, false},
    {"clear", store_clear, 2, 2, false},
};

static const OxlinEnsemble STORE = {OXLIN_SUBCOMMANDS(STORE_ROWS), OXLIN_SUB_EXACT, store_syntax, store_syntax,
                                    nullptr};

static int store_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4112);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    StoreWords w = read_words(argc, argv);
    return oxlinRunSubcommand(interp, &STORE, (int)w.words.size(), w.words.data(), &w);
}

int oxlinCommandStore(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStore", [&] { return store_command(interp, argc, argv); });
}
