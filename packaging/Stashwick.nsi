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
  CreateDirectory "C:\Clips"
  CreateDirectory "C:\Hoardel"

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
