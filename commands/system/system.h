// The system, console and file commands: one handler each (several serve
// more than one word and tell them apart by the command word), and the few
// routines of the family that others call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct OxlinInterp;

// Console screen: textcolor, gotoxy, cls, clreol, box, screen, logo; and
// console, the window, the buffer, the cursor and the screen's text and colours
int oxlinCommandTextcolor(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGotoxy(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCls(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClreol(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandScreen(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLogo(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandConsole(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Text output to standard output and to streams: puts, echo, newline. Every
// line end written there is CR LF; nothing translates it.
int oxlinCommandPuts(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandEcho(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandNewline(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Streams named by handles (the table is in commands/system/streams.h)
int oxlinCommandOpen(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClose(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandEof(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFlush(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGets(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRead(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRewind(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTell(OxlinInterp* interp, int argc, char** argv, void* privdata);
// The seek subcommand of file: words from "seek" on (handle, offset, origin).
int oxlinCommandFileSeek(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Keyboard: inkey, getkey, waitkey, pause, input; waiting: sleep, doevents
int oxlinCommandInkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWaitkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandPause(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInput(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSleep(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDoevents(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Sound: play_wav and stop_wav (one WAV sound at a time, played while the
// script goes on) and beep (a tone that takes its duration)
int oxlinCommandPlayWav(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStopWav(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBeep(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The clipboard: reading, setting, appending to and clearing the text
// clipboard, and putting the console screen's text there
int oxlinCommandClipboard(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Dialogs: msgbox, inputbox, get_folder, and get_fileopen and get_filesave
// (one handler that tells them apart by the command word)
int oxlinCommandMsgbox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInputbox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetFolder(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetFile(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Whole files by name: readfile, input_csv (comma-separated values as list
// text, commands/system/csvlist.h), writefile, filesize, ren and movefile
// (which never replace a file), copyfile and unlink (deletes the files a
// pattern matches). A failed write, copy or move never loses a file.
int oxlinCommandReadfile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInputCsv(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWritefile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFilesize(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRen(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMovefile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCopyfile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUnlink(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Directories and paths. getcwd and pwd share a handler, as do cd and chdir,
// and md and mkdir. The exists subcommand of file has no command of its own.
int oxlinCommandGetcwd(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCd(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMd(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMkdirs(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRmdir(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMktemp(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsFile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsDir(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFileExists(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandNormalPath(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLinkToPath(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGlob(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLs(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The entries that match a pattern's name part in its folder and in every
// folder below (depth first, names in byte order), each one text appended to
// entries: with longform its creation time (UTC) and size first, with
// withpath its folder before its name. Only entries whose attribute bits
// meet the mask are taken; once maximum (> 0) entries are there no further
// folder is entered. Answers the number of entries.
int32_t ListDirectory(const char* pattern, bool withpath, bool longform,
                      std::vector<std::string>* entries, int32_t maximum, uint32_t mask);

// file: the ensemble on paths, files and streams
int oxlinCommandFile(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Processes and environment: exec and @ run the words as an operating-system
// command line (the evaluator's fallback for a word that names no command
// while autoexec is on); shell, spawn, elevate, setenv, getenv
int oxlinCommandExec(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandShell(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSpawn(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandElevate(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetenv(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetenv(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The output of a child read from its pipe in blocks of up to 4096 bytes
// until the pipe reports its end; with echo each block is also written to
// standard output. A block whose first byte is zero is not kept. NULL when
// nothing was kept; the caller frees the text (strfree).
struct ProcessCapture;
char* ReadPipeOutput(ProcessCapture* child, int echo);

// System information. pid and tid: the process id under "pid", the thread
// id under any other word.
int oxlinCommandPid(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsAdmin(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetsid(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMemUsed(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetWinError(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWinError(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDiskfree(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDisktype(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDiskstat(OxlinInterp* interp, int argc, char** argv, void* privdata);
// hostname, username, is_elevated and the version text are in
// commands/common/machine.h: info answers them too.

// Loadable command modules: lib loads, lists and unloads them.
int oxlinCommandLib(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The web client: http fetches a resource with one GET or HEAD request.
int oxlinCommandHttp(OxlinInterp* interp, int argc, char** argv, void* privdata);

// URL form coding: new heap strings that the caller frees; UrlEncode of NULL
// is NULL.
char* UrlEncode(const char* text);
char* UrlDecode(const char* text);
int oxlinCommandUrlEncode(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUrlDecode(OxlinInterp* interp, int argc, char** argv, void* privdata);
