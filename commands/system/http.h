// The web client: http fetches a resource with one GET or HEAD request.
#pragma once

struct OxlinInterp;

int oxlinCommandHttp(OxlinInterp* interp, int argc, char** argv, void* privdata);
