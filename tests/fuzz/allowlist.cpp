// The words a fuzzed script may use: only commands that neither reach outside
// the process nor wait. Absent on purpose: every command that starts a
// process or loads code (exec, @, shell, spawn, elevate, lib, http, source,
// load, run, interp, cli), autoexec and option (so autoexec stays off), every
// command that opens, writes, renames, deletes or creates a file or folder or
// changes directory, standard input and the keyboard, sleeps and waits
// (after, vwait, pause, sleep, doevents), sound, clipboard, dialogs, the
// console window, the help file and its prompt (help, find, prompt), the
// step prompt and what turns it on (halt, resume), the trace log (trace),
// util and dump (they wait for a key), the environment's writer and the
// system queries. A word that is added to the table later joins this list
// only after review.
#include "tests/fuzz/harness.h"

const char* const fuzz_allowed_words[] = {
    // operators
    "+", "-", "*", "/", "**", ">>", "<<", "%", "&", "|", "^", "&&", "||",
    ">", ">=", "<", "<=", "==", "!=",
    "*=", "+=", "-=", "/=", "&=", "|=", "^=",
    "eq", "ne", "lt", "gt", "le", "ge", "eqi", "nei", "lti", "gti", "lei", "gei", "eqn", "nen",
    "!", "++", "+++", "--", "decr", "incr", "~",
    // the command table, procedures, substitution, expressions
    "alias", "is_active", "rename", "undef",
    "level", "proc", "return", "result",
    "@>", "eval",
    "arity", "funct", "calc", "expr",
    // variables, scopes, value edits, arrays, dictionaries, stacks, the text store
    "=", "clear", "clearprocs", "const", "enum", "set", "setresult", "swap", "unset", "variable",
    "global", "static", "uplevel", "upvar",
    "append", "chain", "item", "let", "mid", "setat", "setc", "setl", "setr",
    "stack", "store",
    "inspect", "is_array", "type", "varname", "vars", "walk",
    "->", "=>", "=>>", "new", "struct",
    "array", "array_set", "dim",
    "array_to_list", "array_to_string", "list_to_array", "string_to_array",
    "dict",
    // pointers and raw memory (every address is checked against the block registry)
    "addressof", "addressofb", "free", "malloc", "memcpy", "memset", "ofaddress", "ofaddressb",
    "setb", "sizeof", "strptr", "sysfree",
    // queries and predicates
    "commands", "defined", "explain", "functions", "info", "is_alnum", "is_alpha", "is_command",
    "is_const", "is_digit", "is_empty", "is_list", "is_lower", "is_mod", "is_null", "is_numeric",
    "is_pointer", "is_proc", "is_punct", "is_set", "is_space", "is_static", "is_upper", "is_xdigit",
    "procs", "subst",
    // debugging that neither prompts nor writes files
    "assert", "checkheap", "debug", "dummy", "watch", "dumpmem",
    // lists
    "args", "join", "lassign", "lcount", "lindex", "list", "llength", "lmap", "lrand", "lrange",
    "range", "split", "in", "lappend", "lremove", "lreplace", "lreverse", "lsearch", "lset", "lsort",
    "ni",
    // conditionals, loops, trapping, jumps
    "?", "break", "continue", "do", "floop", "for", "foreach", "if", "loop", "on", "switch", "while",
    "K", "apply", "call", "catch", "cmdcount", "die", "error", "exit", "expand", "gosub", "goto",
    "goto_block", "pipe", "stop", "sub", "try",
    // numbers and values
    "all", "any", "asc", "atof", "bit", "bool", "ceil", "char", "chr", "comma", "double", "false",
    "fib", "float", "fmod", "fpart", "fraction", "ftoa", "hextoint", "inrange", "int", "integral",
    "long", "max", "mean", "median", "min", "mode", "precision", "rnd", "rndseq", "round", "sbool",
    "short", "signed", "srand", "true", "uchar", "uint", "ulong", "unsigned", "ushort", "vfract",
    "wide",
    // strings, search, compare, split
    "filter", "left", "len", "map", "match", "mids", "replacechar", "right", "slice", "string",
    "tab", "tolower", "toupper", "trim", "trimprefix", "trimsuffix", "trunc",
    ".", "<=>", "addslash", "charcount", "chartok", "chomp", "cmp", "concat", "content", "extract",
    "index", "instr", "lastchar", "makestr", "rinstr", "sc", "strchr", "stripto", "striptor",
    "strsplit", "strstr", "strstrr", "strto", "strtok", "strtor", "unwrap", "wchar_length",
    "wchar_to_string", "wrap",
    // formatted output and scanning, conversions and encodings
    "format", "printf", "scan",
    "base64", "baseconv", "binary", "bintoint", "convbase", "cvn", "decrypt", "encrypt", "escape",
    "fromhex", "inttobin", "inttohex", "inttooct", "ip_to_long", "iso_to_double", "long_to_ip",
    "md5", "mkn", "octtoint", "randomstr", "tohex", "unescape",
    // dates, times and the clock (reading it only)
    "ctime_to_double", "date", "date_to_ctime", "dateserial", "day_of_week", "double_to_ctime",
    "is_date", "is_dst", "is_leapyear", "now", "time", "clock", "ticks", "timer",
    // text on standard output and the screen model (standard output is thrown away)
    "box", "clreol", "cls", "gotoxy", "logo", "textcolor",
    "echo", "flush", "newline", "puts",
    // reading the environment, error texts, URL coding
    "getenv", "get_win_error", "win_error",
    "urldecode", "urlencode",
    nullptr,
};
