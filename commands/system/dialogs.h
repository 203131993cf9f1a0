// Dialog commands: the message box (msgbox), the input box (inputbox), the
// folder browser (get_folder) and the open and save dialogs (get_fileopen,
// get_filesave, one handler that tells them apart by the command word).
#pragma once

struct OxlinInterp;

int oxlinCommandMsgbox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInputbox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetFolder(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetFile(OxlinInterp* interp, int argc, char** argv, void* privdata);
