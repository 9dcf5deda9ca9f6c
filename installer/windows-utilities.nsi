; The x86 and amd64 installers of Orvalde 7 Windows Utilities. scripts/package builds both:
;   makensis -INPUTCHARSET UTF8 -DARCH=x86|x64 -DVERSION=a.b.c.d -DSOURCE=<dist folder>
;            -DOUTFILE=<setup.exe> installer/windows-utilities.nsi
; Command line of the installer: /S silent; /LANG=English|Russian chooses the language without
; asking (otherwise it is asked, preselected from the Windows display language; silent takes the
; display language); /D=<folder> the installation folder (last, unquoted, as NSIS wants it).
; Exit codes: 0 done, 1 cancelled or failed, 2 bad command line or the program is running.

Unicode true
!ifndef ARCH | VERSION | SOURCE | OUTFILE
  !error "define ARCH, VERSION, SOURCE and OUTFILE"
!endif

!if "${ARCH}" == "x64"
  Target amd64-unicode
  !define ENTRY_NAME "Orvalde 7 Windows Utilities (64-bit)"
  !define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalde Windows Utilities x64"
!else if "${ARCH}" == "x86"
  Target x86-unicode
  !define ENTRY_NAME "Orvalde 7 Windows Utilities"
  !define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalde Windows Utilities"
!else
  !error "ARCH is x86 or x64"
!endif

!define PROGRAM_NAME "Orvalde 7 Windows Utilities"
!define EXE "DozavevEderidizo.exe"
!define SUITE_KEY "Software\Orvalde"
!define SUITE_FOLDER "Orvalde"
!define SHORTCUT_FOLDER "$SMPROGRAMS\Orvalde"
!define SHORTCUT "${SHORTCUT_FOLDER}\Windows Utilities.lnk"
; The program's single-instance mutex: while it exists, its files are in use.
!define PROGRAM_MUTEX "DozavevEderidizo"

Name "${PROGRAM_NAME}"
OutFile "${OUTFILE}"
!if "${ARCH}" == "x64"
  InstallDir "$PROGRAMFILES64\${SUITE_FOLDER}\Windows Utilities"
!else
  InstallDir "$PROGRAMFILES\${SUITE_FOLDER}\Windows Utilities"
!endif
; An update goes where the last installation went.
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestSupportedOS all
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "Orvalde ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Orvalde 7"
VIAddVersionKey /LANG=1033 "CompanyName" "Orvalde"
VIAddVersionKey /LANG=1033 "FileDescription" "${ENTRY_NAME} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Orvalde"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh

!define MUI_ICON "..\app\res\program.ico"
!define MUI_UNICON "..\app\res\program.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
; Both languages in the list whatever the code page: the installer is Unicode.
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "$(StartProgram)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the fallback for any other display language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString StartProgram ${LANG_ENGLISH} "Start Windows Utilities"
LangString StartProgram ${LANG_RUSSIAN} "Запустить «Средства Windows»"
LangString ProgramRunning ${LANG_ENGLISH} "Windows Utilities is running. Close it and press Retry."
LangString ProgramRunning ${LANG_RUSSIAN} "Программа «Средства Windows» запущена. Закройте её и нажмите «Повтор»."
LangString NeedAdmin ${LANG_ENGLISH} "Installing needs administrator rights. Log on as an administrator and run Setup again."
LangString NeedAdmin ${LANG_RUSSIAN} "Для установки нужны права администратора. Войдите как администратор и запустите установку снова."
LangString NeedXP ${LANG_ENGLISH} "Windows Utilities needs Windows XP or later."
LangString NeedXP ${LANG_RUSSIAN} "Для программы «Средства Windows» нужна Windows XP или новее."
LangString BadLanguage ${LANG_ENGLISH} "Unknown language in /LANG=. Use /LANG=English or /LANG=Russian."
LangString BadLanguage ${LANG_RUSSIAN} "Неизвестный язык в /LANG=. Укажите /LANG=English или /LANG=Russian."

; The value of LangName for a language of the installer: the base name of its file in Lang\.
!macro LanguageFileName out
  ${If} $LANGUAGE == ${LANG_RUSSIAN}
    StrCpy ${out} "Russian"
  ${Else}
    StrCpy ${out} "English"
  ${EndIf}
!macroend

; Waits until the program is closed; in silent mode, or when the user cancels, gives up with 2.
!macro WaitForProgramToClose
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${PROGRAM_MUTEX}") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDCANCEL`
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
!macroend

!macro CheckAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "$(NeedAdmin)" /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
!macroend

!macro Use64BitViews
  !if "${ARCH}" == "x64"
    SetRegView 64
  !endif
!macroend

Function .onInit
  !insertmacro Use64BitViews
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    ${If} $R1 == "Russian"
      StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${ElseIf} $R1 == "English"
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "$(BadLanguage)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Else}
    ; $LANGUAGE starts as the display language (English when neither matches); the dialog offers
    ; it first and is skipped when silent.
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
  ${IfNot} ${AtLeastWinXP}
    MessageBox MB_OK|MB_ICONSTOP "$(NeedXP)" /SD IDOK
    SetErrorLevel 1
    Quit
  ${EndIf}
  !insertmacro CheckAdministrator
  !insertmacro WaitForProgramToClose
FunctionEnd

Section "Program" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${SOURCE}\${EXE}"
  File "${SOURCE}\Brenfold.dll"
  File "${SOURCE}\Pellatine.dll"
  File "${SOURCE}\README.txt"
  SetOutPath "$INSTDIR\Lang"
  File "${SOURCE}\Lang\English.lng"
  File "${SOURCE}\Lang\Russian.lng"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The language is the installing user's setting, read by every module of the suite.
  !insertmacro LanguageFileName $0
  WriteRegStr HKCU "${SUITE_KEY}" "LangName" $0

  SetShellVarContext all
  CreateDirectory "${SHORTCUT_FOLDER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" \
    "Windows Utilities"

  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  IntFmt $1 "0x%08X" $1
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${ENTRY_NAME}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "Orvalde"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
  ; So that the uninstaller speaks the language the user chose.
  WriteRegStr HKLM "${UNINST_KEY}" "InstallerLanguage" $LANGUAGE
SectionEnd

Function un.onInit
  !insertmacro Use64BitViews
  ReadRegStr $0 HKLM "${UNINST_KEY}" "InstallerLanguage"
  ${If} $0 == ${LANG_RUSSIAN}
  ${OrIf} $0 == ${LANG_ENGLISH}
    StrCpy $LANGUAGE $0
  ${EndIf}
  !insertmacro CheckAdministrator
  !insertmacro WaitForProgramToClose
FunctionEnd

; Removes what the installer put there, one name at a time, so that a folder chosen by hand
; never loses anything else; a language file the user added keeps Lang\ and the folder.
; The user's settings under HKCU\Software\Orvalde stay: other modules of the suite share them.
Section "Uninstall"
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\Brenfold.dll"
  Delete "$INSTDIR\Pellatine.dll"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Lang\English.lng"
  Delete "$INSTDIR\Lang\Russian.lng"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR\Lang"
  RMDir "$INSTDIR"
  ; The suite's folder, when this module was the last one in it.
  ${GetParent} "$INSTDIR" $0
  ${GetFileName} "$0" $1
  ${If} $1 == "${SUITE_FOLDER}"
    RMDir "$0"
  ${EndIf}

  SetShellVarContext all
  Delete "${SHORTCUT}"
  RMDir "${SHORTCUT_FOLDER}"

  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd
