/*
 * Tests the command table and its commands. Names are kept in byte order, and oxlinFindCommand
 * answers the 1-based position of a name, with or without a leading "::", or 0 when it is absent.
 * Procedure descriptors are shared between names and counted in refs, and the last name removed
 * frees them. The alias, is_active, rename and undef commands are checked too, including their
 * refusal to remove a procedure that is running in the call-frame chain. The fixture gives each
 * test a fresh interpreter, turns verbose and debug reports off and restores them, and enter and
 * leave fake procedure call frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/options.h"

namespace {

// Two handlers with different addresses let a test tell entries apart by their handler pointer.
int handler_a(OxlinInterp*, int, char**, void*) { return 0; }
int handler_b(OxlinInterp*, int, char**, void*) { return 0; }

// Words a handler may change in place.
struct Words {
    std::vector<std::string> text;
    std::vector<char*> ptr;
    // text is complete before any pointer is taken, so the pointers in ptr point at strings that
    // no later growth will move.
    Words(std::initializer_list<const char*> words) : text(words.begin(), words.end()) {
        for (std::string& w : text) ptr.push_back(w.data());
    }
    int argc() const { return (int)ptr.size(); }
    char** argv() { return ptr.data(); }
};

// A zeroed descriptor, so refs starts at 0; each registration with is_proc 1 adds one, and the
// table frees it when its last name goes.
OxlinProc* new_proc(const char* body) {
    OxlinProc* p = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    p->args = strdup("");
    p->body = strdup(body);
    return p;
}

class CommandTable : public ::testing::Test {
protected:
    OxlinInterp in{};
    // Saved when the fixture is built, before SetUp changes them.
    int16_t verbose = _opt_verbose;
    int16_t debug = _debug_mode;

    void SetUp() override {
        oxlinInitInterp(&in);
        _opt_verbose = 0;  // reports still reach ::errorMsg
        _debug_mode = 0;
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_verbose = verbose;
        _debug_mode = debug;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < in.command_count; i++) out.push_back(in.commands[i].name);
        return out;
    }
    // Checks strictly increasing byte order, so a duplicate name also fails.
    bool sorted() const {
        for (int i = 1; i < in.command_count; i++)
            if (strcmp(in.commands[i - 1].name, in.commands[i].name) >= 0) return false;
        return true;
    }
    int run(OxlinCmdProc handler, Words w) { return handler(&in, w.argc(), w.argv(), nullptr); }
    int run_quiet(OxlinCmdProc handler, Words w) {
        testing::internal::CaptureStdout();
        int code = run(handler, w);
        // The usage text printed by the handler is thrown away.
        testing::internal::GetCapturedStdout();
        return code;
    }
    std::string result() const { return in.result ? in.result : ""; }
    std::string error_msg() {
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", 0);
        return v && v->val ? v->val : "";
    }
    void clear_error() { oxlinSetVar(&in, "::errorMsg", "", -1); }

    // A procedure frame running name, entered from the current frame.
    void enter(const char* name) {
        // One level deeper than the current frame and linked to it as caller, so leave can pop it
        // with oxlinDropCallFrame.
        OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
        f->level = in.callframe->level + 1;
        f->caller = in.callframe;
        f->procname = strdup(name);
        in.callframe = f;
    }
    void leave() { oxlinDropCallFrame(&in); }
};

}  // namespace

// Registers up to 430 generated names and checks the table against a byte-wise sort and a lookup
// of each name.
TEST_F(CommandTable, RegistrationKeepsByteOrderAndFindsEveryName) {
    std::vector<std::string> want;
    uint32_t seed = 7;
    for (int i = 0; i < 430; i++) {
        std::string name;
        int len = 1 + (int)(seed % 7);
        for (int k = 0; k < len; k++) {
            // A linear congruential step; (seed >> 24) % 94 + 33 keeps every byte between 33 and
            // 126, and names are 1 to 7 bytes long.
            seed = seed * 1664525u + 1013904223u;
            name += (char)(33 + (seed >> 24) % 94);
        }
        if (i % 50 == 0) name += "\xe9";  // bytes above 127 sort after ASCII
        // Repeated names are skipped, since the table would refuse them.
        if (std::find(want.begin(), want.end(), name) != want.end()) continue;
        ASSERT_EQ(oxlinRegisterCommand(&in, name.c_str(), handler_a, nullptr, 0), 0) << name;
        want.push_back(name);
    }
    std::sort(want.begin(), want.end());  // byte-wise, as the table
    EXPECT_EQ(names(), want);
    EXPECT_EQ(in.sorted, 1);
    for (size_t i = 0; i < want.size(); i++) {
        // The position is 1-based in sorted order, and a "::" prefix finds the same entry.
        EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, want[i].c_str(), 0), (int)i + 1);
        std::string global = "::" + want[i];
        EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, global.c_str(), 0), (int)i + 1);
    }
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, "", 0), 0);
}

TEST_F(CommandTable, LookupEdges) {
    // "!" (33) sorts first and "~" (126) last, so these probe both ends of the table.
    for (const char* n : {"~", "m", "!", "puts", "set"}) oxlinRegisterCommand(&in, n, handler_a, nullptr, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"!", "m", "puts", "set", "~"}));
    // The first and the last entries, also through "::".
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, "::!", 0), 1);
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, "::~", 0), 5);
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, "~", 0), 5);
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, "zz", 0), 0);
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, " ", 0), 0);
    // A null table, a count of zero or less, or a null name all answer 0.
    EXPECT_EQ(oxlinFindCommand(nullptr, 5, "m", 0), 0);
    EXPECT_EQ(oxlinFindCommand(in.commands, 0, "!", 0), 0);
    EXPECT_EQ(oxlinFindCommand(in.commands, -1, "!", 0), 0);
    EXPECT_EQ(oxlinFindCommand(in.commands, in.command_count, nullptr, 0), 0);
    EXPECT_EQ(oxlinFindCommand(in.commands, 1, "!", 0), 1);

    ASSERT_NE(oxlinGetCommand(&in, "::puts"), nullptr);
    EXPECT_STREQ(oxlinGetCommand(&in, "::puts")->name, "puts");
    EXPECT_EQ(oxlinGetCommand(&in, nullptr), nullptr);
    // While sorted is 0, oxlinGetCommand finds nothing even for a name that is present.
    in.sorted = 0;  // as while a sort runs
    EXPECT_EQ(oxlinGetCommand(&in, "puts"), nullptr);
    in.sorted = 1;

    OxlinInterp empty{};
    oxlinInitInterp(&empty);
    EXPECT_EQ(oxlinGetCommand(&empty, "puts"), nullptr);
    // The record is filled with other values first, so the test shows that a failed lookup clears
    // handler and privdata.
    OxlinCmdCall call{handler_a, &empty, 1};
    EXPECT_EQ(oxlinLookupCommand(&empty, "puts", &call), 0);
    EXPECT_EQ(call.handler, nullptr);
    EXPECT_EQ(call.privdata, nullptr);
    oxlinFreeInterp(&empty);
    // Points the global interpreter back at the fixture's one after empty was set up and freed.
    _pglobal_interp = &in;
}

TEST_F(CommandTable, RegisteringATakenNameIsRefused) {
    EXPECT_EQ(oxlinRegisterCommand(&in, "stack", handler_a, nullptr, 0), 0);
    // A taken name, also written with "::", is refused with OXLIN_DEFINED and leaves the first
    // handler in place; a null name gives 1 and adds nothing.
    EXPECT_EQ(oxlinRegisterCommand(&in, "stack", handler_b, nullptr, 0), OXLIN_DEFINED);
    EXPECT_EQ(oxlinRegisterCommand(&in, "::stack", handler_b, nullptr, 0), OXLIN_DEFINED);
    EXPECT_EQ(in.command_count, 1);
    EXPECT_EQ(in.commands[0].handler, handler_a);
    EXPECT_EQ(oxlinRegisterCommand(&in, nullptr, handler_a, nullptr, 0), 1);
    EXPECT_EQ(in.command_count, 1);
}

// The lookup fills call with its own values, so it still holds them after 200 registrations and
// the removal of "p".
TEST_F(CommandTable, LookupGivesACopyThatOutlivesTableChanges) {
    OxlinProc* proc = new_proc("body");
    ASSERT_EQ(oxlinRegisterCommand(&in, "p", handler_b, proc, 1), 0);
    OxlinCmdCall call;
    ASSERT_EQ(oxlinLookupCommand(&in, "::p", &call), 1);
    // Enough registrations to move the array, and the record itself removed.
    for (int i = 0; i < 200; i++) oxlinRegisterCommand(&in, ("c" + std::to_string(i)).c_str(), handler_a, nullptr, 0);
    oxlinProcHold(proc);  // as a running call does
    EXPECT_EQ(oxlinUnregisterCommand(&in, "p"), 1);
    EXPECT_EQ(call.handler, handler_b);
    EXPECT_EQ(call.privdata, proc);
    EXPECT_EQ(call.is_proc, 1);
    EXPECT_STREQ(((OxlinProc*)call.privdata)->body, "body");  // still alive
    // The hold and the table's reference are both gone once this release runs.
    oxlinProcRelease(proc);  // the last holder frees it
}

// Removal keeps the remaining names sorted; refs counts the names that share proc.
TEST_F(CommandTable, RemovalKeepsOrderAndSharedDescriptors) {
    OxlinProc* proc = new_proc("b");
    for (const char* n : {"d", "a", "c", "b"}) oxlinRegisterCommand(&in, n, handler_a, nullptr, 0);
    ASSERT_EQ(oxlinRegisterCommand(&in, "p", handler_b, proc, 1), 0);
    ASSERT_EQ(oxlinRegisterCommand(&in, "q", handler_b, proc, 1), 0);
    EXPECT_EQ(proc->refs, 2);
    EXPECT_EQ(oxlinCountCommandsByData(&in, proc), 2);

    EXPECT_EQ(oxlinUnregisterCommand(&in, "b"), 1);
    EXPECT_EQ(oxlinUnregisterCommand(&in, "b"), 0);
    // Removal matches the exact name and does not strip "::", so "::a" removes nothing.
    EXPECT_EQ(oxlinUnregisterCommand(&in, "::a"), 0);  // exactly that name only
    EXPECT_EQ(oxlinUnregisterCommand(&in, nullptr), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c", "d", "p", "q"}));

    // The alias keeps the descriptor; the last name frees it (the sanitizer
    // build sees a double or a missing free).
    EXPECT_EQ(oxlinUnregisterCommand(&in, "p"), 1);
    EXPECT_EQ(proc->refs, 1);
    EXPECT_STREQ(proc->body, "b");
    EXPECT_EQ(oxlinCountCommandsByData(&in, proc), 1);
    EXPECT_EQ(oxlinUnregisterCommand(&in, "q"), 1);
    // A null data pointer counts the three plain commands a, c and d.
    EXPECT_EQ(oxlinCountCommandsByData(&in, nullptr), 3);

    for (const char* n : {"a", "c", "d"}) EXPECT_EQ(oxlinUnregisterCommand(&in, n), 1);
    EXPECT_EQ(in.command_count, 0);
    EXPECT_EQ(oxlinGetCommand(&in, "a"), nullptr);
    EXPECT_EQ(oxlinRegisterCommand(&in, "a", handler_a, nullptr, 0), 0);
    EXPECT_NE(oxlinGetCommand(&in, "a"), nullptr);
}

TEST_F(CommandTable, FreeingTheTableFreesASharedDescriptorOnce) {
    OxlinProc* proc = new_proc("x");
    oxlinRegisterCommand(&in, "p", handler_b, proc, 1);
    oxlinRegisterCommand(&in, "alias_of_p", handler_b, proc, 1);
    // Both names share proc; freeing the table answers 0 and frees it once.
    EXPECT_EQ(oxlinFreeCommands(&in), 0);
    EXPECT_EQ(in.command_count, 0);
}

// oxlinFindCommandByHandler answers the first matching name in table order, so "b1" comes before
// "b2" and "a" before "m1".
TEST_F(CommandTable, ByHandler) {
    for (const char* n : {"m1", "a", "m2", "z"}) oxlinRegisterCommand(&in, n, handler_a, nullptr, 0);
    for (const char* n : {"b2", "b1"}) oxlinRegisterCommand(&in, n, handler_b, nullptr, 0);
    EXPECT_STREQ(oxlinFindCommandByHandler(&in, handler_b), "b1");
    EXPECT_STREQ(oxlinFindCommandByHandler(&in, handler_a), "a");
    EXPECT_EQ(oxlinUnregisterCommandsByHandler(&in, nullptr), 0);
    // Every entry with handler_a goes at once; a null handler answers 0, and repeating the call
    // with nothing left still answers 1.
    EXPECT_EQ(oxlinUnregisterCommandsByHandler(&in, handler_a), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(oxlinFindCommandByHandler(&in, handler_a), nullptr);
    EXPECT_EQ(oxlinUnregisterCommandsByHandler(&in, handler_a), 1);
}

// The level counts frames outward from the current one: 1 for the innermost procedure, 2 for its
// caller, 0 when the name is not on the chain.
TEST_F(CommandTable, ActiveProcLevel) {
    EXPECT_EQ(oxlinActiveProcLevel(&in, "outer"), 0);
    enter("outer");
    enter("inner");
    EXPECT_EQ(oxlinActiveProcLevel(&in, "inner"), 1);
    EXPECT_EQ(oxlinActiveProcLevel(&in, "outer"), 2);
    EXPECT_EQ(oxlinActiveProcLevel(&in, "other"), 0);
    EXPECT_EQ(oxlinActiveProcLevel(&in, nullptr), 0);
    // A frame that runs no procedure (a scope made by hand) answers 0.
    free(in.callframe->procname);
    in.callframe->procname = nullptr;
    EXPECT_EQ(oxlinActiveProcLevel(&in, "outer"), 0);
    leave();
    leave();
}

TEST_F(CommandTable, Alias) {
    oxlinRegisterCommand(&in, "puts", handler_a, nullptr, 0);
    oxlinSetResult(&in, "before", 0);
    // Extra words are ignored and the result is left as it was; the new name gets the target's
    // handler.
    EXPECT_EQ(run(oxlinCommandAlias, {"alias", "say", "puts", "ignored"}), 0);
    EXPECT_EQ(result(), "before");
    ASSERT_NE(oxlinGetCommand(&in, "say"), nullptr);
    EXPECT_EQ(oxlinGetCommand(&in, "say")->handler, handler_a);

    EXPECT_EQ(run(oxlinCommandAlias, {"alias", "say", "puts"}), 1);
    EXPECT_EQ(error_msg(), "alias: Alias 'say' already exists\r\n");
    EXPECT_EQ(run(oxlinCommandAlias, {"alias", "x", "nope"}), 1);
    EXPECT_EQ(error_msg(), "alias: Command 'nope' not found\r\n");
    oxlinRegisterCommand(&in, "hollow", nullptr, nullptr, 0);
    EXPECT_EQ(run(oxlinCommandAlias, {"alias", "x", "hollow"}), 1);
    EXPECT_EQ(error_msg(), "alias: Error retrieving 'hollow'\r\n");
    // Without a target word, alias prints its usage and returns OXLIN_STOP, adding nothing.
    EXPECT_EQ(run_quiet(oxlinCommandAlias, {"alias", "x"}), OXLIN_STOP);
    EXPECT_EQ(oxlinGetCommand(&in, "x"), nullptr);
}

TEST_F(CommandTable, AliasOfAProcedureSharesItsDescriptor) {
    OxlinProc* proc = new_proc("body");
    oxlinRegisterCommand(&in, "p", handler_b, proc, 1);
    // Fill the table to the point where the next registration moves it.
    for (int i = 0; in.command_count < 16; i++)
        oxlinRegisterCommand(&in, ("f" + std::to_string(i)).c_str(), handler_a, nullptr, 0);
    // The alias is registered when the table is full, so it moves the table; it must still share
    // proc, raising refs to 2.
    EXPECT_EQ(run(oxlinCommandAlias, {"alias", "a", "p"}), 0);
    const OxlinCmd* a = oxlinGetCommand(&in, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->handler, handler_b);
    EXPECT_EQ(a->privdata, proc);
    EXPECT_EQ(a->is_proc, 1);
    EXPECT_EQ(proc->refs, 2);
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "p"}), 0);
    // After p is removed, the alias still reaches the live body.
    EXPECT_STREQ(((OxlinProc*)oxlinGetCommand(&in, "a")->privdata)->body, "body");
}

TEST_F(CommandTable, IsActive) {
    EXPECT_EQ(run(oxlinCommandIsActive, {"is_active", "x"}), 0);
    EXPECT_EQ(result(), "0");
    // With no name and no procedure frame, is_active answers "0" with code 0; inside frames the
    // same call returns OXLIN_STOP.
    EXPECT_EQ(run(oxlinCommandIsActive, {"is_active"}), 0);
    EXPECT_EQ(result(), "0");
    enter("second");
    enter("first");
    EXPECT_EQ(run(oxlinCommandIsActive, {"is_active", "first"}), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(run(oxlinCommandIsActive, {"is_active", "second"}), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(run(oxlinCommandIsActive, {"is_active", "third"}), 0);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run_quiet(oxlinCommandIsActive, {"is_active"}), OXLIN_STOP);
    leave();
    leave();
}

TEST_F(CommandTable, Rename) {
    OxlinProc* proc = new_proc("body");
    oxlinRegisterCommand(&in, "a", handler_a, nullptr, 0);
    oxlinRegisterCommand(&in, "b", handler_b, nullptr, 0);
    oxlinRegisterCommand(&in, "p", handler_b, proc, 1);

    // A rename answers "1" and puts the entry back in byte order: "zz" goes last and "0p" first,
    // keeping its handler and descriptor, with refs unchanged.
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "a", "zz"}), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "p", "zz"}));
    EXPECT_EQ(oxlinGetCommand(&in, "zz")->handler, handler_a);

    EXPECT_EQ(run(oxlinCommandRename, {"rename", "p", "0p"}), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"0p", "b", "zz"}));
    EXPECT_EQ(oxlinGetCommand(&in, "0p")->privdata, proc);
    EXPECT_EQ(proc->refs, 1);

    // To an empty name: removed (the descriptor with it).
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "0p", ""}), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "zz"}));

    // To a taken name, or from a missing one: "0", code 1; the message only
    // while debug or verbose is on, and not with -nocomplain.
    clear_error();
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "b", "zz"}), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(error_msg(), "");
    _debug_mode = 1;
    // The message starts with the command word as called, here "ren2".
    EXPECT_EQ(run(oxlinCommandRename, {"ren2", "b", "zz"}), 1);
    EXPECT_EQ(error_msg(), "ren2: Command 'b' not found\r\n");
    clear_error();
    // -NoComplain is matched without regard to case and silences the report, and the extra word
    // "x" is ignored.
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "missing", "new", "x", "-NoComplain"}), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(error_msg(), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "zz"}));
    // A rename with only one name prints usage and returns OXLIN_STOP.
    EXPECT_EQ(run_quiet(oxlinCommandRename, {"rename", "b"}), OXLIN_STOP);
}

TEST_F(CommandTable, RenameRefusesRunningProcedures) {
    oxlinRegisterCommand(&in, "outer", handler_b, new_proc("o"), 1);
    oxlinRegisterCommand(&in, "inner", handler_b, new_proc("i"), 1);
    enter("outer");
    enter("inner");
    // -nocomplain does not silence these refusals: the innermost procedure and its callers cannot
    // be renamed or removed.
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "inner", "x", "-nocomplain"}), 1);
    EXPECT_EQ(error_msg(), "rename: Can't rename the active proc 'inner'\r\n");
    EXPECT_EQ(run(oxlinCommandRename, {"rename", "outer", ""}), 1);
    EXPECT_EQ(error_msg(), "rename: Can't rename active proc's parent: 'outer'\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"inner", "outer"}));
    leave();
    leave();
}

TEST_F(CommandTable, UndefByName) {
    for (const char* n : {"a", "b", "c"}) oxlinRegisterCommand(&in, n, handler_a, nullptr, 0);
    oxlinSetResult(&in, "kept", 0);
    // Several names are removed in one call, and the result is left untouched.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "a", "c"}), 0);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));

    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "missing", "-NOCOMPLAIN"}), 0);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-nocomplain"}), 0);

    // The first missing name stops the command before "b"; its message goes into the result and
    // into ::errorMsg, ending with "\n" here rather than "\r\n".
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "missing", "b"}), 1);
    EXPECT_EQ(result(), "undef: Error unregistering proc 'missing'");
    EXPECT_EQ(error_msg(), "undef: Error unregistering proc 'missing'\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));  // stopped at the failure
    // "-nocomplain" is an option only as the last word.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-nocomplain", "b"}), 1);
    EXPECT_EQ(result(), "undef: Error unregistering proc '-nocomplain'");
    EXPECT_EQ(run_quiet(oxlinCommandUndef, {"undef"}), OXLIN_STOP);
}

TEST_F(CommandTable, UndefRefusesRunningProcedures) {
    oxlinRegisterCommand(&in, "outer", handler_b, new_proc("o"), 1);
    oxlinRegisterCommand(&in, "inner", handler_b, new_proc("i"), 1);
    oxlinRegisterCommand(&in, "other", handler_a, nullptr, 0);
    enter("outer");
    enter("inner");
    // The refusal of "inner" stops the command, so "other" stays and all three remain.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "inner", "other"}), 1);
    EXPECT_EQ(error_msg(), "undef: Can't undef the active proc 'inner'\r\n");
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "outer"}), 1);
    EXPECT_EQ(error_msg(), "undef: Can't undef active proc's parent: 'outer'\r\n");
    EXPECT_EQ(in.command_count, 3);
    // Without complaints they are skipped and the rest goes on.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "inner", "outer", "other", "-nocomplain"}), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"inner", "outer"}));
    leave();
    leave();
}

TEST_F(CommandTable, UndefGlob) {
    oxlinRegisterCommand(&in, "pa", handler_b, new_proc("1"), 1);
    oxlinRegisterCommand(&in, "pb", handler_b, new_proc("2"), 1);
    oxlinRegisterCommand(&in, "p c", handler_b, new_proc("3"), 1);
    oxlinRegisterCommand(&in, "px", handler_a, nullptr, 0);
    oxlinRegisterCommand(&in, "q", handler_b, new_proc("4"), 1);

    // The pattern matches without regard to case, and -proc limits removal to procedure entries,
    // so "px" stays. The result lists the removed names in table order, with "p c" braced because
    // of its blank.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", "P*", "-proc"}), 0);
    EXPECT_EQ(result(), "{p c} pa pb");
    EXPECT_EQ(names(), (std::vector<std::string>{"px", "q"}));

    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", "z*"}), 0);
    EXPECT_EQ(result(), "");

    oxlinRegisterCommand(&in, "", handler_a, nullptr, 0);
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-GLOB", "*"}), 0);
    // The empty name shows as "{}" in the list.
    EXPECT_EQ(result(), "{} px q");
    EXPECT_EQ(in.command_count, 0);

    // An empty pattern, or an option in the pattern's place, is refused.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", ""}), 1);
    EXPECT_EQ(error_msg(), "undef: -glob requires a filter argument\r\n");
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", "-nocomplain"}), 1);
    EXPECT_EQ(error_msg(), "undef: -glob requires a filter argument\r\n");
}

TEST_F(CommandTable, UndefGlobAndRunningProcedures) {
    oxlinRegisterCommand(&in, "t1", handler_b, new_proc("1"), 1);
    oxlinRegisterCommand(&in, "t2", handler_b, new_proc("2"), 1);
    oxlinRegisterCommand(&in, "t3", handler_b, new_proc("3"), 1);
    enter("t2");
    oxlinSetResult(&in, "kept", 0);
    // The glob goes in table order: t1 is removed, the running t2 stops the command, t3 stays, and
    // the result is left as it was.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", "t*"}), 1);
    EXPECT_EQ(error_msg(), "undef: Can't undef the active proc 't2'\r\n");
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(names(), (std::vector<std::string>{"t2", "t3"}));
    // With -nocomplain the running t2 is skipped, and the result lists only what this call
    // removed.
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "-glob", "t*", "-nocomplain"}), 0);
    EXPECT_EQ(result(), "t3");
    EXPECT_EQ(names(), (std::vector<std::string>{"t2"}));
    leave();
}

// A procedure removed while its body runs (called under another name than
// the one removed) stays alive for the running call.
TEST_F(CommandTable, RunningProcedureOutlivesItsRemoval) {
    OxlinProc* proc = new_proc("still here");
    oxlinRegisterCommand(&in, "p", handler_b, proc, 1);
    // The hold stands for the running call, so removing the last name does not free the body.
    oxlinProcHold(proc);
    // The frame names "::p", not "p", so undef does not see "p" as running and removes it.
    enter("::p");  // the call as written
    EXPECT_EQ(run(oxlinCommandUndef, {"undef", "p"}), 0);
    EXPECT_EQ(in.command_count, 0);
    EXPECT_STREQ(proc->body, "still here");
    leave();
    oxlinProcRelease(proc);
}
