// The built-in command words and their registration at start-up.
//
// Every built-in word is one row of the table below, grouped
// by subject; a row whose handler is still nullptr is not registered. A new
// handler is entered by filling in its row.
#include "commands/register.h"

#include <cstring>

#include "commands/data/arrayconv.h"
#include "commands/data/data.h"
#include "commands/lang/flow.h"
#include "commands/lang/lang.h"
#include "commands/lang/numeric.h"
#include "commands/lang/textcmds.h"
#include "commands/lang/trapping.h"
#include "commands/system/system.h"
#include "interp/cmdtable.h"
#include "interp/expr.h"
#include "interp/procs.h"
#include "interp/subst.h"

const OxlinCommandRow _core_commands[] = {
    // Operators: the four families first, each family one handler
    // arithmetic
    {"+", oxlinCommandMathOp}, {"-", oxlinCommandMathOp}, {"*", oxlinCommandMathOp},
    {"/", oxlinCommandMathOp}, {"**", oxlinCommandMathOp}, {">>", oxlinCommandMathOp},
    {"<<", oxlinCommandMathOp}, {"%", oxlinCommandMathOp}, {"&", oxlinCommandMathOp},
    {"|", oxlinCommandMathOp}, {"^", oxlinCommandMathOp}, {"&&", oxlinCommandMathOp},
    {"||", oxlinCommandMathOp},
    // relational
    {">", oxlinCommandRelational}, {">=", oxlinCommandRelational},
    {"<", oxlinCommandRelational}, {"<=", oxlinCommandRelational},
    {"==", oxlinCommandRelational}, {"!=", oxlinCommandRelational},
    // compound assignment
    {"*=", oxlinCommandCombiMath}, {"+=", oxlinCommandCombiMath}, {"-=", oxlinCommandCombiMath},
    {"/=", oxlinCommandCombiMath}, {"&=", oxlinCommandCombiMath}, {"|=", oxlinCommandCombiMath},
    {"^=", oxlinCommandCombiMath},
    // string comparison
    {"eq", oxlinCommandStrRelational}, {"ne", oxlinCommandStrRelational},
    {"lt", oxlinCommandStrRelational}, {"gt", oxlinCommandStrRelational},
    {"le", oxlinCommandStrRelational}, {"ge", oxlinCommandStrRelational},
    {"eqi", oxlinCommandStrRelational}, {"nei", oxlinCommandStrRelational},
    {"lti", oxlinCommandStrRelational}, {"gti", oxlinCommandStrRelational},
    {"lei", oxlinCommandStrRelational}, {"gei", oxlinCommandStrRelational},
    {"eqn", oxlinCommandStrRelational}, {"nen", oxlinCommandStrRelational},
    // the other operator commands
    {"!", oxlinCommandNot}, {"++", oxlinCommandIncr}, {"+++", oxlinCommandTriplePlus},
    {"--", oxlinCommandIncr}, {"decr", oxlinCommandIncr}, {"incr", oxlinCommandIncr},
    {"~", oxlinCommandNot},
    // The command table
    {"alias", oxlinCommandAlias}, {"is_active", oxlinCommandIsActive},
    {"rename", oxlinCommandRename}, {"undef", oxlinCommandUndef},
    // Procedures
    {"level", oxlinCommandLevel}, {"proc", oxlinCommandProc}, {"return", oxlinCommandReturn},
    // Substitution
    {"@>", oxlinCommandSubstEval}, {"eval", oxlinCommandEval},
    // Expression evaluator
    {"arity", oxlinCommandArity}, {"funct", oxlinCommandFunct},
    // Expression compiler
    {"calc", nullptr}, {"expr", nullptr},
    // Script loading
    {"interp", nullptr}, {"load", nullptr}, {"result", nullptr}, {"run", nullptr},
    {"source", nullptr},
    // Command line and help
    {"find", nullptr}, {"help", nullptr}, {"prompt", nullptr},
    // Scopes and links
    {"global", nullptr}, {"static", nullptr}, {"uplevel", nullptr}, {"upvar", nullptr},
    // Creating and deleting variables
    {"=", oxlinCommandSet}, {"clear", oxlinCommandClear}, {"clearprocs", oxlinCommandClearProcs},
    {"const", oxlinCommandConst}, {"enum", oxlinCommandEnum}, {"set", oxlinCommandSet},
    {"setresult", oxlinCommandSetResult}, {"swap", oxlinCommandSwap}, {"unset", oxlinCommandUnset},
    {"variable", oxlinCommandSet},
    // Value edits and assignment forms
    {"append", nullptr}, {"chain", nullptr}, {"item", nullptr}, {"let", nullptr},
    {"mid", nullptr}, {"setat", nullptr}, {"setc", nullptr}, {"setl", nullptr},
    {"setr", nullptr},
    // Variable introspection
    {"inspect", nullptr}, {"is_array", nullptr}, {"type", nullptr}, {"varname", nullptr},
    {"vars", nullptr}, {"walk", nullptr},
    // Arrays
    {"array", oxlinCommandArray}, {"array_set", oxlinCommandArraySet}, {"dim", oxlinCommandDim},
    // Array conversions
    {"array_to_list", oxlinCommandArrayToList}, {"array_to_string", oxlinCommandArrayToString},
    {"list_to_array", oxlinCommandListToArray}, {"string_to_array", oxlinCommandStringToArray},
    // Dictionaries
    {"dict", nullptr},
    // Stack variables and the text store
    {"stack", nullptr}, {"store", nullptr},
    // Structs
    {"->", nullptr}, {"=>", nullptr}, {"=>>", nullptr}, {"new", nullptr}, {"struct", nullptr},
    // Pointers and raw memory
    {"addressof", nullptr}, {"addressofb", nullptr}, {"free", nullptr}, {"malloc", nullptr},
    {"memcpy", nullptr}, {"memset", nullptr}, {"ofaddress", nullptr}, {"ofaddressb", nullptr},
    {"setb", nullptr}, {"sizeof", nullptr}, {"strptr", nullptr}, {"sysfree", nullptr},
    // Lists: build and read
    {"args", nullptr}, {"join", nullptr}, {"lassign", nullptr}, {"lcount", nullptr},
    {"lindex", nullptr}, {"list", nullptr}, {"llength", nullptr}, {"lmap", nullptr},
    {"lrand", nullptr}, {"lrange", nullptr}, {"range", nullptr}, {"split", nullptr},
    // Lists: edit, search and sort
    {"in", nullptr}, {"lappend", nullptr}, {"lremove", nullptr}, {"lreplace", nullptr},
    {"lreverse", nullptr}, {"lsearch", nullptr}, {"lset", nullptr}, {"lsort", nullptr},
    {"ni", nullptr},
    // Interpreter options
    {"autoexec", oxlinCommandAutoexec}, {"option", oxlinCommandOption},
    // Conditionals and loops
    {"?", oxlinCommandTernary}, {"break", oxlinCommandBreakContinue},
    {"continue", oxlinCommandBreakContinue}, {"do", oxlinCommandDo}, {"floop", oxlinCommandFloop},
    {"for", oxlinCommandFor}, {"foreach", oxlinCommandForeach}, {"if", oxlinCommandIf},
    {"loop", oxlinCommandLoop}, {"on", oxlinCommandOn}, {"switch", oxlinCommandSwitch},
    {"while", oxlinCommandWhile},
    // Error trapping, termination, subroutines and jumps
    {"K", oxlinCommandK}, {"after", oxlinCommandAfter}, {"apply", oxlinCommandApply},
    {"call", oxlinCommandCall},
    {"catch", oxlinCommandCatch}, {"cmdcount", oxlinCommandCmdcount}, {"die", oxlinCommandDie},
    {"error", oxlinCommandError}, {"exit", oxlinCommandExit}, {"expand", oxlinCommandExpand},
    {"gosub", oxlinCommandGosub}, {"goto", oxlinCommandGoto},
    {"goto_block", oxlinCommandGotoBlock}, {"pipe", oxlinCommandPipe}, {"stop", oxlinCommandStop},
    {"sub", oxlinCommandSub}, {"try", oxlinCommandTry}, {"vwait", oxlinCommandVwait},
    // Numbers and values
    {"all", oxlinCommandAll}, {"any", oxlinCommandAny}, {"asc", oxlinCommandAsc},
    {"atof", oxlinCommandAtof}, {"bit", oxlinCommandBit}, {"bool", oxlinCommandBool},
    {"ceil", oxlinCommandCeil}, {"char", oxlinCommandTypeCast}, {"chr", oxlinCommandChr},
    {"comma", oxlinCommandComma}, {"double", oxlinCommandTypeCast}, {"false", oxlinCommandBool},
    {"fib", oxlinCommandFib}, {"float", oxlinCommandTypeCast}, {"fmod", oxlinCommandFmod},
    {"fpart", oxlinCommandFPart}, {"fraction", oxlinCommandFraction}, {"ftoa", oxlinCommandFtoa},
    {"hextoint", oxlinCommandHextoint}, {"inrange", oxlinCommandInrange},
    {"int", oxlinCommandTypeCast}, {"integral", oxlinCommandFraction},
    {"long", oxlinCommandTypeCast}, {"max", oxlinCommandMinMax}, {"mean", oxlinCommandMean},
    {"median", oxlinCommandMedian}, {"min", oxlinCommandMinMax}, {"mode", oxlinCommandMode},
    {"precision", oxlinCommandPrecision}, {"rnd", oxlinCommandRnd}, {"rndseq", oxlinCommandRndseq},
    {"round", oxlinCommandRound}, {"sbool", oxlinCommandBool}, {"short", oxlinCommandTypeCast},
    {"signed", oxlinCommandTypeCast}, {"srand", oxlinCommandSrand}, {"true", oxlinCommandBool},
    {"uchar", oxlinCommandTypeCast}, {"uint", oxlinCommandTypeCast},
    {"ulong", oxlinCommandTypeCast}, {"unsigned", oxlinCommandTypeCast},
    {"ushort", oxlinCommandTypeCast}, {"vfract", oxlinCommandVfract},
    {"wide", oxlinCommandTypeCast},
    // Strings
    {"filter", oxlinCommandFilter}, {"left", oxlinCommandLeft}, {"len", oxlinCommandLen},
    {"map", oxlinCommandMap}, {"match", oxlinCommandMatch}, {"mids", oxlinCommandMids},
    {"replacechar", oxlinCommandReplacechar}, {"right", oxlinCommandRight},
    {"slice", oxlinCommandSlice}, {"string", oxlinCommandString}, {"tab", oxlinCommandTab},
    {"tolower", oxlinCommandTolower}, {"toupper", oxlinCommandToupper},
    {"trim", oxlinCommandTrim}, {"trimprefix", oxlinCommandTrimprefix},
    {"trimsuffix", oxlinCommandTrimsuffix}, {"trunc", oxlinCommandTrunc},
    // Formatted output and scanning
    {"format", nullptr}, {"printf", nullptr}, {"scan", nullptr},
    // Conversions and encodings
    {"base64", nullptr}, {"baseconv", nullptr}, {"binary", nullptr}, {"bintoint", nullptr},
    {"convbase", nullptr}, {"cvn", nullptr}, {"decrypt", nullptr}, {"encrypt", nullptr},
    {"escape", nullptr}, {"fromhex", nullptr}, {"inttobin", nullptr}, {"inttohex", nullptr},
    {"inttooct", nullptr}, {"ip_to_long", nullptr}, {"iso_to_double", nullptr},
    {"long_to_ip", nullptr}, {"md5", nullptr}, {"md5_file", nullptr}, {"mkn", nullptr},
    {"octtoint", nullptr}, {"randomstr", nullptr}, {"tohex", nullptr}, {"unescape", nullptr},
    // Search, compare and split
    {".", nullptr}, {"<=>", nullptr}, {"addslash", nullptr}, {"charcount", nullptr},
    {"chartok", nullptr}, {"chomp", nullptr}, {"cmp", nullptr}, {"concat", nullptr},
    {"content", nullptr}, {"extract", nullptr}, {"index", nullptr}, {"instr", nullptr},
    {"lastchar", nullptr}, {"makestr", nullptr}, {"rinstr", nullptr}, {"sc", nullptr},
    {"strchr", nullptr}, {"stripto", nullptr}, {"striptor", nullptr}, {"strsplit", nullptr},
    {"strstr", nullptr}, {"strstrr", nullptr}, {"strto", nullptr}, {"strtok", nullptr},
    {"strtor", nullptr}, {"unwrap", nullptr}, {"wchar_length", nullptr},
    {"wchar_to_string", nullptr}, {"wrap", nullptr},
    // Introspection and predicates
    {"commands", nullptr}, {"defined", nullptr}, {"explain", nullptr}, {"functions", nullptr},
    {"info", nullptr}, {"is_alnum", nullptr}, {"is_alpha", nullptr}, {"is_command", nullptr},
    {"is_const", nullptr}, {"is_digit", nullptr}, {"is_empty", nullptr}, {"is_list", nullptr},
    {"is_lower", nullptr}, {"is_mod", nullptr}, {"is_null", nullptr}, {"is_numeric", nullptr},
    {"is_pointer", nullptr}, {"is_proc", nullptr}, {"is_punct", nullptr}, {"is_set", nullptr},
    {"is_space", nullptr}, {"is_static", nullptr}, {"is_upper", nullptr},
    {"is_xdigit", nullptr}, {"procs", nullptr}, {"subst", nullptr},
    // Tracing and debugging
    {"assert", nullptr}, {"checkheap", nullptr}, {"cli", nullptr}, {"debug", nullptr},
    {"dummy", nullptr}, {"halt", nullptr}, {"resume", nullptr}, {"trace", nullptr},
    {"util", nullptr}, {"watch", nullptr},
    // Dumps
    {"dump", nullptr}, {"dumpmem", nullptr},
    // Console screen and window
    {"box", oxlinCommandBox}, {"clreol", oxlinCommandClreol}, {"cls", oxlinCommandCls},
    {"console", oxlinCommandConsole}, {"gotoxy", oxlinCommandGotoxy}, {"logo", oxlinCommandLogo},
    {"screen", oxlinCommandScreen}, {"textcolor", oxlinCommandTextcolor},
    // Text output and streams
    {"close", oxlinCommandClose}, {"echo", oxlinCommandEcho}, {"eof", oxlinCommandEof},
    {"flush", oxlinCommandFlush}, {"gets", oxlinCommandGets}, {"newline", oxlinCommandNewline},
    {"open", oxlinCommandOpen}, {"puts", oxlinCommandPuts}, {"read", oxlinCommandRead},
    {"rewind", oxlinCommandRewind}, {"tell", oxlinCommandTell},
    // Keyboard and waiting
    {"doevents", oxlinCommandDoevents}, {"getkey", oxlinCommandGetkey},
    {"inkey", oxlinCommandInkey}, {"input", oxlinCommandInput}, {"pause", oxlinCommandPause},
    {"sleep", oxlinCommandSleep}, {"waitkey", oxlinCommandWaitkey},
    // Sound, clipboard and dialogs
    {"beep", oxlinCommandBeep}, {"clipboard", oxlinCommandClipboard},
    {"get_fileopen", oxlinCommandGetFile}, {"get_filesave", oxlinCommandGetFile},
    {"get_folder", oxlinCommandGetFolder}, {"inputbox", oxlinCommandInputbox},
    {"msgbox", oxlinCommandMsgbox}, {"play_wav", oxlinCommandPlayWav},
    {"stop_wav", oxlinCommandStopWav},
    // Whole files
    {"copyfile", nullptr}, {"filesize", nullptr}, {"input_csv", nullptr},
    {"movefile", nullptr}, {"readfile", nullptr}, {"ren", nullptr}, {"unlink", nullptr},
    {"writefile", nullptr},
    // Directories and paths
    {"cd", nullptr}, {"chdir", nullptr}, {"getcwd", nullptr}, {"glob", nullptr},
    {"is_dir", nullptr}, {"is_file", nullptr}, {"link_to_path", nullptr}, {"ls", nullptr},
    {"md", nullptr}, {"mkdir", nullptr}, {"mkdirs", nullptr}, {"mktemp", nullptr},
    {"normal_path", nullptr}, {"pwd", nullptr}, {"rmdir", nullptr},
    // Files
    {"file", nullptr},
    // Dates and times
    {"ctime_to_double", nullptr}, {"date", nullptr}, {"date_to_ctime", nullptr},
    {"dateserial", nullptr}, {"day_of_week", nullptr}, {"double_to_ctime", nullptr},
    {"is_date", nullptr}, {"is_dst", nullptr}, {"is_leapyear", nullptr}, {"now", nullptr},
    {"time", nullptr},
    // Clock and timers
    {"clock", nullptr}, {"ticks", nullptr}, {"timer", nullptr},
    // Processes and environment
    {"@", oxlinCommandExec}, {"elevate", oxlinCommandElevate}, {"exec", oxlinCommandExec},
    {"getenv", oxlinCommandGetenv}, {"setenv", oxlinCommandSetenv},
    {"shell", oxlinCommandShell}, {"spawn", oxlinCommandSpawn},
    // System information
    {"diskfree", oxlinCommandDiskfree}, {"diskstat", oxlinCommandDiskstat},
    {"disktype", oxlinCommandDisktype}, {"get_win_error", oxlinCommandGetWinError},
    {"getsid", oxlinCommandGetsid}, {"hostname", oxlinCommandHostname},
    {"is_admin", oxlinCommandIsAdmin}, {"is_elevated", oxlinCommandIsElevated},
    {"mem_used", oxlinCommandMemUsed}, {"pid", oxlinCommandPid}, {"tid", oxlinCommandPid},
    {"username", oxlinCommandUsername}, {"win_error", oxlinCommandWinError},
    // Loadable command modules
    {"lib", nullptr},
    // HTTP and URL coding
    {"http", oxlinCommandHttp}, {"urldecode", oxlinCommandUrlDecode},
    {"urlencode", oxlinCommandUrlEncode},
};

const int _core_command_count = (int)(sizeof _core_commands / sizeof _core_commands[0]);

int oxlinRegisterCoreCommands(OxlinInterp* interp, int leave_out_exit) {
    SourceLineGuard line(2130);
    int failed = oxlinRegisterTable(interp, _core_commands, _core_command_count, "exit");
    // exit goes in last, and only when asked for.
    for (int i = 0; !leave_out_exit && i < _core_command_count; i++)
        if (strcmp(_core_commands[i].name, "exit") == 0 &&
            oxlinRegisterTable(interp, &_core_commands[i], 1, nullptr) == 1)
            failed = 1;
    // What the core runs itself.
    interp->hooks.exec = oxlinCommandExec;
    interp->hooks.unset = oxlinCommandUnset;
    interp->hooks.register_words = oxlinRegisterCoreCommands;
    return failed;
}
