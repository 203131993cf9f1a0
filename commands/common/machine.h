// What the system commands answer and info answers too: the system's version
// text, the network items, the logon name and the elevation.
#pragma once

struct OxlinInterp;

// The system's version text as a new heap string (free it with strfree):
// list gives the braced list form, veronly the version number alone,
// truever the version as major.minor.
char* GetWinVerString(int list, int veronly, int truever);
// info winver: the words after "winver" ("-list", "-vernum", "-truever",
// any case; others are ignored) choose the form; the text is the result.
int oxlinInfoWinver(OxlinInterp* interp, int count, char** words);

// hostname: argv[0] is the item word ("hostname", "domain",
// "adapter_count", "ip_address", ... without regard to case), argv[1] the
// adapter index when given.
int oxlinCommandHostname(OxlinInterp* interp, int argc, char** argv, void* privdata);
// The network items of info, one handler each for hostname and
// adapter_count and one for all the others; argv[0] is the item word as
// written, argv[1] the adapter index when given.
int oxlinNetworkHostname(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinNetworkAdapterCount(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinNetworkItem(OxlinInterp* interp, int argc, char** argv, void* privdata);

// username: the logon name; is_elevated: 1 when the process runs elevated.
int oxlinCommandUsername(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsElevated(OxlinInterp* interp, int argc, char** argv, void* privdata);
