// Direct runs of the operators, set, incr and lappend: the forms, worked out
// once from a command's codes, and their runs, which end exactly where the
// text road would.
#include "interp/eval/direct.h"
#include "interp/eval/directifexpr.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/expr/exprplan.h"
#include "interp/expr/exprscan.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>
#include <string>

#include "incw/copybytes.h"
#include "incw/hashtable.h"
#include "interp/charclass.h"
#include "interp/cmdtable.h"
#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"
#include "interp/eval/directdict.h"
#include "interp/eval/directexprsteps.h"
#include "interp/eval/directstring.h"
#include "interp/eval/directswitch.h"
#include "interp/eval/directlist.h"
#include "interp/eval/directlistread.h"
#include "interp/dicttext.h"
#include "interp/directrun.h"
#include "interp/eval/evalcore.h"
#include "interp/intops.h"
#include "interp/listappend.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/numwrite.h"
#include "interp/storevar.h"
#include "interp/switcharms.h"
#include "interp/textappend.h"
#include "interp/text/tokenizer.h"
#include "interp/vars/records.h"
#include "interp/vars/varslot.h"
#include "interp/varaccess.h"

namespace {

// The handler each family stands for, once marked.
OxlinCmdProc g_builtin[OXLIN_BUILTINS] = {};

// Brackets inside brackets a form may reach.
constexpr int kDeepest = 8;

// The value words of lappend a form may have.
constexpr int kMostValues = 8;

// The value pieces of append a form may have (its words, or the pieces they join).
constexpr int kMostPieces = 8;

enum : uint8_t { kLiteral, kVariable, kElement, kBracket, kText, kScript, kDictValue, kStrValue, kListValue,
                 kMadeValue, kExprValue };
enum : uint8_t { kOp, kSet, kIncr, kLappend, kSetElement, kSetElementKey, kLappendList, kDict, kSetDict, kSetPiece, kString,
                 kAppend, kList,
                 kSetList, kMake, kLappendWord, kSetWord, kBreak, kExpr, kIncrElement, kInfoExists, kLink,
                 kStaged, kIf, kReturn, kReturnOp, kReturnValue, kSetScript, kIncrScript, kSwitch, kShortRoad };

// The pieces of an expr form's words it may have.
constexpr int kMostExprPieces = OXLIN_EXPR_PIECES;

}  // namespace

// One word of a direct form.
struct OxlinOperand {
    uint8_t kind;        // kLiteral, kVariable, kElement, kBracket, kText (a literal as text),
                         // kScript (a bracket of any command, run as the text road runs it),
                         // kDictValue (a bracket of dict get, answered from the table),
                         // kStrValue (a bracket of a string form: its piece, length or comparison),
                         // kListValue (a bracket of llength or lindex, answered from the list's index),
                         // kMadeValue (a bracket of split or list, its list made as the handler
                         // makes it) or kExprValue (a bracket of expr, answered by its plan)
    int64_t value;       // kLiteral: the number the word reads as
    const char* text;    // kText, kLiteral: the word's characters, in the script's text
    int32_t length;      // kText, kLiteral: how many
    OxlinCode* code;     // kVariable, kElement: its PT_VAR code (whose slot finds the record of the
                         // variable, or of the array); kScript: its PT_CMD code
    OxlinVarSlot* key;   // kElement: the slot of the variable the subscript "$name" names (owned)
    OxlinDirect* inner;  // kBracket, kDictValue, kStrValue, kListValue, kMadeValue, kExprValue: the form
                         // of the one command inside
};

// The direct form of a command.
struct OxlinDirect {
    uint8_t form;           // kOp: an operator; kSet: set NAME [operator]; kIncr: incr NAME [STEP];
                            // kLappend: lappend NAME WORD...; kSetElement: set NAME($sub) WORD;
                            // kSetElementKey: set NAME([operator]) WORD;
                            // kLappendList: lappend NAME {*}$list; kDict: dict exists, get or set
                            // (interp/eval/directdict.h); kSetDict: set NAME [dict get $NAME KEY] or
                            // set NAME [expr ...]; kSetPiece: set NAME [string ...]; kString: string index, range or length, or a
                            // string comparison (interp/eval/directstring.h); kAppend: append NAME
                            // WORD...; kList: llength or lindex (interp/eval/directlist.h); kSetList:
                            // set NAME [llength ...], [lindex ...], [split ...] or [list ...]; kMake:
                            // split or list (interp/eval/directlist.h); kLappendWord: lappend NAME WORD
                            // of a word that joins pieces;
                            // kLink: upvar or global
                            // (interp/eval/directlink.h); kStaged: set NAME [operator] of a staged
                            // operator form; kIf: if {operator} {BODY}, with
                            // elseif {operator} {BODY} arms and an else {BODY} after it or not;
                            // kReturn: return WORD; kReturnOp: return [operator A B], A or B a bracket;
                            // kReturnValue: return [operator A B] of an operator form;
                            // kSetScript: set NAME [COMMAND] of any other command;
                            // kIncrScript: incr NAME [COMMAND] of a command no other form takes;
                            // kSetWord: set NAME WORD of a literal or a plain variable; kBreak:
                            // break or continue (op: its code); kExpr: expr WORD...
                            // (interp/expr/exprplan.h); kIncrElement: incr NAME($sub) [STEP];
                            // kInfoExists: info exists NAME, NAME(KEY) or NAME($sub);
                            // kSwitch: switch (interp/eval/directswitch.h)
    uint8_t op;             // the operator (kOp, kReturnOp; for kSet the bracket's; for kDict and kString
                            // ==, whose false result as an if's condition reads as theirs)
    bool staged;            // kOp, kSet: a bracket of any command (a kScript operand) lies among its
                            // words, its brackets' included: it runs only as a whole command (a set
                            // or an operator), the brackets run on the way (run_staged); kAppend:
                            // a value word is such a bracket (run_append_staged)
    uint8_t family;         // the family the command word's handler must be
    uint8_t count;          // kLappend, kMake: its value words; kAppend: its value words' pieces;
                            // kLappendWord, kExpr: the words' pieces; kIf: its elseif arms
    uint8_t named;          // kInfoExists: what it names: 0 a variable, 1 an element of a literal key,
                            // 2 an element of "$sub"
    uint8_t last_word;      // kAppend: the piece its last word begins with
    bool leads;             // kBreak, kIf, kSwitch: its command is the first of its script (whose
                            // evaluation begins with the result cleared)
    bool sep_after;         // kSwitch: a separator lies between its command and the next one (or
                            // the script's end), which makes the result's kind 0
    uint8_t self;           // kSet: the operand of its operator (1: the first, 2: the second) that
                            // is a plain variable of the name set writes, whose record the name
                            // word finds too; 0: none
    int32_t depth;          // the deepest bracket nesting of its words (0: none)
    int32_t pieces;         // the command's codes before its PT_EOL (its first code's simple or shaped)
    uint64_t stands;        // the command epoch at which every command word of the form, its
                            // brackets' included, was last found to name the marked built-in of
                            // its family (0: never)
    OxlinCode* word;        // the command word's code, whose slot holds its handler
    OxlinCode* name;        // kSet, kIncr, kLappend, kLappendList: the name word's code, whose slot
                            // finds the record; kSetElement, kIncrElement: the "NAME(" piece (with
                            // the key's first characters), whose slot finds the array
    OxlinOperand a, b;      // kOp, kReturnOp: the operands; kSet: a is the value; kIncr: a is the
                            // step; kSetElement: a is the value, b.code the subscript variable's
                            // (kSetElementKey: b a kBracket, the key's operator bracket), b.text and
                            // b.length the key's first characters before it (none: 0);
                            // kLappendList: b.code the list variable's; kDict: a is set's value;
                            // kSetDict, kSetPiece, kSetList, kSetScript, kIncrScript: a is the bracket; kSetWord: a is the
                            // word (kText, its text owned, or kVariable); kString: a and b are the index
                            // words (a the first), or the compared words; kList: a is lindex's index
                            // word when the form works its number out;
                            // kIf: a is the condition (its
                            // form, of the braced code's one command); kReturn: a is the word;
                            // kReturnValue: a is the bracket (its code and the form of its command);
                            // kSwitch: a is the value bracket when it only reads (its form in
                            // a.inner, else NULL), its text worked out as lappend's words are
    OxlinOperand* values;   // kLappend, kMake: the value words, kAppend, kLappendWord, kExpr: their
                            // pieces (count of them, owned); kIf: the elseif
                            // arms' conditions, as a (owned)
    uint32_t starts;        // kExpr: a bit for each piece that begins a word
    OxlinExprHint* hint;    // kExpr: where its last run found the numbers of its words (owned)
    OxlinIfExprs* exprs;    // kIf: its conditions as expressions, read at its first run in expression
                            // mode (owned), or NULL
    char* owned;            // kSetElement, kDict: a literal value's own NUL-ended copy (owned), else NULL
    OxlinCode* body;        // kIf: the body's braced code; kReturnOp: the bracket's code
    OxlinCode* op_word;     // kReturnOp: the operator word's code, whose slot holds its handler
    uint8_t op_family;      // kReturnOp: the family the operator's handler must be
    OxlinScript* script;    // kIf, kReturn, kReturnOp, kReturnValue, kString, kLappend, kAppend, a
                            // staged kOp or kSet: the script
                            // whose codes these are
    OxlinCode* other;       // kIf: the else body's braced code, or NULL
    OxlinLinkForm* link;    // kLink: what the links are made of (owned)
    OxlinDictForm* dict;    // kDict: the dictionary, the subcommand and the key (owned)
    OxlinStringForm* str;   // kString: the command and its text word (owned)
    OxlinSwitchForm* sw;    // kSwitch: the options, the value word and the arms (owned)
    OxlinListForm* list;    // kList, kMake: the command, the list variable and how its index reads or
                            // its separator (owned)
    OxlinExprSteps* steps;  // kExpr: its operators and operands, when its words are a few operators on
                            // plain variables and decimals (interp/eval/directexprsteps.h; owned), else NULL
};

OxlinDirect oxlin_no_direct{};
OxlinDirect oxlin_short_road = [] {
    OxlinDirect d{};
    d.form = kShortRoad;
    return d;
}();

void oxlinMarkBuiltin(OxlinCmdProc handler, int family) {
    if (family >= 0 && family < OXLIN_BUILTINS) g_builtin[family] = handler;
}

OxlinCmdProc oxlinBuiltinOf(int family) { return family >= 0 && family < OXLIN_BUILTINS ? g_builtin[family] : nullptr; }

void oxlinFreeDirect(OxlinDirect* direct) {
    if (direct == &oxlin_no_direct || direct == &oxlin_short_road || !direct) return;
    delete direct->a.key;
    delete direct->b.key;
    delete[] direct->values;  // value words have no element slots
    delete direct->hint;
    delete direct->exprs;
    free(direct->owned);
    oxlinFreeLinkForm(direct->link);
    oxlinFreeDictForm(direct->dict);
    oxlinFreeStringForm(direct->str);
    oxlinFreeSwitchForm(direct->sw);
    oxlinFreeListForm(direct->list);
    oxlinFreeExprSteps(direct->steps);
    delete direct;
}

