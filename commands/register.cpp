// The built-in command words and their registration at start-up.
//
// Every built-in word is one row of the table below, one row a line, grouped
// by subject; a row whose handler is still nullptr is not registered. A new
// handler is entered by filling in its row.
#include "commands/register.h"

#include <cstring>

#include "commands/common/apply.h"
#include "commands/common/dump.h"
#include "commands/common/machine.h"
#include "commands/common/md5file.h"
#include "commands/data/arrayconv.h"
#include "commands/data/data.h"
#include "commands/data/lists.h"
#include "commands/lang/conversions.h"
#include "commands/lang/debugging.h"
#include "commands/lang/dumps.h"
#include "commands/lang/flow.h"
#include "commands/lang/formatting.h"
#include "commands/lang/lang.h"
#include "commands/lang/numeric.h"
#include "commands/lang/reflection.h"
#include "commands/lang/strcmds.h"
#include "commands/lang/textcmds.h"
#include "commands/lang/trapping.h"
#include "commands/system/datetime.h"
#include "commands/system/system.h"
#include "interp/cli.h"
#include "interp/cmdtable.h"
#include "interp/compiler.h"
#include "interp/expr.h"
#include "interp/help.h"
#include "interp/loading.h"
#include "interp/procs.h"
#include "interp/subst.h"

