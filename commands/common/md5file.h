// md5_file: the MD5 digest of a file's bytes, which file md5 answers too.
#pragma once

struct OxlinInterp;

// md5_file FILENAME: 32 lower-case hex digits, or "0" for a file that is
// missing, unreadable or empty; never fails.
int oxlinCommandMd5File(OxlinInterp* interp, int argc, char** argv, void* privdata);