namespace {

// The code's text.
std::string text_of(const OxlinScript* s, const OxlinCode& c) {
    return std::string(s->text + c.start, (size_t)c.length);
}

// The operator a command word spells that a direct run takes (one of
// arithmetic or a relation: interp/intops.h), with its family; false for
// another word.
bool operator_of(const std::string& w, uint8_t* op, uint8_t* family) {
    uint8_t named = oxlinOperatorOf(w.c_str());
    if (named > OXLIN_OP_NE) return false;
    *op = named;
    *family = oxlinIsRelation(named) ? OXLIN_BUILTIN_RELATION : OXLIN_BUILTIN_ARITH;
    return true;
}

OxlinDirect* form_of(OxlinScript* s, OxlinCode& c, int level);
bool reference_slot(OxlinScript* s, OxlinCode& c);
bool element_word(OxlinScript* s, OxlinCode* at, OxlinDirect& d, int level);

inline bool plain_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An element reference whose subscript is the common "$name" (as the
// evaluator's short road for it reads it), with the slot of that variable.
bool element_of(OxlinScript* s, const OxlinCode& c, OxlinOperand* o) {
    const char* sub = s->text + c.sub_start;
    int32_t n = c.sub_length;
    if (n < 2 || n > 64 || sub[0] != '$') return false;
    for (int32_t i = 1; i < n; i++)
        if (!plain_name_char(sub[i])) return false;
    OxlinVarSlot* key = new (std::nothrow) OxlinVarSlot{};
    if (!key) return false;
    key->name.assign(sub + 1, (size_t)(n - 1));
    o->kind = kElement;
    o->key = key;
    return true;
}

// The script is one command with a form's pieces and nothing else.
bool one_command(const OxlinScript* inner) {
    const OxlinCode& first = inner->codes[0];
    int32_t pieces = first.simple ? first.simple : first.shaped;
    return pieces >= 2 && inner->codes.size() == (size_t)pieces + 2 && inner->codes[pieces].type == PT_EOL &&
           inner->codes[pieces + 1].type == PT_EOF;
}

// A word as an operand of a direct form; false when it can be none. scripts:
// a bracket of any command may be one (kScript), and an operator bracket may
// be a staged one.
bool operand_of(OxlinScript* s, OxlinCode& c, int level, OxlinOperand* o, int32_t* depth, bool scripts = false) {
    switch (c.type) {
    case PT_ESC:
    case PT_STR: {
        std::string w = text_of(s, c);
        o->kind = kLiteral;
        o->text = s->text + c.start;
        o->length = c.length;
        return oxlinPlainDecimal(w.c_str(), &o->value);
    }
    case PT_VAR:
        if (!c.plain_name) return false;
        if (c.has_subscript && !element_of(s, c, o)) return false;
        if (!c.var) {
            c.var = new (std::nothrow) OxlinVarSlot{};
            if (!c.var) return false;
            c.var->name = text_of(s, c);
        }
        if (!c.has_subscript) o->kind = kVariable;
        o->code = &c;
        return true;
    case PT_CMD: {
        // A bracket that is its own value stays the text road's.
        if (c.length <= 0 || oxlinBracketIsOwnValue(s->text, c) || level >= kDeepest) return false;
        OxlinScript* inner = oxlinInnerScript(s, c);
        if (!inner || inner->codes.empty()) return false;
        // An operator bracket holds one command of three words and nothing else.
        OxlinCode& first = inner->codes[0];
        OxlinDirect* d = one_command(inner) ? form_of(inner, first, level + 1) : nullptr;
        if (d && d->form == kDict && d->dict->sub == OXLIN_DICT_GET) {
            o->kind = kDictValue;
            o->inner = d;
            if (*depth < 1) *depth = 1;
            return true;
        }
        if (d && (d->form == kString || d->form == kList || d->form == kMake || (d->form == kExpr && !d->staged))) {
            o->kind = d->form == kString ? kStrValue
                      : d->form == kList ? kListValue
                      : d->form == kMake ? kMadeValue
                                         : kExprValue;
            o->inner = d;
            if (d->depth + 1 > *depth) *depth = d->depth + 1;
            return true;
        }
        if (!d || d->form != kOp || (d->staged && !scripts)) {
            if (!scripts) return false;
            o->kind = kScript;
            o->code = &c;
            if (*depth < 1) *depth = 1;
            return true;
        }
        o->kind = kBracket;
        o->inner = d;
        if (d->depth + 1 > *depth) *depth = d->depth + 1;
        return true;
    }
    default:
        return false;
    }
}

// The operand runs a bracket of any command: it is one, or a staged
// operator bracket.
bool runs_script(const OxlinOperand& o) { return o.kind == kScript || (o.kind == kBracket && o.inner->staged); }

// Whether every variable the form reads comes before the first bracket of
// any command among its words, brackets included, in the order the text
// road makes them (*seen: such a bracket came already), and none is an
// element: a staged run reads them before anything runs.
bool reads_in_order(const OxlinDirect& d, bool* seen) {
    for (const OxlinOperand* o : {&d.a, &d.b}) {
        if (o->kind == kElement || o->kind == kDictValue || o->kind == kStrValue || o->kind == kListValue ||
            o->kind == kMadeValue || o->kind == kExprValue || (o->kind == kVariable && *seen))
            return false;
        if (o->kind == kScript) *seen = true;
        if (o->kind == kBracket && !reads_in_order(*o->inner, seen)) return false;
    }
    return true;
}

// The name word of set, incr or lappend, whose slot finds the record: a
// literal that is a plain name to the handler's road as to this one.
bool name_word(OxlinScript* s, OxlinCode& name) {
    if (name.type != PT_ESC && name.type != PT_STR) return false;
    std::string n = text_of(s, name);
    if (n.empty() || n == "-" || n.find_first_of("(\\") != std::string::npos) return false;
    if (!name.named && !(name.named = new (std::nothrow) OxlinVarSlot{})) return false;
    if (name.named->name.empty()) name.named->name = n;
    return true;
}

// A value word of lappend: a literal (as text), a plain variable (its text)
// or an operator bracket (its number's digits). scripts: a bracket of any
// command may be one (kScript, a staged operator bracket among them).
bool value_word(OxlinScript* s, OxlinCode& c, int level, OxlinOperand* o, int32_t* depth, bool scripts = false) {
    if (c.type == PT_ESC || c.type == PT_STR) {
        o->kind = kText;
        o->text = s->text + c.start;
        o->length = c.length;
        return memchr(o->text, '\\', (size_t)c.length) == nullptr;
    }
    if (c.type == PT_VAR && c.has_subscript) return false;
    if (!operand_of(s, c, level, o, depth, scripts)) return false;
    if (o->kind == kBracket && o->inner->staged) {
        o->kind = kScript;
        o->code = &c;
    }
    return true;
}

OxlinDirect* shaped_form(OxlinScript* s, OxlinCode& c, int level);

// The operator form of the one command of three words a braced code holds
// and nothing else, or NULL.
OxlinDirect* single_operator(OxlinScript* s, OxlinCode& c) {
    OxlinScript* inner = oxlinInnerScript(s, c);
    if (!inner || inner->codes.size() != 5) return nullptr;
    OxlinCode& first = inner->codes[0];
    if (first.simple != 3 || inner->codes[3].type != PT_EOL || inner->codes[4].type != PT_EOF) return nullptr;
    OxlinDirect* d = form_of(inner, first, 1);
    return d && d->form == kOp && !d->staged ? d : nullptr;
}

// The dict exists form of the one command a braced code holds and nothing
// else, or NULL.
OxlinDirect* single_exists(OxlinScript* s, OxlinCode& c) {
    OxlinScript* inner = oxlinInnerScript(s, c);
    if (!inner || inner->codes.empty() || !one_command(inner)) return nullptr;
    OxlinDirect* d = form_of(inner, inner->codes[0], 1);
    return d && d->form == kDict && d->dict->sub == OXLIN_DICT_EXISTS ? d : nullptr;
}

// The string comparison or string equal form of the one command a braced
// code holds and nothing else, or NULL.
OxlinDirect* single_compare(OxlinScript* s, OxlinCode& c) {
    OxlinScript* inner = oxlinInnerScript(s, c);
    if (!inner || inner->codes.empty() || !one_command(inner)) return nullptr;
    OxlinDirect* d = form_of(inner, inner->codes[0], 1);
    return d && d->form == kString && oxlinStringCompares(d->str->sub) ? d : nullptr;
}

// The info exists form of the one command a braced code holds and nothing
// else, or NULL.
OxlinDirect* single_info(OxlinScript* s, OxlinCode& c) {
    OxlinScript* inner = oxlinInnerScript(s, c);
    if (!inner || inner->codes.empty() || !one_command(inner)) return nullptr;
    OxlinDirect* d = form_of(inner, inner->codes[0], 1);
    return d && d->form == kInfoExists ? d : nullptr;
}

// A literal word of the text, in any case (as the if handler reads its keywords).
bool literal_is(const OxlinScript* s, const OxlinCode& c, const char* word) {
    size_t n = strlen(word);
    return (c.type == PT_ESC || c.type == PT_STR) && (size_t)c.length == n && strncasecmp(s->text + c.start, word, n) == 0;
}

// Whether c is the first code of the first command of s.
bool leads_script(const OxlinScript* s, const OxlinCode& c) {
    const OxlinCode* first = s->codes.data();
    while (first->type == PT_EOL) first++;
    return first == &c;
}

// A braced body the form runs, compiled with it.
bool body_word(OxlinScript* s, OxlinCode& c) { return c.type == PT_STR && c.length > 0 && oxlinInnerScript(s, c); }

// A body of if: a braced word, or a bare one without a backslash, whose text
// the handler evaluates is then its own stretch of the script.
bool if_body_word(OxlinScript* s, OxlinCode& c) {
    if (c.type == PT_ESC && c.length > 0 && !memchr(s->text + c.start, '\\', (size_t)c.length))
        return oxlinInnerScript(s, c) != nullptr;
    return body_word(s, c);
}

// A braced condition of one operator command, dict exists or string
// comparison: its operand, or false.
bool condition_word(OxlinScript* s, OxlinCode& c, OxlinOperand* o, int32_t* depth) {
    if (c.type != PT_STR) return false;
    OxlinDirect* test = single_operator(s, c);
    if (!test) test = single_exists(s, c);
    if (!test) test = single_compare(s, c);
    if (!test) test = single_info(s, c);
    if (!test) {
        // Any other script, run as the handler runs a condition.
        if (!body_word(s, c)) return false;
        o->kind = kScript;
        o->code = &c;
        return true;
    }
    o->kind = kBracket;
    o->inner = test;
    if (test->depth > *depth) *depth = test->depth;
    return true;
}

// if {CONDITION} {BODY}, each condition one operator command or any other
// script (staged then), with any number of elseif {CONDITION} {BODY} arms
// and an else {BODY} or not, the words as the handler reads them.
OxlinDirect* if_form(OxlinScript* s, OxlinCode& c) {
    int32_t n = c.simple;
    OxlinCode* w = &c;
    if (n < 3) return nullptr;
    bool has_else = n >= 5 && literal_is(s, w[n - 2], "else");
    int32_t end = has_else ? n - 2 : n;
    int32_t arms = (end - 3) / 3;
    if ((end - 3) % 3 != 0 || arms > 255) return nullptr;
    OxlinDirect d{};
    if (!condition_word(s, w[1], &d.a, &d.depth) || !if_body_word(s, w[2])) return nullptr;
    if (has_else && !if_body_word(s, w[n - 1])) return nullptr;
    std::unique_ptr<OxlinOperand[]> tests(arms ? new (std::nothrow) OxlinOperand[arms]() : nullptr);
    if (arms && !tests) return nullptr;
    for (int32_t k = 0; k < arms; k++) {
        OxlinCode* arm = w + 3 + 3 * k;
        if (!literal_is(s, arm[0], "elseif") || !condition_word(s, arm[1], &tests[k], &d.depth) ||
            !if_body_word(s, arm[2]))
            return nullptr;
    }
    d.form = kIf;
    d.family = OXLIN_BUILTIN_IF;
    d.leads = leads_script(s, c);
    d.staged = d.a.kind == kScript;
    for (int32_t k = 0; k < arms; k++) d.staged = d.staged || tests[k].kind == kScript;
    d.word = &c;
    d.body = &w[2];
    d.count = (uint8_t)arms;
    d.other = has_else ? &w[n - 1] : nullptr;
    d.script = s;
    d.values = tests.get();
    OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
    if (made) tests.release();
    return made;
}

// return [OPERATOR A B] whose operands are literal numbers, plain variables
// and brackets of any command, at least one a bracket, and no variable after
// a bracket (whose command could change it); NULL for another.
OxlinDirect* return_op_form(OxlinScript* s, OxlinCode& w) {
    OxlinScript* inner = oxlinInnerScript(s, w);
    if (!inner || inner->codes.size() != 5) return nullptr;
    OxlinCode* at = &inner->codes[0];
    if (at->simple != 3 || inner->codes[3].type != PT_EOL || (at->type != PT_ESC && at->type != PT_STR))
        return nullptr;
    OxlinDirect d{};
    if (!operator_of(text_of(inner, *at), &d.op, &d.op_family)) return nullptr;
    bool bracket = false;
    OxlinOperand* o[2] = {&d.a, &d.b};
    for (int i = 0; i < 2; i++) {
        OxlinCode& x = at[1 + i];
        o[i]->text = inner->text + x.start;
        o[i]->length = x.length;
        if (x.type == PT_CMD) {
            // A bracket that is its own value stays the text road's.
            if (x.length <= 0 || oxlinBracketIsOwnValue(inner->text, x)) return nullptr;
            o[i]->kind = kScript;
            o[i]->code = &x;
            bracket = true;
        } else if (x.type == PT_VAR) {
            if (bracket || x.has_subscript) return nullptr;
            int32_t depth = 0;
            if (!operand_of(inner, x, 0, o[i], &depth)) return nullptr;
        } else if (x.type == PT_ESC || x.type == PT_STR) {
            int32_t depth = 0;
            if (!operand_of(inner, x, 0, o[i], &depth)) return nullptr;
        } else {
            return nullptr;
        }
    }
    if (!bracket) return nullptr;
    d.form = kReturnOp;
    d.family = OXLIN_BUILTIN_RETURN;
    d.body = &w;
    d.op_word = at;
    d.script = s;
    return new (std::nothrow) OxlinDirect(d);
}

// return WORD: a literal (as the text road's words keep it), a plain
// variable or a bracket.
OxlinDirect* return_form(OxlinScript* s, OxlinCode& c) {
    if (c.simple != 2) return nullptr;
    OxlinCode& w = (&c)[1];
    if (w.type == PT_CMD && w.length > 0 && !oxlinBracketIsOwnValue(s->text, w)) {
        if (OxlinDirect* test = single_operator(s, w)) {
            OxlinDirect d{};
            d.form = kReturnValue;
            d.family = OXLIN_BUILTIN_RETURN;
            d.word = &c;
            d.a.kind = kBracket;
            d.a.code = &w;
            d.a.inner = test;
            d.depth = test->depth + 1;
            d.script = s;
            return new (std::nothrow) OxlinDirect(d);
        }
    }
    if (w.type == PT_CMD) {
        if (OxlinDirect* d = return_op_form(s, w)) {
            d->word = &c;
            return d;
        }
    }
    OxlinDirect d{};
    d.form = kReturn;
    d.family = OXLIN_BUILTIN_RETURN;
    d.word = &c;
    switch (w.type) {
    case PT_ESC:
    case PT_STR:
        d.a.kind = kText;
        break;
    case PT_VAR:
        if (!w.plain_name || w.has_subscript) return nullptr;
        if (!w.var) {
            w.var = new (std::nothrow) OxlinVarSlot{};
            if (!w.var) return nullptr;
            w.var->name = text_of(s, w);
        }
        d.a.kind = kVariable;
        d.a.code = &w;
        break;
    case PT_CMD:
        if (w.length <= 0) return nullptr;
        // A bracket that is its own value is a word of text.
        d.a.kind = oxlinBracketIsOwnValue(s->text, w) ? kText : kScript;
        d.a.code = &w;
        if (d.a.kind == kScript && !oxlinInnerScript(s, w)) return nullptr;
        break;
    default:
        return nullptr;
    }
    d.a.text = s->text + w.start;
    d.a.length = w.length;
    d.script = s;
    return new (std::nothrow) OxlinDirect(d);
}

// dict exists|get|set, its set's value word a literal, a plain variable, an
// operator bracket or a dict get bracket.
OxlinDirect* dict_form(OxlinScript* s, OxlinCode& c, int level) {
    OxlinDictForm* f = oxlinMakeDictForm(s, c, c.simple ? c.simple : c.shaped);
    if (!f) return nullptr;
    OxlinDirect d{};
    d.form = kDict;
    d.family = OXLIN_BUILTIN_DICT;
    d.op = OXLIN_OP_EQ;
    d.word = &c;
    d.dict = f;
    d.script = s;
    bool made = true;
    if (f->value) {
        made = value_word(s, *f->value, level, &d.a, &d.depth);
        if (made && d.a.kind == kText) {
            // The table takes a NUL-ended value.
            made = (d.owned = (char*)malloc((size_t)d.a.length + 1)) != nullptr;
            if (made) {
                memcpy(d.owned, d.a.text, (size_t)d.a.length);
                d.owned[d.a.length] = 0;
                d.a.text = d.owned;
            }
        }
    }
    OxlinDirect* form = made ? new (std::nothrow) OxlinDirect(d) : nullptr;
    if (!form) {
        oxlinFreeDictForm(f);
        free(d.owned);
    }
    return form;
}

// string index|range|length $NAME ... or a string comparison of two words:
// the index words are numbers (a literal one as its handler reads it), the
// compared words texts.
OxlinDirect* string_form(OxlinScript* s, OxlinCode& c, int level) {
    OxlinStringForm* f = oxlinMakeStringForm(s, c, c.simple);
    if (!f) return nullptr;
    OxlinDirect d{};
    d.form = kString;
    d.family = f->sub == OXLIN_STRING_COMPARE ? OXLIN_BUILTIN_STRCMP
               : oxlinStringClassTest(*f)     ? OXLIN_BUILTIN_CHARCLASS
                                              : OXLIN_BUILTIN_STRING;
    d.op = OXLIN_OP_EQ;
    d.word = &c;
    d.str = f;
    d.script = s;
    bool made = true;
    OxlinCode* words[2] = {f->first, f->last};
    OxlinOperand* o[2] = {&d.a, &d.b};
    for (int i = 0; i < 2 && made; i++) {
        OxlinCode* w = words[i];
        if (!w || (i == 1 && f->last_end)) continue;
        if (w->type == PT_ESC || w->type == PT_STR) {
            o[i]->kind = oxlinStringCompares(f->sub) ? kText : kLiteral;
            o[i]->text = s->text + w->start;
            o[i]->length = w->length;
            if (o[i]->kind == kLiteral) o[i]->value = oxlinStringLiteralIndex(s, *w);
        } else {
            made = operand_of(s, *w, level, o[i], &d.depth);
        }
    }
    if (oxlinStringClassTest(*f)) {
        // A class test compares its word with nothing: an empty text.
        d.b.kind = kText;
        d.b.text = "";
        d.b.length = 0;
    }
    OxlinDirect* form = made ? new (std::nothrow) OxlinDirect(d) : nullptr;
    if (!form) oxlinFreeStringForm(f);
    return form;
}

// llength or lindex, lindex's index word a literal, a plain variable or an
// operator bracket.
OxlinDirect* list_form(OxlinScript* s, OxlinCode& c, int level) {
    OxlinListForm* f = oxlinMakeListForm(s, c, c.simple);
    if (!f) return nullptr;
    OxlinDirect d{};
    d.form = kList;
    d.family = f->sub == OXLIN_LIST_LENGTH ? OXLIN_BUILTIN_LLENGTH : OXLIN_BUILTIN_LINDEX;
    d.word = &c;
    d.list = f;
    d.script = s;
    bool made = true;
    if (f->by == OXLIN_LIST_WORD) {
        // lindex's index word: a plain variable or an operator bracket.
        OxlinCode& w = *f->word;
        made = !(w.type == PT_VAR && w.has_subscript) && operand_of(s, w, level, &d.a, &d.depth) &&
               (d.a.kind == kVariable || d.a.kind == kBracket || d.a.kind == kExprValue);
    }
    OxlinDirect* form = made ? new (std::nothrow) OxlinDirect(d) : nullptr;
    if (!form) oxlinFreeListForm(f);
    return form;
}

// split $NAME SEPARATOR, or list of value words as lappend takes them.
OxlinDirect* make_list_form(OxlinScript* s, OxlinCode& c, int level) {
    int count = c.simple - 1;
    if (count > kMostValues) return nullptr;
    OxlinListForm* f = oxlinMakeListForm(s, c, c.simple);
    if (!f) return nullptr;
    OxlinDirect d{};
    d.form = kMake;
    d.family = f->sub == OXLIN_LIST_SPLIT ? OXLIN_BUILTIN_SPLIT : OXLIN_BUILTIN_LIST;
    d.word = &c;
    d.list = f;
    d.script = s;
    bool made = true;
    if (f->sub == OXLIN_LIST_MAKE) {
        OxlinOperand values[kMostValues] = {};
        OxlinCode* at = &c;
        for (int i = 0; i < count && made; i++) made = value_word(s, at[1 + i], level, &values[i], &d.depth);
        made = made && (d.values = new (std::nothrow) OxlinOperand[count]) != nullptr;
        if (made) {
            for (int i = 0; i < count; i++) d.values[i] = values[i];
            d.count = (uint8_t)count;
        }
    }
    OxlinDirect* form = made ? new (std::nothrow) OxlinDirect(d) : nullptr;
    if (!form) {
        oxlinFreeListForm(f);
        delete[] d.values;
    }
    return form;
}

// The pieces of a staged expr form: every bracket one that runs as the text
// road runs it (kScript).
bool stage_expr_pieces(OxlinScript* s, OxlinCode* first, OxlinOperand* values, int count) {
    for (int i = 0; i < count; i++) {
        OxlinOperand& o = values[i];
        if (first[i].type != PT_CMD) continue;
        if (!oxlinInnerScript(s, first[i])) return false;
        o = OxlinOperand{};
        o.kind = kScript;
        o.code = &first[i];
    }
    return true;
}

// expr WORD...: the words' pieces literals (their text, without a
// backslash), plain variables and brackets of the forms that only read
// (operators, dict get, string, llength and lindex, expr), joined at run
// time as the command joins its words. When a bracket runs a script (a
// procedure, any other command) the form is staged: every bracket then runs
// as the text road runs it.
OxlinDirect* expr_form(OxlinScript* s, OxlinCode& c, int level) {
    int32_t pieces = c.simple ? c.simple : c.shaped;
    int count = pieces - 1;
    if (count < 1 || count > kMostExprPieces) return nullptr;
    OxlinDirect d{};
    OxlinOperand values[kMostExprPieces] = {};
    OxlinCode* at = &c;
    bool makes = false;  // a value the handler makes (split, list) is only a staged form's
    for (int i = 0; i < count; i++) {
        OxlinCode& p = at[1 + i];
        OxlinOperand& o = values[i];
        if (p.newword) d.starts |= 1u << i;
        if (p.type == PT_ESC || p.type == PT_STR) {
            o.kind = kText;
            o.text = s->text + p.start;
            o.length = p.length;
            if (memchr(o.text, '\\', (size_t)p.length)) return nullptr;
        } else if (p.type == PT_VAR) {
            if (!p.plain_name || p.has_subscript || !reference_slot(s, p)) return nullptr;
            o.kind = kVariable;
            o.code = &p;
        } else if (p.type != PT_CMD || !operand_of(s, p, level, &o, &d.depth, true)) {
            return nullptr;
        } else {
            makes = makes || o.kind == kMadeValue;
            d.staged = d.staged || runs_script(o);
        }
    }
    if (!(d.starts & 1) || (makes && !d.staged)) return nullptr;
    if (d.staged && !stage_expr_pieces(s, at + 1, values, count)) return nullptr;
    d.values = new (std::nothrow) OxlinOperand[count];
    if (!d.values) return nullptr;
    if (!(d.hint = new (std::nothrow) OxlinExprHint{})) {
        delete[] d.values;
        return nullptr;
    }
    for (int i = 0; i < count; i++) d.values[i] = values[i];
    d.form = kExpr;
    d.family = OXLIN_BUILTIN_EXPR;
    d.word = &c;
    d.count = (uint8_t)count;
    d.script = s;
    if (d.depth < 1) d.depth = 1;  // its operator commands run one evaluation deeper
    // Operators on plain variables and decimals, grouped by parentheses:
    // its value without the plan's run.
    if (count <= OXLIN_STEPS_WORDS && d.starts & 1) {
        OxlinExprStepWord w[OXLIN_STEPS_WORDS];
        for (int i = 0; i < count; i++) {
            w[i].var = values[i].kind == kVariable ? values[i].code->var : nullptr;
            w[i].text = values[i].kind == kText ? values[i].text : nullptr;
            w[i].length = values[i].kind == kText ? (size_t)values[i].length : 0;
            w[i].bracket = values[i].kind == kListValue || values[i].kind == kBracket;
            w[i].starts = (d.starts >> i) & 1;
        }
        d.steps = oxlinMakeExprSteps(w, count);
    }
    OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
    if (!made) {
        delete[] d.values;
        delete d.hint;
        oxlinFreeExprSteps(d.steps);
    }
    return made;
}

// info exists NAME: a plain name, a literal element NAME(KEY), or (shaped)
// NAME($sub), as the handler splits the name it joins of its words.
OxlinDirect* info_form(OxlinScript* s, OxlinCode& c) {
    OxlinCode* at = &c;
    int32_t pieces = c.simple ? c.simple : c.shaped;
    if ((pieces != 3 && !(c.shaped == 5)) || !literal_is(s, at[1], "exists")) return nullptr;
    OxlinDirect d{};
    d.form = kInfoExists;
    d.family = OXLIN_BUILTIN_INFO;
    d.op = OXLIN_OP_EQ;  // its false answer as an if's condition reads as =='s
    d.word = &c;
    if (c.shaped == 5) {
        if (!element_word(s, at + 1, d, -1)) return nullptr;
        d.named = 2;
        d.name = &at[2];
        d.b.code = &at[3];
        return new (std::nothrow) OxlinDirect(d);
    }
    if (at[2].type != PT_ESC && at[2].type != PT_STR) return nullptr;
    std::string name = text_of(s, at[2]);
    size_t open = name.find('(');
    if (open == std::string::npos) {
        if (name.empty()) return nullptr;
        for (char ch : name)
            if (!plain_name_char(ch)) return nullptr;
        if (!name_word(s, at[2])) return nullptr;
        d.name = &at[2];
        return new (std::nothrow) OxlinDirect(d);
    }
    // NAME(KEY): the key neither empty nor holding a parenthesis.
    if (open == 0 || name.back() != ')' || open + 2 >= name.size() ||
        name.find_first_of("()", open + 1) != name.size() - 1)
        return nullptr;
    for (size_t i = 0; i < open; i++)
        if (!plain_name_char(name[i])) return nullptr;
    if (!(d.a.key = new (std::nothrow) OxlinVarSlot{})) return nullptr;
    d.a.key->name.assign(name, 0, open);
    std::string key = name.substr(open + 1, name.size() - open - 2);
    if (!(d.owned = strdup(key.c_str()))) {
        delete d.a.key;
        return nullptr;
    }
    d.named = 1;
    OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
    if (!made) {
        delete d.a.key;
        free(d.owned);
    }
    return made;
}

// Works the form out.
OxlinDirect* make_form(OxlinScript* s, OxlinCode& c, int level) {
    if ((c.type == PT_ESC || c.type == PT_STR) && c.length == 4 && memcmp(s->text + c.start, "dict", 4) == 0)
        return dict_form(s, c, level);
    if ((c.type == PT_ESC || c.type == PT_STR) && c.length == 4 && memcmp(s->text + c.start, "expr", 4) == 0 &&
        c.newword && !c.numeric)
        return expr_form(s, c, level);
    if (c.shaped) return shaped_form(s, c, level);
    // break and continue, by their words as the handler reads them.
    if (c.simple == 1 && c.type == PT_ESC) {
        std::string w = text_of(s, c);
        if (w != "break" && w != "continue") return nullptr;
        OxlinDirect d{};
        d.word = &c;
        d.form = kBreak;
        d.family = OXLIN_BUILTIN_BREAK;
        d.op = w == "break" ? OXLIN_BREAK : OXLIN_CONTINUE;
        d.leads = leads_script(s, c);
        return new (std::nothrow) OxlinDirect(d);
    }
    if (c.simple < 2 || (c.type != PT_ESC && c.type != PT_STR) || c.numeric) return nullptr;
    OxlinDirect d{};
    d.word = &c;
    std::string w = text_of(s, c);
    OxlinCode* at = &c;
    if (w == "if") return if_form(s, c);
    if (w == "return") return return_form(s, c);
    if (w == "switch") {
        if (!(d.sw = oxlinMakeSwitchForm(s, c))) return nullptr;
        d.form = kSwitch;
        d.family = OXLIN_BUILTIN_SWITCH;
        d.script = s;
        d.leads = leads_script(s, c);
        // A value bracket that only reads gives its text as a value word of
        // lappend gives it.
        if (OxlinCode* value = oxlinSwitchValueBracket(*d.sw)) {
            OxlinOperand o{};
            int32_t depth = 0;
            if (operand_of(s, *value, level, &o, &depth) && o.inner) {
                d.a = o;
                d.depth = depth;
            }
        }
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) oxlinFreeSwitchForm(d.sw);
        return made;
    }
    if (w == "llength" || w == "lindex") return list_form(s, c, level);
    if (w == "split" || w == "list") return make_list_form(s, c, level);
    if (w == "upvar" || w == "global") {
        d.link = oxlinMakeLinkForm(s, c, w == "global");
        if (!d.link) return nullptr;
        d.form = kLink;
        d.family = w == "global" ? OXLIN_BUILTIN_GLOBAL : OXLIN_BUILTIN_UPVAR;
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) oxlinFreeLinkForm(d.link);
        return made;
    }
    if (w == "incr" && c.simple <= 3) {
        if (!name_word(s, at[1])) return nullptr;
        d.a.kind = kLiteral;
        d.a.value = 1;
        if (c.simple == 3 && !operand_of(s, at[2], level, &d.a, &d.depth)) {
            // A bracket of any command: it runs, then incr adds its result.
            if (at[2].type != PT_CMD || !operand_of(s, at[2], level, &d.a, &d.depth, true) || d.a.kind != kScript)
                return nullptr;
            d.form = kIncrScript;
            d.family = OXLIN_BUILTIN_INCR;
            d.name = &at[1];
            d.script = s;
            return new (std::nothrow) OxlinDirect(d);
        }
        d.form = kIncr;
        d.family = OXLIN_BUILTIN_INCR;
        d.name = &at[1];
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) delete d.a.key;
        return made;
    }
    if ((w == "lappend" ? c.simple <= 2 + kMostValues : w == "append" && c.simple <= 2 + kMostPieces) &&
        c.simple >= 3) {
        if (!name_word(s, at[1])) return nullptr;
        int count = c.simple - 2;
        OxlinOperand values[kMostPieces] = {};
        // append's words may hold brackets of any command, which run as the
        // text road runs them: after the first only literals and such brackets.
        for (int i = 0; i < count; i++) {
            if (!value_word(s, at[2 + i], level, &values[i], &d.depth, w == "append")) return nullptr;
            if (d.staged && values[i].kind != kText && values[i].kind != kScript) return nullptr;
            if (values[i].kind == kScript) d.staged = true;
        }
        d.values = new (std::nothrow) OxlinOperand[count];
        if (!d.values) return nullptr;
        for (int i = 0; i < count; i++) d.values[i] = values[i];
        d.form = w == "append" ? kAppend : kLappend;
        d.family = w == "append" ? OXLIN_BUILTIN_APPEND : OXLIN_BUILTIN_LAPPEND;
        d.count = (uint8_t)count;
        d.last_word = (uint8_t)(count - 1);
        d.name = &at[1];
        d.script = s;
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) delete[] d.values;
        return made;
    }
    if (w == "info") return info_form(s, c);
    if (w == "string" || (c.simple == 3 && w.size() <= 3 && w != "set") ||
        (c.simple == 2 && oxlinCharClassOf(w.c_str()) != OXLIN_CLASSES))
        if (OxlinDirect* made = string_form(s, c, level)) return made;
    if (c.simple != 3) return nullptr;
    if (w == "set") {
        OxlinCode& name = at[1];
        if (at[2].type != PT_CMD) {
            // set NAME WORD of a literal (its text as the words hold it) or a plain variable.
            OxlinCode& value = at[2];
            if (!name_word(s, name)) return nullptr;
            if (value.type == PT_ESC || value.type == PT_STR) {
                // The value's writer takes a NUL-ended text.
                if (!(d.owned = (char*)malloc((size_t)value.length + 1))) return nullptr;
                memcpy(d.owned, s->text + value.start, (size_t)value.length);
                d.owned[value.length] = 0;
                d.a.kind = kText;
                d.a.text = d.owned;
                d.a.length = value.length;
            } else if (value.type == PT_VAR && value.plain_name && !value.has_subscript) {
                if (!value.var && !(value.var = new (std::nothrow) OxlinVarSlot{})) return nullptr;
                if (value.var->name.empty()) value.var->name = text_of(s, value);
                d.a.kind = kVariable;
                d.a.code = &value;
            } else {
                return nullptr;
            }
            d.form = kSetWord;
            d.family = OXLIN_BUILTIN_SET;
            d.name = &name;
            d.script = s;
            OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
            if (!made) free(d.owned);
            return made;
        }
        if (!name_word(s, name)) return nullptr;
        if (!operand_of(s, at[2], level, &d.a, &d.depth, true)) return nullptr;
        if (d.a.kind == kDictValue || d.a.kind == kStrValue || d.a.kind == kListValue || d.a.kind == kMadeValue ||
            d.a.kind == kExprValue) {
            d.form = d.a.kind == kListValue || d.a.kind == kMadeValue ? kSetList
                     : d.a.kind == kStrValue                          ? kSetPiece
                                                                      : kSetDict;
            d.family = OXLIN_BUILTIN_SET;
            d.name = &name;
            d.script = s;
            return new (std::nothrow) OxlinDirect(d);
        }
        if (d.a.kind == kScript) {
            // The bracket of any command: it runs, then the set writes its result.
            d.form = kSetScript;
            d.family = OXLIN_BUILTIN_SET;
            d.name = &name;
            d.script = s;
            return new (std::nothrow) OxlinDirect(d);
        }
        if (d.a.kind != kBracket) return nullptr;
        d.staged = d.a.inner->staged;
        d.form = d.staged ? kStaged : kSet;
        // An operand of the variable set writes is read from the record
        // found for set's name: one lookup of the name for both.
        const OxlinDirect& op = *d.a.inner;
        const std::string& written = name.named->name;
        if (op.a.kind == kVariable && op.a.code->var->name == written) d.self = 1;
        else if (op.b.kind == kVariable && op.b.code->var->name == written) d.self = 2;
        d.family = OXLIN_BUILTIN_SET;
        d.name = &name;
        d.op = d.a.inner->op;
        d.script = s;
        return new (std::nothrow) OxlinDirect(d);
    }
    if (!operator_of(w, &d.op, &d.family)) return nullptr;
    d.form = kOp;
    d.script = s;
    if (operand_of(s, at[1], level, &d.a, &d.depth, true) && operand_of(s, at[2], level, &d.b, &d.depth, true)) {
        bool seen = false;
        d.staged = runs_script(d.a) || runs_script(d.b);
        if (!d.staged || reads_in_order(d, &seen))
            if (OxlinDirect* made = new (std::nothrow) OxlinDirect(d)) return made;
    }
    // The slots an element operand made go with the form that was not made.
    delete d.a.key;
    delete d.b.key;
    return nullptr;
}

// A variable's slot for a plain reference's code, made at its first use.
bool reference_slot(OxlinScript* s, OxlinCode& c) {
    if (c.var) return true;
    if (!(c.var = new (std::nothrow) OxlinVarSlot{})) return false;
    c.var->name = text_of(s, c);
    return true;
}

// An array's name as the "NAME(" piece of an element's name word spells it:
// letters, digits, "_" and ":" before the one "(" that ends it.
bool array_piece(const std::string& piece) {
    if (piece.size() < 2 || piece.back() != '(') return false;
    for (size_t i = 0; i + 1 < piece.size(); i++)
        if (!plain_name_char(piece[i]) && piece[i] != ':') return false;
    return true;
}

// append NAME WORD... whose value words join pieces (literals, plain
// variables and brackets): each piece is added as a word of its own would
// be, a word's pieces in turn.
OxlinDirect* append_pieces_form(OxlinScript* s, OxlinCode& c, int level) {
    OxlinCode* at = &c;
    int32_t count = c.shaped - 2;
    if (count < 1 || count > kMostPieces || !at[1].newword || !at[2].newword || !name_word(s, at[1])) return nullptr;
    OxlinDirect d{};
    OxlinOperand values[kMostPieces] = {};
    for (int i = 0; i < count; i++) {
        if (!value_word(s, at[2 + i], level, &values[i], &d.depth, true)) return nullptr;
        if (d.staged && values[i].kind != kText && values[i].kind != kScript) return nullptr;
        if (values[i].kind == kScript) d.staged = true;
        if (at[2 + i].newword) d.last_word = (uint8_t)i;
    }
    d.values = new (std::nothrow) OxlinOperand[count];
    if (!d.values) return nullptr;
    for (int i = 0; i < count; i++) d.values[i] = values[i];
    d.form = kAppend;
    d.family = OXLIN_BUILTIN_APPEND;
    d.count = (uint8_t)count;
    d.word = &c;
    d.name = &at[1];
    d.script = s;
    OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
    if (!made) delete[] d.values;
    return made;
}

// The forms of the shaped commands (interp/eval/scriptcode.h): set NAME(KEY$sub) WORD,
// KEY a literal start of the key or none, its word a literal, a plain variable
// or an operator bracket; lappend NAME {*}$list.
// The name word of an element, "NAME(" "$sub" ")" (at[1] to at[3]), as set
// and incr take it: the key's first characters after the "(", if any,
// letters, digits, "_" or ",", which they take as they are (into d.b), and
// the slots of the array and of the subscript's variable. For set the key
// may be an operator bracket, "NAME(" "[...]" ")" (level: its depth): d.b
// is then that bracket (kBracket), whose number's digits the key ends with.
bool element_word(OxlinScript* s, OxlinCode* at, OxlinDirect& d, int level) {
    std::string piece = text_of(s, at[1]);
    size_t open = piece.find('(');
    if (open == std::string::npos || !array_piece(piece.substr(0, open + 1)) || s->text[at[3].start] != ')')
        return false;
    for (size_t i = open + 1; i < piece.size(); i++)
        if (!plain_name_char(piece[i]) && piece[i] != ',') return false;
    if (at[2].type == PT_CMD) {
        // Only an operator bracket that reads: no bracket of any command.
        if (level < 0 || !operand_of(s, at[2], level, &d.b, &d.depth) || d.b.kind != kBracket) return false;
    } else if (!reference_slot(s, at[2])) {
        return false;
    }
    d.b.text = s->text + at[1].start + open + 1;
    d.b.length = (int32_t)(piece.size() - open - 1);
    if (!at[1].named && !(at[1].named = new (std::nothrow) OxlinVarSlot{})) return false;
    at[1].named->name.assign(piece, 0, open);
    return true;
}

OxlinDirect* shaped_form(OxlinScript* s, OxlinCode& c, int level) {
    std::string w = text_of(s, c);
    OxlinCode* at = &c;
    OxlinDirect d{};
    d.word = &c;
    if (c.shaped == 5 && w == "info") return info_form(s, c);
    if ((c.shaped == 4 || c.shaped == 5) && w == "incr") {
        // incr NAME($sub) [STEP]: the step a number a direct form works out.
        if (!element_word(s, at, d, -1)) return nullptr;
        d.a.kind = kLiteral;
        d.a.value = 1;
        if (c.shaped == 5 && (!operand_of(s, at[4], level, &d.a, &d.depth) || d.a.kind == kElement ||
                              d.a.kind == kMadeValue)) {
            delete d.a.key;
            return nullptr;
        }
        d.form = kIncrElement;
        d.family = OXLIN_BUILTIN_INCR;
        d.name = &at[1];
        d.b.code = &at[2];
        return new (std::nothrow) OxlinDirect(d);
    }
    if (c.shaped >= 4 && w == "set" && at[2].newword) {
        // set NAME WORD of a word that joins pieces, each taken as a value
        // word of lappend. A word that reads the variable set writes (a text
        // growing by its own pieces) is the text road's, which adds them in
        // place.
        int count = c.shaped - 2;
        if (count > kMostValues || !name_word(s, at[1])) return nullptr;
        OxlinOperand values[kMostValues] = {};
        for (int i = 0; i < count; i++) {
            if (!value_word(s, at[2 + i], level, &values[i], &d.depth)) return nullptr;
            if (values[i].kind == kVariable && values[i].code->var->name == at[1].named->name) return nullptr;
        }
        d.values = new (std::nothrow) OxlinOperand[count];
        if (!d.values) return nullptr;
        for (int i = 0; i < count; i++) d.values[i] = values[i];
        d.form = kSetWord;
        d.family = OXLIN_BUILTIN_SET;
        d.count = (uint8_t)count;
        d.a.kind = kText;
        d.name = &at[1];
        d.script = s;
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) delete[] d.values;
        return made;
    }
    if (c.shaped == 5 && w == "set") {
        if (!element_word(s, at, d, level) || !value_word(s, at[4], level, &d.a, &d.depth)) return nullptr;
        if (d.a.kind == kText) {
            // The table takes a NUL-ended value.
            if (!(d.owned = (char*)malloc((size_t)d.a.length + 1))) return nullptr;
            memcpy(d.owned, d.a.text, (size_t)d.a.length);
            d.owned[d.a.length] = 0;
            d.a.text = d.owned;
        }
        d.form = d.b.kind == kBracket ? kSetElementKey : kSetElement;
        d.family = OXLIN_BUILTIN_SET;
        d.name = &at[1];
        d.b.code = &at[2];
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) free(d.owned);
        return made;
    }
    if (w == "append") return append_pieces_form(s, c, level);
    if (c.shaped >= 4 && w == "lappend" && at[2].type != PT_EXPAND) {
        // lappend NAME WORD of a word that joins pieces, each taken as a
        // value word.
        int count = c.shaped - 2;
        if (count > kMostValues || !name_word(s, at[1])) return nullptr;
        OxlinOperand values[kMostValues] = {};
        for (int i = 0; i < count; i++)
            if (!value_word(s, at[2 + i], level, &values[i], &d.depth)) return nullptr;
        d.values = new (std::nothrow) OxlinOperand[count];
        if (!d.values) return nullptr;
        for (int i = 0; i < count; i++) d.values[i] = values[i];
        d.form = kLappendWord;
        d.family = OXLIN_BUILTIN_LAPPEND;
        d.count = (uint8_t)count;
        d.name = &at[1];
        OxlinDirect* made = new (std::nothrow) OxlinDirect(d);
        if (!made) delete[] d.values;
        return made;
    }
    if (c.shaped == 4 && w == "lappend") {
        if (!name_word(s, at[1]) || !reference_slot(s, at[3])) return nullptr;
        d.form = kLappendList;
        d.family = OXLIN_BUILTIN_LAPPEND;
        d.name = &at[1];
        d.b.code = &at[3];
        return new (std::nothrow) OxlinDirect(d);
    }
    return nullptr;
}

// The form kept in the first code, worked out on the first call. A
// short-road command without one is marked to run on the short road.
OxlinDirect* form_of(OxlinScript* s, OxlinCode& c, int level) {
    if (!c.direct) {
        OxlinDirect* d = make_form(s, c, level);
        if (d) d->pieces = c.simple ? c.simple : c.shaped;
        if (d && d->form == kSwitch)
            for (const OxlinCode* next = &c + d->pieces + 1; next->type == PT_EOL || next->type == PT_EOF; next++) {
                if (next->sep_before) d->sep_after = true;
                if (next->type == PT_EOF) break;
            }
        c.direct = d ? d : c.simple ? &oxlin_short_road : &oxlin_no_direct;
    }
    return c.direct == &oxlin_no_direct || c.direct == &oxlin_short_road ? nullptr : c.direct;
}