// One row per built-in word: the word, its handler and, for some rows, a third field
// (OXLIN_WORDS_READ, OXLIN_WORDS_TABLE or OXLIN_WORDS_BY_ROW) that the other rows leave out.
// Several words share one handler: the thirteen arithmetic operators all go to oxlinCommandMathOp,
// and pairs such as cd and chdir, md and mkdir, getcwd and pwd, or pid and tid name the same
// function. A new word is added by adding a row here; its group comment decides only where it
// sits, since registration walks the table in order.
const OxlinCommandRow _core_commands[] = {
    // Operators: the four families first, each family one handler
    // arithmetic
    {"+", oxlinCommandMathOp},
    {"-", oxlinCommandMathOp},
    {"*", oxlinCommandMathOp},
    {"/", oxlinCommandMathOp},
    {"**", oxlinCommandMathOp},
    {">>", oxlinCommandMathOp},
    {"<<", oxlinCommandMathOp},
    {"%", oxlinCommandMathOp},
    {"&", oxlinCommandMathOp},
    {"|", oxlinCommandMathOp},
    {"^", oxlinCommandMathOp},
    {"&&", oxlinCommandMathOp},
    {"||", oxlinCommandMathOp},
    // relational
    {">", oxlinCommandRelational},
    {">=", oxlinCommandRelational},
    {"<", oxlinCommandRelational},
    {"<=", oxlinCommandRelational},
    {"==", oxlinCommandRelational},
    {"!=", oxlinCommandRelational},
    // compound assignment
    {"*=", oxlinCommandCombiMath},
    {"+=", oxlinCommandCombiMath},
    {"-=", oxlinCommandCombiMath},
    {"/=", oxlinCommandCombiMath},
    {"&=", oxlinCommandCombiMath},
    {"|=", oxlinCommandCombiMath},
    {"^=", oxlinCommandCombiMath},
    // string comparison
    {"eq", oxlinCommandStrRelational},
    {"ne", oxlinCommandStrRelational},
    {"lt", oxlinCommandStrRelational},
    {"gt", oxlinCommandStrRelational},
    {"le", oxlinCommandStrRelational},
    {"ge", oxlinCommandStrRelational},
    {"eqi", oxlinCommandStrRelational},
    {"nei", oxlinCommandStrRelational},
    {"lti", oxlinCommandStrRelational},
    {"gti", oxlinCommandStrRelational},
    {"lei", oxlinCommandStrRelational},
    {"gei", oxlinCommandStrRelational},
    {"eqn", oxlinCommandStrRelational},
    {"nen", oxlinCommandStrRelational},
    // the other operator commands
    {"!", oxlinCommandNot},
    {"++", oxlinCommandIncr},
    {"+++", oxlinCommandTriplePlus},
    {"--", oxlinCommandIncr},
    {"decr", oxlinCommandIncr},
    {"incr", oxlinCommandIncr},
    {"~", oxlinCommandNot},
    // The command table
    {"alias", oxlinCommandAlias},
    {"is_active", oxlinCommandIsActive},
    {"rename", oxlinCommandRename},
    {"undef", oxlinCommandUndef},
    // Procedures
    {"level", oxlinCommandLevel},
    {"proc", oxlinCommandProc},
    {"return", oxlinCommandReturn},
    // Substitution
    {"@>", oxlinCommandSubstEval},
    {"eval", oxlinCommandEval},
    // Expression evaluator
    {"arity", oxlinCommandArity},
    {"funct", oxlinCommandFunct},
    // Expression compiler
    {"calc", oxlinCommandCalc},
    {"expr", oxlinCommandExpr},
    // Script loading
    {"interp", oxlinCommandInterp},
    {"load", oxlinCommandLoad},
    {"result", oxlinCommandResult},
    {"run", oxlinCommandRun},
    {"source", oxlinCommandSource},
    // Command line and help
    {"find", oxlinCommandFind},
    {"help", oxlinCommandHelp},
    {"prompt", oxlinCommandPrompt},
    // Scopes and links
    {"global", oxlinCommandGlobal},
    {"static", oxlinCommandStatic},
    {"uplevel", oxlinCommandUplevel},
    {"upvar", oxlinCommandUpvar},
    // Creating and deleting variables
    {"=", oxlinCommandSet},
    {"clear", oxlinCommandClear},
    {"clearprocs", oxlinCommandClearProcs},
    {"const", oxlinCommandConst},
    {"enum", oxlinCommandEnum},
    {"set", oxlinCommandSet},
    {"setresult", oxlinCommandSetResult},
    {"swap", oxlinCommandSwap},
    {"unset", oxlinCommandUnset},
    {"variable", oxlinCommandSet},
    // Value edits and assignment forms
    {"append", oxlinCommandAppend},
    {"chain", oxlinCommandChain},
    {"item", oxlinCommandItem},
    {"let", oxlinCommandLet},
    {"mid", oxlinCommandMid},
    {"setat", oxlinCommandSetat},
    {"setc", oxlinCommandSetc},
    {"setl", oxlinCommandSetl},
    {"setr", oxlinCommandSetr},
    // Variable records and listings
    {"inspect", oxlinCommandInspect},
    {"is_array", oxlinCommandIsArray},
    {"type", oxlinCommandType},
    {"varname", oxlinCommandVarname},
    {"vars", oxlinCommandVars},
    {"walk", oxlinCommandWalk},
    // Arrays
    {"array", oxlinCommandArray},
    {"array_set", oxlinCommandArraySet},
    {"dim", oxlinCommandDim},
    // Array conversions
    {"array_to_list", oxlinCommandArrayToList},
    {"array_to_string", oxlinCommandArrayToString},
    {"list_to_array", oxlinCommandListToArray},
    {"string_to_array", oxlinCommandStringToArray},
    // Dictionaries
    {"dict", oxlinCommandDict, OXLIN_WORDS_TABLE},
    // Stack variables and the text store
    {"stack", oxlinCommandStack},
    {"store", oxlinCommandStore},
    // Structs
    {"->", oxlinCommandStructItem},
    {"=>", oxlinCommandStructPut},
    {"=>>", oxlinCommandStructDereference},
    {"new", oxlinCommandNew},
    {"struct", oxlinCommandStruct},
    // Pointers and raw memory
    {"addressof", oxlinCommandAddressOf},
    {"addressofb", oxlinCommandAddressOfb},
    {"free", oxlinCommandMemOp},
    {"malloc", oxlinCommandMemOp},
    {"memcpy", oxlinCommandMemOp},
    {"memset", oxlinCommandMemOp},
    {"ofaddress", oxlinCommandOfAddress},
    {"ofaddressb", oxlinCommandOfAddressb},
    {"setb", oxlinCommandSetb},
    {"sizeof", oxlinCommandSizeOf},
    {"strptr", oxlinCommandAddressOfb},
    {"sysfree", oxlinCommandSysFree},
    // Lists: build and read
    {"args", oxlinCommandList},
    {"join", oxlinCommandJoin, OXLIN_WORDS_READ},
    {"lassign", oxlinCommandLAssign},
    {"lcount", oxlinCommandLCount},
    {"lindex", oxlinCommandLIndex, OXLIN_WORDS_READ},
    {"list", oxlinCommandList},
    {"llength", oxlinCommandLLength, OXLIN_WORDS_READ},
    {"lmap", oxlinCommandLMap},
    {"lrand", oxlinCommandLRand},
    {"lrange", oxlinCommandLRange, OXLIN_WORDS_READ},
    {"range", oxlinCommandRange},
    {"split", oxlinCommandSplit, OXLIN_WORDS_READ},
    // Lists: edit, search and sort
    {"in", oxlinCommandIn},
    {"lappend", oxlinCommandLAppend},
    {"lremove", oxlinCommandLRemove},
    {"lreplace", oxlinCommandLReplace},
    {"lreverse", oxlinCommandLReverse},
    {"lsearch", oxlinCommandLSearch, OXLIN_WORDS_READ},
    {"lset", oxlinCommandLSet},
    {"lsort", oxlinCommandLSort},
    {"ni", oxlinCommandIn},
    // Interpreter options
    {"autoexec", oxlinCommandAutoexec},
    {"option", oxlinCommandOption},
    // Conditionals and loops
    {"?", oxlinCommandTernary},
    {"break", oxlinCommandBreakContinue},
    {"continue", oxlinCommandBreakContinue},
    {"do", oxlinCommandDo},
    {"floop", oxlinCommandFloop},
    {"for", oxlinCommandFor},
    {"foreach", oxlinCommandForeach, OXLIN_WORDS_READ},
    {"if", oxlinCommandIf},
    {"loop", oxlinCommandLoop},
    {"on", oxlinCommandOn},
    {"switch", oxlinCommandSwitch},
    {"while", oxlinCommandWhile},
    // Error trapping, termination, subroutines and jumps
    {"K", oxlinCommandK},
    {"after", oxlinCommandAfter},
    {"apply", oxlinCommandApply},
    {"call", oxlinCommandCall},
    {"catch", oxlinCommandCatch},
    {"cmdcount", oxlinCommandCmdcount},
    {"die", oxlinCommandDie},
    {"error", oxlinCommandError},
    {"exit", oxlinCommandExit},
    {"expand", oxlinCommandExpand},
    {"gosub", oxlinCommandGosub},
    {"goto", oxlinCommandGoto},
    {"goto_block", oxlinCommandGotoBlock},
    {"pipe", oxlinCommandPipe},
    {"stop", oxlinCommandStop},
    {"sub", oxlinCommandSub},
    {"try", oxlinCommandTry},
    {"vwait", oxlinCommandVwait},
    // Numbers and values
    {"all", oxlinCommandAll},
    {"any", oxlinCommandAny},
    {"asc", oxlinCommandAsc},
    {"atof", oxlinCommandAtof},
    {"bit", oxlinCommandBit},
    {"bool", oxlinCommandBool},
    {"ceil", oxlinCommandCeil},
    {"char", oxlinCommandTypeCast},
    {"chr", oxlinCommandChr},
    {"comma", oxlinCommandComma},
    {"double", oxlinCommandTypeCast},
    {"false", oxlinCommandBool},
    {"fib", oxlinCommandFib},
    {"float", oxlinCommandTypeCast},
    {"fmod", oxlinCommandFmod},
    {"fpart", oxlinCommandFPart},
    {"fraction", oxlinCommandFraction},
    {"ftoa", oxlinCommandFtoa},
    {"hextoint", oxlinCommandHextoint},
    {"inrange", oxlinCommandInrange},
    {"int", oxlinCommandTypeCast},
    {"integral", oxlinCommandFraction},
    {"long", oxlinCommandTypeCast},
    {"max", oxlinCommandMinMax},
    {"mean", oxlinCommandMean},
    {"median", oxlinCommandMedian},
    {"min", oxlinCommandMinMax},
    {"mode", oxlinCommandMode},
    {"precision", oxlinCommandPrecision},
    {"rnd", oxlinCommandRnd},
    {"rndseq", oxlinCommandRndseq},
    {"round", oxlinCommandRound},
    {"sbool", oxlinCommandBool},
    {"short", oxlinCommandTypeCast},
    {"signed", oxlinCommandTypeCast},
    {"srand", oxlinCommandSrand},
    {"true", oxlinCommandBool},
    {"uchar", oxlinCommandTypeCast},
    {"uint", oxlinCommandTypeCast},
    {"ulong", oxlinCommandTypeCast},
    {"unsigned", oxlinCommandTypeCast},
    {"ushort", oxlinCommandTypeCast},
    {"vfract", oxlinCommandVfract},
    {"wide", oxlinCommandTypeCast},
    // Strings
    {"filter", oxlinCommandFilter},
    {"left", oxlinCommandLeft, OXLIN_WORDS_READ},
    {"len", oxlinCommandLen, OXLIN_WORDS_READ},
    {"map", oxlinCommandMap},
    {"match", oxlinCommandMatch, OXLIN_WORDS_READ},
    {"mids", oxlinCommandMids, OXLIN_WORDS_READ},
    {"replacechar", oxlinCommandReplacechar},
    {"right", oxlinCommandRight, OXLIN_WORDS_READ},
    {"slice", oxlinCommandSlice, OXLIN_WORDS_READ},
    {"string", oxlinCommandString, OXLIN_WORDS_BY_ROW},
    {"tab", oxlinCommandTab},
    {"tolower", oxlinCommandTolower},
    {"toupper", oxlinCommandToupper},
    {"trim", oxlinCommandTrim},
    {"trimprefix", oxlinCommandTrimprefix},
    {"trimsuffix", oxlinCommandTrimsuffix},
    {"trunc", oxlinCommandTrunc},
    // Formatted output and scanning
    {"format", oxlinCommandFormat},
    {"printf", oxlinCommandPrintf},
    {"scan", oxlinCommandScan},
    // Conversions and encodings
    {"base64", oxlinCommandBase64},
    {"baseconv", oxlinCommandBaseconv},
    {"binary", oxlinCommandBinary},
    {"bintoint", oxlinCommandBintoint},
    {"convbase", oxlinCommandConvbase},
    {"cvn", oxlinCommandCvnMkn},
    {"decrypt", oxlinCommandDecrypt},
    {"encrypt", oxlinCommandEncrypt},
    {"escape", oxlinCommandEscape},
    {"fromhex", oxlinCommandFromhex},
    {"inttobin", oxlinCommandInttobin},
    {"inttohex", oxlinCommandInttohex},
    {"inttooct", oxlinCommandInttooct},
    {"ip_to_long", oxlinCommandIpToLong},
    {"iso_to_double", oxlinCommandIsoToDouble},
    {"long_to_ip", oxlinCommandLongToIp},
    {"md5", oxlinCommandMd5},
    {"md5_file", oxlinCommandMd5File},
    {"mkn", oxlinCommandCvnMkn},
    {"octtoint", oxlinCommandOcttoint},
    {"randomstr", oxlinCommandRandomstr},
    {"tohex", oxlinCommandTohex},
    {"unescape", oxlinCommandUnescape},
    // Search, compare and split
    {".", oxlinCommandDot},
    {"<=>", oxlinCommandCompare},
    {"addslash", oxlinCommandAddslash},
    {"charcount", oxlinCommandCharcount},
    {"chartok", oxlinCommandChartok},
    {"chomp", oxlinCommandChomp},
    {"cmp", oxlinCommandCmp},
    {"concat", oxlinCommandConcat},
    {"content", oxlinCommandContent},
    {"extract", oxlinCommandExtract},
    {"index", oxlinCommandIndex},
    {"instr", oxlinCommandInstr},
    {"lastchar", oxlinCommandLastchar},
    {"makestr", oxlinCommandMakestr},
    {"rinstr", oxlinCommandRinstr},
    {"sc", oxlinCommandSc},
    {"strchr", oxlinCommandStrchr},
    {"stripto", oxlinCommandStripto},
    {"striptor", oxlinCommandStriptor},
    {"strsplit", oxlinCommandStrsplit},
    {"strstr", oxlinCommandStrstr},
    {"strstrr", oxlinCommandRinstr},
    {"strto", oxlinCommandStrto},
    {"strtok", oxlinCommandStrtok},
    {"strtor", oxlinCommandStrtor},
    {"unwrap", oxlinCommandUnwrap},
    {"wchar_length", oxlinCommandWcharLength},
    {"wchar_to_string", oxlinCommandWcharToString},
    {"wrap", oxlinCommandWrap},
    // Queries and predicates
    {"commands", oxlinCommandCommands},
    {"defined", oxlinCommandDefined},
    {"explain", oxlinCommandExplain},
    {"functions", oxlinCommandFunctions},
    {"info", oxlinCommandInfo},
    {"is_alnum", oxlinCommandIsCharClass},
    {"is_alpha", oxlinCommandIsCharClass},
    {"is_command", oxlinCommandIsCommand},
    {"is_const", oxlinCommandIsConst},
    {"is_digit", oxlinCommandIsCharClass},
    {"is_empty", oxlinCommandIsEmpty},
    {"is_list", oxlinCommandIsList},
    {"is_lower", oxlinCommandIsCharClass},
    {"is_mod", oxlinCommandIsMod},
    {"is_null", oxlinCommandIsNull},
    {"is_numeric", oxlinCommandIsNumeric},
    {"is_pointer", oxlinCommandIsPointer},
    {"is_proc", oxlinCommandIsProc},
    {"is_punct", oxlinCommandIsCharClass},
    {"is_set", oxlinCommandIsSet},
    {"is_space", oxlinCommandIsCharClass},
    {"is_static", oxlinCommandIsStatic},
    {"is_upper", oxlinCommandIsCharClass},
    {"is_xdigit", oxlinCommandIsCharClass},
    {"procs", oxlinCommandProcs},
    {"subst", oxlinCommandSubst},
    // Tracing and debugging
    {"assert", oxlinCommandAssert},
    {"checkheap", oxlinCommandCheckheap},
    {"cli", oxlinCommandCli},
    {"debug", oxlinCommandDebug},
    {"dummy", oxlinCommandDummy},
    {"halt", oxlinCommandHaltResume},
    {"resume", oxlinCommandHaltResume},
    {"trace", oxlinCommandTrace},
    {"util", oxlinCommandUtil},
    {"watch", oxlinCommandWatch},
    // Dumps
    {"dump", oxlinCommandDump},
    {"dumpmem", oxlinCommandDumpmem},
    // Console screen and window
    {"box", oxlinCommandBox},
    {"clreol", oxlinCommandClreol},
    {"cls", oxlinCommandCls},
    {"console", oxlinCommandConsole},
    {"gotoxy", oxlinCommandGotoxy},
    {"logo", oxlinCommandLogo},
    {"screen", oxlinCommandScreen},
    {"textcolor", oxlinCommandTextcolor},
    // Text output and streams
    {"close", oxlinCommandClose},
    {"echo", oxlinCommandEcho},
    {"eof", oxlinCommandEof},
    {"flush", oxlinCommandFlush},
    {"gets", oxlinCommandGets},
    {"newline", oxlinCommandNewline},
    {"open", oxlinCommandOpen},
    {"puts", oxlinCommandPuts},
    {"read", oxlinCommandRead},
    {"rewind", oxlinCommandRewind},
    {"tell", oxlinCommandTell},
    // Keyboard and waiting
    {"doevents", oxlinCommandDoevents},
    {"getkey", oxlinCommandGetkey},
    {"inkey", oxlinCommandInkey},
    {"input", oxlinCommandInput},
    {"pause", oxlinCommandPause},
    {"sleep", oxlinCommandSleep},
    {"waitkey", oxlinCommandWaitkey},
    // Sound, clipboard and dialogs
    {"beep", oxlinCommandBeep},
    {"clipboard", oxlinCommandClipboard},
    {"get_fileopen", oxlinCommandGetFile},
    {"get_filesave", oxlinCommandGetFile},
    {"get_folder", oxlinCommandGetFolder},
    {"inputbox", oxlinCommandInputbox},
    {"msgbox", oxlinCommandMsgbox},
    {"play_wav", oxlinCommandPlayWav},
    {"stop_wav", oxlinCommandStopWav},
    // Whole files
    {"copyfile", oxlinCommandCopyfile},
    {"filesize", oxlinCommandFilesize},
    {"input_csv", oxlinCommandInputCsv},
    {"movefile", oxlinCommandMovefile},
    {"readfile", oxlinCommandReadfile},
    {"ren", oxlinCommandRen},
    {"unlink", oxlinCommandUnlink},
    {"writefile", oxlinCommandWritefile},
    // Directories and paths
    {"cd", oxlinCommandCd},
    {"chdir", oxlinCommandCd},
    {"getcwd", oxlinCommandGetcwd},
    {"glob", oxlinCommandGlob},
    {"is_dir", oxlinCommandIsDir},
    {"is_file", oxlinCommandIsFile},
    {"link_to_path", oxlinCommandLinkToPath},
    {"ls", oxlinCommandLs},
    {"md", oxlinCommandMd},
    {"mkdir", oxlinCommandMd},
    {"mkdirs", oxlinCommandMkdirs},
    {"mktemp", oxlinCommandMktemp},
    {"normal_path", oxlinCommandNormalPath},
    {"pwd", oxlinCommandGetcwd},
    {"rmdir", oxlinCommandRmdir},
    // Files
    {"file", oxlinCommandFile},
    // Dates and times
    {"ctime_to_double", oxlinCommandCtimeToDouble},
    {"date", oxlinCommandDate},
    {"date_to_ctime", oxlinCommandDateToCtime},
    {"dateserial", oxlinCommandDateserial},
    {"day_of_week", oxlinCommandDayOfWeek},
    {"double_to_ctime", oxlinCommandDoubleToCtime},
    {"is_date", oxlinCommandIsDate},
    {"is_dst", oxlinCommandIsDst},
    {"is_leapyear", oxlinCommandIsLeapyear},
    {"now", oxlinCommandNow},
    {"time", oxlinCommandTime},
    // Clock and timers
    {"clock", oxlinCommandClock},
    {"ticks", oxlinCommandTicks},
    {"timer", oxlinCommandTimer},
    // Processes and environment
    {"@", oxlinCommandExec},
    {"elevate", oxlinCommandElevate},
    {"exec", oxlinCommandExec},
    {"getenv", oxlinCommandGetenv},
    {"setenv", oxlinCommandSetenv},
    {"shell", oxlinCommandShell},
    {"spawn", oxlinCommandSpawn},
    // System information
    {"diskfree", oxlinCommandDiskfree},
    {"diskstat", oxlinCommandDiskstat},
    {"disktype", oxlinCommandDisktype},
    {"get_win_error", oxlinCommandGetWinError},
    {"getsid", oxlinCommandGetsid},
    {"hostname", oxlinCommandHostname},
    {"is_admin", oxlinCommandIsAdmin},
    {"is_elevated", oxlinCommandIsElevated},
    {"mem_used", oxlinCommandMemUsed},
    {"pid", oxlinCommandPid},
    {"tid", oxlinCommandPid},
    {"username", oxlinCommandUsername},
    {"win_error", oxlinCommandWinError},
    // Loadable command modules
    {"lib", oxlinCommandLib},
    // HTTP and URL coding
    {"http", oxlinCommandHttp},
    {"urldecode", oxlinCommandUrlDecode},
    {"urlencode", oxlinCommandUrlEncode},
};

