// Conversions and encodings: radix conversions, byte and hex texts, digests
// and base64, the program's text encryption, escaping, network addresses,
// dates, packed digits, random texts and the binary ensemble.
#pragma once

struct OxlinInterp;

// Radix conversions (radixcmds.cpp)
int oxlinCommandInttohex(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInttooct(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInttobin(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBintoint(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandOcttoint(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandConvbase(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBaseconv(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Byte and hex texts (hexcmds.cpp)
int oxlinCommandTohex(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFromhex(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Digests and base64 (digestcmds.cpp)
int oxlinCommandMd5(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBase64(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The text encryption (cryptcmds.cpp): an obfuscation, not a secret.
int oxlinCommandEncrypt(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDecrypt(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Escaping (escapecmds.cpp)
int oxlinCommandEscape(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUnescape(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Dotted-quad addresses (ipcmds.cpp)
int oxlinCommandIpToLong(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLongToIp(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Dates as day serials (isodate.cpp)
int oxlinCommandIsoToDouble(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Packed digits, mkn and cvn by the command word (packcmds.cpp)
int oxlinCommandCvnMkn(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Random texts from the twister (randomtext.cpp): predictable, never for secrets.
int oxlinCommandRandomstr(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The binary ensemble (binary.cpp, binarycodes.cpp)
int oxlinCommandBinary(OxlinInterp* interp, int argc, char** argv, void* privdata);