// The command word's slot still shows the marked built-in of the family.
inline bool names_builtin(OxlinInterp* interp, const OxlinCode* word, int family) {
    const OxlinCommandSlot* slot = word->command;
    return slot && slot->epoch == interp->core->command_epoch && slot->found && slot->call.handler &&
           slot->call.handler == g_builtin[family];
}
// The form's command word still names the marked built-in of its family.
inline bool builtin_stands(OxlinInterp* interp, const OxlinDirect& d) { return names_builtin(interp, d.word, d.family); }

// The command words of the form and of every bracket inside it name their
// families' marked built-ins.
bool form_stands(OxlinInterp* interp, const OxlinDirect& d);

inline bool operand_stands(OxlinInterp* interp, const OxlinOperand& o) {
    return (o.kind != kBracket && o.kind != kDictValue && o.kind != kStrValue && o.kind != kListValue &&
            o.kind != kMadeValue && o.kind != kExprValue) ||
           form_stands(interp, *o.inner);
}

bool form_stands(OxlinInterp* interp, const OxlinDirect& d) {
    if (!builtin_stands(interp, d) || !operand_stands(interp, d.a) || !operand_stands(interp, d.b)) return false;
    for (int i = 0; i < d.count; i++)
        if (!operand_stands(interp, d.values[i])) return false;
    return true;
}

// form_stands, remembered for the command epoch it was found at.
[[gnu::noinline]] bool verify_form(OxlinInterp* interp, OxlinDirect& d) {
    if (!form_stands(interp, d)) return false;
    d.stands = interp->core->command_epoch;
    return true;
}

#ifdef KESMOOR_CACHE_CHECK
// The command word of a form, for the check build's reports.
const char* word_of(const OxlinDirect& d) {
    static const char* const operators[] = {"+", "-", "*", "/", "%", ">", ">=", "<", "<=", "==", "!="};  // kAdd on
    switch (d.form) {
    case kOp: return d.op < sizeof operators / sizeof *operators ? operators[d.op] : "an operator";
    case kSet:
    case kSetElement:
    case kSetElementKey: return "set";
    case kIncr: return "incr";
    case kLappend:
    case kLappendList: return "lappend";
    case kAppend: return "append";
    case kDict: return "dict";
    case kSetDict:
    case kSetPiece: return "set";
    case kString:
        return d.str->sub == OXLIN_STRING_COMPARE ? "a string comparison"
               : oxlinStringClassTest(*d.str)     ? "a character class test"
                                                  : "string";
    case kList: return d.family == OXLIN_BUILTIN_LLENGTH ? "llength" : "lindex";
    case kSetList: return "set";
    case kMake: return d.family == OXLIN_BUILTIN_SPLIT ? "split" : "list";
    case kLappendWord: return "lappend";
    case kSetWord: return "set";
    case kBreak: return d.op == OXLIN_BREAK ? "break" : "continue";
    case kExpr: return "expr";
    case kIncrElement: return "incr";
    case kInfoExists: return "info";
    case kStaged: return "set";
    case kSetScript: return "set";
    case kIncrScript: return "incr";
    case kIf: return "if";
    case kSwitch: return "switch";
    case kLink: return d.family == OXLIN_BUILTIN_GLOBAL ? "global" : "upvar";
    default: return "return";
    }
}

// The road a form takes, for the check build's reports.
std::string road_of(const OxlinDirect& d) { return std::string("the direct run of ") + word_of(d); }
#endif

// The form's command words stand for their built-ins: one comparison while
// the command epoch is the one they were found at. A slot changes only under
// a new epoch (of the interpreter that fills it), and every epoch is an
// interpreter's own, so no other way leads to a change the epoch misses.
inline bool tree_stands(OxlinInterp* interp, OxlinDirect& d) {
    if (d.stands == interp->core->command_epoch) {
#ifdef KESMOOR_CACHE_CHECK
        if (!form_stands(interp, d))
            oxlinCacheMismatch(interp, "a form's epoch", word_of(d),
                               "the form was found standing at command epoch %llu, the current one; now a command "
                               "word in it names another handler than its built-in",
                               (unsigned long long)d.stands);
#endif
        return true;
    }
    return verify_form(interp, d);
}

// A new lookup for slot_var.
[[gnu::noinline]] OxlinVar* slot_lookup(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinFindVar(interp, name, -1);
    if (v && slot && interp->callframe) oxlinFillVarSlot(interp, slot, epoch, v);
    return v;
}

// The record a slot finds for name in the current frame, without refreshing
// a link (a link never runs directly); the slot is filled on a new lookup.
[[gnu::always_inline]] inline OxlinVar* slot_var(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, name, slot->var);
        return slot->var;
    }
    return slot_lookup(interp, slot, name);
}

// The same for the slot's own name (a form's slot always has one), read
// only when the slot does not stand.
[[gnu::noinline]] OxlinVar* own_name_lookup(OxlinInterp* interp, OxlinVarSlot* slot) {
    return slot_lookup(interp, slot, slot->name.c_str());
}
[[gnu::always_inline]] inline OxlinVar* form_slot_var(OxlinInterp* interp, OxlinVarSlot* slot) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, slot->name.c_str(), slot->var);
        return slot->var;
    }
    return own_name_lookup(interp, slot);
}

// A variable a direct run may read or write: a plain one, no link, constant
// or pointer.
[[gnu::always_inline]] inline bool plain_var(const OxlinVar* v) {
    return v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant && !v->parent;
}

// A link's own copy of its target's value is what a lookup gives for it in
// the frame of the level that made it (a lookup from another level reads
// the target anew: oxlinRefreshLink).
inline bool own_copy(OxlinInterp* interp, const OxlinVar* v) {
    return !v->parent || v->level == interp->callframe->level;
}

// A variable whose text a direct run may read as the text road would: a
// plain one or a link read where its copy stands, no constant or pointer.
[[gnu::always_inline]] inline bool readable_var(OxlinInterp* interp, const OxlinVar* v) {
    if (__builtin_expect(plain_var(v), 1)) return true;
    return v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant && own_copy(interp, v);
}

bool value_of(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands);
bool expr_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands);

// The dictionary and the key a dict form reads, found as its handler would
// find them: false when the text road must run it.
inline bool dict_target(OxlinInterp* interp, const OxlinDirect& d, OxlinVar** v, OxlinDictKey& key) {
    return (*v = oxlinDictFormVar(interp, *d.dict)) != nullptr && oxlinDictFormKey(interp, *d.dict, key);
}

// The value dict get answers from the table (the table's own text): false
// when the text road must answer. commands counts the command.
[[gnu::noinline]] bool dict_text(OxlinInterp* interp, const OxlinDirect& d, const char** text, int32_t* commands) {
    OxlinVar* v;
    OxlinDictKey key;
    if (!dict_target(interp, d, &v, key)) return false;
#ifdef KESMOOR_CACHE_CHECK
    std::string command = oxlinCommandText(d.script, d.word);
    if (!oxlinDictTableGet(interp, v, key.text, text, command.c_str())) return false;
#else
    if (!oxlinDictTableGet(interp, v, key.text, text, nullptr)) return false;
#endif
    (*commands)++;
    return true;
}

// The value of a dict get bracket as a plain decimal.
bool dict_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    const char* text;
    return dict_text(interp, d, &text, commands) && oxlinPlainDecimal(text, value);
}

// dict exists as a condition: 1 when the key is there, else 0.
[[gnu::noinline]] bool dict_exists_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value,
                                          int32_t* commands) {
    OxlinVar* v;
    OxlinDictKey key;
    if (!dict_target(interp, d, &v, key)) return false;
    *value = v->table->get(key.text, nullptr) != 0;
    (*commands)++;
    return true;
}

// The element's value as a plain decimal: the key is the subscript
// variable's text, found in the array's own table as its lookup finds it.
[[gnu::noinline]] bool element_value(OxlinInterp* interp, const OxlinOperand& o, int64_t* value) {
    OxlinVar* k = form_slot_var(interp, o.key);
    if (!readable_var(interp, k) || !k->val || !*k->val) return false;
    OxlinVarSlot* slot = o.code->var;
    OxlinVar* a = form_slot_var(interp, slot);
    if (!a || a->type != OXLIN_VAR_ARRAY || !a->table || a->parent || a->ignore_case || a->is_pointer) return false;
    char* found = nullptr;
    return a->table->get(k->val, &found) && found && oxlinPlainDecimal(found, value);
}

bool string_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands);

// The longest plain variable's value an index word of lindex may be: its
// plain decimal (which wraps around past 19 digits) reads as the handler
// reads the word.
constexpr size_t kLongestIndex = 18;

// The number lindex's index word gives (a plain variable, an operator
// bracket), as its handler reads the word; false when the text road must
// read it. commands counts the commands it dispatches.
[[gnu::always_inline]] inline bool operator_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value,
                                                 int32_t* commands);

bool list_index(OxlinInterp* interp, const OxlinOperand& o, int64_t* index, int32_t* commands) {
    if (o.kind == kBracket) return operator_value(interp, *o.inner, index, commands);
    if (o.kind == kExprValue) return expr_number(interp, *o.inner, index, commands);
    OxlinVarSlot* slot = o.code->var;
    OxlinVar* v = form_slot_var(interp, slot);
    return readable_var(interp, v) && oxlinValueLength(v) <= kLongestIndex && oxlinVarPlainDecimal(v, index);
}

// What a llength or lindex form reads from its list: false when the text
// road must run it. commands counts the commands it dispatches.
[[gnu::always_inline]] inline bool list_read_here(OxlinInterp* interp, const OxlinDirect& d, OxlinListRead& out,
                                                  int32_t* commands) {
    int64_t index = 0;
    if (d.list->by == OXLIN_LIST_WORD && !list_index(interp, d.a, &index, commands)) return false;
    if (!oxlinListFormReadHere(interp, *d.list, index, out)) return false;
    (*commands)++;
    return true;
}
[[gnu::noinline]] bool list_read(OxlinInterp* interp, const OxlinDirect& d, OxlinListRead& out, int32_t* commands) {
    return list_read_here(interp, d, out, commands);
}

// The value of a llength or lindex bracket as a plain decimal; many: an
// element is read as a number of many digits (oxlinPlainDecimalOfMany).
[[gnu::always_inline]] inline bool list_number_here(OxlinInterp* interp, const OxlinDirect& d, int64_t* value,
                                                    int32_t* commands, bool many) {
    OxlinListRead read;
    if (!list_read_here(interp, d, read, commands)) return false;
    if (d.list->sub == OXLIN_LIST_LENGTH) {
        *value = read.count;
        return true;
    }
    if (many) return oxlinPlainDecimalOfMany(read.text, read.length, value);
    return read.length > 0 && oxlinPlainDecimalOf(read.text, read.length, value);
}
[[gnu::noinline]] bool list_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    return list_number_here(interp, d, value, commands, false);
}

// The number a variable the text road may read gives, as
// oxlinVarPlainDecimal reads it: its kept integer first.
[[gnu::always_inline]] inline bool var_number(OxlinVar* v, int64_t* value) {
    if (v->number_stamp == v->generation + 1 && v->number_stamp != 0) {
        oxlinCheckNumber(v);
        *value = v->number;
        return true;
    }
    return oxlinVarPlainDecimal(v, value);
}

[[gnu::always_inline]] inline bool operand_value(OxlinInterp* interp, const OxlinOperand& o, int64_t* value,
                                                int32_t* commands) {
    // The common kinds before the others' table.
    if (o.kind == kVariable) {
        OxlinVar* v = form_slot_var(interp, o.code->var);
        return readable_var(interp, v) && var_number(v, value);
    }
    if (o.kind == kLiteral) {
        *value = o.value;
        return true;
    }
    switch (o.kind) {
    case kElement:
        return element_value(interp, o, value);
    case kBracket:
        return value_of(interp, *o.inner, value, commands);
    case kDictValue:
        return dict_number(interp, *o.inner, value, commands);
    case kStrValue:
        return string_number(interp, *o.inner, value, commands);
    case kListValue:
        return list_number(interp, *o.inner, value, commands);
    case kExprValue:
        return expr_number(interp, *o.inner, value, commands);
    default:
        return false;
    }
}

// The number an operator command gives, as its handler works it out for two
// plain decimals (oxlinIntOperator); false when the text road must run it,
// as for a division by zero or the one quotient that does not fit, whose
// errors are the handler's. commands counts the commands it dispatches. The
// caller has found the form's tree standing (tree_stands). The outermost
// form's is worked out inline, a bracket's by value_of.
[[gnu::always_inline]] inline bool operator_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value,
                                                 int32_t* commands) {
    int64_t a, b;
    if (!operand_value(interp, d.a, &a, commands) || !operand_value(interp, d.b, &b, commands)) return false;
    (*commands)++;  // a refusal below leaves the count unused
    if (d.op > OXLIN_OP_NE) __builtin_unreachable();  // a form's operator is one of the eleven
    return oxlinIntOperator(d.op, a, b, value) == OXLIN_INT_DONE;
}

bool value_of(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    return operator_value(interp, d, value, commands);
}

// operator_value of set's bracket when one operand (self: 1 the first, 2 the
// second) is the plain variable v that set writes, read from its record.
[[gnu::always_inline]] inline bool self_operator_value(OxlinInterp* interp, const OxlinDirect& d, OxlinVar* v,
                                                      uint8_t self, int64_t* value, int32_t* commands) {
    int64_t a, b;
    if (self == 1 ? !var_number(v, &a) || !operand_value(interp, d.b, &b, commands)
                  : !operand_value(interp, d.a, &a, commands) || !var_number(v, &b))
        return false;
    (*commands)++;
    if (d.op > OXLIN_OP_NE) __builtin_unreachable();
    return oxlinIntOperator(d.op, a, b, value) == OXLIN_INT_DONE;
}

// What a string form gives: a piece of a text (index, range), or a number
// (length, and a comparison's 1 or 0).
struct StringAnswer {
    bool number;        // the answer is value
    int64_t value;      // length, comparison: the number
    const char* piece;  // index, range: the piece's first byte (no NUL follows it)
    size_t count;       // and its bytes
};

bool string_answer(OxlinInterp* interp, const OxlinDirect& d, StringAnswer& out, int32_t* commands);

// The index an index word gives, as its handler reads the word: a literal's,
// a variable's leading integer (*end: its text is "end", when end is not
// NULL), a bracket's number at the 32-bit bounds.
bool index_value(OxlinInterp* interp, const OxlinOperand& o, int32_t* index, bool* end, int32_t* commands) {
    if (o.kind == kLiteral) {
        *index = (int32_t)o.value;
        return true;
    }
    if (o.kind == kVariable) return oxlinStringVarIndex(interp, o.code, index, end);
    int64_t value;
    if (!operand_value(interp, o, &value, commands)) return false;
    *index = oxlinStringNumberIndex(value);
    return true;
}

bool expr_text(OxlinInterp* interp, const OxlinDirect& d, const char** text, size_t* n,
               char (&own)[OXLIN_DECIMAL_ROOM + 1], int32_t* commands);

// A compared word's text: a literal's, a variable's, a bracket's result
// (own: room for a number's digits).
bool compared_text(OxlinInterp* interp, const OxlinOperand& o, const char** text, size_t* n,
                   char (&own)[OXLIN_DECIMAL_ROOM + 1], int32_t* commands) {
    int64_t value;
    switch (o.kind) {
    case kText:
        *text = o.text;
        *n = (size_t)o.length;
        return true;
    case kVariable:
        return oxlinStringWordText(interp, o.code, text, n);
    case kBracket:
        if (!value_of(interp, *o.inner, &value, commands)) return false;
        break;
    case kDictValue:
        if (!dict_text(interp, *o.inner, text, commands)) return false;
        *n = strlen(*text);
        return true;
    case kStrValue: {
        StringAnswer s;
        if (!string_answer(interp, *o.inner, s, commands)) return false;
        if (!s.number) {
            *text = s.piece;
            *n = s.count;
            return true;
        }
        value = s.value;
        break;
    }
    case kExprValue:
        return expr_text(interp, *o.inner, text, n, own, commands);
    default:
        return false;
    }
    char* end = own + OXLIN_DECIMAL_ROOM;
    *end = 0;
    *text = oxlinSignedText(end, value);
    *n = (size_t)(end - *text);
    return true;
}

// A string form's answer, as its handler would give it; false when the
// text road must run it (its handler's errors among them). commands counts
// the commands it dispatches.
[[gnu::noinline]] bool string_answer(OxlinInterp* interp, const OxlinDirect& d, StringAnswer& out,
                                     int32_t* commands) {
    const OxlinStringForm& f = *d.str;
    if (oxlinStringCompares(f.sub)) {
        char own_a[OXLIN_DECIMAL_ROOM + 1], own_b[OXLIN_DECIMAL_ROOM + 1];
        const char *a, *b;
        size_t na, nb;
        bool answer;
        if (!compared_text(interp, d.a, &a, &na, own_a, commands) ||
            !compared_text(interp, d.b, &b, &nb, own_b, commands) || !oxlinStringCompare(f, a, na, b, nb, &answer))
            return false;
        out.number = true;
        out.value = answer;
        (*commands)++;
        return true;
    }
    const char* text;
    size_t length;
    if (!oxlinStringFormText(interp, f, &text, &length)) return false;
    int32_t first = 0, last = 0;
    bool end = false;
    if (f.sub != OXLIN_STRING_LENGTH && !index_value(interp, d.a, &first, nullptr, commands)) return false;
    if (f.sub == OXLIN_STRING_RANGE && !f.last_end && !index_value(interp, d.b, &last, &end, commands)) return false;
    if (!oxlinStringPiece(f, text, length, first, f.last_end || end, last, &out.piece, &out.count, &out.value))
        return false;
    out.number = f.sub == OXLIN_STRING_LENGTH;
    (*commands)++;
    return true;
}

// A string form's answer as a plain decimal (a piece of no more than 18
// bytes, which reads so without wrapping around).
bool string_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    StringAnswer s;
    if (!string_answer(interp, d, s, commands)) return false;
    if (s.number) {
        *value = s.value;
        return true;
    }
    char digits[20];
    if (s.count > 18) return false;
    memcpy(digits, s.piece, s.count);
    digits[s.count] = 0;
    return oxlinPlainDecimal(digits, value);
}

// A string bracket's result text, NUL-ended, for a word the text road would
// make of it.
struct StringWord {
    const char* text;                  // the text
    size_t length;                     // its bytes
    char own[64];                      // a short piece's copy, or a number's digits
    std::string longer;                // a longer piece's copy
};

bool string_word(OxlinInterp* interp, const OxlinDirect& d, StringWord& w, int32_t* commands) {
    StringAnswer s;
    if (!string_answer(interp, d, s, commands)) return false;
    if (s.number) {
        char* end = w.own + OXLIN_DECIMAL_ROOM;
        *end = 0;
        w.text = oxlinSignedText(end, s.value);
        w.length = (size_t)(end - w.text);
        return true;
    }
    char* to = w.own;
    if (s.count >= sizeof w.own) {
        try {
            w.longer.resize(s.count);
        } catch (...) {
            return false;
        }
        to = &w.longer[0];
    }
    memcpy(to, s.piece, s.count);
    to[s.count] = 0;
    w.text = to;
    w.length = s.count;
    return true;
}

// The number a direct if's condition gives: its operator's, or dict exists's
// or a string comparison's 1 or 0.
bool info_exists_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands);

inline bool condition_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    if (__builtin_expect(d.form == kOp, 1)) return value_of(interp, d, value, commands);
    if (d.form == kDict) return dict_exists_value(interp, d, value, commands);
    if (d.form == kInfoExists) return info_exists_value(interp, d, value, commands);
    return string_number(interp, d, value, commands);
}


// The words of a lappend that a run adds, found by its prediction.
struct Additions {
    OxlinListAppend append;                          // the append, begun
    const char* text[kMostPieces];                   // each word's characters (append: each piece's)
    size_t length[kMostPieces];                      // and how many
    bool plain[kMostPieces];                         // each word is a plain decimal's digits, which a
                                                     // list holds as they are
    char digits[kMostPieces][OXLIN_DECIMAL_ROOM + 1];  // a bracket's number, written out, or a string
                                                       // bracket's short piece
    std::unique_ptr<OxlinListMade[]> made;             // the lists split and list words made (made at
                                                       // the first), or NULL
};

bool made_text(OxlinInterp* interp, const OxlinDirect& d, OxlinListMade& out, int32_t* commands);

// The text of a llength, lindex, split or list bracket as a value word of
// lappend (word_text).
[[gnu::noinline]] bool list_word_text(OxlinInterp* interp, const OxlinOperand& o, Additions& add, int i,
                                      int32_t* commands) {
    if (o.kind == kMadeValue) {
        if (!add.made && !(add.made.reset(new (std::nothrow) OxlinListMade[kMostPieces]), add.made)) return false;
        if (!made_text(interp, *o.inner, add.made[i], commands)) return false;
        add.text[i] = add.made[i].text;
        add.length[i] = add.made[i].length;
        add.plain[i] = false;
        return true;
    }
    OxlinListRead read;
    if (!list_read(interp, *o.inner, read, commands)) return false;
    if (o.inner->list->sub == OXLIN_LIST_LENGTH) {
        char* end = add.digits[i] + OXLIN_DECIMAL_ROOM;
        *end = 0;
        const char* t = oxlinSignedText(end, read.count);
        add.text[i] = t;
        add.length[i] = (size_t)(end - t);
        add.plain[i] = true;
        return true;
    }
    // The element where it lies in the list (not NUL-ended: a reader that
    // needs the end copies it); one put together from pieces is the text
    // road's.
    if (read.length > 0 && read.text == read.held) return false;
    add.text[i] = read.length ? read.text : "";
    add.length[i] = read.length;
    add.plain[i] = false;
    return true;
}

// The text a value word of lappend gives: false when the text road must
// give it. commands counts the commands it dispatches.
bool word_text(OxlinInterp* interp, const OxlinOperand& o, Additions& add, int i, int32_t* commands) {
    switch (o.kind) {
    case kText:
        add.text[i] = o.text;
        add.length[i] = (size_t)o.length;
        add.plain[i] = false;
        return true;
    case kVariable: {
        // A link is read only where its own copy is what the text road reads.
        OxlinVarSlot* slot = o.code->var;
        OxlinVar* v = form_slot_var(interp, slot);
        if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || !own_copy(interp, v)) return false;
        add.text[i] = v->val ? v->val : "";
        add.length[i] = oxlinValueLength(v);
        // A kept integer says the text is its digits.
        add.plain[i] = v->val && v->number_stamp == v->generation + 1 && v->number_stamp != 0;
        if (add.plain[i]) oxlinCheckNumber(v);
        return true;
    }
    case kBracket: {
        int64_t value;
        if (!value_of(interp, *o.inner, &value, commands)) return false;
        char* end = add.digits[i] + OXLIN_DECIMAL_ROOM;
        *end = 0;
        const char* t = oxlinSignedText(end, value);
        add.text[i] = t;
        add.length[i] = (size_t)(end - t);
        add.plain[i] = true;
        return true;
    }
    case kDictValue: {
        const char* text;
        if (!dict_text(interp, *o.inner, &text, commands)) return false;
        add.text[i] = text;
        add.length[i] = strlen(text);
        add.plain[i] = false;
        return true;
    }
    case kStrValue: {
        // A piece longer than the digits' room is the text road's.
        StringAnswer s;
        if (!string_answer(interp, *o.inner, s, commands)) return false;
        char* end = add.digits[i] + OXLIN_DECIMAL_ROOM;
        *end = 0;
        if (s.number) {
            add.text[i] = oxlinSignedText(end, s.value);
            add.length[i] = (size_t)(end - add.text[i]);
            add.plain[i] = true;
            return true;
        }
        if (s.count > (size_t)OXLIN_DECIMAL_ROOM) return false;
        memcpy(add.digits[i], s.piece, s.count);
        add.digits[i][s.count] = 0;
        add.text[i] = add.digits[i];
        add.length[i] = s.count;
        add.plain[i] = false;
        return true;
    }
    case kListValue:
    case kMadeValue:
        return list_word_text(interp, o, add, i, commands);
    case kExprValue:
        if (!expr_text(interp, *o.inner, &add.text[i], &add.length[i], add.digits[i], commands)) return false;
        add.plain[i] = true;  // its value is always a plain decimal's digits
        return true;
    default:
        return false;
    }
}

// The pieces of an expr form's words and what their plan gave.
struct ExprWords {
    OxlinExprPiece pieces[kMostExprPieces];  // each piece's text
    Additions add;                           // where the texts of brackets lie
    OxlinExprAnswer answer;                  // what the plan gave
};

// What an expr form gives, by the plan of its words' shape: false when the
// text road must run it. commands counts the commands it dispatches, its
// own and the operator commands of its expression among them.
[[gnu::noinline]] bool expr_answer(OxlinInterp* interp, const OxlinDirect& d, ExprWords& w, int32_t* commands) {
    for (int i = 0; i < d.count; i++) {
        const OxlinOperand& o = d.values[i];
        OxlinExprPiece& piece = w.pieces[i];
        piece.literal = o.kind == kText;
        piece.known = false;
        if (o.kind == kVariable) {
            // A link is read only where its own copy is what the text road reads.
            OxlinVarSlot* slot = o.code->var;
            OxlinVar* v = slot_var(interp, slot, slot->name.c_str());
            if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || !own_copy(interp, v)) return false;
            piece.text = v->val ? v->val : "";
            piece.length = oxlinValueLength(v);
            if (v->val && v->number_stamp == v->generation + 1 && v->number_stamp != 0) {
                oxlinCheckNumber(v);
                piece.known = true;
                piece.number = v->number;
            }
            continue;
        }
        if (o.kind == kText) {
            piece.text = o.text;
            piece.length = (size_t)o.length;
            continue;
        }
        // A bracket's text may lie in add, one place for each of the first brackets.
        if (i >= kMostPieces || !word_text(interp, o, w.add, i, commands)) return false;
        piece.text = w.add.text[i];
        piece.length = w.add.length[i];
    }
    if (!oxlinExprPiecesAnswer(interp, *d.hint, w.pieces, d.count, d.starts, w.answer)) return false;
    *commands += 1 + w.answer.applies;
    return true;
}

// The numbers of the brackets among an expr form's steps (llength, lindex,
// an operator), in their words' order, each one only when the text it
// gives is a decimal without a sign or a leading zero of at most 18 digits,
// which joins into the expression as that number; false otherwise, when
// the plan answers. commands counts the commands they dispatch.
[[gnu::noinline]] bool steps_brackets(OxlinInterp* interp, const OxlinDirect& d, int64_t* numbers,
                                      int32_t* commands) {
    // Every bracket among the words is one of the steps' operands.
    for (uint32_t left = d.steps->brackets; left; left &= left - 1) {
        int i = __builtin_ctz(left);
        const OxlinOperand& o = d.values[i];
        if (o.kind == kBracket) {
            if (!value_of(interp, *o.inner, &numbers[i], commands) || numbers[i] < 0 ||
                numbers[i] > 999999999999999999)
                return false;
            continue;
        }
        if (o.kind != kListValue) continue;
        OxlinListRead read;
        if (!list_read_here(interp, *o.inner, read, commands)) return false;
        if (o.inner->list->sub == OXLIN_LIST_LENGTH) {
            numbers[i] = read.count;
            continue;
        }
        // An element of digits alone, no leading zero.
        size_t n = read.length;
        const char* t = read.text;
        if (n == 0 || n > 18 || (t[0] == '0' && n > 1)) return false;
        int64_t v = 0;
        for (size_t k = 0; k < n; k++) {
            unsigned digit = (unsigned)(unsigned char)t[k] - '0';
            if (digit > 9) return false;
            v = v * 10 + digit;
        }
        numbers[i] = v;
    }
    return true;
}

// The value of an expr form of a few operators on plain variables and
// decimals (interp/eval/directexprsteps.h), worked out without its plan's
// run, as that run answers: the command and its operators counted. The check build
// works the plan out as well and stops when the two differ; where the plan
// refuses, so does the pair.
bool steps_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    int64_t numbers[OXLIN_STEPS_WORDS];
    int32_t read = 0;  // the commands the brackets dispatch
    if (d.steps->brackets && !steps_brackets(interp, d, numbers, &read)) return false;
    if (!oxlinExprStepsValue(interp, *d.steps, value, numbers)) return false;
    read += 1 + d.steps->count;
