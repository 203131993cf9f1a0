// URL form coding: urlencode and urldecode, and the routines under them.
#pragma once

struct OxlinInterp;

// New heap strings that the caller frees; UrlEncode of NULL is NULL.
char* UrlEncode(const char* text);
char* UrlDecode(const char* text);

int oxlinCommandUrlEncode(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUrlDecode(OxlinInterp* interp, int argc, char** argv, void* privdata);
