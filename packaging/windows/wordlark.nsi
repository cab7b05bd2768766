; The Windows installer: a per-user install (no administrator rights) of the
; staged program folder into %LOCALAPPDATA%\Programs\Wordlark, a Start-menu
; shortcut, and an uninstaller registered in Settings > Apps.
;
;   makensis -DSTAGE=<staged folder> -DOUTFILE=<setup.exe> -DVERSION=<x.y>
;            [-DICON=<wordlark.ico>] packaging/windows/wordlark.nsi
;
; The staged folder holds wordlark.exe and data/ (scripts/windows-package.sh).
; The installer adds the file "installed" beside wordlark.exe: the program
; then keeps its settings and the learner's files in %APPDATA%\Wordlark and
; never writes into its own folder. Uninstalling removes the program, its
; shortcut, its autostart value and its registration, and keeps
; %APPDATA%\Wordlark unless the learner ticks its box (never in silent mode).

; A 64-bit installer for the 64-bit program (it runs where the program runs,
; and under a 64-bit Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef STAGE
  !error "STAGE: the staged program folder is needed (-DSTAGE=...)"
!endif
!ifndef OUTFILE
  !error "OUTFILE: the installer's file name is needed (-DOUTFILE=...)"
!endif
!ifndef VERSION
  !error "VERSION: the program's version is needed (-DVERSION=...)"
!endif

!define PRODUCT "Wordlark"
!define DISPLAY_NAME "云帆记词 Wordlark"
!define PUBLISHER "Wordlark"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\wordlark.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; Chinese first: the installer speaks it on a Chinese Windows, English
; elsewhere.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString LearnerFiles ${LANG_SIMPCHINESE} "删除我的设置和词库"
LangString LearnerFiles ${LANG_ENGLISH} "Delete my settings and books"
LangString LearnerFilesText ${LANG_SIMPCHINESE} "同时删除 %APPDATA%\Wordlark 中的设置、书签、自己的词库和熟词记录。不勾选则保留，重新安装后仍可使用。"
LangString LearnerFilesText ${LANG_ENGLISH} "Also delete the settings, bookmarks, own word books and known words in %APPDATA%\Wordlark. Unticked, they stay for a later install."
LangString ShortcutComment ${LANG_SIMPCHINESE} "云帆记词：在屏幕上显示并朗读英语单词"
LangString ShortcutComment ${LANG_ENGLISH} "Vocabulary trainer: a word bar that shows and speaks English words"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

Section "!${PRODUCT}" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; A new version replaces the old one's files whole.
  RMDir /r "$INSTDIR\data"
  File /r "${STAGE}/*"
  ; The marker the program reads to keep the learner's files in %APPDATA%.
  FileOpen $0 "$INSTDIR\installed" w
  FileWrite $0 "${VERSION}$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\wordlark.exe" "" \
    "$INSTDIR\wordlark.exe" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wordlark.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "-un.${PRODUCT}" UnSecProgram
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The autostart value points into the folder about to go.
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The folder is the installer's own (no folder page lets it be elsewhere);
  ; the marker shows it is an installed program before it goes whole.
  IfFileExists "$INSTDIR\installed" 0 +2
    RMDir /r "$INSTDIR"
SectionEnd

; Unticked by default, and so never run by a silent uninstall.
Section /o "un.$(LearnerFiles)" UnSecLearnerFiles
  SetShellVarContext current
  RMDir /r "$APPDATA\${PRODUCT}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecLearnerFiles} "$(LearnerFilesText)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