#ifdef KESMOOR_CACHE_CHECK
    ExprWords w;
    int32_t counted = 0;
    if (!expr_answer(interp, d, w, &counted)) return false;
    if (counted != read || w.answer.number != *value)
        oxlinCacheMismatch(interp, "an expression of a few operators", oxlinCommandText(d.script, d.word),
                           "the steps give %lld (%d commands); the plan %lld (%d commands)", (long long)*value,
                           (int)read, (long long)w.answer.number, (int)counted);
#endif
    *commands += read;
    return true;
}

// An expr bracket's value as a number: a plain decimal of at most 18
// characters, which every reader reads as its number.
bool expr_number(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    // Its text of at most 18 characters, as below.
    if (d.steps && steps_number(interp, d, value, commands))
        return *value >= -99999999999999999 && *value <= 999999999999999999;
    ExprWords w;
    if (!expr_answer(interp, d, w, commands) || w.answer.length > 18) return false;
    *value = w.answer.number;
    return true;
}

// An expr bracket's value as a text, copied into own (a longer one is the
// text road's).
bool expr_text(OxlinInterp* interp, const OxlinDirect& d, const char** text, size_t* n,
               char (&own)[OXLIN_DECIMAL_ROOM + 1], int32_t* commands) {
    int64_t value;
    if (d.steps && steps_number(interp, d, &value, commands)) {
        char* end = own + OXLIN_DECIMAL_ROOM;
        *end = 0;
        *text = oxlinSignedText(end, value);
        *n = (size_t)(end - *text);
        return true;
    }
    ExprWords w;
    if (!expr_answer(interp, d, w, commands) || w.answer.length > (size_t)OXLIN_DECIMAL_ROOM) return false;
    memcpy(own, w.answer.text, w.answer.length);
    own[w.answer.length] = 0;
    *text = own;
    *n = w.answer.length;
    return true;
}

// The list a split or list form makes, into out: false when the text road
// must make it. commands counts the commands it dispatches.
[[gnu::noinline]] bool made_text(OxlinInterp* interp, const OxlinDirect& d, OxlinListMade& out, int32_t* commands) {
    if (d.list->sub == OXLIN_LIST_SPLIT) {
        if (!oxlinListFormSplit(interp, *d.list, out)) return false;
        (*commands)++;
        return true;
    }
    // The words first, in order, as the text road makes them.
    Additions add;
    for (int i = 0; i < d.count; i++)
        if (!word_text(interp, d.values[i], add, i, commands)) return false;
    if (!oxlinListMerge(add.text, add.length, d.count, out)) return false;
    (*commands)++;
    return true;
}

// lappend's prediction: the words it adds, which fit in the value's buffer as
// it is (growing it is the text road's), changing nothing.
bool predict_lappend(OxlinInterp* interp, OxlinDirect& d, OxlinVar* v, OxlinDirectCheck& check, Additions& add,
                     int32_t* commands) {
    oxlinListAppendBegin(add.append, v);
    size_t need = add.append.len;
    for (int i = 0; i < d.count; i++) {
        if (!word_text(interp, d.values[i], add, i, commands)) return false;
        need += oxlinListWordRoom(add.length[i]);
    }
    // The room known may be less than the buffer's: the allocator tells.
    if (v->val && add.append.room < need) oxlinListAppendRoom(add.append);
    if (!v->val || add.append.room < need) return false;
#ifdef KESMOOR_CACHE_CHECK
    // What the text adds at its end.
    check.before = add.append.len;
    check.tail.clear();
    for (int i = 0; i < d.count; i++) {
        std::string word(2 * add.length[i] + 2, '\0');
        char* end = oxlinWriteListWord(&word[0], add.text[i], add.length[i]);
        word.resize((size_t)(end - &word[0]));
        if (check.before > 0 || i > 0) check.tail += ' ';
        check.tail += word;
    }
#endif
    check.list = true;
    return true;
}

// The variable a set, incr or lappend writes, found by its name word's slot
// (the form's tree found standing): a plain one its handler's short road
// writes as the direct run does, or NULL.
inline OxlinVar* written_var(OxlinInterp* interp, const OxlinDirect& d) {
    OxlinVarSlot* slot = d.name->named;
    OxlinVar* v = form_slot_var(interp, slot);
    return plain_var(v) ? v : nullptr;
}

// Links a chain may pass through on the way to the variable it stands for.
constexpr int kLongestChain = 8;

// A link set writes through as the direct run does: one read where its copy
// stands, for a whole variable (no element), whose chain of targets holds
// plain variables only (none an element link, a constant or a pointer).
bool writable_link(OxlinInterp* interp, const OxlinVar* v) {
    if (v->type != OXLIN_VAR_AUTO || v->is_pointer || v->is_constant || v->subscript || !own_copy(interp, v))
        return false;
    int links = 0;
    for (const OxlinVar* p = v->parent; p; p = p->parent) {
        if (++links > kLongestChain || p->type != OXLIN_VAR_AUTO || p->is_pointer || p->is_constant || p->subscript)
            return false;
    }
    return true;
}

// The variable incr writes, found as written_var finds it: a plain one, or
// a link read where its copy stands, for a whole variable (no element),
// which oxlinStoreVarNumber writes through as for its handler; or NULL.
[[gnu::always_inline]] inline OxlinVar* incr_target(OxlinInterp* interp, const OxlinDirect& d) {
    OxlinVarSlot* slot = d.name->named;
    OxlinVar* v = form_slot_var(interp, slot);
    if (plain_var(v)) return v;
    return v && v->parent && !v->subscript && v->type == OXLIN_VAR_AUTO && !v->is_pointer && !v->is_constant &&
                   own_copy(interp, v)
               ? v
               : nullptr;
}

// What predict found.
enum : int { kRefused, kPredicted, kOtherTarget };

// What an operator or set would give, changing nothing: kPredicted, or
// kRefused when the text road must run it, or kOtherTarget for a set whose
// variable is none or no plain one (check.var), its tree found standing.
// commands counts the commands it dispatches.
[[gnu::always_inline]] inline int predict(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                          OxlinDirectCheck& check, int32_t* commands) {
    check.var = nullptr;
    // Each bracket is an evaluation one deeper, which the text road refuses past the bound.
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return kRefused;
    if (d.form == kSet) {
        OxlinVarSlot* slot = d.name->named;
        OxlinVar* v = form_slot_var(interp, slot);
        if (!plain_var(v)) {
            check.var = v;
            return kOtherTarget;
        }
        if (d.self ? !self_operator_value(interp, *d.a.inner, v, d.self, &check.value, commands)
                   : !operator_value(interp, *d.a.inner, &check.value, commands))
            return kRefused;
        (*commands)++;
        check.var = v;
    } else if (!operator_value(interp, d, &check.value, commands)) {
        return kRefused;
    }
    check.predicted = true;
    return kPredicted;
}

// The result is replaced at once: a loan of it ends without a copy. Counts
// the commands.
inline void begin_run(OxlinInterp* interp, const OxlinDirect& d, int32_t commands) {
    if (_lend.interp == interp) oxlinDropLend();
    interp->result_kind = 0;
    interp->command_counter += commands;
    if (d.depth > 0) interp->last_code = OXLIN_OK;
}

#ifndef KESMOOR_CACHE_CHECK
// The n characters of a number's text, which does not lie in the result,
// made the result as oxlinSetShortResult makes it.
[[gnu::always_inline]] inline int give_short_result(OxlinInterp* interp, const char* text, uint32_t n) {
    char* r = interp->result;
    if (__builtin_expect(r && n < interp->result_room && n < 16 && interp->result_room <= 4096, 1)) {
        oxlinCopyShort(r, text, n + 1);
        interp->result_len = n;
        return OXLIN_OK;
    }
    oxlinSetResult(interp, text, (int)n);
    return OXLIN_OK;
}

// The sum of value, v's number, and step that incr writes into v, the
// variable incr_target found, and makes the result, as oxlinStoreVarNumber
// and oxlinSetShortResult write them: a plain variable whose buffer takes
// the text, not on loan, and a result buffer of the short road's size are
// written here at once. OXLIN_OK, or OXLIN_ERROR as incr's, with no report.
[[gnu::always_inline]] inline int give_incr_sum(OxlinInterp* interp, const OxlinDirect& d, OxlinVar* v,
                                                int64_t value, int64_t step) {
    int64_t sum = oxlinIntSum(value, step);
    bool here = !v->parent && v->val && _lend.var != v;
    // A text of a positive number's own digits (no sign, no leading zero,
    // fewer than 16 of them, so it read without wrapping) to whose last digit
    // a step of 0 to 9 adds without a carry is the sum's text once that
    // digit alone is rewritten.
    uint32_t n = v->text_length;
    if (here && (uint64_t)step <= 9 && v->length_stamp == v->generation + 1 && n - 1 < 15 &&
        v->val[n] == 0 && (unsigned)(v->val[0] - '1') <= 8 && v->val[n - 1] + step <= '9') {
        v->val[n - 1] = (char)(v->val[n - 1] + step);
        oxlinValueRewritten(v);
        oxlinKnowLength(v, n);
        v->changed = 1;
        v->size = 0;  // no byte count outlives the text it counted
        oxlinKnowNumber(v, sum);
        return give_short_result(interp, v->val, n);
    }
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* text = oxlinSignedText(end, sum);
    n = (uint32_t)(end - text);
    if (__builtin_expect(here && n < v->room && n < 16, 1)) {
        oxlinCopyShort(v->val, text, n + 1);
        oxlinValueRewritten(v);
        oxlinKnowLength(v, n);
        v->changed = 1;
        v->size = 0;  // no byte count outlives the text it counted
        oxlinKnowNumber(v, sum);
    } else if (oxlinStoreVarNumber(interp, v, d.name->named->name.c_str(), text, n, sum) != 0) {
        return OXLIN_ERROR;
    }
    return give_short_result(interp, text, n);
}
#endif

// incr: the value and the step as its handler reads them, the sum wrapping
// around, written as its short road writes it (keeping the integer).
[[gnu::always_inline]] inline int incr_here(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                            OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 1;
    OxlinVar* v = incr_target(interp, d);
    int64_t value, step;
    // incr_target's variable is of the kind whose kept integer reads first;
    // a step of a list's element (mostly a sum's many digits) or length is
    // read here.
    if (!v || !var_number(v, &value) ||
        !(d.a.kind == kListValue ? list_number_here(interp, *d.a.inner, &step, &commands, true)
                                 : operand_value(interp, d.a, &step, &commands)))
        return -1;
#ifdef KESMOOR_CACHE_CHECK
    check.value = oxlinIntSum(value, step);
    check.var = v;
    check.predicted = true;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    (void)check;
    begin_run(interp, d, commands);
    return give_incr_sum(interp, d, v, value, step);
#endif
}
// incr_here out of line.
[[gnu::noinline]] int run_incr(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    return incr_here(interp, d, nesting, check);
}

// lappend: the words fit in the list's buffer as it is, so none fails; the
// result borrows the list.
[[gnu::noinline]] int run_lappend(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 1;
    Additions add;
    OxlinVar* v = written_var(interp, d);
    if (!v || !predict_lappend(interp, d, v, check, add, &commands)) return -1;
    check.var = v;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (_lend.var == v) oxlinDropLend();  // as lappend's own, when the loan is of its list
    begin_run(interp, d, commands);
    // The words fit where they go, so they are written there at once; a
    // word that lies in the list itself lies before them.
    char* list = v->val;
    size_t len = add.append.len;
    for (int i = 0; i < d.count; i++) {
        if (len > 0) list[len++] = ' ';
        if (add.plain[i]) {
            oxlinCopyBytes(list + len, add.text[i], add.length[i]);
            len += add.length[i];
        } else {
            len = (size_t)(oxlinWriteListWord(list + len, add.text[i], add.length[i]) - list);
        }
    }
    add.append.len = len;
    oxlinListAppendEnd(add.append);
    oxlinLendResult(interp, v, (uint32_t)add.append.len);
    return OXLIN_OK;
#endif
}

// set NAME(KEY$sub) WORD on a plain array: the key is KEY (if any) and the
// subscript variable's text, which set's handler takes as it is when it
// holds no ")" and no backslash and neither begins nor ends with a double
// quote; the element gets the word's text, which is also the result.
// The key of a set or incr of an element: the key's first characters and
// the subscript variable's text (in joined when there are first
// characters), as the handler takes it: false when the text road must take
// it (a ")" or a backslash in it, a double quote at an end, an empty key;
// for incr also a "(").
[[gnu::always_inline]] inline bool element_key(OxlinInterp* interp, const OxlinDirect& d, char (&joined)[128], const char** out, size_t* out_n,
                 bool incr) {
    OxlinVarSlot* sub = d.b.code->var;
    OxlinVar* k = form_slot_var(interp, sub);
    if (!k || k->type != OXLIN_VAR_AUTO || k->is_pointer || !own_copy(interp, k) || !k->val) return false;
    const char* key = k->val;
    size_t n = 0;
    for (char ch; (ch = key[n]) != 0; n++)
        if (ch == ')' || ch == '\\' || (incr && ch == '(')) return false;
    if (n != oxlinValueLength(k)) return false;
    if (d.b.length > 0) {
        size_t first = (size_t)d.b.length;
        if (first + n >= sizeof joined) return false;
        memcpy(joined, d.b.text, first);
        memcpy(joined + first, key, n + 1);
        key = joined;
        n += first;
    }
    if (n == 0 || key[0] == '"' || key[n - 1] == '"') return false;
    *out = key;
    *out_n = n;
    return true;
}

// The key of a set of an element whose key is an operator bracket: the
// key's first characters and the bracket's number's digits (in joined), as
// the text road makes the name word; false when the text road must run the
// bracket (a division by zero among others). commands counts the bracket.
[[gnu::always_inline]] inline bool bracket_key(OxlinInterp* interp, const OxlinDirect& d, char (&joined)[128],
                                               const char** out, size_t* out_n, int32_t* commands) {
    int64_t value;
    if (!value_of(interp, *d.b.inner, &value, commands)) return false;
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* text = oxlinSignedText(end, value);
    size_t first = (size_t)d.b.length, n = (size_t)(end - text);
    static_assert(sizeof joined > 64 + OXLIN_DECIMAL_ROOM, "room for the first characters and the digits");
    if (first > 64) return false;
    memcpy(joined, d.b.text, first);
    memcpy(joined + first, text, n + 1);
    *out = joined;
    *out_n = first + n;
    return true;
}

// A decimal number written as its number's text is (no leading zero, no
// sign but one minus, not "-0"), of at most 18 digits.
bool written_decimal(const char* text, int64_t* value) {
    const char* p = text[0] == '-' ? text + 1 : text;
    size_t n = strlen(p);
    if (n == 0 || n > 18 || (p[0] == '0' && (n > 1 || p != text))) return false;
    return oxlinPlainDecimal(text, value);
}

// incr NAME($sub) [STEP] of an element holding a decimal number written as
// its number's text is: the sum written in its place and made the result,
// as the handler writes them. A name that is a variable's of its own (which
// the handler looks up first), an element missing or of another text, an
// array of another kind or one that ignores case, is the text road's.
[[gnu::noinline]] int run_incr_element(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                       OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    char joined[128];
    const char* key;
    size_t n;
    if (!element_key(interp, d, joined, &key, &n, true)) return -1;
    OxlinVarSlot* slot = d.name->named;
    OxlinVar* a = slot_var(interp, slot, slot->name.c_str());
    if (!a || a->type != OXLIN_VAR_ARRAY || !a->table || a->parent || a->is_constant || a->is_pointer ||
        a->ignore_case)
        return -1;
    // The handler looks the name word up as a variable first; no record's
    // name ends with ")" before one is made so (the check build always looks).
#ifdef KESMOOR_CACHE_CHECK
    constexpr bool look = true;
#else
    bool look = _element_named_var_made;
#endif
    if (look) {
        char whole[200];  // the name word as the handler has it
        size_t array = slot->name.size();
        if (array + n + 3 > sizeof whole) return -1;
        memcpy(whole, slot->name.data(), array);
        whole[array] = '(';
        memcpy(whole + array + 1, key, n);
        whole[array + 1 + n] = ')';
        whole[array + 2 + n] = 0;
        if (oxlinFindVar(interp, whole, -1)) {
#ifdef KESMOOR_CACHE_CHECK
            if (!_element_named_var_made)
                oxlinCacheMismatch(interp, "the direct run of incr", whole,
                                   "a variable of the element's whole name stands, though no record was made "
                                   "with a name that ends with \")\"");
#endif
            return -1;
        }
    }
    hash_node* node = a->table->findnode(key);
    int64_t number, step;
    int32_t commands = 1;
    if (!node || !node->value || !written_decimal(node->value, &number) ||
        !operand_value(interp, d.a, &step, &commands))
        return -1;
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* text = oxlinSignedText(end, oxlinIntSum(number, step));
    check.var = a;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.element = true;
    check.key.assign(key, n);
    check.text = text;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (!a->table->update(node, text)) return -1;  // no memory, nothing changed: the text road's to report
    begin_run(interp, d, commands);
    a->changed = 1;
    oxlinSetShortResult(interp, text, (uint32_t)(end - text));
    return OXLIN_OK;
#endif
}

// What info exists answers, 1 or 0, found as its handler finds it: false
// when the text road must answer (a link whose lookup would read its target
// anew, an array that ignores case, a key the handler splits otherwise).
// commands counts the command.
bool info_exists_value(OxlinInterp* interp, const OxlinDirect& d, int64_t* value, int32_t* commands) {
    if (d.named == 0) {
        OxlinVarSlot* slot = d.name->named;
        OxlinVar* v = slot_var(interp, slot, slot->name.c_str());
        if (v && !own_copy(interp, v)) return false;
        *value = v != nullptr;
        (*commands)++;
        return true;
    }
    char joined[128];
    const char* key = d.owned;
    size_t n;
    if (d.named == 2 && !element_key(interp, d, joined, &key, &n, true)) return false;
    OxlinVarSlot* slot = d.named == 2 ? d.name->named : d.a.key;
    OxlinVar* a = slot_var(interp, slot, slot->name.c_str());
    if (a && (a->parent || (a->type == OXLIN_VAR_ARRAY && a->table && a->ignore_case))) return false;
    char* found = nullptr;
    *value = a && a->type == OXLIN_VAR_ARRAY && a->table && a->table->get(key, &found);
    (*commands)++;
    return true;
}

// A truth a direct run worked out (its commands counted): foretold, and in
// the check build left to the text road, which oxlinCheckDirect compares;
// otherwise "1" or "0" becomes the result, as the handlers write it.
inline int truth_answer(OxlinInterp* interp, const OxlinDirect& d, int32_t commands, int64_t truth,
                        OxlinDirectCheck& check) {
    check.value = truth;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    (void)interp, (void)d, (void)commands;
    return -1;
#else
    begin_run(interp, d, commands);
    oxlinSetShortResult(interp, truth ? "1" : "0", 1);
    return OXLIN_OK;
#endif
}

// info exists: its answer becomes the result, as the handler writes it.
[[gnu::noinline]] int run_info_exists(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    int64_t value;
    if (!info_exists_value(interp, d, &value, &commands)) return -1;
    return truth_answer(interp, d, commands, value, check);
}

// The run of either form of set of an element (key_bracket: kSetElementKey).
template <bool key_bracket>
[[gnu::always_inline]] inline int set_element(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                              OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    char joined[128];  // the key's first characters and the variable's text (or the bracket's digits)
    const char* key;
    size_t n;
    int32_t commands = 1;
    if constexpr (key_bracket) {
        if (!bracket_key(interp, d, joined, &key, &n, &commands)) return -1;
    } else {
        if (!element_key(interp, d, joined, &key, &n, false)) return -1;
    }
    OxlinVarSlot* slot = d.name->named;
    OxlinVar* a = form_slot_var(interp, slot);
    if (!a || a->type != OXLIN_VAR_ARRAY || !a->table || a->parent || a->is_constant || a->is_pointer) return -1;
    Additions add;
    if (!word_text(interp, d.a, add, 0, &commands)) return -1;
    const char* text = add.text[0];  // NUL-ended in every kind of word but a list's element
    char element[128];               // a list's element, NUL-ended (a longer one is the text road's)
    if (d.a.kind == kListValue) {
        if (add.length[0] >= sizeof element) return -1;
        memcpy(element, text, add.length[0]);
        element[add.length[0]] = 0;
        text = element;
    }
    size_t length = strlen(text);
    check.var = a;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.element = true;
    check.key.assign(key, n);
    check.text.assign(text, length);
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (!a->table->add(key, text)) return -1;  // no memory, nothing changed: the text road's to report
    begin_run(interp, d, commands);
    a->changed = 1;
    if (length) oxlinSetShortResult(interp, text, (uint32_t)length);
    else oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
#endif
}

[[gnu::noinline]] int run_set_element(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                      OxlinDirectCheck& check) {
    return set_element<false>(interp, d, nesting, check);
}
[[gnu::noinline]] int run_set_key_element(OxlinInterp* interp, OxlinDirect& d, int32_t nesting,
                                          OxlinDirectCheck& check) {
    return set_element<true>(interp, d, nesting, check);
}

// The words lappend NAME {*}$list adds: each element of the list as the
// expansion makes it a word ("{}" for an empty one, braces around one that
// begins with "$" or "["), added as lappend adds a word.
struct ListWords {
    OxlinListAppend* append;  // the append, begun (NULL: only the tail is written)
    std::string* tail;        // the check build's copy of what is added, or NULL
    bool failed;              // memory ran out
};

void add_element(void* context, const char* e, size_t n) {
    ListWords& to = *(ListWords*)context;
    if (to.failed) return;
    n = strnlen(e, n);  // the word, as its handler sees it
    char braced[64];
    std::string longer;
    if (n == 0) {
        e = "{}";
        n = 2;
    } else if (*e == '$' || *e == '[') {
        char* b = braced;
        if (n + 2 > sizeof braced) {
            try {
                longer.resize(n + 2);
            } catch (...) {
                to.failed = true;
                return;
            }
            b = &longer[0];
        }
        b[0] = '{';
        memcpy(b + 1, e, n);
        b[n + 1] = '}';
        e = b;
        n += 2;
    }
#ifdef KESMOOR_CACHE_CHECK
    if (to.tail) {
        std::string word(2 * n + 2, '\0');
        char* end = oxlinWriteListWord(&word[0], e, n);
        word.resize((size_t)(end - &word[0]));
        if (!to.tail->empty()) *to.tail += ' ';
        *to.tail += word;
        return;
    }
#endif
    if (oxlinListAppendWord(*to.append, e, n) != 0) to.failed = true;
}

// The characters of a list text that is its words as lappend writes them,
// one blank between two: none that a list or a word written into one treats
// apart, and blanks only singly between words.
struct PlainListChars {
    bool plain[256];
    constexpr PlainListChars() : plain() {
        for (int c = 1; c < 256; c++) plain[c] = true;
        for (unsigned char c : {'{', '}', '[', ']', '$', '\\', '"', ' ', '\t', '\r', '\n'}) plain[c] = false;
    }
};
constexpr PlainListChars plain_chars;

// The length of a list text whose elements the expansion makes words that
// lappend writes as they are, so that it adds the text itself; 0 for another.
size_t plain_list_length(const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    if (!plain_chars.plain[*p]) return 0;
    for (;;) {
        while (plain_chars.plain[*p]) p++;
        if (*p != ' ') break;
        p++;
        if (!plain_chars.plain[*p]) return 0;  // two blanks, a blank at the end or a character apart
    }
    return *p == 0 ? (size_t)(p - (const unsigned char*)text) : 0;
}

// lappend NAME {*}$list on a plain variable and another plain one that holds
// at least one element; the result borrows the list. When memory runs out
// the list is put back as it was and the text road runs the command.
[[gnu::noinline]] int run_lappend_list(OxlinInterp* interp, OxlinDirect& d, OxlinDirectCheck& check) {
    if (!tree_stands(interp, d)) return -1;
    OxlinVar* v = written_var(interp, d);
    if (!v) return -1;
    OxlinVarSlot* slot = d.b.code->var;
    OxlinVar* list = form_slot_var(interp, slot);
    if (!list || list == v || list->type != OXLIN_VAR_AUTO || list->parent || list->is_pointer || !list->val)
        return -1;
#ifdef KESMOOR_CACHE_CHECK
    check.before = oxlinValueLength(v);
    check.tail.clear();
    std::string words;
    ListWords only{nullptr, &words, false};
    if (oxlinSplitListEach(list->val, add_element, &only) == 0) return -1;  // no word: the handler's error
    // A plain list's words are its own text.
    if (size_t n = plain_list_length(list->val))
        if (words != std::string(list->val, n))
            oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: the plain list %s adds itself; text road: its words are %s",
                               oxlinQuotedText(list->val).c_str(), oxlinQuotedText(words.c_str()).c_str());
    if (check.before > 0) check.tail += ' ';
    check.tail += words;
    check.var = v;
    check.predicted = true;
    check.list = true;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (_lend.var == v) oxlinDropLend();  // as lappend's own, when the loan is of its list
    OxlinListAppend append;
    oxlinListAppendBegin(append, v);
    size_t before = append.len;
    ListWords to{&append, nullptr, false};
    size_t plain = plain_list_length(list->val);
    int count = 1;
    if (plain) to.failed = oxlinListAppendText(append, list->val, plain) != 0;
    else count = oxlinSplitListEach(list->val, add_element, &to);
    if (to.failed || count == 0) {
        // No word (the handler's error) or no memory: the list is as it was.
        if (v->val) v->val[before] = 0;
        return -1;
    }
    check.var = v;
    check.predicted = true;
    check.list = true;
    begin_run(interp, d, 1);
    interp->last_code = OXLIN_OK;  // as the expansion leaves it
    oxlinListAppendEnd(append);
    oxlinLendResult(interp, v, (uint32_t)append.len);
    return OXLIN_OK;
#endif
}

// dict exists, get or set on a dictionary variable that owns its table,
// answered from the table; set's value word is worked out first, as the text
// road makes it before the handler runs.
[[gnu::noinline]] int run_dict(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    switch (d.dict->sub) {
    case OXLIN_DICT_EXISTS: {
        int64_t found;
        if (!dict_exists_value(interp, d, &found, &commands)) return -1;
        return truth_answer(interp, d, commands, found, check);
    }
    case OXLIN_DICT_GET: {
        const char* text;
        if (!dict_text(interp, d, &text, &commands)) return -1;
        check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
        check.flow = true;
        check.code = OXLIN_OK;
        check.text = text;
        return -1;
#else
        begin_run(interp, d, commands);
        oxlinSetResult(interp, text, 0);
        return OXLIN_OK;
#endif
    }
    default:
        break;
    }
    commands = 1;
    OxlinVar* v;
    OxlinDictKey key;
    Additions add;
    if (!dict_target(interp, d, &v, key) || !word_text(interp, d.a, add, 0, &commands)) return -1;
    std::string copy;  // a value of the same table, which the set may replace, or a list's element
    const char* text = add.text[0];  // NUL-ended in every kind of word but a list's element
    if (d.a.kind == kDictValue || d.a.kind == kListValue) {
        try {
            copy.assign(text, d.a.kind == kDictValue ? strlen(text) : add.length[0]);
        } catch (...) {
            return -1;
        }
        text = copy.c_str();
    }
    size_t nk = strlen(key.text), nv = strlen(text);
    if (nk + nv + 5 > OXLIN_DICT_PAIR_ROOM) return -1;
    check.var = v;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.pair = true;
    check.key.assign(key.text, nk);
    check.text.assign(text, nv);
    oxlinDictCheckPairWords(key.text, nk, text, nv, oxlinCommandText(d.script, d.word).c_str());
    return -1;
#else
    bool stored = v->table->set(key.text, text) != 0;
    char pair[OXLIN_DICT_PAIR_ROOM];
    size_t n = oxlinDictWrotePair(v, key.text, nk, text, nv, pair);
    if (!stored) return -1;  // no memory: the text road's to report
    begin_run(interp, d, commands);
    oxlinSetResult(interp, pair, (int)n);
    return OXLIN_OK;
#endif
}

