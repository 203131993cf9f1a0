// The system services the commands need: the system's version, error texts,
// the user and account identifiers, elevation, the text clipboard, a
// print-screen key, the message pump, WAV playback, process memory figures,
// new GUIDs and the network-parameter queries.
//
// BSTR texts are heap strings released with SysFreeString; the heap strings
// of GetErrorText and GetAccountSid are released with free (strfree).
#pragma once
#include <cstdint>

typedef char* BSTR;
BSTR SysAllocStringByteLen(const char* text, uint32_t length);
void SysFreeString(BSTR text);

// The version record of the system's version query.
struct OsVersionRecord {
    uint32_t size;
    uint32_t major, minor, build;
    uint32_t platform_id;
    uint16_t service_pack_text[128];
    uint16_t service_pack_major, service_pack_minor;
    uint16_t suite_mask;
    uint8_t product_type;
    uint8_t reserved;
};
static_assert(sizeof(OsVersionRecord) == 284, "the version record has 284 bytes");

// Version
int GetRtlVersion(OsVersionRecord* record);
int32_t GetOsMajor();
int32_t GetOsMinor();
int32_t GetOsBuild();
const char* GetServicePack();
const char* GetOsVersionText();
BSTR GetOsVersionBstr();
int GetOsVersion(int32_t* major, int32_t* minor, int32_t* build);
const char* GetOsName();
int IsWow64();

// Errors and accounts
void ReportLastError(const char* message, int showbox);
char* GetErrorText(uint32_t code);
BSTR GetUserNameBstr();
char* GetAccountSid(const char* account);
int IsElevated();
int IsAdmin();
int RunElevated(void* window, int count, char** words);

// Clipboard, keys and messages
BSTR ClipboardGetText();
int ClipboardClear();
int ClipboardSetText(const char* text, int append);
int ClipboardIsEmpty();
void PressPrintScreen();
void PumpMessages();

// Sound and memory. PlayWav takes a file name (isfile) or a WAV image in
// memory, which must stay valid while it plays.
int PlayWav(const void* name_or_image, int loop, int isfile);
// The same for an image of a known size: nothing past its size is read.
int PlayWavImage(const void* image, uint32_t size, int loop);
int StopWav();
// A tone of the frequency (37 to 32767 Hz) for the duration, through the
// sound service; a console bell where no tone can be played. Returns when the
// duration has passed on the clock (platform/clock.h); 0 at once for a
// frequency outside the range.
int Beep(uint32_t frequency, uint32_t ms);
int32_t GetWorkingSetSize(uint32_t pid);
uint32_t GetPrivateWorkingSet(uint32_t pid);
int cmpuint(const void* a, const void* b);

// A new GUID text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" as a new heap
// string (free it with strfree), or NULL when the system gives none.
char* GetGuidString();

// Network: result codes 0 success, 1 bad argument, 2 not available, 4 the
// query failed, 5 out of memory.
struct NetParams {
    char* host_name;
    char* domain_name;
    char* primary_dns;
    char* secondary_dns;
    int32_t node_type;
    int32_t routing_enabled;
};
struct NetAdapter {
    char* id;
    char* name;
    char* description;
    int32_t index;
    int32_t type;
    int32_t dhcp_enabled;
    char* dhcp_server;
    int32_t dhcp_start;  // epoch seconds of the lease
    int32_t dhcp_end;
    char* gateway;
    char* ip_address;
    char* netmask;
    char* mac_address;
    char* fmac_address;
};
int GetNetParams(NetParams* params);
int GetNetAdapter(NetAdapter* adapter, int index, int flag);
int CountNetAdapters();
void FreeNetParams(NetParams* params);
void FreeNetAdapter(NetAdapter* adapter);
