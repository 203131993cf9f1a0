// What the process, the user, the machine and its drives are: pid, tid,
// username, is_elevated, is_admin, getsid, diskfree, disktype, diskstat,
// mem_used, hostname, get_win_error, win_error; and the version text and new
// GUID texts that info shows.
#pragma once

struct OxlinInterp;

// pid and tid: the process id under "pid", the thread id under any other word.
int oxlinCommandPid(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUsername(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsElevated(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsAdmin(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetsid(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMemUsed(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetWinError(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWinError(OxlinInterp* interp, int argc, char** argv, void* privdata);

int oxlinCommandDiskfree(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDisktype(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDiskstat(OxlinInterp* interp, int argc, char** argv, void* privdata);

// hostname and the network items of info: argv[0] is the item word
// ("hostname", "domain", "adapter_count", "ip_address", ... without regard
// to case), argv[1] the adapter index when given.
int oxlinCommandHostname(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The system's version text as a new heap string (free it with strfree):
// list gives the braced list form, veronly the version number alone,
// truever the version as major.minor.
char* GetWinVerString(int list, int veronly, int truever);
// info winver: the words after "winver" ("-list", "-vernum", "-truever",
// any case; others are ignored) choose the form; the text is the result.
int oxlinInfoWinver(OxlinInterp* interp, int count, char** words);
// A new GUID text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" as a new heap
// string (free it with strfree), or NULL when the system gives none.
char* GetGuidString();