#ifndef KESMOOR_CACHE_CHECK
// A copy of a text set writes through a link (its handler's one copy,
// made before anything changes: the text may be a value the write
// replaces), or NULL when memory runs out.
[[gnu::noinline]] char* link_text_copy(const char* text, size_t n) {
    char* copy = (char*)malloc(n + 1);
    if (!copy) return nullptr;
    oxlinCopyBytes(copy, text, n);
    copy[n] = 0;
    return copy;
}

// set through a link v as its handler writes one: every target along the
// chain gets the copy's text (one that has no memory for it is passed
// over) and the changed mark, then the link takes the copy, which is the
// result.
[[gnu::noinline]] void set_link_copy(OxlinInterp* interp, OxlinVar* v, char* copy, size_t n) {
    for (OxlinVar* p = v->parent; p; p = p->parent) {
        if (oxlinSetValueOf(p, copy, n) != 0) continue;
        p->changed = 1;
    }
    oxlinTakeValue(v, copy, 0);
    v->size = (int32_t)n;
    v->changed = 1;
    oxlinSetResult(interp, v->val, 0);
}
#endif

// set NAME [string ...] of the plain variable v, as oxlinSetPlain writes it:
// a piece is written from where it lies (which may be v's own value), to its
// first NUL, and a number as its digits. commands: those counted so far.
[[gnu::always_inline]] inline int set_string_piece(OxlinInterp* interp, OxlinDirect& d, OxlinVar* v, int32_t commands,
                                                   OxlinDirectCheck& check) {
    StringAnswer s;
    const OxlinDirect& piece = *d.a.inner;
    if (piece.str->sub == OXLIN_STRING_INDEX && piece.a.kind == kVariable) {
        // string index $NAME $I, the common walk of a text, as string_answer
        // answers it.
        const char* whole;
        size_t length;
        int32_t at;
        if (!oxlinStringFormText(interp, *piece.str, &whole, &length) ||
            !oxlinStringVarIndex(interp, piece.a.code, &at, nullptr) || at < 0 || (size_t)at >= length)
            return -1;
        s.number = false;
        s.piece = whole + at;
        s.count = 1;
        commands++;
    } else if (!string_answer(interp, piece, s, &commands)) {
        return -1;
    }
    char digits[OXLIN_DECIMAL_ROOM + 1];
    const char* text = s.piece;
    size_t n = s.count;
    if (s.number) {
        char* end = digits + OXLIN_DECIMAL_ROOM;
        text = oxlinSignedText(end, s.value);
        n = (size_t)(end - text);
    } else if (n == 1) {
        n = *text != 0;
    } else {
        n = strnlen(text, n);
    }
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text.assign(text, n);
    check.var = v;
    return -1;
#else
    begin_run(interp, d, commands);
    if (n == 1 && v->val && v->room >= 2 && v->room <= 64) {
        // One character, the common piece.
        char c = *text;
        oxlinValueChanging(v);
        v->val[0] = c;
        v->val[1] = 0;
        v->capacity = 2;
        v->generation++;
        oxlinKnowLength(v, 1);
        v->size = 1;
        v->changed = 1;
        oxlinSetCharResult(interp, c);
        return OXLIN_OK;
    }
    if (v->val && n < v->room && v->room <= 64) {
        // In its buffer, as oxlinSetValueOf writes a text that fits it.
        oxlinValueChanging(v);
        oxlinMoveBytes(v->val, text, n);
        v->val[n] = 0;
        v->capacity = (uint32_t)n + 1;
        v->generation++;
        oxlinKnowLength(v, n);
    } else {
        // A copy ended with a NUL, for oxlinSetValueOf.
        StringWord copy;
        char* to = copy.own;
        if (n >= sizeof copy.own) {
            try {
                copy.longer.resize(n);
            } catch (...) {
                return OXLIN_ERROR;
            }
            to = &copy.longer[0];
        }
        memcpy(to, text, n);
        to[n] = 0;
        if (oxlinSetValueOf(v, to, n) != 0) return OXLIN_ERROR;  // as set's, with no report
    }
    v->size = (int32_t)n;
    v->changed = 1;
    oxlinSetShortResult(interp, v->val, (uint32_t)n);
    return OXLIN_OK;
#endif
}

// set NAME [dict get $NAME KEY] of a plain variable, or of a link
// writable_link takes: the value the table answers becomes the variable's
// text, as the set handler writes it, and the result. So does a string or
// expr bracket's result.
[[gnu::noinline]] int run_set_dict(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    OxlinVar* v = form_slot_var(interp, d.name->named);
    int32_t commands = 1;
    const char* text;
    StringWord piece;  // a string bracket's result, copied: it may lie in the variable written
    if (!plain_var(v) && !(v && v->parent && writable_link(interp, v))) return -1;
    char digits[OXLIN_DECIMAL_ROOM + 1];  // an expr bracket's value
    size_t length;
    int64_t number;
    bool numbered = false;  // the text is number's
    if (d.a.kind == kStrValue) {
        if (!string_word(interp, *d.a.inner, piece, &commands)) return -1;
        text = piece.text;
    } else if (d.a.kind == kExprValue) {
        // A value of a few operators is a number, kept beside its text.
        if (d.a.inner->steps && steps_number(interp, *d.a.inner, &number, &commands)) {
            char* end = digits + OXLIN_DECIMAL_ROOM;
            *end = 0;
            text = oxlinSignedText(end, number);
            length = (size_t)(end - text);
            numbered = true;
        } else if (!expr_text(interp, *d.a.inner, &text, &length, digits, &commands)) {
            return -1;
        }
    } else if (!dict_text(interp, *d.a.inner, &text, &commands)) {
        return -1;
    }
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text = text;
    check.var = v;
    return -1;
#else
    if (v->parent) {
        size_t n = strlen(text);  // the word, to its first NUL
        char* copy = link_text_copy(text, n);
        if (!copy) return -1;
        begin_run(interp, d, commands);
        set_link_copy(interp, v, copy, n);
        return OXLIN_OK;
    }
    begin_run(interp, d, commands);
    if (numbered) {
        // As oxlinSetPlain writes it, the integer kept: digits that fit a
        // small buffer (fewer than 16, as the short copy takes them) are
        // written there at once, as oxlinSetValueOf writes a text that fits.
        if (v->val && length < v->room && v->room <= 64 && length < 16) {
            oxlinValueChanging(v);
            oxlinCopyShort(v->val, text, (uint32_t)length + 1);
            v->capacity = (uint32_t)length + 1;
            v->generation++;
            oxlinKnowLength(v, length);
        } else if (oxlinSetValueOf(v, text, length) != 0) {
            return OXLIN_ERROR;
        }
        v->size = (int32_t)length;
        v->changed = 1;
        oxlinKnowNumber(v, number);
        return give_short_result(interp, v->val, (uint32_t)length);
    }
    return oxlinSetPlain(interp, v, text) == 0 ? OXLIN_OK : OXLIN_ERROR;  // as set's, with no report
#endif
}

// run_set_dict of a string bracket: of a plain variable here, of a link there.
[[gnu::noinline]] int run_set_piece(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    OxlinVar* v = form_slot_var(interp, d.name->named);
    if (!plain_var(v)) return run_set_dict(interp, d, nesting, check);
    return set_string_piece(interp, d, v, 1, check);
}

// string index, range or length, or a string comparison: its answer becomes
// the result as its handler writes it.
[[gnu::noinline]] int run_string(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    StringAnswer s;
    if (!string_answer(interp, d, s, &commands)) return -1;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    if (s.number) {
        check.value = s.value;  // a comparison's 1 or 0 reads as its digits
    } else {
        check.flow = true;
        check.code = OXLIN_OK;
        check.text.assign(s.piece, s.count);
    }
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, d, commands);
    if (oxlinStringCompares(d.str->sub)) oxlinSetResult(interp, s.value ? "1" : "0", 1);
    else if (s.number) oxlinSetIntResult(interp, s.value);
    else if (s.count) oxlinSetShortResult(interp, s.piece, (uint32_t)s.count);
    else oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
#endif
}

// Whether append's last word, its pieces joined, is "-return" (the handler's
// option).
inline bool last_word_returns(const OxlinDirect& d, const Additions& add) {
    static const char option[] = "-return";
    const int first = d.last_word;
    if (add.length[first] > 0 && add.text[first][0] != '-') return false;
    size_t at = 0;
    for (int i = d.last_word; i < d.count; i++) {
        size_t n = add.length[i];
        if (at + n > sizeof option - 1 || memcmp(option + at, add.text[i], n) != 0) return false;
        at += n;
    }
    return at == sizeof option - 1;
}

// append NAME WORD... of a plain variable: the words' texts are added to its
// value as the handler adds them (interp/textappend.h), and the result is
// empty. A word that lies in the value itself, or a last word "-return"
// (the handler's option), is the text road's.
[[gnu::noinline]] int run_append(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    OxlinVar* v = written_var(interp, d);
    if (!v) return -1;
    int32_t commands = 1;
    Additions add;
    size_t len = oxlinValueLength(v), total = len;
    for (int i = 0; i < d.count; i++) {
        if (!word_text(interp, d.values[i], add, i, &commands)) return -1;
        if (v->val && add.text[i] >= v->val && add.text[i] <= v->val + len) return -1;
        total += add.length[i];
    }
    if (last_word_returns(d, add)) return -1;
    check.var = v;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.appended = true;
    check.before = len;
    check.tail.clear();
    for (int i = 0; i < d.count; i++) check.tail.append(add.text[i], add.length[i]);
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, d, commands);
    oxlinClearResult(interp);
    char* value = oxlinTextAppendRoom(v, total);
    if (!value) return OXLIN_ERROR;  // as append's, with no report
    for (int i = 0; i < d.count; i++) {
        oxlinCopyBytes(value + len, add.text[i], add.length[i]);
        len += add.length[i];
    }
    oxlinTextAppendEnd(v, value, total);
    return OXLIN_OK;
#endif
}

int run_append_staged(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);

template <bool through_link = false>
[[gnu::always_inline]] inline int give_value(OxlinInterp* interp, OxlinVar* v, int64_t value);

// llength or lindex of a plain variable's list, answered from its kept
// index: the count, or the element (the empty text past the end).
[[gnu::noinline]] int run_list(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    OxlinListRead read;
    if (!list_read(interp, d, read, &commands)) return -1;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    if (d.list->sub == OXLIN_LIST_LENGTH) check.text = std::to_string(read.count);
    else if (read.text) check.text.assign(read.text, read.length);
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, d, commands);
    if (d.list->sub == OXLIN_LIST_LENGTH) return give_value(interp, nullptr, read.count);
    if (read.length == 0) oxlinSetResult(interp, "", 0);
    else oxlinSetResult(interp, read.text, (int)read.length);
    return OXLIN_OK;
#endif
}

// split or list: the list made, as the result.
[[gnu::noinline]] int run_make(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    OxlinListMade made;
    if (!made_text(interp, d, made, &commands)) return -1;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text.assign(made.text, made.length);
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, d, commands);
    oxlinSetResult(interp, made.text, (int)made.length);
    return OXLIN_OK;
#endif
}

// set NAME [split ...] or [list ...] of v, a plain variable (or NULL): the
// list made becomes its text, as the set handler writes a plain one, and the
// result.
[[gnu::noinline]] int run_set_made(OxlinInterp* interp, OxlinDirect& d, OxlinVar* v, OxlinDirectCheck& check) {
    int32_t commands = 1;
    OxlinListMade made;
    if (!v || !made_text(interp, *d.a.inner, made, &commands)) return -1;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text.assign(made.text, made.length);
    check.var = v;
    return -1;
#else
    begin_run(interp, d, commands);
    return oxlinListSetPlain(interp, v, made.text, made.length) == 0 ? OXLIN_OK : OXLIN_ERROR;  // as set's
#endif
}

// set NAME [llength ...] or [lindex ...] of a plain variable: the count or
// the element becomes the variable's text, as the set handler writes a
// plain one, and the result.
[[gnu::noinline]] int run_set_list(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    OxlinVar* v = written_var(interp, d);
    int32_t commands = 1;
    if (d.a.kind == kMadeValue) return run_set_made(interp, d, v, check);
    OxlinListRead read;
    if (!v || !list_read(interp, *d.a.inner, read, &commands)) return -1;
    check.predicted = true;
    bool count = d.a.inner->list->sub == OXLIN_LIST_LENGTH;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    if (count) check.text = std::to_string(read.count);
    else if (read.text) check.text.assign(read.text, read.length);
    check.var = v;
    return -1;
#else
    begin_run(interp, d, commands);
    if (count) return give_value(interp, v, read.count);
    return oxlinListSetPlain(interp, v, read.text, read.length) == 0 ? OXLIN_OK : OXLIN_ERROR;  // as set's
#endif
}

// lappend NAME WORD of a plain variable and a word that joins pieces: the
// pieces are made in order, as the text road makes them, and joined; the
// word (to its first NUL, as the handler reads it) is added as lappend adds
// it when it fits the list's buffer as it is (growing it is the text
// road's); the result borrows the list.
[[gnu::noinline]] int run_lappend_word(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    OxlinVar* v = written_var(interp, d);
    if (!v) return -1;
    int32_t commands = 1;
    Additions parts;
    size_t total = 0;
    for (int i = 0; i < d.count; i++) {
        if (!word_text(interp, d.values[i], parts, i, &commands)) return -1;
        total += parts.length[i];
    }
    OxlinListMade word;  // the pieces joined
    char* to = word.room(total);
    if (!to) return -1;
    size_t n = 0;
    for (int i = 0; i < d.count; i++) {
        if (parts.length[i]) memcpy(to + n, parts.text[i], parts.length[i]);
        n += parts.length[i];
    }
    to[n] = 0;
    n = strlen(to);  // a word is read to its first NUL
    OxlinListAppend append;
    oxlinListAppendBegin(append, v);
    size_t need = append.len + oxlinListWordRoom(n);
    if (v->val && append.room < need) oxlinListAppendRoom(append);
    if (!v->val || append.room < need) return -1;
    check.var = v;
    check.predicted = true;
    check.list = true;
#ifdef KESMOOR_CACHE_CHECK
    check.before = append.len;
    std::string tail(2 * n + 2, '\0');
    tail.resize((size_t)(oxlinWriteListWord(&tail[0], to, n) - &tail[0]));
    check.tail = (append.len > 0 ? " " : "") + tail;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (_lend.var == v) oxlinDropLend();  // as lappend's own, when the loan is of its list
    begin_run(interp, d, commands);
    char* list = v->val;
    size_t len = append.len;
    if (len > 0) list[len++] = ' ';
    append.len = (size_t)(oxlinWriteListWord(list + len, to, n) - list);
    oxlinListAppendEnd(append);
    oxlinLendResult(interp, v, (uint32_t)append.len);
    return OXLIN_OK;
#endif
}

// The text of set's word that joins pieces, into out: each piece made in
// order, as the text road makes them, and joined, read to its first NUL as
// the handler reads it. False when the text road must make it: a piece it
// must give, or no memory for the text. commands counts the commands it
// dispatches.
bool joined_text(OxlinInterp* interp, const OxlinDirect& d, OxlinListMade& out, size_t* n, int32_t* commands) {
    Additions parts;
    size_t total = 0;
    for (int i = 0; i < d.count; i++) {
        if (!word_text(interp, d.values[i], parts, i, commands)) return false;
        total += parts.length[i];
    }
    char* to = out.room(total);
    if (!to) return false;
    size_t at = 0;
    for (int i = 0; i < d.count; i++) {
        if (parts.length[i]) memcpy(to + at, parts.text[i], parts.length[i]);
        at += parts.length[i];
    }
    to[at] = 0;
    *n = strlen(to);
    return true;
}

// set NAME WORD of a literal, a plain variable (no link, constant or
// pointer; a link read where its copy stands) or a word that joins pieces:
// the word's text is what set's handler writes into a plain variable, or
// into a new one it makes in the current frame (no "::" before the name),
// and the result. -1, nothing changed, for another variable, or when memory
// runs out for a new one.
[[gnu::noinline]] int run_set_word(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (!tree_stands(interp, d)) return -1;
    const char* text = d.a.text;  // NUL-ended
    size_t n = (size_t)d.a.length;
    int32_t commands = 1;
    OxlinListMade joined;
    if (d.count) {
        if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !joined_text(interp, d, joined, &n, &commands)) return -1;
        text = joined.text;
    } else if (d.a.kind == kVariable) {
        OxlinVarSlot* slot = d.a.code->var;
        OxlinVar* from = form_slot_var(interp, slot);
        if (!readable_var(interp, from)) return -1;
        text = from->val ? from->val : "";
        n = oxlinValueLength(from);
    }
    OxlinVarSlot* named = d.name->named;
    const char* name = named->name.c_str();
    OxlinVar* v = slot_var(interp, named, name);
    bool make = !v && !(name[0] == ':' && name[1] == ':');
    bool link = v && v->parent && writable_link(interp, v);
    if (!plain_var(v) && !make && !link) return -1;
    check.var = v;
    check.make = make;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text.assign(text, n);
    check.name = name;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (link) {
        // As set's handler writes a link: one copy, every target along the
        // chain (one that has no memory for it passed over), then the link.
        char* copy = link_text_copy(text, n);
        if (!copy) return -1;
        begin_run(interp, d, commands);
        set_link_copy(interp, v, copy, n);
        return OXLIN_OK;
    }
    if (make) {
        uint64_t epoch = interp->core->var_epoch;
        v = oxlinPushVar(interp, interp->callframe, name, named->name.size(), text, n);
        if (!v) return -1;
        oxlinFillVarSlot(interp, named, epoch, v);
    } else {
        begin_run(interp, d, commands);  // the result is replaced
        // A literal (which never lies in the buffer) goes into the buffer when
        // the room known for it takes the text and is not much too large, as
        // oxlinSetValueOf decides.
        uint32_t room = v->room;
        if (d.a.kind != kVariable && v->val && n + 1 <= room && (room <= 64 || n + 1 >= room / 4)) {
            oxlinValueChanging(v);
            oxlinCopyBytes(v->val, text, n + 1);
            v->capacity = (uint32_t)n + 1;
            v->generation++;
            oxlinKnowLength(v, n);
        } else if (oxlinSetValueOf(v, text, n) != 0) {
            return OXLIN_ERROR;  // as set's, with no report
        }
        v->size = (int32_t)n;
        v->changed = 1;
        if (n == 0) oxlinSetResult(interp, "", 0);
        else oxlinSetShortResult(interp, v->val, (uint32_t)n);
        return OXLIN_OK;
    }
    begin_run(interp, d, commands);
    if (n == 0) oxlinSetResult(interp, "", 0);
    else oxlinSetResult(interp, v->val, (int)n);
    return OXLIN_OK;
#endif
}

// expr WORD...: the value its plan gives becomes the result, as the
// command leaves it.
[[gnu::noinline]] int run_expr(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    int32_t commands = 0;
    ExprWords w;
    if (!expr_answer(interp, d, w, &commands)) return -1;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = OXLIN_OK;
    check.text.assign(w.answer.text, w.answer.length);
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, d, commands);
    interp->last_code = OXLIN_OK;
    // A value worked out lies in the answer's own digits, never in the result.
    if (w.answer.text == w.answer.digits && w.answer.length > 0)
        oxlinSetShortResult(interp, w.answer.text, (uint32_t)w.answer.length);
    else
        oxlinSetResult(interp, w.answer.text, (int)w.answer.length);
    return OXLIN_OK;
#endif
}

// What the text road does as it hands a command to its handler: a loan of
// the result ends, the command is counted, and the handler runs one level
// deeper.
inline void enter_handler(OxlinInterp* interp) {
    if (_lend.interp) oxlinEndLend();
    interp->result_kind = 0;
    interp->command_counter++;
    _eval_depth++;
}

// break, continue: the command is counted and handed to its handler as the
// text road hands it (a loan of the result ends), and its code is the
// answer; the result stays, or is empty for the first command of its script,
// whose evaluation began with the result cleared.
[[gnu::noinline]] int run_break(OxlinInterp* interp, OxlinDirect& d, OxlinDirectCheck& check) {
    if (!tree_stands(interp, d)) return -1;
    check.var = nullptr;
    check.make = false;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.code = d.op;
    check.text = d.leads || !interp->result ? "" : interp->result;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (d.leads) oxlinClearResult(interp);
    enter_handler(interp);
    _eval_depth--;
    return d.op;
#endif
}

int run_expr_staged(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);
int expr_on_pieces(OxlinInterp* interp, const OxlinDirect& d, const OxlinExprPiece* pieces,
                   const OxlinExprAnswer* answer);

// The shaped commands' direct runs (expr, incr of an element and info exists
// among them), and those of dict, string, append, set of a word, the list
// reads, break and continue.
int run_shaped(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    switch (d.form) {
    case kExpr: return d.staged ? run_expr_staged(interp, d, nesting) : run_expr(interp, d, nesting, check);
    case kIncrElement: return run_incr_element(interp, d, nesting, check);
    case kInfoExists: return run_info_exists(interp, d, nesting, check);
    case kSetWord: return run_set_word(interp, d, nesting, check);
    case kBreak: return run_break(interp, d, check);
    case kString: return run_string(interp, d, nesting, check);
    case kAppend: return d.staged ? run_append_staged(interp, d, nesting) : run_append(interp, d, nesting, check);
    case kDict: return run_dict(interp, d, nesting, check);
    case kSetDict: return run_set_dict(interp, d, nesting, check);
    case kSetPiece: return run_set_piece(interp, d, nesting, check);
    case kSetElement: return run_set_element(interp, d, nesting, check);
    case kSetElementKey: return run_set_key_element(interp, d, nesting, check);
    case kLappendList: return run_lappend_list(interp, d, check);
    case kList: return run_list(interp, d, nesting, check);
    case kSetList: return run_set_list(interp, d, nesting, check);
    case kLappendWord: return run_lappend_word(interp, d, nesting, check);
    default: return run_make(interp, d, nesting, check);
    }
}

// if {CONDITION} {BODY}: the condition's operator gives its number as its
// direct run gives it in the evaluation the handler makes of the condition
// (one deeper than the running one, counted by nesting), and a true one
// runs the body as the handler would. Only where the handler's return would
// not end a script run from the top (inside a procedure or a handler), and
// only in the mode where a condition is a script.
int run_if_scripts(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);

int run_pure_script(OxlinInterp* interp, OxlinScript* script, int32_t nesting);
inline int run_pure(OxlinInterp* interp, OxlinScript* script, int32_t nesting);

// While a script evaluates, the evaluations counted are at least nesting:
// for one run from a command of a script run directly without its own
// evaluation counted in them (kDirectPure), as its general road counts it.
struct NestingAtLeast {
    int32_t saved;  // the count to put back
    explicit NestingAtLeast(int32_t nesting) : saved(g_eval_nesting) {
        if (nesting > g_eval_nesting) g_eval_nesting = nesting;
    }
    NestingAtLeast(const NestingAtLeast&) = delete;
    NestingAtLeast& operator=(const NestingAtLeast&) = delete;
    ~NestingAtLeast() { g_eval_nesting = saved; }
};

// The body an if chose, evaluated one deeper than nesting as the handler
// evaluates it: a body of direct runs alone at once.
inline int run_if_body(OxlinInterp* interp, OxlinScript* body, int32_t nesting) {
    if (body->all_direct == kDirectPure && !oxlinDirectWatched(interp) && interp->core)
        return run_pure(interp, body, nesting + 1);
    NestingAtLeast counted(nesting);
    return oxlinEvalInner(interp, body);
}
int run_if_exprs(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);

// Whether an if may run directly: inside an evaluation, the nesting bounds
// leave room for its body and its words name their built-ins.
inline bool if_stands(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    return _eval_depth != 0 && nesting < OXLIN_MAX_EVAL_NESTING && nesting + 1 + d.depth <= OXLIN_MAX_EVAL_NESTING &&
           tree_stands(interp, d);
}

int run_if_operators(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);

// if, by the road of its conditions.
[[gnu::always_inline]] inline int run_if(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (__builtin_expect(!_opt_expression_off, 0)) return run_if_exprs(interp, d, nesting);
    return run_if_operators(interp, d, nesting);
}

// if in script mode.
[[gnu::noinline]] int run_if_operators(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (!if_stands(interp, d, nesting)) return -1;
    if (d.staged) return run_if_scripts(interp, d, nesting);
    // The conditions, worked out before anything changes, up to the first
    // true one: arm 0 is the if's own, arm k the k-th elseif's.
    int32_t commands = 0;  // the commands they run, counted together
    int64_t value = 0;
    int32_t arm = 0;
    if (d.count == 0 && d.a.inner->form == kOp) {
        // One operator condition, worked out here.
        if (!operator_value(interp, *d.a.inner, &value, &commands)) return -1;
        if (value == 0) arm = 1;
    } else {
        for (; arm <= d.count; arm++) {
            if (!condition_value(interp, *(arm ? d.values[arm - 1] : d.a).inner, &value, &commands)) return -1;
            if (value != 0) break;
        }
    }
    // The first command of a script run directly: its evaluation would have
    // begun with the result cleared, a loan of it dropped.
    if (d.leads) oxlinClearResult(interp);
    enter_handler(interp);
    int32_t last = arm <= d.count ? arm : d.count;  // the last condition worked out
    for (int32_t k = 0; k <= last; k++) {
        [[maybe_unused]] OxlinDirect& test = *(k ? d.values[k - 1] : d.a).inner;
#ifdef KESMOOR_CACHE_CHECK
        // The condition runs on the text road (which compares its own direct
        // run), and its truth must be the one predicted.
        OxlinCode& word = d.word[k ? 1 + 3 * k : 1];
        if (int got = oxlinEvalInner(interp, word.inner);
            got != OXLIN_OK ||
            (oxlinLeadingNumber(interp->result ? interp->result : "") != 0) != (k == arm && value != 0))
            oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                               "direct run: condition %d of the arms gives %lld (arm %d taken); text road: code %d, "
                               "the condition gives %s",
                               k, (long long)value, arm, got, oxlinQuotedText(interp->result).c_str());
#else
        begin_run(interp, test, k == last ? commands : 0);
        // A body that runs replaces the condition's result at once.
        if (k == last && value == 0) oxlinSetOperatorResult(interp, test.op, value);
#endif
    }
    OxlinCode* body = value != 0 ? (arm ? &d.word[2 + 3 * arm] : d.body) : d.other;
    int code = body ? run_if_body(interp, body->inner, nesting) : OXLIN_OK;  // compiled with the form
    _eval_depth--;
    return code;
}

