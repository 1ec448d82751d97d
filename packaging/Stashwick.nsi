; The per-user installer of Stashwick and its uninstaller. No administrator
; rights: the program goes to %LOCALAPPDATA%\Programs\Stashwick, the shortcut
; to the user's Start menu, the uninstall entry under HKCU.
;
; makensis gets (packaging/CMakeLists.txt passes them):
;   VERSION     the product version, three numbers (2.7.0)
;   TARGET      amd64-unicode or x86-unicode, as the program's machine
;   PROGRAM     the Stashwick.exe to install
;   ICON        the program's icon, for the installer and the uninstaller
;   OUTFILE     where to write the installer
;   COMPRESSOR  optional: what SetCompressor gets (lzma, solid, by default)

Target ${TARGET}
!ifdef COMPRESSOR
SetCompressor ${COMPRESSOR}
!else
SetCompressor /SOLID lzma
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Stashwick"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The program holds this mutex exactly while it runs (app/InstanceNames.h).
!define INSTANCE_MUTEX "Local\Stashwick.SingleInstance"
; What a silent run returns when Stashwick would not end; it then changed nothing.
!define STILL_RUNNING 2

Name "Stashwick"
OutFile "${OUTFILE}"
RequestExecutionLevel user
ManifestDPIAware true
BrandingText "Stashwick ${VERSION}"
InstallDir "$LOCALAPPDATA\Programs\Stashwick"
; Installing over an earlier version goes where that one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

; The setup program's own version resource (no copyright line to give).
!pragma warning disable 9100
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Stashwick"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Stashwick Setup"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Stashwick.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Stashwick"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Asks a running Stashwick to save its list and end: $0 is a Stashwick.exe
; that knows /exit, which waits up to 10 s for the program to go. When it is
; still running, a silent run ends with STILL_RUNNING before anything has
; changed; otherwise the user may close it and retry, or cancel.
!macro END_RUNNING_STASHWICK un
Function ${un}EndRunningStashwick
  ask:
    ${If} ${FileExists} "$0"
      ExecWait '"$0" /exit'
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r1 ?e'
    Pop $2
    ${If} $1 == 0
    ${AndIf} $2 <> 5 ; a mutex we may not open still exists
      Return
    ${EndIf}
    ${If} $1 != 0
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${STILL_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Stashwick is still running. Close it, then choose Retry." IDRETRY ask
    SetErrorLevel ${STILL_RUNNING}
    Quit
FunctionEnd
!macroend
!insertmacro END_RUNNING_STASHWICK ""
!insertmacro END_RUNNING_STASHWICK "un."

; SECURITY_ATTRIBUTES of the target's pointer size: a DWORD, the descriptor and
; a BOOL, with the padding a 64-bit compiler puts in spelled out.
!if ${NSIS_PTR_SIZE} > 4
  !define SECURITY_ATTRIBUTES "i 24, i 0, p R3, i 0, i 0"
!else
  !define SECURITY_ATTRIBUTES "i 12, p R3, i 0"
!endif

; Creates the folder on the stack for the installing user alone (with SYSTEM
; and the administrators), owner included, so that no other user of the
; machine can read the clips and settings kept there. A folder that is there
; already is left as it is: the program makes an open C:\Clips that its user
; owns private itself. NSIS has no access-control commands, and icacls does
; nothing under Wine, so the descriptor is made from SDDL and handed to
; CreateDirectoryW, as the program does.
Function CreatePrivateFolder
  Exch $R0 ; the folder
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  ; The user's SID, from the process token (TOKEN_QUERY; TokenUser).
  StrCpy $R5 ""
  System::Call 'kernel32::GetCurrentProcess() p .R1'
  System::Call 'advapi32::OpenProcessToken(p R1, i 8, *p .R1) i .R2'
  ${If} $R2 <> 0
    System::Call 'advapi32::GetTokenInformation(p R1, i 1, p 0, i 0, *i .R3)'
    System::Alloc $R3
    Pop $R4
    System::Call 'advapi32::GetTokenInformation(p R1, i 1, p R4, i R3, *i .R3) i .R2'
    ${If} $R2 <> 0
      System::Call '*$R4(p .R2)'
      System::Call 'advapi32::ConvertSidToStringSidW(p R2, *p .R3) i .R2'
      ${If} $R2 <> 0
        System::Call '*$R3(&w${NSIS_MAX_STRLEN} .R5)'
        System::Call 'kernel32::LocalFree(p R3)'
      ${EndIf}
    ${EndIf}
    System::Free $R4
    System::Call 'kernel32::CloseHandle(p R1)'
  ${EndIf}
  ${If} $R5 == ""
    ; Nobody to make it private for: as before.
    CreateDirectory "$R0"
  ${Else}
    StrCpy $R5 "O:$R5D:P(A;OICI;FA;;;$R5)(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)"
    System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w R5, i 1, *p .R3, p 0) i .R2'
    ${If} $R2 <> 0
      System::Call '*(${SECURITY_ATTRIBUTES}) p .R4'
      System::Call 'kernel32::CreateDirectoryW(w R0, p R4) i .R2'
      System::Free $R4
      System::Call 'kernel32::LocalFree(p R3)'
    ${EndIf}
  ${EndIf}
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Section "Stashwick"
  ; The new program asks the old one to end: an earlier version may not know
  ; /exit, and one that is not running would simply start.
  InitPluginsDir
  SetOutPath "$PLUGINSDIR"
  File "/oname=$PLUGINSDIR\Stashwick.exe" "${PROGRAM}"
  StrCpy $0 "$PLUGINSDIR\Stashwick.exe"
  Call EndRunningStashwick

  SetOutPath "$INSTDIR"
  ClearErrors
  CopyFiles /SILENT "$PLUGINSDIR\Stashwick.exe" "$INSTDIR"
  ${If} ${Errors}
    Abort "Could not write $INSTDIR\Stashwick.exe."
  ${EndIf}
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Stashwick.lnk" "$INSTDIR\Stashwick.exe"
  ; The program keeps its list and settings only in these folders and never
  ; creates the settings folder itself.
  Push "C:\Clips"
  Call CreatePrivateFolder
  Push "C:\Hoardel"
  Call CreatePrivateFolder

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Stashwick"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Stashwick"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Stashwick.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; Takes away what the installer put in; the user's clips and settings
; (C:\Clips, C:\Hoardel and any custom list) are never touched.
Section "Uninstall"
  StrCpy $0 "$INSTDIR\Stashwick.exe"
  Call un.EndRunningStashwick

  Delete "$INSTDIR\Stashwick.exe"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: whatever the user keeps there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Stashwick.lnk"
  ; Start at logon, but only this program's: another copy's value stays.
  ReadRegStr $1 HKCU "${RUN_KEY}" "Stashwick"
  ${If} $1 == '"$INSTDIR\Stashwick.exe"'
  ${OrIf} $1 == "$INSTDIR\Stashwick.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "Stashwick"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