// The row count is worked out here, where the array's full size is known, so rows can be added or
// removed without editing a number. Other files see only the size-less extern declaration and
// cannot take sizeof of it, so they must use this count.
const int _core_command_count = (int)(sizeof _core_commands / sizeof _core_commands[0]);

// The result comes from two passes over the same table. The first registers every row except the
// one named exit. The second scans every row and registers each exit row alone. A nonzero
// leave_out_exit makes the loop condition false before the first row, so exit is never entered.
// The loop does not stop at the first exit row, so a second exit row would also be registered. The
// hooks are set whether or not a registration failed, and the caller learns of any failure only
// through the returned flag.
int oxlinRegisterCoreCommands(OxlinInterp* interp, int leave_out_exit) {
    // The guard is a local object, so it stays alive until the function returns. It therefore
    // covers both registration passes and the three hook assignments below.
    SourceLineGuard line(2130);
    // failed starts as whatever the first pass returns. The exit pass can only raise it to 1,
    // never clear it. For example, if the first pass returns 0 but registering exit returns 1, the
    // function returns 1. If the first pass returns 1 and exit registers, the function still
    // returns 1.
    int failed = oxlinRegisterTable(interp, _core_commands, _core_command_count, "exit");
    // exit goes in last, and only when asked for.
    for (int i = 0; !leave_out_exit && i < _core_command_count; i++)
        if (strcmp(_core_commands[i].name, "exit") == 0 &&
            oxlinRegisterTable(interp, &_core_commands[i], 1, nullptr) == 1)
            failed = 1;
    // What the core runs itself.
    interp->hooks.exec = oxlinCommandExec;
    // The hooks are written after the command words are in the table. They point straight at the
    // handler functions rather than at table entries, so renaming or undefining the exec or unset
    // words leaves these hooks unchanged.
    interp->hooks.unset = oxlinCommandUnset;
    // This hook points back at this same function. Any code that reads hooks.register_words can
    // then fill a new interpreter with the same built-in words, and that interpreter gets these
    // same three hooks in turn.
    interp->hooks.register_words = oxlinRegisterCoreCommands;
    return failed;
}