// if in expression mode: each condition is worked out by its plan
// (interp/eval/directifexpr.h), before anything changes, up to the first
// true one; then what the handler's conditions leave is left (their
// commands counted, the last one's result) and that arm's body runs, else
// the else body, if any. A condition whose plan runs no command, when it is
// the last worked out, is the handler's (it would leave another result).
[[gnu::noinline]] int run_if_exprs(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (!if_stands(interp, d, nesting)) return -1;
    if (!d.exprs && !(d.exprs = oxlinMakeIfExprs(d.script, d.word, d.count))) return -1;
    OxlinIfExprs& e = *d.exprs;
    if (e.refused) return -1;
    int32_t commands = 0;
    OxlinExprAnswer last;
    int32_t arm = 0;
    if (!oxlinIfArmsAnswer(interp, e, d.count, &arm, &commands, last) || last.applies == 0) return -1;
    bool truth = arm <= d.count;
    OxlinCode* body = truth ? (arm ? &d.word[2 + 3 * arm] : d.body) : d.other;
    enter_handler(interp);
#ifdef KESMOOR_CACHE_CHECK
    // Each condition runs as the handler runs it, and its truth and the
    // commands it counts must be the ones predicted.
    int32_t counter = interp->command_counter;
    for (int32_t k = 0; k <= (truth ? arm : d.count); k++) {
        OxlinCode& word = d.word[k ? 1 + 3 * k : 1];
        std::string text(d.script->text + word.start, (size_t)word.length);
        std::string cond = text;
        if (k == 0) {
            size_t from = cond.find_first_not_of("\r\n\t "), to = cond.find_last_not_of("\r\n\t ");
            cond = from == std::string::npos ? "" : cond.substr(from, to - from + 1);
            std::string kept;
            for (char c : cond)
                if (c != '\r' && c != '\n') kept += c;
            int code = oxlinEval(interp, kept.c_str(), 1);
            cond = code == OXLIN_OK && interp->result ? interp->result : "";
        }
        char* value = nullptr;
        int code = oxlinExpr(interp, cond.c_str(), &value);
        bool got = code == OXLIN_OK && value && oxlinLeadingNumber(value) != 0;
        free(value);
        if (code != OXLIN_OK || got != (k == arm && truth))
            oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                               "direct run: condition %d of the arms is %s (arm %d taken); text road: code %d, "
                               "the condition is %s",
                               k, k == arm && truth ? "true" : "false", arm, code, got ? "true" : "false");
    }
    if (interp->command_counter - counter != commands)
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run: the conditions count %d commands; text road: %d", (int)commands,
                           (int)(interp->command_counter - counter));
#else
    interp->command_counter += commands;
    interp->last_code = OXLIN_OK;
    oxlinSetOperatorResult(interp, last.last_op, last.last);
#endif
    int code = body ? run_if_body(interp, body->inner, nesting) : OXLIN_OK;  // compiled with the form
    _eval_depth--;
    return code;
}

// if of a staged form (a condition that is no operator): as the handler
// runs it, each condition in turn runs as a script (its compiled form, made
// with the form), up to the first whose result begins with a number other
// than zero, and that arm's body runs; else the else body, if any. In a
// script run without its own evaluation counted (kDirectPure) the scripts
// are counted one deeper than nesting and the script is held while they run,
// as the general road would hold it; one that leads its script clears the
// result first, as that script's evaluation would have. The check build
// leaves the command to the text road.
[[gnu::noinline]] int run_if_scripts(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
#ifdef KESMOOR_CACHE_CHECK
    (void)interp;
    (void)d;
    (void)nesting;
    return -1;
#else
    if (d.leads) oxlinClearResult(interp);
    NestingAtLeast counted(nesting);
    oxlinScriptHold(d.script);
    OxlinScriptRef held(d.script);
    enter_handler(interp);
    // The handler's depth ends however the scripts end.
    struct Depth {
        ~Depth() { _eval_depth--; }
    } depth;
    OxlinCode* body = d.other;
    for (int32_t arm = 0; arm <= d.count; arm++) {
        OxlinCode& condition = d.word[arm ? 1 + 3 * arm : 1];
        int code = oxlinEvalInner(interp, condition.inner);  // compiled with the form
        if (code != OXLIN_OK) return code;
        if (oxlinLeadingNumber(interp->result) != 0) {
            body = arm ? &d.word[2 + 3 * arm] : d.body;
            break;
        }
    }
    return body ? oxlinEvalInner(interp, body->inner) : OXLIN_OK;
#endif
}

// The end of a return whose word is the result, made by a bracket: the
// result, to its first NUL, stays as the return handler makes it. When the
// bracket redefined return or began watching, the command runs on the text
// road with that word. stood: return named its built-in before the bracket
// ran, and no command was registered or removed since, so it still does.
int return_result(OxlinInterp* interp, OxlinDirect& d, bool stood = false) {
    OxlinScript* script = d.script;
    if ((!stood && !builtin_stands(interp, d)) || oxlinDirectWatched(interp)) {
        std::string word = interp->result ? interp->result : "";
        const char* text[2] = {script->text + d.word->start, word.c_str()};
        size_t length[2] = {(size_t)d.word->length, word.size()};
        return oxlinRunWords(interp, script, d.word, 2, text, length, false);
    }
#ifdef KESMOOR_CACHE_CHECK
    // The handler runs on the word, and must leave it as the result.
    std::string word = interp->result ? interp->result : "";
    OxlinCmdCall call = d.word->command->call;
    char* argv[] = {(char*)"return", &word[0], nullptr};
    enter_handler(interp);
    int code = call.handler(interp, 2, argv, call.privdata);
    _eval_depth--;
    if (code != OXLIN_RETURN || word != (interp->result ? interp->result : ""))
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run: code 2, the bracket's result %s; text road: code %d, result %s",
                           oxlinQuotedText(word.c_str()).c_str(), code, oxlinQuotedText(interp->result).c_str());
    return code;
#endif
    enter_handler(interp);
    _eval_depth--;
    if (!interp->result) {
        oxlinSetResult(interp, "", 0);
    } else {
        size_t n = strlen(interp->result);
        if (n < interp->result_len) interp->result_len = (uint32_t)n;
    }
    return OXLIN_RETURN;
}

// return [COMMAND]: the bracket runs as the text road runs it, and its
// result, to its first NUL, is the word the handler makes the result.
[[gnu::noinline]] int run_return_script(OxlinInterp* interp, OxlinDirect& d) {
    OxlinScript* inner = d.a.code->inner;  // compiled with the form
    interp->result_kind = 0;
    uint64_t epoch = interp->core->command_epoch;  // at which run_return found return standing
    int sub = oxlinEvalInner(interp, inner);
    if (sub != OXLIN_OK && sub != OXLIN_RETURN && sub != OXLIN_BREAK) return sub;
    interp->last_code = sub;
    return return_result(interp, d, epoch == interp->core->command_epoch);
}

// Whether the literal command word (of text) names the marked built-in of
// the family, looked up now and kept in its slot as the evaluator keeps it
// when the slot was never filled or no longer stands: a return met first on
// the way down a recursion need not wait for the text road to fill it.
[[gnu::noinline]] bool look_up_builtin(OxlinInterp* interp, OxlinCode* word, const char* text, int family) {
    OxlinCommandSlot* slot = word->command;
    uint64_t epoch = interp->core->command_epoch;
    if (slot && slot->epoch == epoch) return false;  // it stands, for another handler
    std::string name(text + word->start, (size_t)word->length);
    OxlinCmdCall call{};
    bool found = oxlinLookupCommand(interp, name.c_str(), &call) != 0;
    if (!slot && !(slot = word->command = new (std::nothrow) OxlinCommandSlot{})) return false;
    *slot = OxlinCommandSlot{epoch, call, found};
    return found && call.handler && call.handler == g_builtin[family];
}

// The operator word still names the marked built-in of its family.
inline bool operator_stands(OxlinInterp* interp, const OxlinDirect& d) {
    return names_builtin(interp, d.op_word, d.op_family);
}

// Runs the bracket of a kScript operand one evaluation deeper: OXLIN_OK, or
// the code that ends the bracket's evaluation.
inline int operand_script(OxlinInterp* interp, OxlinScript* inner, const OxlinOperand& o) {
    OxlinCode& x = *o.code;
    OxlinScript* sub = x.inner ? x.inner : oxlinInnerScript(inner, x);
    if (!sub) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    int code = oxlinEvalDeeper(interp, sub);
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
    interp->last_code = code;
    return OXLIN_OK;
}

// The rest of return [OPERATOR A B] on the text road's words: the operator
// runs on them as the bracket's evaluation would run it, and the return on
// its result. first is A's word; a bracket B is yet to run when pending,
// else its result is B's word. predicted: the number a direct run would have given, which the
// check build compares, or NULL.
[[gnu::noinline]] int finish_on_words(OxlinInterp* interp, OxlinScript* inner, OxlinDirect& d,
                                      const char* first, size_t first_length, bool pending,
                                      const int64_t* predicted) {
    std::string a(first, first_length);  // a bracket may replace the result it lies in
    std::string b;
    if (d.b.kind != kScript) {
        b.assign(d.b.text, (size_t)d.b.length);
    } else {
        if (pending) {
            int code = operand_script(interp, inner, d.b);
            if (code != OXLIN_OK) return code;
        }
        b = interp->result ? interp->result : "";
    }
    const char* text[3] = {inner->text + d.op_word->start, a.c_str(), b.c_str()};
    size_t length[3] = {(size_t)d.op_word->length, a.size(), b.size()};
    int code = oxlinRunWords(interp, inner, d.op_word, 3, text, length, true);
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
#ifdef KESMOOR_CACHE_CHECK
    // The operator's handler must have given the number predicted.
    if (predicted) {
        char digits[OXLIN_DECIMAL_ROOM + 1];
        char* end = digits + OXLIN_DECIMAL_ROOM;
        *end = 0;
        if (code != OXLIN_OK || strcmp(interp->result ? interp->result : "", oxlinSignedText(end, *predicted)) != 0)
            oxlinCacheMismatch(interp, ("the direct run of " + std::string(text[0], length[0]) + " in a return").c_str(),
                               oxlinCommandText(d.script, d.word),
                               "direct run: code 0, result \"%lld\"; text road: code %d, result %s",
                               (long long)*predicted, code, oxlinQuotedText(interp->result).c_str());
    }
#else
    (void)predicted;
#endif
    interp->last_code = code;
    return return_result(interp, d);
}

// return [OPERATOR A B]: the operands are worked out in order as the
// bracket's evaluation (one deeper than the running one, counted by nesting)
// would make its words, a bracket among them run from inside it. When both
// are plain decimals and nothing is watched, the operator gives its number
// as its direct run would; otherwise the command runs on those words
// (finish_on_words). The result then is the word, as in run_return_script.
[[gnu::noinline]] int run_return_op(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    OxlinScript* inner = d.body->inner;  // compiled with the form
    if (nesting >= OXLIN_MAX_EVAL_NESTING) return -1;
    if (!operator_stands(interp, d) && !look_up_builtin(interp, d.op_word, inner->text, d.op_family)) return -1;
    int64_t a, b;
    // A's word, kept while B's bracket runs: a plain decimal's digits.
    char first[24];
    size_t first_length = (size_t)d.a.length;
    const char* first_text = d.a.text;
    switch (d.a.kind) {
    case kLiteral:
        a = d.a.value;
        break;
    case kVariable: {
        OxlinVarSlot* slot = d.a.code->var;
        OxlinVar* v = form_slot_var(interp, slot);
        if (!readable_var(interp, v) || !oxlinVarPlainDecimal(v, &a)) return -1;
        first_length = oxlinValueLength(v);
        if (first_length >= sizeof first) return -1;
        memcpy(first, v->val, first_length + 1);
        first_text = first;
        break;
    }
    default: {
        interp->result_kind = 0;  // as the bracket's words begin
        int code = operand_script(interp, inner, d.a);
        if (code != OXLIN_OK) return code;
        const char* r = interp->result ? interp->result : "";
        first_length = strlen(r);
        if (first_length >= sizeof first || !oxlinPlainDecimal(r, &a))
            return finish_on_words(interp, inner, d, r, first_length, true, nullptr);
        memcpy(first, r, first_length + 1);
        first_text = first;
        break;
    }
    }
    if (d.b.kind == kLiteral) {
        b = d.b.value;
    } else {
        if (d.a.kind != kScript) interp->result_kind = 0;
        int code = operand_script(interp, inner, d.b);
        if (code != OXLIN_OK) return code;
        if (!interp->result || !oxlinPlainDecimal(interp->result, &b))
            return finish_on_words(interp, inner, d, first_text, first_length, false, nullptr);
    }
    int64_t answer;
    // A bracket may have changed what the first checks found.
    if (oxlinDirectWatched(interp) || !operator_stands(interp, d) ||
        oxlinIntOperator(d.op, a, b, &answer) != OXLIN_INT_DONE)
        return finish_on_words(interp, inner, d, first_text, first_length, false, nullptr);
#ifdef KESMOOR_CACHE_CHECK
    return finish_on_words(interp, inner, d, first_text, first_length, false, &answer);
#else
    enter_handler(interp);
    _eval_depth--;
    oxlinSetOperatorResult(interp, d.op, answer);
    interp->last_code = OXLIN_OK;
    return return_result(interp, d);
#endif
}

// return [OPERATOR A B] of an operator form: the bracket gives its number as
// its direct run would in the evaluation of the bracket (one deeper than the
// running one, counted by nesting), which the return handler then makes the
// result. When the number is not to be had so, the bracket runs as the text
// road runs it.
[[gnu::noinline]] int run_return_value(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    OxlinDirect& op = *d.a.inner;
    int32_t commands = 0;
    int64_t value;
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, op) ||
        !value_of(interp, op, &value, &commands))
        return run_return_script(interp, d);
#ifdef KESMOOR_CACHE_CHECK
    // The bracket runs on the text road, and the return must leave its
    // number as the result.
    int code = run_return_script(interp, d);
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* want = oxlinSignedText(end, value);
    if (code != OXLIN_RETURN || strcmp(interp->result ? interp->result : "", want) != 0)
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run: code 2, result %s; text road: code %d, result %s",
                           oxlinQuotedText(want).c_str(), code, oxlinQuotedText(interp->result).c_str());
    return code;
#else
    begin_run(interp, op, commands);
    give_value(interp, nullptr, value);
    interp->last_code = OXLIN_OK;
    // Nothing ran since return was found standing and nothing watching: the
    // return handler's run, counted, leaves the digits as they are.
    interp->command_counter++;
    return OXLIN_RETURN;
#endif
}

// return WORD: the result is the word, as the text road's words hold it.
// Only where it would not end a script run from the top (inside a procedure
// or a handler).
[[gnu::noinline]] int run_return(OxlinInterp* interp, OxlinDirect& d, int32_t nesting, OxlinDirectCheck& check) {
    if (_eval_depth == 0) return -1;
    if (!builtin_stands(interp, d) && !look_up_builtin(interp, d.word, d.script->text, d.family)) return -1;
    if (d.form == kReturnOp) return run_return_op(interp, d, nesting);
    if (d.form == kReturnValue) return run_return_value(interp, d, nesting);
    const OxlinOperand& o = d.a;
    if (o.kind == kScript) return run_return_script(interp, d);
    const char* text = o.text;
    size_t n = (size_t)o.length;
    if (o.kind == kVariable) {
        // A link is read only where its own copy is what the text road reads.
        OxlinVarSlot* slot = o.code->var;
        OxlinVar* v = form_slot_var(interp, slot);
        if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || !own_copy(interp, v)) return -1;
        text = v->val ? v->val : "";
        n = strlen(text);
    }
#ifdef KESMOOR_CACHE_CHECK
    check.flow = true;
    check.text.assign(text, n);
    check.code = OXLIN_RETURN;
    check.predicted = true;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    (void)check;
    enter_handler(interp);
    _eval_depth--;
    // With the loan ended, the word (a literal, or a variable's own text)
    // never lies in the result.
    if (n == 0) oxlinSetResult(interp, "", 0);
    else oxlinSetShortResult(interp, text, (uint32_t)n);
    return OXLIN_RETURN;
#endif
}

// set through a link: every variable along the chain gets the text (one
// that has no memory for it is passed over, as by the handler) and the
// changed mark, and keeps the integer.
[[gnu::noinline]] void write_chain(OxlinVar* p, const char* text, uint32_t n, int64_t value) {
    for (; p; p = p->parent) {
        if (oxlinSetValueOf(p, text, n) != 0) continue;
        p->changed = 1;
        oxlinKnowNumber(p, value);
    }
}


// The result text, as an operator's handler writes it (a relation's 1 or 0
// reads the same), and for set the variable's new value: the digits are
// written once. through_link: v is a link, whose chain of targets gets the
// text first (write_chain).
template <bool through_link>
[[gnu::always_inline]] inline int give_value(OxlinInterp* interp, OxlinVar* v, int64_t value) {
    constexpr uint32_t copied = 24;  // one fixed-size copy takes the digits, their end and what follows
    char buf[OXLIN_DECIMAL_ROOM + copied];
    char* end = buf + OXLIN_DECIMAL_ROOM;
    const char* text = oxlinSignedText(end, value);
    *end = 0;
    uint32_t n = (uint32_t)(end - text);
    if (interp->result && interp->result_room >= copied && interp->result_room <= 4096) {
        memcpy(interp->result, text, copied);
        interp->result_len = n;
    } else {
        oxlinSetResult(interp, text, (int)n);
    }
    if (!v) return OXLIN_OK;
    if (through_link) write_chain(v->parent, text, n, value);
    // set writes the text into the variable, in its buffer when the room
    // known for it takes the text and is not much too large (as
    // oxlinSetValueOf decides), keeping the integer.
    uint32_t room = v->room;
    if (v->val && n + 1 <= room && (room <= 64 || n + 1 >= room / 4)) {
        oxlinValueChanging(v);
        oxlinCopyBytes(v->val, text, n + 1);
        v->capacity = n + 1;
        v->generation++;
        oxlinKnowLength(v, n);
    } else if (oxlinSetValueOf(v, text, n) != 0) {
        return OXLIN_ERROR;  // as set's, with no report
    }
    v->size = (int32_t)n;
    v->changed = 1;
    oxlinKnowNumber(v, value);
    return OXLIN_OK;
}

// set of a variable there is none of yet (its name without "::"): the
// handler makes it in the current frame with the digits (and no size), and
// its result is the text. -1 when memory ran out, nothing changed.
[[gnu::noinline, maybe_unused]] int make_var(OxlinInterp* interp, OxlinDirect& d, int64_t value, int32_t commands) {
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* text = oxlinSignedText(end, value);
    uint32_t n = (uint32_t)(end - text);
    OxlinVarSlot* slot = d.name->named;
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinPushVar(interp, interp->callframe, slot->name.c_str(), slot->name.size(), text, n);
    if (!v) return -1;
    oxlinKnowNumber(v, value);
    oxlinFillVarSlot(interp, slot, epoch, v);
    begin_run(interp, d, commands);
    oxlinSetShortResult(interp, text, n);
    return OXLIN_OK;
}

// set NAME [operator] of v, the variable its name word's slot found (the
// form's tree found standing), when that is no plain one: a link
// writable_link takes, written through as for the handler, or none, when
// the handler makes it in the current frame (no "::" before the name) with
// the digits (and no size); its result is the text. -1 when the text road
// must run it (memory ran out for a new one: nothing changed).
[[gnu::noinline]] int run_set_other(OxlinInterp* interp, OxlinDirect& d, OxlinVar* v, OxlinDirectCheck& check) {
    OxlinVarSlot* slot = d.name->named;
    const char* name = slot->name.c_str();
    bool make = !v && !(name[0] == ':' && name[1] == ':');
    if (v ? !v->parent || !writable_link(interp, v) : !make) return -1;
    int32_t commands = 0;
    // A link read where its copy stands (writable_link) gives the operand of
    // its name as a lookup of it would.
    if (v && d.self ? !self_operator_value(interp, *d.a.inner, v, d.self, &check.value, &commands)
                    : !operator_value(interp, *d.a.inner, &check.value, &commands))
        return -1;
    commands++;
    check.var = v;
    check.make = make;
    check.predicted = true;
#ifdef KESMOOR_CACHE_CHECK
    check.name = name;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    if (v) {
        begin_run(interp, d, commands);
        return give_value<true>(interp, v, check.value);
    }
    return make_var(interp, d, check.value, commands);
#endif
}


// What a staged run made of a word: a number, or a text only (a bracket's
// result, or an operator's run on its words, that is no plain decimal). The
// text is the word as the text road makes it, kept for an operator or a set
// that must still run on its words.
struct StagedWord {
    bool number;                           // value holds the word's number
    int64_t value;                         // the number
    const char* text;                      // the word's text; NULL: the number's own digits
    size_t length;                         // its length
    char own[OXLIN_DECIMAL_ROOM + 3];      // a short text's copy, or the digits
    std::string longer;                    // a longer text's copy
};

// The result, to its first NUL as the text road takes a bracket's, becomes
// the word.
void take_result(OxlinInterp* interp, StagedWord& w) {
    const char* r = interp->result ? interp->result : "";
    size_t n = strlen(r);
    w.number = oxlinPlainDecimal(r, &w.value);
    if (n < sizeof w.own) {
        memcpy(w.own, r, n + 1);
        w.text = w.own;
    } else {
        w.longer.assign(r, n);
        w.text = w.longer.c_str();
    }
    w.length = n;
}

// The word's text: a number's own digits are written out first.
const char* staged_text(StagedWord& w, size_t* n) {
    if (!w.text) {
        char* end = w.own + OXLIN_DECIMAL_ROOM;
        *end = 0;
        w.text = oxlinSignedText(end, w.value);
        w.length = (size_t)(end - w.text);
    }
    *n = w.length;
    return w.text;
}

// Where a staged run stands.
struct Stage {
    bool ran;        // a bracket of a command ran: nothing may be refused any more
    uint64_t epoch;  // the command epoch at which the form's command words were found standing
    StagedWord* unwritten = nullptr;  // the word of the last bracket run, when it was an operator
                                      // worked out directly, whose number the text road would have
                                      // left as the result; NULL when the result is the text road's
};

// The text road's result stands where a direct operator's bracket left it
// unwritten: written now, before a handler or a bracket may see it.
void write_unwritten(OxlinInterp* interp, Stage& st) {
    if (!st.unwritten) return;
    size_t n;
    const char* t = staged_text(*st.unwritten, &n);
    oxlinSetResult(interp, t, (int)n);
    st.unwritten = nullptr;
}

// A command word of the form names its built-in now, after brackets ran
// (which may have redefined it or begun to watch): at once while no command
// was defined since the start, else as its slot shows, looked up again when
// the slot no longer stands.
bool stands_now(OxlinInterp* interp, const OxlinDirect& d, const Stage& st) {
    return !oxlinDirectWatched(interp) &&
           (interp->core->command_epoch == st.epoch || names_builtin(interp, d.word, d.family) ||
            look_up_builtin(interp, d.word, d.script->text, d.family));
}

int stage_op(OxlinInterp* interp, const OxlinDirect& d, int32_t depth, Stage& st, StagedWord& out);

// One operand of an operator whose bracket is depth brackets deep: its word,
// OXLIN_OK; or -1 when nothing ran yet and the text road must run the
// command; or the code a bracket ended with. Every variable is read before
// a bracket of a command runs (reads_in_order).
int stage_operand(OxlinInterp* interp, const OxlinOperand& o, int32_t depth, Stage& st, StagedWord& w) {
    switch (o.kind) {
    case kLiteral:
        w.number = true;
        w.value = o.value;
        w.text = o.text;
        w.length = (size_t)o.length;
        return OXLIN_OK;
    case kVariable: {
        // A copy of the text, which a bracket to come may change.
        OxlinVarSlot* slot = o.code->var;
        OxlinVar* v = form_slot_var(interp, slot);
        if (!readable_var(interp, v) || !oxlinVarPlainDecimal(v, &w.value)) return -1;
        size_t n = oxlinValueLength(v);
        if (n >= sizeof w.own) return -1;
        memcpy(w.own, v->val, n);
        w.own[n] = 0;
        w.number = true;
        w.text = w.own;
        w.length = n;
        return OXLIN_OK;
    }
    case kBracket:
        return stage_op(interp, *o.inner, depth + 1, st, w);
    case kScript: {
        // The bracket runs where the text road runs it, inside the evaluation
        // of the operator's bracket.
        st.ran = true;
        write_unwritten(interp, st);
        int code = oxlinEvalNested(interp, o.code->inner, depth);  // compiled with the form
        if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
        interp->last_code = code;
        take_result(interp, w);
        return OXLIN_OK;
    }
    default:
        return -1;  // an element: no staged form reads one
    }
}

// The operator of the staged form d, whose bracket is depth brackets deep
// (its evaluation depth levels deeper than the command's): its operands in
// order, then its number as the operator's direct run gives it, or, when a
// word is no plain decimal, a bracket redefined the operator or began to
// watch, or the number is not to be had so, its run on the words as the
// bracket's evaluation would run it. As stage_operand answers.
int stage_op(OxlinInterp* interp, const OxlinDirect& d, int32_t depth, Stage& st, StagedWord& out) {
    StagedWord a, b;
    int code = stage_operand(interp, d.a, depth, st, a);
    if (code == OXLIN_OK) code = stage_operand(interp, d.b, depth, st, b);
    if (code != OXLIN_OK) return code;
    int64_t answer = 0;
    bool direct = a.number && b.number && (!st.ran || stands_now(interp, d, st)) &&
                  oxlinIntOperator(d.op, a.value, b.value, &answer) == OXLIN_INT_DONE;
    if (!direct && !st.ran) return -1;
#ifndef KESMOOR_CACHE_CHECK
    if (direct) {
        // As the operator's command leaves them (a bracket's evaluation
        // ends with its code kept).
        interp->command_counter++;
        interp->result_kind = 0;
        if (depth > 0) interp->last_code = OXLIN_OK;
        out.number = true;
        out.value = answer;
        out.text = nullptr;
        if (depth > 0) st.unwritten = &out;
        return OXLIN_OK;
    }
#endif
    size_t na, nb;
    const char* ta = staged_text(a, &na);
    const char* tb = staged_text(b, &nb);
    const char* text[3] = {d.script->text + d.word->start, ta, tb};
    size_t length[3] = {(size_t)d.word->length, na, nb};
    st.ran = true;  // the command ran: it may not be run again
    write_unwritten(interp, st);
    code = oxlinRunWords(interp, d.script, d.word, 3, text, length, depth);
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
#ifdef KESMOOR_CACHE_CHECK
    // The handler must have given the number a direct run would have.
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    if (direct && (code != OXLIN_OK || strcmp(interp->result ? interp->result : "", oxlinSignedText(end, answer)) != 0))
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run of a staged bracket: code 0, result %s; text road: code %d, result %s",
                           oxlinQuotedText(oxlinSignedText(end, answer)).c_str(), code,
                           oxlinQuotedText(interp->result).c_str());
#endif
    // A bracket's evaluation ends with its code kept; a command of the
    // script itself leaves the last code as it was.
    if (depth > 0) interp->last_code = code;
    take_result(interp, out);
    return OXLIN_OK;
}

// set NAME [operator] of a staged operator form: the operator's words are
// made in the order the text road makes them, every variable read before
// any bracket of a command runs, the brackets run where the text road runs
// them, and each operator gives its number as its direct run would (or runs
// on its words, as stage_op says). The set then writes the number as its
// direct run does, or runs on its words. Every check that may refuse is
// made before anything runs; -1 then, and the text road runs the command.
// The check build runs every operator and the set on their words, and
// compares what each gives with the number a direct run would have given.
[[gnu::noinline]] int run_staged(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as set's words begin
    Stage st{false, d.stands};
    StagedWord value;
    int code = stage_op(interp, *d.a.inner, 1, st, value);
    if (code != OXLIN_OK) return code;  // -1: nothing ran
    // The value's kind is 0 unless an operator ran on its words.
    bool direct = value.number && interp->result_kind == 0 && (!st.ran || stands_now(interp, d, st));
#ifndef KESMOOR_CACHE_CHECK
    if (direct) {
        OxlinVarSlot* slot = d.name->named;
        const char* name = slot->name.c_str();
        OxlinVar* v = slot_var(interp, slot, name);
        if (plain_var(v) || (v && v->parent && writable_link(interp, v))) {
            if (_lend.interp == interp) oxlinDropLend();
            interp->command_counter++;
            return v->parent ? give_value<true>(interp, v, value.value) : give_value(interp, v, value.value);
        }
        if (!v && !(name[0] == ':' && name[1] == ':')) {
            code = make_var(interp, d, value.value, 1);
            if (code >= 0) return code;
        }
    }
#endif
    if (!st.ran) return -1;
    size_t n;
    const char* t = staged_text(value, &n);
    write_unwritten(interp, st);
    const char* text[3] = {d.script->text + d.word->start, d.script->text + d.name->start, t};
    size_t length[3] = {(size_t)d.word->length, (size_t)d.name->length, n};
    code = oxlinRunWords(interp, d.script, d.word, 3, text, length, 0, true);
#ifdef KESMOOR_CACHE_CHECK
    // A set of a plain variable must have left the number as the variable's
    // value and the result.
    OxlinVar* v = oxlinFindVar(interp, d.name->named->name.c_str(), -1);
    if (direct && code == OXLIN_OK && v && v->type == OXLIN_VAR_AUTO && !v->parent && !v->is_pointer &&
        !v->is_constant && (strcmp(v->val ? v->val : "", t) != 0 || strcmp(interp->result ? interp->result : "", t) != 0))
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run: %s and the result hold %s; text road: %s, result %s", d.name->named->name.c_str(),
                           oxlinQuotedText(t).c_str(), oxlinRecordText(v).c_str(), oxlinQuotedText(interp->result).c_str());
