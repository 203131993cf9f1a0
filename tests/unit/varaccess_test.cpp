/*
 * Exercises the interpreter's variable layer through its C API. The cases cover oxlinSet on plain,
 * array, struct, const, pointer and linked variables, the array-item and element-name helpers, and
 * the $, ${} and array reference resolvers. Each test builds a fresh OxlinInterp with autoexec and
 * verbose output switched off, then reads failures from the ::errorMsg variable. Link records are
 * built by hand in pushed call frames, to check that writes through upvar-style links reach the
 * target's value or table. The setters return 0 on success and 1 on failure, and each check pairs
 * that code with the result string and the recorded message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/hashtable.h"
#include "incw/variantlist.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/vars/records.h"
#include "interp/varaccess.h"

namespace {

struct VarAccess : testing::Test {
    OxlinInterp in;
    void SetUp() override {
        // The struct is zeroed before oxlinInitInterp, so initialization starts from all-zero
        // fields.
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        _opt_autoexec = 0;
        // Saves the global _opt_verbose in the member verbose so TearDown can restore it for later
        // tests.
        verbose = _opt_verbose;
        _opt_verbose = 0;  // messages still reach errorMsg
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_verbose = verbose;
    }
    int16_t verbose = 0;
    OxlinVar* var(const char* name) { return oxlinGetVar(&in, name, -1); }
    // in.result may be null, which reads here as an empty string.
    std::string result() { return in.result ? in.result : ""; }
    std::string message() {
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", -1);
        return v && v->val ? v->val : "";
    }
    void clear_message() { oxlinSetVar(&in, "::errorMsg", "", -1); }
    std::string element(const char* array, const char* key) {
        const char* v = nullptr;
        if (!oxlinGetArrayItem(&in, array, key, &v, 0)) return "<none>";
        return v ? v : "<null>";
    }
    void push_frame() {
        // The new frame starts with no variables, one level deeper than the current frame. Tests
        // pop it with oxlinDropCallFrame.
        OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
        f->level = in.callframe->level + 1;
        f->caller = in.callframe;
        in.callframe = f;
    }
    // A link record in the current frame, as upvar makes one.
    OxlinVar* link(const char* name, OxlinVar* target, const char* subscript = nullptr) {
        OxlinVar* l = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        l->name = strdup(name);
        l->val = strdup("");
        l->parent = target;
        l->level = in.callframe->level;
        // An element link holds a subscript and no table. A plain link copies the target's type
        // and table pointer as they are at this moment.
        if (subscript) {
            l->subscript = strdup(subscript);
        } else {
            l->type = target->type;
            l->table = target->table;
        }
        l->next = in.callframe->vars;
        in.callframe->vars = l;
        return l;
    }
    std::string expand(const char* text) {
        char* s = oxlinExpandVarRefs(&in, text);
        std::string r = s ? s : "<none>";
        free(s);
        return r;
    }
    std::string array_ref(const char* text) {
        char* s = oxlinResolveArrayRef(&in, text);
        std::string r = s ? s : "<none>";
        free(s);
        return r;
    }
    std::string double_deref(const char* text) {
        char* s = oxlinDoubleDeref(&in, text);
        std::string r = s ? s : "<none>";
        free(s);
        return r;
    }
    std::string resolve(const char* text) {
        // oxlinResolveVarRef returns a pointer it keeps rather than a new string, so it is copied
        // at once and not freed.
        const char* s = oxlinResolveVarRef(&in, text);
        return s ? s : "<none>";
    }
};

TEST_F(VarAccess, PlainWriteAndRead) {
    EXPECT_EQ(oxlinSet(&in, "x", "hello", 1), 0);
    EXPECT_EQ(result(), "hello");
    oxlinSetResult(&in, "other", 0);
    // A null value reads the variable, so the result goes back from "other" to the stored "hello".
    EXPECT_EQ(oxlinSet(&in, "x", nullptr, 1), 0);
    EXPECT_EQ(result(), "hello");
    EXPECT_EQ(oxlinSet(&in, "x", "again", 1), 0);
    // size follows the stored length: "again" gives 5.
    EXPECT_EQ(var("x")->size, 5);
    // An empty value reads back as the empty string. An array element instead stores an empty
    // value as {}.
    EXPECT_EQ(oxlinSet(&in, "x", "", 1), 0);
    EXPECT_EQ(result(), "");
    // A null name fails with 1 and records a generic message.
    EXPECT_EQ(oxlinSet(&in, nullptr, "v", 1), 1);
    EXPECT_EQ(message(), "set: Unexpected error\r\n");
}

TEST_F(VarAccess, GlobalNameFromProcedureFrame) {
    push_frame();
    // A "::" name writes the global even from a procedure frame, so no local g appears.
    EXPECT_EQ(oxlinSet(&in, "::g", "1", 1), 0);
    EXPECT_EQ(var("g"), nullptr);
    EXPECT_EQ(oxlinSet(&in, "::g", nullptr, 1), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(oxlinSet(&in, "::a(k)", "2", 1), 0);
    EXPECT_EQ(element("::a", "k"), "2");
    // After the frame is dropped, both g and the element a(k) are reachable by their plain names.
    oxlinDropCallFrame(&in);
    EXPECT_STREQ(var("g")->val, "1");
    EXPECT_EQ(element("a", "k"), "2");
}

TEST_F(VarAccess, ReadOfMissingVariable) {
    oxlinSetResult(&in, "before", 0);
    EXPECT_EQ(oxlinSet(&in, "nosuch", nullptr, 1), 1);
    EXPECT_EQ(message(), "set: Variable 'nosuch' not found\r\n");
    EXPECT_EQ(result(), "");
    clear_message();
    // With the last argument 0 the same failure records no message.
    EXPECT_EQ(oxlinSet(&in, "nosuch", nullptr, 0), 1);
    EXPECT_EQ(message(), "");
}

TEST_F(VarAccess, SubscriptSyntaxErrors) {
    // An empty subscript, a missing ")" and a ")" before "(" are all syntax errors. Each leaves
    // the result untouched, on write and on read.
    for (const char* name : {"a()", "a(x", "a)x("}) {
        clear_message();
        oxlinSetResult(&in, "kept", 0);
        EXPECT_EQ(oxlinSet(&in, name, "1", 1), 1) << name;
        EXPECT_EQ(message(), std::string("set: Syntax error '") + name + "'\r\n");
        EXPECT_EQ(result(), "kept");
        EXPECT_EQ(oxlinSet(&in, name, nullptr, 1), 1);
        EXPECT_EQ(result(), "kept");
    }
    clear_message();
    EXPECT_EQ(oxlinSet(&in, "a()", nullptr, 0), 1);
    EXPECT_EQ(message(), "");
    // The failed writes must not have created the array a.
    EXPECT_EQ(var("a"), nullptr);
}

TEST_F(VarAccess, SubscriptCleaning) {
    // Quotes around a subscript are stripped, so a("k") and a(k) name one element, and a(""k") is
    // also accepted on read.
    EXPECT_EQ(oxlinSet(&in, "a(\"k\")", "1", 1), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(oxlinSet(&in, "a(k)", nullptr, 1), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(oxlinSet(&in, "a(\"\"k\")", nullptr, 1), 0);
    EXPECT_EQ(oxlinSet(&in, "a(x\\ y)", "2", 1), 0);
    EXPECT_EQ(element("a", "x y"), "2");
    EXPECT_EQ(oxlinSet(&in, "a(p\\q)", "3", 1), 0);  // a backslash before another character stays
    EXPECT_EQ(element("a", "p\\q"), "3");
    OxlinVar* a = var("a");
    // An array shows "<array>" as its value. Its table reports size 250 and three entries, one for
    // each key: k, x y and p\q.
    EXPECT_EQ(a->type, OXLIN_VAR_ARRAY);
    EXPECT_STREQ(a->val, "<array>");
    EXPECT_EQ(a->table->size(), 250);
    EXPECT_EQ(a->table->count(), 3);
}

TEST_F(VarAccess, ReadingArraysAndMissingElements) {
    oxlinSet(&in, "arr(k)", "v", 1);
    // Reading an array name without a subscript succeeds with an empty result.
    EXPECT_EQ(oxlinSet(&in, "arr", nullptr, 1), 0);
    EXPECT_EQ(result(), "");
    oxlinSetResult(&in, "kept", 0);
    // A missing element fails, names the whole reference in the message and keeps the old result.
    EXPECT_EQ(oxlinSet(&in, "arr(zz)", nullptr, 1), 1);
    EXPECT_EQ(message(), "set: No such array element arr(zz)\r\n");
    EXPECT_EQ(result(), "kept");
    // An element whose value is NULL cannot be read.
    var("arr")->table->set("nul", nullptr, 1);
    clear_message();
    // Even with the last argument 0, this failure records a message and empties the result.
    EXPECT_EQ(oxlinSet(&in, "arr(nul)", nullptr, 0), 1);
    EXPECT_EQ(message(), "set: Error in set 'arr(nul)'\r\n");
    EXPECT_EQ(result(), "");
}

TEST_F(VarAccess, KindsThatCannotStoreOrBeAssigned) {
    oxlinSetVar(&in, "s", "1234", -1);
    // With its type forced to STRUCT, s refuses elements and writes, and a read returns "<struct>"
    // in place of its stored "1234".
    var("s")->type = OXLIN_VAR_STRUCT;
    EXPECT_EQ(oxlinSet(&in, "s(k)", "1", 1), 1);
    EXPECT_EQ(message(), "set: Variable 's' can't store an array\r\n");
    EXPECT_EQ(oxlinSet(&in, "s", nullptr, 1), 0);
    EXPECT_EQ(result(), "<struct>");
    EXPECT_EQ(oxlinSet(&in, "s", "v", 1), 1);
    EXPECT_EQ(message(), "set: Variable 's', object type 'struct' not handled\r\n");
    EXPECT_EQ(result(), "");

    // A refused write leaves the constant's value as it was, and the message names the kind
    // 'const'.
    oxlinSetConst(&in, "c", "3", 0, 0);
    EXPECT_EQ(oxlinSet(&in, "c", "4", 1), 1);
    EXPECT_EQ(message(), "set: Variable 'c', object type 'const' not handled\r\n");
    EXPECT_STREQ(var("c")->val, "3");

    oxlinSetVar(&in, "p", "12", -1);
    // A pointer-flagged variable reads as empty and refuses writes, which are reported under the
    // kind 'auto'.
    var("p")->is_pointer = 1;
    EXPECT_EQ(oxlinSet(&in, "p", nullptr, 1), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(oxlinSet(&in, "p", "1", 1), 1);
    EXPECT_EQ(message(), "set: Variable 'p', object type 'auto' not handled\r\n");
}

TEST_F(VarAccess, ConstArrayRefusesElementWrites) {
    oxlinSet(&in, "a(k)", "1", 1);
    // The const flag blocks element writes until it is cleared. Both calls return 1 for an unknown
    // or empty name.
    EXPECT_EQ(oxlinSetConstFlag(&in, "a"), 0);
    EXPECT_EQ(oxlinSet(&in, "a(k)", "2", 1), 1);
    // This message has no "set:" prefix, unlike the other failures here.
    EXPECT_EQ(message(), "Can't assign to const array 'a'\r\n");
    EXPECT_EQ(result(), "");
    EXPECT_EQ(element("a", "k"), "1");
    EXPECT_EQ(oxlinClearConstFlag(&in, "a"), 0);
    EXPECT_EQ(oxlinSet(&in, "a(k)", "2", 1), 0);
    EXPECT_EQ(element("a", "k"), "2");
    EXPECT_EQ(oxlinSetConstFlag(&in, "nosuch"), 1);
    EXPECT_EQ(oxlinClearConstFlag(&in, ""), 1);
}

TEST_F(VarAccess, DictionaryBecomesPlainOnAssignment) {
    oxlinSetVar(&in, "d", "<dict>", -1);
    OxlinVar* d = var("d");
    d->type = OXLIN_VAR_DICT;
    d->table = new hash_table(50, 0);
    d->table->set("k", "v", 1);
    // Assigning a plain value to a dictionary turns it into AUTO and clears its table pointer.
    EXPECT_EQ(oxlinSet(&in, "d", "plain", 1), 0);
    EXPECT_EQ(d->type, OXLIN_VAR_AUTO);
    EXPECT_EQ(d->table, nullptr);
    EXPECT_STREQ(d->val, "plain");
    EXPECT_EQ(result(), "plain");
}

TEST_F(VarAccess, DictionaryLinkLeavesTargetTableAlone) {
    oxlinSetVar(&in, "d", "<dict>", -1);
    OxlinVar* d = var("d");
    d->type = OXLIN_VAR_DICT;
    d->table = new hash_table(50, 0);
    d->table->set("k", "v", 1);
    push_frame();
    // The link copies d's type and table. Assigning through it resets only the link, and d's table
    // still holds k after the frame is dropped.
    OxlinVar* l = link("d", d);
    EXPECT_EQ(oxlinSet(&in, "d", "plain", 1), 0);
    EXPECT_EQ(l->type, OXLIN_VAR_AUTO);
    EXPECT_EQ(l->table, nullptr);
    oxlinDropCallFrame(&in);
    char* v = nullptr;
    EXPECT_EQ(d->table->get("k", &v), 1);
    EXPECT_STREQ(v, "v");
}

TEST_F(VarAccess, ElementLinkWritesIntoArray) {
    oxlinSet(&in, "a(k)", "1", 1);
    OxlinVar* a = var("a");
    push_frame();
    // An element link with subscript k writes into the global array's element and keeps the value
    // and its length in the link record too.
    OxlinVar* l = link("v", a, "k");
    EXPECT_EQ(oxlinSet(&in, "v", "9", 1), 0);
    EXPECT_EQ(element("::a", "k"), "9");
    EXPECT_STREQ(l->val, "9");
    EXPECT_EQ(l->size, 1);
    // An empty value lands in the element as {} while the link's own value stays empty. The array
    // still has its one entry afterwards.
    EXPECT_EQ(oxlinSet(&in, "v", "", 1), 0);
    EXPECT_EQ(element("::a", "k"), "{}");
    EXPECT_STREQ(l->val, "");
    oxlinDropCallFrame(&in);
    EXPECT_EQ(a->table->count(), 1);
}

TEST_F(VarAccess, PlainLinkWritesAlongChain) {
    oxlinSetVar(&in, "g", "0", -1);
    OxlinVar* g = var("g");
    push_frame();
    OxlinVar* mid = link("m", g);
    push_frame();
    link("x", mid);
    // A write through x passes along the chain x, m, g. Each value on the way is updated, and the
    // owner g is marked changed.
    EXPECT_EQ(oxlinSet(&in, "x", "7", 1), 0);
    EXPECT_STREQ(mid->val, "7");
    EXPECT_STREQ(g->val, "7");
    EXPECT_TRUE(g->changed);
    oxlinDropCallFrame(&in);
    oxlinDropCallFrame(&in);
    EXPECT_STREQ(var("g")->val, "7");
}

TEST_F(VarAccess, ElementOfPlainLinkSharesTargetArray) {
    oxlinSetVar(&in, "g", "", -1);
    OxlinVar* g = var("g");
    push_frame();
    OxlinVar* l = link("g", g);
    // Writing an element through a plain link turns both the link and the target into arrays that
    // share one table. The target's value becomes "<array>".
    EXPECT_EQ(oxlinSet(&in, "g(e)", "", 1), 0);  // the first write stores an empty value as {}
    EXPECT_EQ(l->type, OXLIN_VAR_ARRAY);
    EXPECT_EQ(g->type, OXLIN_VAR_ARRAY);
    EXPECT_EQ(l->table, g->table);
    EXPECT_STREQ(g->val, "<array>");
    EXPECT_EQ(element("::g", "e"), "{}");
    EXPECT_EQ(oxlinSet(&in, "g(k)", "1", 1), 0);
    oxlinDropCallFrame(&in);
    EXPECT_EQ(element("g", "k"), "1");
    EXPECT_EQ(g->table->count(), 2);
}

TEST_F(VarAccess, LinkChainGetsTheOwnersTable) {
    oxlinSetVar(&in, "g", "", -1);
    OxlinVar* g = var("g");
    push_frame();
    OxlinVar* mid = link("m", g);
    push_frame();
    OxlinVar* l = link("x", mid);
    // With two links in the chain, the owner g gets the new table and every record on the chain
    // points at it.
    EXPECT_EQ(oxlinSet(&in, "x(k)", "1", 1), 0);
    EXPECT_NE(g->table, nullptr);
    EXPECT_EQ(mid->table, g->table);
    EXPECT_EQ(l->table, g->table);
    EXPECT_EQ(g->type, OXLIN_VAR_ARRAY);
    oxlinDropCallFrame(&in);
    oxlinDropCallFrame(&in);
    EXPECT_EQ(element("g", "k"), "1");
}

TEST_F(VarAccess, LinkToArrayMadeLaterKeepsItsElements) {
    oxlinSetVar(&in, "g", "", -1);
    OxlinVar* g = var("g");
    push_frame();
    link("g", g);  // made while g was plain
    oxlinSet(&in, "::g(old)", "1", 1);
    // The link copied g's state while g was plain, yet this write finds the table that ::g(old)
    // created, so neither element is lost.
    EXPECT_EQ(oxlinSet(&in, "g(new)", "2", 1), 0);
    oxlinDropCallFrame(&in);
    EXPECT_EQ(element("g", "old"), "1");
    EXPECT_EQ(element("g", "new"), "2");
}

TEST_F(VarAccess, ArrayItemArguments) {
    // An empty or null array name and an empty key each fail with 1. A null value is accepted and
    // reads back as the empty string.
    EXPECT_EQ(oxlinSetArrayItem(&in, "", "k", "v", 0, 0, 0), 1);
    EXPECT_EQ(oxlinSetArrayItem(&in, "a", "", "v", 0, 0, 0), 1);
    EXPECT_EQ(oxlinSetArrayItem(&in, nullptr, "k", "v", 0, 0, 0), 1);
    // The last two flags set is_protected and ignore_case on the new array.
    EXPECT_EQ(oxlinSetArrayItem(&in, "a", "k", nullptr, 0, 1, 1), 0);
    OxlinVar* a = var("a");
    EXPECT_EQ(a->is_protected, 1);
    EXPECT_EQ(a->ignore_case, 1);
    EXPECT_EQ(element("a", "k"), "");
    EXPECT_EQ(element("$a", "K"), "");  // the array's nocase flag
    const char* out = "x";
    // An empty key, the name "$" alone and an unknown array all return 0. The empty key also sets
    // the output to null.
    EXPECT_EQ(oxlinGetArrayItem(&in, "a", "", &out, 0), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(oxlinGetArrayItem(&in, "$", "k", &out, 0), 0);
    EXPECT_EQ(oxlinGetArrayItem(&in, "nosuch", "k", &out, 0), 0);

    oxlinSet(&in, "b(Key)", "v", 1);
    // Keys keep their case: b(key) is not found until the lookup's nocase argument is 1 or
    // oxlinSetArrayNocase marks the array.
    EXPECT_EQ(element("b", "key"), "<none>");
    EXPECT_EQ(oxlinGetArrayItem(&in, "b", "KEY", &out, 1), 1);
    EXPECT_STREQ(out, "v");
    EXPECT_EQ(oxlinSetArrayNocase(&in, "b"), 0);
    EXPECT_EQ(element("b", "key"), "v");
    oxlinSetVar(&in, "plain", "x", -1);
    // oxlinSetArrayNocase returns 1 for a plain variable and for an unknown name.
    EXPECT_EQ(oxlinSetArrayNocase(&in, "plain"), 1);
    EXPECT_EQ(oxlinSetArrayNocase(&in, "nosuch"), 1);
}

TEST_F(VarAccess, ArrayItemsOfOtherKindsWithTables) {
    oxlinSetVar(&in, "st", "<stack>", -1);
    var("st")->type = OXLIN_VAR_STACK;
    // A stack refuses array items, but a dictionary with a table takes them into that table.
    EXPECT_EQ(oxlinSetArrayItem(&in, "st", "k", "v", 0, 0, 0), 1);
    oxlinSetVar(&in, "d", "<dict>", -1);
    OxlinVar* d = var("d");
    d->type = OXLIN_VAR_DICT;
    d->table = new hash_table(50, 0);
    EXPECT_EQ(oxlinSetArrayItem(&in, "d", "k", "v", 0, 0, 0), 0);
    char* v = nullptr;
    EXPECT_EQ(d->table->get("k", &v), 1);
    EXPECT_STREQ(v, "v");
}

TEST_F(VarAccess, ReferenceTextForms) {
    oxlinSet(&in, "a(f(x))", "1", 1);  // the name form stops at the first ")"
    EXPECT_EQ(element("a", "f(x"), "1");
    // The text forms split at the matching parenthesis, so they address the key f(x), not the key
    // f(x written above. A leading $ is accepted.
    EXPECT_EQ(oxlinSetArrayItemText(&in, "$a(f(x))", "2", 0, 0, 0), 0);
    const char* out = nullptr;
    EXPECT_EQ(oxlinGetArrayItemText(&in, "a(f(x))", &out, 0), 1);
    EXPECT_STREQ(out, "2");
    // A last argument of 1 ignores case. An unbalanced reference, a missing name or an empty key
    // returns 0, even with a null output pointer.
    EXPECT_EQ(oxlinGetArrayItemText(&in, "a(F(X))", &out, 1), 1);
    EXPECT_EQ(oxlinGetArrayItemText(&in, "a(f(x)", &out, 0), 0);
    EXPECT_EQ(oxlinGetArrayItemText(&in, "(k)", &out, 0), 0);
    EXPECT_EQ(oxlinGetArrayItemText(&in, "a()", nullptr, 0), 0);
    // Every malformed text given to the setter records the same generic array message.
    for (const char* bad : {"a", "(k)", "a()", "$a(k"}) {
        clear_message();
        EXPECT_EQ(oxlinSetArrayItemText(&in, bad, "v", 0, 0, 0), 1) << bad;
        EXPECT_EQ(message(), "array: Error in set array\r\n");
    }
    // A $-prefixed reference yields the array variable even when its key is missing. A bare name
    // or a missing name yields null.
    EXPECT_EQ(oxlinGetArrayVarText(&in, "$a(zz)"), var("a"));
    EXPECT_EQ(oxlinGetArrayVarText(&in, "a"), nullptr);
    EXPECT_EQ(oxlinGetArrayVarText(&in, "(a)"), nullptr);
}

// The one splitter behind array exists, unset a(k) and the item-text forms.
TEST(ElementName, SplitsAtTheMatchingParenthesis) {
    // name and key start as "keep" so the failure cases can show that neither output is written.
    std::string name = "keep", key = "keep";
    EXPECT_TRUE(oxlinSplitElementName("a(f(x))", name, key));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(key, "f(x)");
    // Only the first group counts: a(x)y(z) gives the key x.
    EXPECT_TRUE(oxlinSplitElementName("a(x)y(z)", name, key));
    EXPECT_EQ(key, "x");
    EXPECT_TRUE(oxlinSplitElementName("a(\"k\\ y\")", name, key));
    EXPECT_EQ(key, "\"k\\ y\"");  // taken as it stands
    // Refused inputs are: no parentheses, no name, an empty key, an unbalanced key, empty text,
    // and ")" before "(".
    for (const char* bad : {"a", "(k)", "a()", "a(f(x)", "", "a)("}) {
        name = key = "keep";
        EXPECT_FALSE(oxlinSplitElementName(bad, name, key)) << bad;
        EXPECT_EQ(name + key, "keepkeep") << bad;
    }
    EXPECT_FALSE(oxlinSplitElementName(nullptr, name, key));
}

TEST_F(VarAccess, UnsetArrayRemovesTheVariable) {
    oxlinSet(&in, "a(k)", "1", 1);
    // Unsetting removes the variable whatever its kind. A second call on the now missing name
    // returns 1.
    EXPECT_EQ(oxlinUnsetArray(&in, "a"), 0);
    EXPECT_EQ(var("a"), nullptr);
    EXPECT_EQ(oxlinUnsetArray(&in, "a"), 1);
    oxlinSetVar(&in, "p", "1", -1);
    EXPECT_EQ(oxlinUnsetArray(&in, "p"), 0);
    EXPECT_EQ(var("p"), nullptr);
}

TEST_F(VarAccess, StructMembersByName) {
    oxlinSetVar(&in, "s", "4096", -1);
    OxlinVar* s = var("s");
    s->type = OXLIN_VAR_STRUCT;
    // Members are found by their full dotted name in the list of the struct named before the dot.
    // A wrong member or struct name gives null.
    s->list = new VariantList();
    OxlinVar* m = (OxlinVar*)calloc(1, sizeof(OxlinVar));
    m->name = strdup("s.m");
    m->val = strdup("0");
    m->type = OXLIN_VAR_FIELD;
    m->size = 4;
    s->list->addptr(m);
    EXPECT_EQ(oxlinFindMember(&in, "s.m"), m);
    EXPECT_EQ(oxlinFindMember(&in, "s.n"), nullptr);
    EXPECT_EQ(oxlinFindMember(&in, "t.m"), nullptr);
    oxlinSetResult(&in, "x", 0);
    EXPECT_EQ(oxlinSet(&in, "s.m", nullptr, 1), 0);
    EXPECT_EQ(result(), "");  // no bytes behind a zero address
    EXPECT_EQ(oxlinSet(&in, "s.n", nullptr, 1), 1);
    EXPECT_EQ(message(), "set: Variable 's.n' not found\r\n");
    // In expansion a blank stays part of the name, so "s.m b" and "s b" name no variable and
    // expand to nothing. <$s> shows the struct's "<struct>" text.
    EXPECT_EQ(expand("a$s.m b"), "a");
    EXPECT_EQ(expand("a$s b"), "a");  // no variable "s b"
    EXPECT_EQ(expand("<$s>"), "<<struct>>");
    // The test releases the member list and the member itself, and clears s->list before TearDown
    // frees the interpreter.
    delete s->list;
    s->list = nullptr;
    oxlinFreeVar(m);
}

TEST_F(VarAccess, ResolveVarRefChains) {
    oxlinSetVar(&in, "x", "y", -1);
    oxlinSetVar(&in, "y", "z", -1);
    oxlinSetVar(&in, "z", "end", -1);
    oxlinSet(&in, "a(k)", "x", 1);
    // Each extra $ adds one lookup: $x reads y and then y's value z, and $$x reaches end. $$$x
    // goes one step further, to a variable named end that does not exist.
    struct Case {
        const char* ref;
        const char* want;
    } cases[] = {
        {"x", "y"},         {"$x", "z"},       {"$$x", "end"},   {"{x}", "y"},   {"a{$x}b", "z"},
        {"a(k)", "x"},      {"$a(k)", "y"},    {"$$$x", "<none>"}, {"nosuch", "<none>"},
        {"", "<none>"},     {"$", "<none>"},   {"{x", "<none>"}, {"{}", "<none>"},
    };
    for (auto& c : cases) EXPECT_EQ(resolve(c.ref), c.want) << c.ref;
    EXPECT_EQ(oxlinResolveVarRef(&in, nullptr), nullptr);
    const char* r = oxlinResolveVarRef(&in, "x");
    // The returned pointer is in.result itself rather than a copy.
    EXPECT_EQ(r, in.result);
}

TEST_F(VarAccess, ExpandVarRefs) {
    oxlinSetVar(&in, "x", "X", -1);
    oxlinSetVar(&in, "n", "x", -1);
    oxlinSetVar(&in, "e", "", -1);
    oxlinSetVar(&in, "a b", "AB", -1);
    oxlinSet(&in, "arr(k)", "K", 1);
    oxlinSet(&in, "arr(X)", "KX", 1);
    // A blank does not end a $ name, while > and a closing ) do. Braces group and are dropped, and
    // an unclosed ${ keeps its text. "$$n tail" fails as a whole.
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"a $nosuch b", "a "},
        {"a $x b", "a "},  // the blank belongs to the name "x b"
        {"<$x>", "<X>"},
        {"${x}", "X"},
        {"${a b}!", "AB!"},
        {"${arr(k)}", "K"},
        {"${nosuch}.", "."},
        {"{$x}-", "X-"},
        {"{a{b}c}", "abc"},
        {"{ab", "ab"},
        {"$arr(k)!", "K!"},
        {"$arr($x)", "KX"},
        {"$$n", "X"},
        {"$$n tail", "<none>"},
        {"q$$n", "qX"},
        {"$e", ""},
        {"", "<none>"},
        {"{}", "<none>"},
        {"x ${unclosed", "x unclosed"},
        {"end$", "end"},
    };
    for (auto& c : cases) EXPECT_EQ(expand(c.text), c.want) << c.text;
}

TEST_F(VarAccess, DoubleDeref) {
    oxlinSetVar(&in, "x", "y", -1);
    oxlinSetVar(&in, "y", "Y", -1);
    oxlinSetVar(&in, "a b", "q", -1);
    oxlinSetVar(&in, "sp", "a\\ b", -1);
    oxlinSetVar(&in, "e", "", -1);
    // The named variable's value is taken as a second name: $x gives y, whose value is Y. The
    // escaped blank in sp's value names "a b".
    EXPECT_EQ(double_deref("$x"), "Y");
    EXPECT_EQ(double_deref("{a b}"), "q");
    EXPECT_EQ(double_deref("$sp"), "q");
    EXPECT_EQ(double_deref("$nosuch"), "<none>");
    EXPECT_EQ(double_deref(""), "<none>");
    oxlinSetVar(&in, "w", "e", -1);
    EXPECT_EQ(double_deref("$w"), "");  // a target with an empty value
}

TEST_F(VarAccess, ResolveArrayRef) {
    oxlinSet(&in, "a(k)", "v", 1);
    oxlinSet(&in, "a(2)", "two", 1);
    oxlinSet(&in, "a(e)", "", 1);
    oxlinSetVar(&in, "i", "2", -1);
    oxlinSetVar(&in, "name", "a", -1);
    oxlinSetVar(&in, "p", "plain", -1);
    oxlinSet(&in, "idx(j)", "k", 1);
    // An array reference gives its element's value. Quotes and blanks around the key are trimmed
    // and nested $ keys are resolved first. An empty element, a missing key and a reference
    // without $ give null.
    struct Case {
        const char* ref;
        const char* want;
    } cases[] = {
        {"$a(k)", "v"},      {"$a(\"k\")", "v"},  {"$a( k\t\")", "v"}, {"$a($i)", "two"},
        {"$a($idx(j))", "v"}, {"${name}(k)", "v"}, {"$a()", "<none>"}, {"$a(k", "<none>"},
        {"$a(e)", "<none>"}, {"$a(zz)", "<none>"}, {"$a($nosuch)", "<none>"},
        {"$p", "plain"},     {"${name}", "a"},    {"a(k)", "<none>"},  {"", "<none>"},
    };
    for (auto& c : cases) EXPECT_EQ(array_ref(c.ref), c.want) << c.ref;
    clear_message();
    // A missing name still returns the name itself, and records a scope message.
    EXPECT_EQ(array_ref("$nosuch"), "nosuch");
    EXPECT_EQ(message(), "array: 'nosuch' not found in the current scope\r\n");
    EXPECT_EQ(array_ref("$a"), "a");  // another kind gives its name
}

TEST_F(VarAccess, DeepReferencesEnd) {
    oxlinSetVar(&in, "x", "x", -1);  // names itself
    // With 20000 levels of $, braces or nested keys, every call must return. x names itself, so
    // the $ chain resolves to "x".
    std::string dollars(20000, '$');
    dollars += "x";
    EXPECT_EQ(resolve(dollars.c_str()), "x");
    expand(dollars.c_str());
    double_deref(dollars.c_str());
    std::string braces = std::string(20000, '{') + "x" + std::string(20000, '}');
    resolve(braces.c_str());
    expand(braces.c_str());
    std::string keys = "$a(";
    for (int i = 0; i < 20000; i++) keys += "$a(";
    keys += "k" + std::string(20001, ')');
    array_ref(keys.c_str());
    std::string groups = "$";
    for (int i = 0; i < 20000; i++) groups += "${";
    groups += "x" + std::string(20000, '}');
    array_ref(groups.c_str());
}

TEST_F(VarAccess, EvaluatorReachesReferences) {
    oxlinSetVar(&in, "x", "y", -1);
    oxlinSetVar(&in, "y", "deep", -1);
    oxlinSet(&in, "a(k)", "x", 1);
    // The evaluator follows the same rules: $$x reads two levels, and $$a(k) takes the element's
    // value x as a name.
    ASSERT_EQ(oxlinEval(&in, "$$x", 1), 0);
    EXPECT_EQ(result(), "deep");
    ASSERT_EQ(oxlinEval(&in, "$a(k)", 1), 0);
    EXPECT_EQ(result(), "x");
    ASSERT_EQ(oxlinEval(&in, "$$a(k)", 1), 0);
    EXPECT_EQ(result(), "y");
}

}  // namespace