#endif
    return code;
}

// Runs a staged word's bracket where the text road runs it: the code that
// ends the command, or OXLIN_OK with the bracket's result in *text and the
// last code left as the text road leaves it.
inline int run_staged_bracket(OxlinInterp* interp, const OxlinOperand& o, const char** text) {
    int code = oxlinEvalInner(interp, o.code->inner);  // compiled with the form
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
    interp->last_code = code;
    *text = interp->result ? interp->result : "";
    return OXLIN_OK;
}

// append NAME WORD... whose words hold brackets of any command: the words
// are made in order as the text road makes them (a variable's text, read
// before the first bracket, copied; a bracket run where the text road runs
// it, its result to its first NUL copied), then added to the variable, found
// only then, as run_append adds them, while append still names its built-in
// and nothing watches; otherwise the command runs on the words. Every check
// that may refuse is made before the first bracket runs; -1 then, and the
// text road runs the command. The check build runs append on the words and
// compares the value it leaves with what the direct run would have made.
[[gnu::noinline]] int run_append_staged(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as append's words begin
    Stage st{false, d.stands};
    int32_t commands = 1;
    Additions add;
    // The words that a bracket's run could change, copied: into room while
    // they fit, else each into its own spill.
    char room[256];
    size_t used = 0;
    std::unique_ptr<std::string[]> spill;  // made at the first word that does not fit
    auto hold = [&](int i, const char* text, size_t n) {
        if (used + n < sizeof room) {
            memcpy(room + used, text, n);
            room[used + n] = 0;
            add.text[i] = room + used;
            used += n + 1;
        } else {
            if (!spill) spill.reset(new std::string[kMostPieces]);  // may throw, as may the copy
            spill[i].assign(text, n);
            add.text[i] = spill[i].c_str();
        }
        add.length[i] = n;
    };
    for (int i = 0; i < d.count; i++) {
        const OxlinOperand& o = d.values[i];
        if (o.kind == kScript) {
            st.ran = true;
            const char* r;
            if (int code = run_staged_bracket(interp, o, &r)) return code;
            try {
                hold(i, r, strlen(r));
            } catch (...) {
                oxlinReportException("oxlinEval", "Memory allocation");
                return OXLIN_ERROR;
            }
            continue;
        }
        // Only literals follow the first bracket.
        if (st.ran) {
            add.text[i] = o.text;
            add.length[i] = (size_t)o.length;
            continue;
        }
        if (!word_text(interp, o, add, i, &commands)) return -1;
        if (o.kind == kVariable || o.kind == kDictValue || o.kind == kListValue) {
            try {
                hold(i, add.text[i], add.length[i]);
            } catch (...) {
                return -1;
            }
        }
    }
    bool option = last_word_returns(d, add);  // the handler's
    OxlinVar* v = !option && stands_now(interp, d, st) ? written_var(interp, d) : nullptr;
#ifdef KESMOOR_CACHE_CHECK
    std::string before = v && v->val ? v->val : "";
#else
    if (v) {
        if (_lend.interp == interp) oxlinDropLend();
        interp->result_kind = 0;
        interp->command_counter += commands;
        oxlinClearResult(interp);
        size_t len = oxlinValueLength(v), total = len;
        for (int i = 0; i < d.count; i++) total += add.length[i];
        char* value = oxlinTextAppendRoom(v, total);
        if (!value) return OXLIN_ERROR;  // as append's, with no report
        for (int i = 0; i < d.count; i++) {
            oxlinCopyBytes(value + len, add.text[i], add.length[i]);
            len += add.length[i];
        }
        oxlinTextAppendEnd(v, value, total);
        return OXLIN_OK;
    }
#endif
    // The words, each the pieces it joins.
    const char* text[2 + kMostPieces] = {d.script->text + d.word->start, d.script->text + d.name->start};
    size_t length[2 + kMostPieces] = {(size_t)d.word->length, (size_t)d.name->length};
    std::string joined[kMostPieces];
    int words = 2;
    for (int i = 0; i < d.count; i++) {
        if (d.word[2 + i].newword) {
            text[words] = add.text[i];
            length[words++] = add.length[i];
            continue;
        }
        std::string& w = joined[words - 2];
        try {
            if (w.empty()) w.assign(text[words - 1], length[words - 1]);
            w.append(add.text[i], add.length[i]);
        } catch (...) {
            oxlinReportException("oxlinEval", "Memory allocation");
            return OXLIN_ERROR;
        }
        text[words - 1] = w.c_str();
        length[words - 1] = w.size();
    }
    interp->command_counter += commands - 1;  // the operator and string brackets among the words
    int code = oxlinRunWords(interp, d.script, d.word, words, text, length, 0);
#ifdef KESMOOR_CACHE_CHECK
    // A plain variable must have grown by the words, the result empty.
    if (v) {
        std::string want = before;
        for (int i = 0; i < d.count; i++) want.append(add.text[i], add.length[i]);
        OxlinVar* now = oxlinFindVar(interp, d.name->named->name.c_str(), -1);
        const char* got = now && now->val ? now->val : "";
        if (code != OXLIN_OK || want != got || (interp->result && *interp->result))
            oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                               "direct run: code 0, the value %s, the result empty; text road: code %d, the value "
                               "%s, result %s",
                               oxlinQuotedText(want.c_str()).c_str(), code, oxlinQuotedText(got).c_str(),
                               oxlinQuotedText(interp->result).c_str());
    }
#endif
    return code;
}

// A staged expr's piece copied into its own spill, made at the first
// (which may throw, as may the copy).
[[gnu::noinline]] void spill_piece(std::unique_ptr<std::string[]>& spill, int i, OxlinExprPiece& piece,
                                   const char* text, size_t n) {
    if (!spill) spill.reset(new std::string[kMostExprPieces]);
    spill[i].assign(text, n);
    piece.text = spill[i].c_str();
    piece.length = n;
}

// A variable's piece of a staged expr after a bracket ran, made as the
// text road makes its word (its errors reported so), into its own spill:
// OXLIN_OK, or the code that ends the evaluation.
[[gnu::noinline]] int staged_variable(OxlinInterp* interp, const OxlinDirect& d, const OxlinOperand& o,
                                      OxlinExprPiece& piece, std::unique_ptr<std::string[]>& spill, int i) {
    try {
        if (!spill) spill.reset(new std::string[kMostExprPieces]);
        std::string& text = spill[i];
        int failed = oxlinVariableWord(interp, d.script, *o.code, text);
        if (failed) return failed;
        piece.text = text.c_str();
        piece.length = text.size();
    } catch (...) {
        oxlinReportException("oxlinEval", "Memory allocation");
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

// expr WORD... whose words hold brackets of any command (a staged expr
// form): the pieces are made in order as the text road makes them (a plain
// variable's text copied, a variable of another kind after a bracket made
// as the text road makes its word; each bracket run where the text road
// runs it, its result to its first NUL copied), then,
// while expr still names its built-in and nothing watches, the plan of their
// shape gives the value, which becomes the result as the command leaves it;
// otherwise the command runs on the words as the text road would run it.
// Every check that may refuse is made before the first bracket runs; -1
// then, and the text road runs the command. The check build runs expr on
// the words and compares what it gives with what the plan foretold.
[[gnu::noinline]] int run_expr_staged(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as expr's words begin
    Stage st{false, d.stands};
    OxlinExprPiece pieces[kMostExprPieces];
    // The texts that a bracket's run could change, copied: into room while
    // they fit, else each into its own spill.
    char room[256];
    size_t used = 0;
    std::unique_ptr<std::string[]> spill;  // made at the first text that does not fit
    auto hold = [&](int i, const char* text, size_t n) {
        if (__builtin_expect(used + n < sizeof room, 1)) {
            oxlinCopyBytes(room + used, text, n);
            room[used + n] = 0;
            pieces[i].text = room + used;
            pieces[i].length = n;
            used += n + 1;
        } else {
            spill_piece(spill, i, pieces[i], text, n);
        }
    };
    for (int i = 0; i < d.count; i++) {
        const OxlinOperand& o = d.values[i];
        OxlinExprPiece& piece = pieces[i];
        piece.literal = o.kind == kText;
        piece.known = false;
        if (o.kind == kText) {
            piece.text = o.text;
            piece.length = (size_t)o.length;
            continue;
        }
        if (o.kind == kVariable) {
            // As expr_answer reads it, copied; after a bracket, any other as
            // the text road reads it.
            OxlinVarSlot* slot = o.code->var;
            OxlinVar* v = slot_var(interp, slot, slot->name.c_str());
            size_t n = v ? oxlinValueLength(v) : 0;
            bool plain =
                v && v->type == OXLIN_VAR_AUTO && !v->is_pointer && own_copy(interp, v) && used + n < sizeof room;
            if (!plain && !st.ran) return -1;
#ifdef KESMOOR_CACHE_CHECK
            // After a bracket the check build takes the text road's word, which must be the plain text.
            if (st.ran) {
                std::string seen = plain ? std::string(v->val ? v->val : "", n) : std::string();
                int code = staged_variable(interp, d, o, pieces[i], spill, i);
                if (code != OXLIN_OK) return code;
                if (plain && seen != std::string(pieces[i].text, pieces[i].length))
                    oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                                       "direct run: $%s reads %s; text road: %s", slot->name.c_str(),
                                       oxlinQuotedText(seen.c_str()).c_str(),
                                       oxlinQuotedText(std::string(pieces[i].text, pieces[i].length).c_str()).c_str());
                continue;
            }
#else
            if (!plain) {
                int code = staged_variable(interp, d, o, pieces[i], spill, i);
                if (code != OXLIN_OK) return code;
                continue;
            }
#endif
            hold(i, v->val ? v->val : "", n);
            if (v->val && v->number_stamp == v->generation + 1 && v->number_stamp != 0) {
                oxlinCheckNumber(v);
                piece.known = true;
                piece.number = v->number;
            }
            continue;
        }
        st.ran = true;
        const char* r;
        if (int code = run_staged_bracket(interp, o, &r)) return code;
        try {
            hold(i, r, strlen(r));
        } catch (...) {
            oxlinReportException("oxlinEval", "Memory allocation");
            return OXLIN_ERROR;
        }
    }
    OxlinExprAnswer answer;
    bool planned = stands_now(interp, d, st) &&
                   oxlinExprPiecesAnswer(interp, *d.hint, pieces, d.count, d.starts, answer);
#ifndef KESMOOR_CACHE_CHECK
    if (planned) {
        begin_run(interp, d, 1 + answer.applies);
        interp->last_code = OXLIN_OK;
        oxlinSetResult(interp, answer.text, (int)answer.length);
        return OXLIN_OK;
    }
#endif
    return expr_on_pieces(interp, d, pieces, planned ? &answer : nullptr);
}

// The rest of a staged expr whose pieces are made: the command runs on the
// words they join, as the text road would run it. The check build compares
// what it gives with the plan's answer, when there is one.
[[gnu::noinline]] int expr_on_pieces(OxlinInterp* interp, const OxlinDirect& d, const OxlinExprPiece* pieces,
                                     const OxlinExprAnswer* answer) {
#ifndef KESMOOR_CACHE_CHECK
    (void)answer;  // only the check build compares
#endif
    // The words, each the pieces it joins.
    const char* text[1 + kMostExprPieces] = {d.script->text + d.word->start};
    size_t length[1 + kMostExprPieces] = {(size_t)d.word->length};
    std::string joined[kMostExprPieces];
    int words = 1;
    for (int i = 0; i < d.count; i++) {
        if ((d.starts >> i) & 1) {
            text[words] = pieces[i].text;
            length[words++] = pieces[i].length;
            continue;
        }
        std::string& w = joined[words - 2];
        try {
            if (w.empty()) w.assign(text[words - 1], length[words - 1]);
            w.append(pieces[i].text, pieces[i].length);
        } catch (...) {
            oxlinReportException("oxlinEval", "Memory allocation");
            return OXLIN_ERROR;
        }
        text[words - 1] = w.c_str();
        length[words - 1] = w.size();
    }
#ifdef KESMOOR_CACHE_CHECK
    std::string value = answer ? std::string(answer->text, answer->length) : std::string();
    int32_t counter = interp->command_counter;
#endif
    int code = oxlinRunWords(interp, d.script, d.word, words, text, length, 0);
#ifdef KESMOOR_CACHE_CHECK
    // The command must have given the value and counted the commands the plan foretold.
    const char* result = interp->result ? interp->result : "";
    if (answer && (code != OXLIN_OK || value != result || interp->command_counter - counter != 1 + answer->applies))
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "direct run of a staged expr: code 0, result %s, %d commands; text road: code %d, "
                           "result %s, %d commands",
                           oxlinQuotedText(value.c_str()).c_str(), (int)(1 + answer->applies), code,
                           oxlinQuotedText(result).c_str(), (int)(interp->command_counter - counter));
#endif
    return code;
}

// A staged operator as a command of its own: its operands in order, the
// brackets of commands run where the text road runs them, and its number
// as its direct run gives it, which becomes the result; or, as stage_op
// says, its run on its words. -1 (nothing ran) as stage_op answers it.
[[gnu::noinline]] int run_staged_op(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as the operator's words begin
    Stage st{false, d.stands};
    StagedWord value;
    int code = stage_op(interp, d, 0, st, value);
    if (code != OXLIN_OK || value.text) return code;  // -1: nothing ran; a text: the handler's result
    if (_lend.interp == interp) oxlinDropLend();
    return give_value(interp, nullptr, value.value);
}

// set NAME [COMMAND] of a bracket of any command but an operator: the
// bracket runs where the text road runs it, as set's last word, and its
// result, to its first NUL, is the value set writes into a plain variable,
// or into a new one it makes in the current frame (no "::" before the
// name), as its handler writes it. Otherwise, or when the bracket redefined
// set, began to watch or left a dictionary result for set, set runs on its
// words as the text road runs it. -1 (nothing ran) only when the form does
// not stand. The check build always runs set on its words, and compares.
[[gnu::noinline]] int run_set_script(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as set's words begin
    int code = oxlinEvalInner(interp, d.a.code->inner);  // compiled with the form
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
    interp->last_code = code;
    if (_lend.interp) oxlinEndLend();  // the result is set's word, copied
    const char* r = interp->result ? interp->result : "";
    size_t n = strlen(r);
    OxlinVarSlot* slot = d.name->named;
    const char* name = slot->name.c_str();
#ifndef KESMOOR_CACHE_CHECK
    Stage st{true, d.stands};
    if (interp->result_kind == 0 && stands_now(interp, d, st)) {
        OxlinVar* v = slot_var(interp, slot, name);
        if (plain_var(v)) {
            interp->command_counter++;
            if (oxlinSetValueOf(v, r, n) != 0) return OXLIN_ERROR;  // as set's, with no report
            v->size = (int32_t)n;
            v->changed = 1;
            if (interp->result) interp->result_len = (uint32_t)n;  // the value's text, as it is
            else oxlinSetResult(interp, "", 0);
            return OXLIN_OK;
        }
        if (!v && !(name[0] == ':' && name[1] == ':')) {
            uint64_t epoch = interp->core->var_epoch;
            if (OxlinVar* made = oxlinPushVar(interp, interp->callframe, name, slot->name.size(), r, n)) {
                oxlinFillVarSlot(interp, slot, epoch, made);
                interp->command_counter++;
                if (interp->result) interp->result_len = (uint32_t)n;
                else oxlinSetResult(interp, "", 0);
                return OXLIN_OK;
            }
        }
    }
#endif
    std::string word(r, n);  // set's last word, as the text road made it
    const char* text[3] = {d.script->text + d.word->start, d.script->text + d.name->start, word.c_str()};
    size_t length[3] = {(size_t)d.word->length, (size_t)d.name->length, n};
    code = oxlinRunWords(interp, d.script, d.word, 3, text, length, 0, true);
#ifdef KESMOOR_CACHE_CHECK
    // A set of a plain variable must have left the text as the variable's
    // value and the result.
    OxlinVar* v = oxlinFindVar(interp, name, -1);
    if (code == OXLIN_OK && v && v->type == OXLIN_VAR_AUTO && !v->parent && !v->is_pointer && !v->is_constant &&
        (strcmp(v->val ? v->val : "", word.c_str()) != 0 || strcmp(interp->result ? interp->result : "", word.c_str()) != 0))
        oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                           "the bracket gave %s; text road: %s, result %s", oxlinQuotedText(word.c_str()).c_str(),
                           oxlinRecordText(v).c_str(), oxlinQuotedText(interp->result).c_str());
#endif
    return code;
}

#ifndef KESMOOR_CACHE_CHECK
// give_incr_sum out of line, for run_incr_script.
[[gnu::noinline]] int write_incr_sum(OxlinInterp* interp, const OxlinDirect& d, OxlinVar* v, int64_t value,
                                     int64_t step) {
    return give_incr_sum(interp, d, v, value, step);
}
#endif

// incr NAME [COMMAND] of a bracket of any command no other form takes: the
// bracket runs where the text road runs it, as incr's last word; when its
// result, to its first NUL, is a plain decimal of at most 18 characters (as
// the handler's short road reads a step), incr still names its built-in,
// nothing watches and the variable incr's direct run finds holds a plain
// decimal, the sum is written as that run writes it. Otherwise incr runs on
// its words as the text road runs it. -1 (nothing ran) only when the form
// does not stand. The check build always runs incr on its words, and
// compares.
[[gnu::noinline]] int run_incr_script(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (nesting + d.depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, d)) return -1;
    interp->result_kind = 0;  // as incr's words begin
    int code = oxlinEvalInner(interp, d.a.code->inner);  // compiled with the form
    if (code != OXLIN_OK && code != OXLIN_RETURN && code != OXLIN_BREAK) return code;
    interp->last_code = code;
    const char* r = interp->result ? interp->result : "";
    size_t n = strlen(r);
    int64_t step = 0;
    bool number = n <= 18 && oxlinPlainDecimal(r, &step);
    Stage st{true, d.stands};
    OxlinVar* v = nullptr;
    int64_t value = 0;
    if (number && stands_now(interp, d, st)) {
        v = incr_target(interp, d);
        if (v && !oxlinVarPlainDecimal(v, &value)) v = nullptr;
    }
#ifndef KESMOOR_CACHE_CHECK
    if (v) {
        if (_lend.interp == interp) oxlinDropLend();
        interp->result_kind = 0;  // as incr's handler is called, whatever the bracket left
        interp->command_counter++;
        return write_incr_sum(interp, d, v, value, step);
    }
#endif
    std::string word(r, n);  // incr's last word, as the text road made it
    const char* words[3] = {d.script->text + d.word->start, d.script->text + d.name->start, word.c_str()};
    size_t length[3] = {(size_t)d.word->length, (size_t)d.name->length, n};
    code = oxlinRunWords(interp, d.script, d.word, 3, words, length, 0, true);
#ifdef KESMOOR_CACHE_CHECK
    // Where the direct run would have written, the variable and the result
    // must be the sum.
    if (v) {
        char digits[OXLIN_DECIMAL_ROOM + 1];
        char* end = digits + OXLIN_DECIMAL_ROOM;
        *end = 0;
        const char* want = oxlinSignedText(end, oxlinIntSum(value, step));
        OxlinVar* now = oxlinFindVar(interp, d.name->named->name.c_str(), -1);
        const char* got = now && now->val ? now->val : "";
        if (code != OXLIN_OK || strcmp(got, want) != 0 || strcmp(interp->result ? interp->result : "", want) != 0)
            oxlinCacheMismatch(interp, road_of(d).c_str(), oxlinCommandText(d.script, d.word),
                               "direct run: code 0, the value and the result %s; text road: code %d, the value "
                               "%s, result %s",
                               want, code, oxlinQuotedText(got).c_str(), oxlinQuotedText(interp->result).c_str());
    }
#endif
    return code;
}

}  // namespace

namespace {

// run_switch_form for a value bracket other than lindex: its text as a value
// word of lappend gets it.
[[gnu::noinline]] int run_switch_word(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    Additions add;
    int32_t commands = 0;
    if (!word_text(interp, d.a, add, 0, &commands)) return oxlinRunSwitchForm(interp, *d.sw, nesting);
#ifndef KESMOOR_CACHE_CHECK
    begin_run(interp, *d.a.inner, commands);
#endif
    return oxlinRunSwitchForm(interp, *d.sw, nesting, add.text[0], add.length[0]);
}

// switch (kSwitch): a value bracket that only reads (a) runs here, where it
// stands (in the evaluation the text road makes of it, one deeper), its
// text the value; else the form makes the value itself.
[[gnu::always_inline]] inline int run_switch_form(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (!tree_stands(interp, d)) return -1;
    if (!d.a.inner || nesting + d.depth > OXLIN_MAX_EVAL_NESTING || _eval_depth == 0)
        return oxlinRunSwitchForm(interp, *d.sw, nesting);
    const OxlinDirect& list = *d.a.inner;
    if (d.a.kind == kBracket) {
        // An operator: its number's digits.
        int64_t number;
        int32_t commands = 0;
        if (!value_of(interp, list, &number, &commands)) return oxlinRunSwitchForm(interp, *d.sw, nesting);
#ifndef KESMOOR_CACHE_CHECK
        begin_run(interp, list, commands);
#endif
        char digits[OXLIN_DECIMAL_ROOM + 1];
        char* end = digits + OXLIN_DECIMAL_ROOM;
        *end = 0;
        const char* text = oxlinSignedText(end, number);
        return oxlinRunSwitchForm(interp, *d.sw, nesting, text, (size_t)(end - text));
    }
    if (d.a.kind != kListValue || list.list->sub == OXLIN_LIST_LENGTH) return run_switch_word(interp, d, nesting);
    // lindex: the element where it lies in the list, or put together.
    OxlinListRead read;
    int32_t commands = 0;
    if (!list_read(interp, list, read, &commands)) return oxlinRunSwitchForm(interp, *d.sw, nesting);
#ifndef KESMOOR_CACHE_CHECK
    begin_run(interp, list, commands);
#endif
    return oxlinRunSwitchForm(interp, *d.sw, nesting, read.length ? read.text : "", read.length);
}

int run_switch(OxlinInterp* interp, OxlinDirect& d, int32_t nesting);

// The direct run of the form d: its result code, or -1 when the text road
// must run the command.
[[gnu::always_inline]] inline int run_form(OxlinInterp* interp, OxlinDirect* d, int32_t nesting,
                                           OxlinDirectCheck& check) {
    check.predicted = false;
    if (d->form >= kIncr) {
        if (d->form >= kLink) {
            if (d->form >= kIf) {
                if (d->form == kIf) return run_if(interp, *d, nesting);
                if (d->form == kSetScript) return run_set_script(interp, *d, nesting);
                if (d->form == kIncrScript) return run_incr_script(interp, *d, nesting);
                if (d->form == kSwitch) return run_switch(interp, *d, nesting);
                return run_return(interp, *d, nesting, check);
            }
            if (d->form == kStaged) return run_staged(interp, *d, nesting);
            return tree_stands(interp, *d) ? oxlinRunLinkForm(interp, *d->link, check) : -1;
        }
        return d->form == kIncr      ? run_incr(interp, *d, nesting, check)
               : d->form == kLappend ? run_lappend(interp, *d, nesting, check)
               : d->form == kSetWord ? run_set_word(interp, *d, nesting, check)
                                     : run_shaped(interp, *d, nesting, check);
    }
    if (d->staged) return run_staged_op(interp, *d, nesting);  // an operator (a staged set is kStaged)
    int32_t commands = 0;
    if (int found = predict(interp, *d, nesting, check, &commands); found != kPredicted)
        return found == kOtherTarget ? run_set_other(interp, *d, check.var, check) : -1;
#ifdef KESMOOR_CACHE_CHECK
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    begin_run(interp, *d, commands);
    return give_value(interp, check.var, check.value);
#endif
}

}  // namespace

int oxlinRunDirect(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, int32_t nesting,
                   OxlinDirectCheck& check) {
    OxlinDirect* d = c.direct ? c.direct : form_of(script, c, 0);
    if (d == &oxlin_no_direct || d == &oxlin_short_road || !d) return -1;
#ifdef KESMOOR_CACHE_CHECK
    check.form = d;
    check.script = script;
    check.first = &c;
#endif
    return run_form(interp, d, nesting, check);
}

bool oxlinBracketOnlyReads(OxlinInterp* interp, const OxlinCode& c) {
    const OxlinScript* inner = c.inner;
    if (!inner || inner->codes.empty() || oxlinDirectWatched(interp)) return false;
    const OxlinDirect* d = inner->codes[0].direct;
    if (!d || d == &oxlin_no_direct || d->stands != interp->core->command_epoch) return false;
    // A staged operator runs a bracket of any command on the way; llength,
    // lindex and split read a list and their index's operator only.
    if (d->form == kOp) return !d->staged && inner->codes.size() == 5;
    return (d->form == kList || (d->form == kMake && d->list->sub == OXLIN_LIST_SPLIT)) && one_command(inner);
}

bool oxlinReadingScriptNumber(OxlinInterp* interp, OxlinScript* script, int32_t nesting, int64_t* value,
                              int32_t* commands) {
    if (!script || !interp->core || oxlinDirectWatched(interp)) return false;
    // The form kept for a script of one command run once already, or worked out now.
    OxlinDirect* d = script->one;
    if (!d && (script->codes.empty() || !one_command(script) || !(d = form_of(script, script->codes[0], 0))))
        return false;
    if (nesting + d->depth > OXLIN_MAX_EVAL_NESTING) return false;
    if (d->form == kOp) {
        if (d->staged || !tree_stands(interp, *d)) return false;
        return operator_value(interp, *d, value, commands);
    }
    if (d->form != kList || !tree_stands(interp, *d)) return false;
    // An element's text that is a decimal as the operators write theirs.
    OxlinListRead read;
    if (!list_read_here(interp, *d, read, commands)) return false;
    if (d->list->sub == OXLIN_LIST_LENGTH) {
        *value = read.count;
        return true;
    }
    const char* t = read.text;
    size_t n = read.length;
    size_t sign = n > 0 && t[0] == '-';
    if (n == sign || n - sign > 18 || (t[sign] == '0' && (n - sign > 1 || sign))) return false;
    return oxlinPlainDecimalOf(t, n, value);
}

namespace {

uint8_t direct_kind(OxlinScript* script, int level);

// The braced bodies an if form may run, as nested as the bound allows, hold
// direct runs alone: the if runs no other script (but the conditions of a
// staged one, which it counts and holds as the general road would), and a
// script holding it may still run all of its commands directly (kDirectPure).
constexpr int kDeepestIf = 8;
bool if_runs_direct(const OxlinDirect& d, int level) {
    if (d.form != kIf || level >= kDeepestIf) return false;
    auto direct = [&](const OxlinCode* body) {
        OxlinScript* inner = body ? body->inner : nullptr;
        if (!inner) return !body;
        if (inner->all_direct == kDirectUnknown) inner->all_direct = direct_kind(inner, level + 1);
        return inner->all_direct == kDirectPure;
    };
    if (!direct(d.body) || !direct(d.other)) return false;
    for (int k = 1; k <= d.count; k++)
        if (!direct(&d.word[2 + 3 * k])) return false;
    return true;
}

// A switch whose value is a literal, a plain variable or a bracket that only
// reads, and whose arms run direct runs alone (or nothing: "-", an empty
// body), as nested as an if's bodies may be, runs no other script either.
bool switch_runs_direct(const OxlinDirect& d, int level) {
    if (d.form != kSwitch || level >= kDeepestIf || (oxlinSwitchValueBracket(*d.sw) && !d.a.inner)) return false;
    const OxlinSwitchBody& arms = oxlinSwitchFormArms(*d.sw);
    for (size_t i = 1; i < arms.words.size(); i += 2) {
        OxlinScript* inner = arms.scripts[i];
        if (!inner) {
            if (arms.words[i] == "-" || arms.words[i] == "{}") continue;
            return false;  // a word evaluated as text
        }
        if (inner->all_direct == kDirectUnknown) inner->all_direct = direct_kind(inner, level + 1);
        if (inner->all_direct != kDirectPure && inner->all_direct != kDirectEmpty) return false;
    }
    return true;
}

// How the script may run directly (oxlinDirectKind), its forms worked out
// here once for all of its commands; nothing but commands among its codes.
// level: the ifs whose bodies hold it.
[[gnu::noinline, gnu::cold]] uint8_t direct_kind(OxlinScript* script, int level) {
    int commands = 0;
    uint8_t kind = kDirectPure;
    for (OxlinCode* at = script->codes.data();; at++) {
        if (at->type == PT_EOL) continue;
        if (at->type == PT_EOF) {
            if (commands == 0) return kDirectEmpty;
            OxlinCode* first = script->codes.data();
            while (first->type == PT_EOL) first++;
            script->first_command = (int32_t)(first - script->codes.data());
            if (commands == 1 && first->direct == &oxlin_short_road) {
                int64_t value;
                script->sole_number = first->simple == 1 && first->type == PT_ESC && first->numeric &&
                                      oxlinPlainDecimalOf(script->text + first->start, (size_t)first->length, &value);
                return kDirectShort;
            }
            script->sole_operator = commands == 1 && kind == kDirectPure && first->direct->form == kOp;
            if (commands == 1 && kind == kDirectPure) script->one = first->direct;
            script->sole_out_of_line = commands == 1 && kind == kDirectPure &&
                                       (first->direct->form == kIncr || first->direct->form == kIf ||
                                        first->direct->form == kLappend);
            script->sole_incr = script->sole_out_of_line && first->direct->form == kIncr;
            return kind;
        }
        if (at->type == OXLIN_CODE_PARSE_ERROR || (!at->simple && !at->shaped)) return kDirectNone;
        const OxlinDirect* d = form_of(script, *at, 0);
        if (!d && at->direct != &oxlin_short_road) return kDirectNone;
        // if, return, a staged form and a short-road command run scripts or
        // end one: the script's run is counted in the nesting as the general
        // road counts it.
        if (!d || ((d->form >= kStaged || d->staged) && !if_runs_direct(*d, level) && !switch_runs_direct(*d, level)))
            kind = kDirectRuns;
        commands++;
        script->last_command = (int32_t)(at - script->codes.data());
        at += d ? d->pieces : at->simple;  // the command's PT_EOL
    }
}

}  // namespace

uint8_t oxlinWorkOutDirectKind(OxlinScript* script) { return script->all_direct = direct_kind(script, 0); }

namespace {
int run_pure_form(OxlinInterp* interp, OxlinDirect* d, int32_t nesting);
}  // namespace

int oxlinRunDirectScript(OxlinInterp* interp, OxlinScript* script, int32_t, OxlinCode** from) {
    *from = nullptr;
    if (script->all_direct == kDirectUnknown) script->all_direct = direct_kind(script, 0);
    if (script->all_direct != kDirectPure) return -1;
    return oxlinEvalPlain(interp, script);
}

namespace {

// The longest element a loop keeps as an integer too.
constexpr size_t kLongestElementNumber = 18;

// A loop's element given to the variable the slot finds, when a plain one,
// where it stands (oxlinRunElementPass): OXLIN_OK, OXLIN_ERROR when memory
// ran out, -1 for another variable (nothing done).
[[gnu::always_inline]] inline int give_element(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n);

// A plain variable found for a loop's element (no link or pointer), or NULL.
[[gnu::always_inline]] inline OxlinVar* element_var(OxlinInterp* interp, OxlinVarSlot* slot) {
    OxlinVar* v = oxlinSlotGetVar(interp, slot, slot->name.c_str());
    return v && v->type == OXLIN_VAR_AUTO && !v->parent && !v->is_pointer ? v : nullptr;
}

// The element written into such a variable, and kept as the integer too
// when it is a plain decimal: OXLIN_OK, or OXLIN_ERROR when memory ran out.
[[gnu::always_inline]] inline int store_element(OxlinVar* v, const char* text, size_t n) {
    if (oxlinStoreVarChars(v, text, n) != 0) return OXLIN_ERROR;
    int64_t number;
    if (n - 1 < kLongestElementNumber && oxlinPlainDecimalOf(text, n, &number)) oxlinKnowNumber(v, number);
    return OXLIN_OK;
}

[[gnu::always_inline]] inline int give_element(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n) {
    OxlinVar* v = element_var(interp, slot);
    return v ? store_element(v, text, n) : -1;
}

// The commands of a kDirectPure script run one after another, each by its
// form, when nothing watches, the nesting is below the bound and the
// interpreter has its core; a command refused runs on the general road, and
// the rest after it. nesting: evaluations running now, the script's own
// counted. Its code.
[[gnu::noinline]] int run_pure_script(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    OxlinCode* codes = script->codes.data();
    OxlinCode* last = codes + script->last_command;
    for (OxlinCode* at = codes + script->first_command;;) {
        OxlinDirectCheck check;
        OxlinDirect* d = at->direct;  // every command has its form
        int code = run_form(interp, d, nesting, check);
        if (code < 0) return oxlinEvalHeldFrom(interp, script, at > codes + script->first_command ? at : nullptr);
        if (code != OXLIN_OK || at == last) return code;
        // Past the command's PT_EOL to the next command. An empty command
        // between two adds nothing: the last run has made the result's kind
        // 0 already.
        at += d->pieces + 1;
        while (at->type == PT_EOL) at++;
        // Nothing a direct run does can change the switches tested before;
        // an if's body or a switch's arm may have run on the general road
        // (the only forms from kIf on that such a script holds).
        if (d->form >= kIf && oxlinDirectWatched(interp))
            return oxlinEvalHeldFrom(interp, script, at);
    }
}

// run_pure_script of a script: one of a single command whose form runs out
// of line (sole_out_of_line) is run by run_sole, without the frame the
// others need.
// A script of one incr, run without a second call.
[[gnu::noinline]] int run_sole_incr(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    OxlinDirect& d = *script->codes[(size_t)script->first_command].direct;
    OxlinDirectCheck check;
    check.predicted = false;
    int code = incr_here(interp, d, nesting, check);
    return code >= 0 ? code : oxlinEvalHeldFrom(interp, script, nullptr);
}
[[gnu::noinline]] int run_sole(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    OxlinDirect& d = *script->codes[(size_t)script->first_command].direct;
    OxlinDirectCheck check;
    check.predicted = false;
    int code = d.form == kIf ? run_if(interp, d, nesting) : run_lappend(interp, d, nesting, check);
    return code >= 0 ? code : oxlinEvalHeldFrom(interp, script, nullptr);
}
[[gnu::always_inline]] inline int run_pure(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    if (!script->sole_out_of_line) return run_pure_script(interp, script, nesting);
    return script->sole_incr ? run_sole_incr(interp, script, nesting) : run_sole(interp, script, nesting);
}

// The number of a condition script that is one plain decimal word
// (sole_number), first: as the general road evaluates it, the word is its
// result, written here only when it is 0 (see condition_number).
[[gnu::noinline]] bool literal_condition(OxlinInterp* interp, OxlinScript* script, const OxlinCode& first,
                                         int64_t* value) {
    const char* word = script->text + first.start;
    if (!oxlinPlainDecimalOf(word, (size_t)first.length, value)) return false;
#ifdef KESMOOR_CACHE_CHECK
    int code = oxlinEvalHeldFrom(interp, script, nullptr);
    const char* result = interp->result ? interp->result : "";
    if (code != OXLIN_OK || strlen(result) != (size_t)first.length || memcmp(result, word, (size_t)first.length) != 0)
        oxlinCacheMismatch(interp, "the direct run of a loop's condition", oxlinCommandText(script, &first),
                           "direct run: code 0, the condition gives %lld; text road: code %d, result %s",
                           (long long)*value, code, oxlinQuotedText(result).c_str());
#else
    // The general road replaces the result with the word (a loan ends, and
    // the result's kind is 0); nothing is counted.
    if (_lend.interp == interp) oxlinDropLend();
    interp->result_kind = 0;
    if (*value == 0) oxlinSetShortResult(interp, word, (uint32_t)first.length);
#endif
    return true;
}

// The number of a condition script of one operator (sole_operator) as its
// direct run gives it, where that runs it (false: nothing changed): counted
// as the evaluation of the script, its result written only when the number
// is 0, for a caller that runs a script next otherwise (which replaces it).
// The checks of run_pure_script hold.
[[gnu::always_inline]] inline bool condition_number(OxlinInterp* interp, OxlinScript* script, int32_t nesting,
                                                    int64_t* value) {
    OxlinCode& first = script->codes[(size_t)script->first_command];
    if (script->sole_number) return literal_condition(interp, script, first, value);
    OxlinDirect& d = *first.direct;
    OxlinDirectCheck check;
    int32_t commands = 0;
    if (predict(interp, d, nesting, check, &commands) != kPredicted) return false;
#ifdef KESMOOR_CACHE_CHECK
    // The condition runs on the text road (which compares its own direct
    // run), and what its result reads as must be the number's truth.
    int code = oxlinEvalHeldFrom(interp, script, nullptr);
    const char* result = interp->result ? interp->result : "";
    // The loops' readings of a result as zero: only signs, points and zeros; no leading integer but 0.
    bool zero_text = strspn(result, "+-.0") == strlen(result);
    if (code != OXLIN_OK || zero_text != (check.value == 0) ||
        (oxlinLeadingInteger(result) == 0) != (check.value == 0))
        oxlinCacheMismatch(interp, "the direct run of a loop's condition", oxlinCommandText(script, &first),
                           "direct run: code 0, the condition gives %lld; text road: code %d, result %s",
                           (long long)check.value, code, oxlinQuotedText(result).c_str());
#else
    begin_run(interp, d, commands);
    if (check.value == 0) give_value<false>(interp, nullptr, 0);
#endif
    *value = check.value;
    return true;
}

// A loop's body or step, as oxlinEvalPlain runs it, the nesting below the
// bound and the core there (something run before it in the pass may have
// begun to watch).
inline int run_pass_script(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    if (script && script->all_direct == kDirectPure && !oxlinDirectWatched(interp))
        return run_pure(interp, script, nesting);
    // Nothing to run, while no budget counts it.
    return script || _eval_budget.on ? oxlinEvalPlain(interp, script) : OXLIN_OK;
}

}  // namespace

int oxlinEvalPlain(OxlinInterp* interp, OxlinScript* script) {
    // Only a script known to run directly is run here (its kind is worked
    // out on its first evaluation, by the other road).
    if (!script || script->all_direct != kDirectPure) {
        if (script && script->all_direct >= kDirectRuns && g_eval_nesting < OXLIN_MAX_EVAL_NESTING)
            return oxlinEvalHeldRuns(interp, script);
        return oxlinEvalScriptWith(interp, script, 0, 0);
    }
    if (g_eval_nesting >= OXLIN_MAX_EVAL_NESTING || oxlinDirectWatched(interp) || !interp->core)
        return oxlinEvalHeldFrom(interp, script, nullptr);
    return run_pure(interp, script, g_eval_nesting + 1);
}

int oxlinEvalCondition(OxlinInterp* interp, OxlinScript* script, int64_t* value, bool* known) {
    *known = false;
    if (!script || g_eval_nesting >= OXLIN_MAX_EVAL_NESTING || oxlinDirectWatched(interp) || !interp->core)
        return oxlinEvalScript(interp, script);
    if (!(script->sole_operator || script->sole_number)) {
        // dict exists or a string comparison tells its truth as an if's condition does.
        int truth;
        int code = script->one ? oxlinRunTestScript(interp, script, g_eval_nesting + 1, &truth)
                               : oxlinEvalScript(interp, script);
        if (script->one && truth >= 0) {
            *value = truth;
            *known = true;
        }
        return code;
    }
    if (!condition_number(interp, script, g_eval_nesting + 1, value))
        return oxlinEvalHeldFrom(interp, script, nullptr);
    *known = true;
    return OXLIN_OK;
}

// The body of one pass of the element walks: by the direct runs while it is
// pure and nothing watches, else by the evaluator. The switches are tested
// anew in each pass: a command of the general road may have begun to watch.
[[gnu::always_inline]] inline int run_pass_body(OxlinInterp* interp, OxlinScript* body, bool pure) {
    return pure && g_eval_nesting < OXLIN_MAX_EVAL_NESTING && !oxlinDirectWatched(interp) && interp->core
               ? run_pure(interp, body, g_eval_nesting + 1)
               : oxlinEvalPlain(interp, body);
}

int oxlinRunElementPass(OxlinInterp* interp, OxlinVarSlot* slot, const char* text, size_t n, OxlinScript* body) {
    int given = give_element(interp, slot, text, n);
    if (given != OXLIN_OK) return given;
    return run_pass_body(interp, body, body && body->all_direct == kDirectPure);
}

int oxlinRunBarePasses(OxlinInterp* interp, OxlinVarSlot* slot, OxlinBareWalk& walk, OxlinScript* body) {
    bool pure = body && body->all_direct == kDirectPure;
    while (walk.next < walk.count) {
        const char* start;
        size_t length;
        oxlinBareElement(walk, walk.next, &start, &length);
        int code = give_element(interp, slot, start, length);
        if (code < 0) return OXLIN_PASSES_AT_TEST;
        walk.next++;
        if (code == OXLIN_OK) code = run_pass_body(interp, body, pure);
        if (code != OXLIN_OK) {
            walk.code = code;
            return OXLIN_PASSES_BODY;
        }
    }
    return OXLIN_PASSES_ENDED;
}

int oxlinRunGroupPasses(OxlinInterp* interp, OxlinVarSlot* const* slots, int count, OxlinBareWalk& walk,
                        OxlinScript* body) {
    OxlinVar* vars[OXLIN_GROUP_NAMES];  // the variable each slot finds in this pass
    if (count < 1 || count > OXLIN_GROUP_NAMES) return OXLIN_PASSES_AT_TEST;
    bool pure = body && body->all_direct == kDirectPure;
    while (walk.next < walk.count) {
        if (walk.count - walk.next < (uint32_t)count) return OXLIN_PASSES_AT_TEST;
        // Every variable is found before any is given its element.
        for (int j = 0; j < count; j++)
            if (!(vars[j] = element_var(interp, slots[j]))) return OXLIN_PASSES_AT_TEST;
        int code = OXLIN_OK;
        for (int j = 0; j < count && code == OXLIN_OK; j++) {
            const char* start;
            size_t length;
            oxlinBareElement(walk, walk.next + (uint32_t)j, &start, &length);
            code = store_element(vars[j], start, length);
        }
        walk.next += (uint32_t)count;
        if (code == OXLIN_OK) code = run_pass_body(interp, body, pure);
        if (code != OXLIN_OK) {
            walk.code = code;
            return OXLIN_PASSES_BODY;
        }
    }
    return OXLIN_PASSES_ENDED;
}

int oxlinRunPasses(OxlinInterp* interp, OxlinPasses& passes) {
    OxlinScript* test = passes.test;
    if (!test || !(test->sole_operator || test->sole_number) || !interp->core) {
        passes.never = true;
        return OXLIN_PASSES_AT_TEST;
    }
    for (;;) {
        // The switches are tested anew before each pass: a command of the
        // general road may have begun to watch.
        if (g_eval_nesting >= OXLIN_MAX_EVAL_NESTING || oxlinDirectWatched(interp)) return OXLIN_PASSES_AT_TEST;
        int32_t nesting = g_eval_nesting + 1;  // each script's own evaluation counted
        int64_t value;
        if (!condition_number(interp, test, nesting, &value)) return OXLIN_PASSES_AT_TEST;
        if (value == 0) return OXLIN_PASSES_ENDED;
        if ((passes.code = run_pass_script(interp, passes.body, nesting)) != OXLIN_OK) return OXLIN_PASSES_BODY;
        if ((passes.code = run_pass_script(interp, passes.step, nesting)) != OXLIN_OK) return OXLIN_PASSES_STEP;
    }
}

namespace {

// The passes of a loop in expression mode, each testing its condition by
// truth (1, 0, or -1 when the caller must test it) while the mode stays.
template <typename Truth>
[[gnu::always_inline]] inline int run_expr_passes(OxlinInterp* interp, OxlinPasses& passes, bool stepped,
                                                  Truth truth_of) {
    auto run = [&](OxlinScript* script) {
        if (script && script->all_direct == kDirectPure && g_eval_nesting < OXLIN_MAX_EVAL_NESTING &&
            !oxlinDirectWatched(interp) && interp->core)
            return run_pure(interp, script, g_eval_nesting + 1);
        return oxlinEvalHeldScript(interp, script);
    };
    for (;;) {
        if (_opt_expression_off) return OXLIN_PASSES_AT_TEST;
        int truth = truth_of();
        if (truth < 0) return OXLIN_PASSES_AT_TEST;
        if (truth == 0) return OXLIN_PASSES_ENDED;
        passes.code = run(passes.body);
        if (passes.code != OXLIN_OK) return OXLIN_PASSES_BODY;
        if (!stepped) continue;
        if ((passes.code = run(passes.step)) != OXLIN_OK) return OXLIN_PASSES_STEP;
    }
}

}  // namespace

int oxlinRunPairPasses(OxlinInterp* interp, const char* text, OxlinExprPair& pair, OxlinPasses& passes,
                       bool stepped) {
    return run_expr_passes(interp, passes, stepped, [&] { return oxlinExprPairTruth(interp, text, pair); });
}

int oxlinRunBracketPasses(OxlinInterp* interp, OxlinBracketCondition* cond, OxlinPasses& passes, bool stepped) {
    return run_expr_passes(interp, passes, stepped, [&] { return oxlinBracketConditionTruth(interp, cond); });
}

int oxlinRunOneForm(OxlinInterp* interp, OxlinScript* script, int32_t nesting) {
    if (!script->one || oxlinDirectWatched(interp) || !interp->core) return -2;
#ifdef KESMOOR_CACHE_CHECK
    // The form kept is the script's one command's.
    const OxlinCode* at = script->codes.data();
    while (at->type == PT_EOL) at++;
    const OxlinCode* end = at + at->direct->pieces;
    while (end->type == PT_EOL) end++;
    if (at->direct != script->one || end->type != PT_EOF || script->all_direct != kDirectPure)
        oxlinCacheMismatch(interp, "a script's one form", oxlinCommandText(script, at),
                           "the form kept is not the form of the script's one command");
#endif
    return run_pure_form(interp, script->one, nesting);
}

int oxlinRunTestScript(OxlinInterp* interp, OxlinScript* script, int32_t nesting, int* truth) {
    *truth = -1;
    // One operator command (no staged one), dict exists or a string
    // comparison, as the condition of a direct if.
    OxlinDirect* d = script->one;
    if (!d || oxlinDirectWatched(interp) || !interp->core ||
        !((d->form == kOp && !d->staged) || (d->form == kDict && d->dict->sub == OXLIN_DICT_EXISTS) ||
          (d->form == kString && oxlinStringCompares(d->str->sub))) ||
        nesting + d->depth > OXLIN_MAX_EVAL_NESTING || !tree_stands(interp, *d))
        return oxlinEvalScript(interp, script);
    int64_t value = 0;
    int32_t commands = 0;
    if (!condition_value(interp, *d, &value, &commands)) return oxlinEvalScript(interp, script);
#ifdef KESMOOR_CACHE_CHECK
    // The script runs on the text road (which compares its own direct run),
    // and its truth must be the one worked out.
    int code = oxlinEvalScript(interp, script);
    if (code != OXLIN_OK || (oxlinLeadingNumber(interp->result ? interp->result : "") != 0) != (value != 0))
        oxlinCacheMismatch(interp, "the direct run of a condition", oxlinCommandText(script, &script->codes[0]),
                           "direct run: the condition gives %lld; text road: code %d, the condition gives %s",
                           (long long)value, code, oxlinQuotedText(interp->result).c_str());
    return code;
#else
    begin_run(interp, *d, commands);
    // A true condition's result is replaced at once by the body that runs.
    if (value == 0) oxlinSetOperatorResult(interp, d->op, value);
    *truth = value != 0;
    return OXLIN_OK;
#endif
}

namespace {

// A form that runs no script, run out of oxlinRunForm.
[[gnu::noinline]] int run_pure_form(OxlinInterp* interp, OxlinDirect* d, int32_t nesting) {
    OxlinDirectCheck check;
    return run_form(interp, d, nesting, check);
}

// A switch: its arm may leave the result's kind as its body left it, which
// a separator after the command clears, as on the general road. In a script
// run directly alone (kDirectPure) it runs as in one of direct runs: counted
// in the nesting as its evaluation counts it, the result cleared first when
// it leads its script.
int run_switch(OxlinInterp* interp, OxlinDirect& d, int32_t nesting) {
    if (d.leads) oxlinClearResult(interp);
    NestingAtLeast counted(nesting);
    int code = run_switch_form(interp, d, nesting);
    if (code == OXLIN_OK && d.sep_after) interp->result_kind = 0;
    return code;
}

// What a return's run predicts where nothing compares it: oxlinRunForm's
// callers leave a refused command to the general road, which predicts anew.
OxlinDirectCheck g_unread_check;

}  // namespace

int oxlinRunForm(OxlinInterp* interp, OxlinCode& c, int32_t nesting) {
    OxlinDirect* d = c.direct;
    // The forms that run scripts are called from here, so that no frame of
    // this one stays on the stack while they run; the others out of line.
    if (d->form == kIf) return run_if(interp, *d, nesting);
    if (d->form < kStaged) return run_pure_form(interp, d, nesting);
    switch (d->form) {
    case kSwitch: return run_switch(interp, *d, nesting);
    case kReturn:
    case kReturnOp:
    case kReturnValue: return run_return(interp, *d, nesting, g_unread_check);
    case kStaged: return run_staged(interp, *d, nesting);
    case kSetScript: return run_set_script(interp, *d, nesting);
    case kIncrScript: return run_incr_script(interp, *d, nesting);
    default: return run_pure_form(interp, d, nesting);
    }
}

#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckDirect(OxlinInterp* interp, int code, const OxlinDirectCheck& check) {
    if (!check.predicted) return;
    const char* result = interp->result ? interp->result : "";
    if (check.links) {
        oxlinCheckLinks(interp, code, check, road_of(*check.form).c_str(),
                        oxlinCommandText(check.script, check.first).c_str());
        return;
    }
    if (check.element) {
        // set of an element: the element and the result are the word's text.
        char* found = nullptr;
        OxlinVar* a = check.var;
        if (code != OXLIN_OK || strcmp(result, check.text.c_str()) != 0 || a->type != OXLIN_VAR_ARRAY ||
            !a->table || !a->table->get(check.key.c_str(), &found) || strcmp(found ? found : "", check.text.c_str()) != 0)
            oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: code 0, result and element (%s) %s; text road: code %d, result %s, "
                               "element %s",
                               check.key.c_str(), oxlinQuotedText(check.text.c_str()).c_str(), code,
                               oxlinQuotedText(result).c_str(), oxlinQuotedText(found).c_str());
        return;
    }
    if (check.pair) {
        // dict set: the table holds the value at the key, and the result is the pair.
        auto word = [](const std::string& t) {
            if (t.empty()) return std::string("{}");
            return t.find(' ') != std::string::npos ? "{" + t + "}" : t;
        };
        std::string want = word(check.key) + " " + word(check.text);
        char* found = nullptr;
        OxlinVar* v = check.var;
        if (code != OXLIN_OK || want != result || v->type != OXLIN_VAR_DICT || !v->table ||
            !v->table->get(check.key.c_str(), &found) || check.text != (found ? found : ""))
            oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: code 0, result %s, the key %s holds %s; text road: code %d, result %s, "
                               "the key holds %s",
                               oxlinQuotedText(want.c_str()).c_str(), oxlinQuotedText(check.key.c_str()).c_str(),
                               oxlinQuotedText(check.text.c_str()).c_str(), code, oxlinQuotedText(result).c_str(),
                               oxlinQuotedText(found).c_str());
        return;
    }
    if (check.flow) {
        // return: its code and the word as the result; set: the variable's value too, or the one made.
        const OxlinVar* made = check.make ? oxlinFindVar(interp, check.name, -1) : nullptr;
        bool chain_holds = true;  // the variable, every target along a link's chain
        for (const OxlinVar* p = check.var; p; p = p->parent)
            if (check.text != (p->val ? p->val : "")) chain_holds = false;
        if (code != check.code || check.text != result || !chain_holds ||
            (check.make && (!made || check.text != (made->val ? made->val : ""))))
            oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: code %d, result %s; text road: code %d, result %s", check.code,
                               oxlinQuotedText(check.text.c_str()).c_str(), code, oxlinQuotedText(result).c_str());
        return;
    }
    if (check.appended) {
        // append: the value grew by the texts, and the result is empty.
        const char* value = check.var->val ? check.var->val : "";
        size_t n = strlen(value);
        if (code != OXLIN_OK || n != check.before + check.tail.size() ||
            memcmp(value + check.before, check.tail.data(), check.tail.size()) != 0 || *result)
            oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: code 0, the value (%zu bytes before) adds %s, the result is empty; text "
                               "road: code %d, the value (%zu bytes) ends %s, result %s",
                               check.before, oxlinQuotedText(check.tail.c_str()).c_str(), code, n,
                               oxlinQuotedText(value + (n < check.before ? n : check.before)).c_str(),
                               oxlinQuotedText(result).c_str());
        return;
    }
    if (check.list) {
        // lappend: the list grew by the words, and the result is the list.
        const char* list = check.var->val ? check.var->val : "";
        size_t n = strlen(list);
        if (code != OXLIN_OK || n != check.before + check.tail.size() ||
            memcmp(list + check.before, check.tail.data(), check.tail.size()) != 0 || strcmp(result, list) != 0)
            oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                               "direct run: code 0, the list (%zu bytes before) adds %s and is the result; text "
                               "road: code %d, the list (%zu bytes) ends %s, result %s",
                               check.before, oxlinQuotedText(check.tail.c_str()).c_str(), code, n,
                               oxlinQuotedText(list + (n < check.before ? n : check.before)).c_str(),
                               oxlinQuotedText(result).c_str());
        return;
    }
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    *end = 0;
    const char* want = oxlinSignedText(end, check.value);
    // A relation answers 1 or 0, which reads the same.
    if (code != OXLIN_OK || strcmp(result, want) != 0)
        oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                           "direct run: code 0, result %s; text road: code %d, result %s",
                           oxlinQuotedText(want).c_str(), code, oxlinQuotedText(result).c_str());
    // set: the variable, every target along a link's chain, or the one made.
    auto holds = [&](const OxlinVar* v, const char* name) {
        if (v && v->val && strcmp(v->val, want) == 0) return;
        oxlinCacheMismatch(interp, road_of(*check.form).c_str(), oxlinCommandText(check.script, check.first),
                           "direct run: %s holds %s; text road: it holds %s", v && v->name ? v->name : name,
                           oxlinQuotedText(want).c_str(), oxlinQuotedText(v ? v->val : nullptr).c_str());
    };
    for (const OxlinVar* v = check.var; v; v = v->parent) holds(v, "the variable");
    if (check.make) holds(oxlinFindVar(interp, check.name, -1), check.name);
}
#endif
