; The Windows installer (scripts/windows-package): the program in
; Program Files\chequeprint\cheque\, so that Database.txt belongs in
; Program Files\chequeprint\, the folder above the program's, where the
; program reads it.
;
; makensis -INPUTCHARSET UTF8 -DVERSION=7.0 -DSTAGE=DIR -DFILES=FILES.nsh -DOUTFILE=SETUP.exe chequeprint.nsi
;   STAGE   the program's folder as it is installed
;   FILES   the Delete and RMDir lines of the uninstaller, one per file staged
;
; Silent: setup.exe /S [/SERVER=host\instance] [/DATABASE=name]
;         [/USER=name /PASSWORD=secret | /WINDOWSLOGIN] [/D=folder]
; A Database.txt already there is left as it is.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "چاپ چک"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\chequeprint"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\chequeprint\cheque"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1065 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1065 "FileDescription" "نصب ${PRODUCT}"
VIAddVersionKey /LANG=1065 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1065 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1065 "LegalCopyright" "2026 The chequeprint developers"

!define MUI_ICON "${STAGE}/../chequeprint.ico"
!define MUI_UNICON "${STAGE}/../chequeprint.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\chequeprint.exe"
!define MUI_FINISHPAGE_RUN_TEXT "اجرای ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
Page custom DatabasePage DatabasePageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Farsi"

Var Server
Var Database
Var User
Var Password
Var WindowsLogin
Var ServerField
Var DatabaseField
Var UserField
Var PasswordField
Var WindowsLoginBox

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} تنها روی ویندوز 64 بیتی نصب می شود."
    Abort
  ${EndIf}
  SetRegView 64
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/SERVER=" $Server
  ${GetOptions} $R0 "/DATABASE=" $Database
  ${GetOptions} $R0 "/USER=" $User
  ${GetOptions} $R0 "/PASSWORD=" $Password
  StrCpy $WindowsLogin ${BST_UNCHECKED}
  ClearErrors
  ${GetOptions} $R0 "/WINDOWSLOGIN" $R1
  ${IfNot} ${Errors}
    StrCpy $WindowsLogin ${BST_CHECKED}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The connection line's file, in the folder above the program's.
Function ConnectionFile
  ${GetParent} "$INSTDIR" $R9
  Push "$R9\Database.txt"
FunctionEnd

Function DatabasePage
  Call ConnectionFile
  Pop $R0
  ${If} ${FileExists} $R0
    Abort ; an existing connection line is kept as it is
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "پایگاه داده حسابداری" "SQL Server ای که بسته حسابداری چک ها را در آن نگه می دارد."
  nsDialogs::Create 1018
  Pop $R1
  ${NSD_CreateLabel} 0 0 100% 12u "سرور (مانند SERVER\SQLEXPRESS یا 192.168.1.10,1433):"
  Pop $R1
  ${NSD_CreateText} 0 13u 100% 12u $Server
  Pop $ServerField
  ${NSD_CreateLabel} 0 30u 100% 12u "نام پایگاه داده:"
  Pop $R1
  ${NSD_CreateText} 0 43u 100% 12u $Database
  Pop $DatabaseField
  ${NSD_CreateCheckbox} 0 60u 100% 12u "ورود با حساب کاربری ویندوز"
  Pop $WindowsLoginBox
  ${NSD_SetState} $WindowsLoginBox $WindowsLogin
  ${NSD_OnClick} $WindowsLoginBox WindowsLoginClicked
  ${NSD_CreateLabel} 0 77u 48% 12u "نام کاربر:"
  Pop $R1
  ${NSD_CreateText} 0 90u 48% 12u $User
  Pop $UserField
  ${NSD_CreateLabel} 52% 77u 48% 12u "رمز عبور:"
  Pop $R1
  ${NSD_CreatePassword} 52% 90u 48% 12u $Password
  Pop $PasswordField
  ${NSD_CreateLabel} 0 110u 100% 24u "اگر سرور خالی بماند، Database.txt نوشته نمی شود؛ آن را بعداً کنار پوشه برنامه بگذارید."
  Pop $R1
  Call WindowsLoginClicked
  nsDialogs::Show
FunctionEnd

Function WindowsLoginClicked
  ${NSD_GetState} $WindowsLoginBox $WindowsLogin
  ${If} $WindowsLogin == ${BST_CHECKED}
    EnableWindow $UserField 0
    EnableWindow $PasswordField 0
  ${Else}
    EnableWindow $UserField 1
    EnableWindow $PasswordField 1
  ${EndIf}
FunctionEnd

Function DatabasePageLeave
  ${NSD_GetText} $ServerField $Server
  ${NSD_GetText} $DatabaseField $Database
  ${NSD_GetText} $UserField $User
  ${NSD_GetText} $PasswordField $Password
  ${NSD_GetState} $WindowsLoginBox $WindowsLogin
FunctionEnd

; A value as an OLE DB line holds it: in double quotes, inner ones doubled,
; when it holds a semicolon, a quote or blanks at either end.
Function QuoteValue
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  StrCpy $R3 ""
  StrCpy $R4 0
  StrCpy $R1 0
  ${Do}
    StrCpy $R2 $R0 1 $R1
    ${If} $R2 == ""
      ${ExitDo}
    ${EndIf}
    ${If} $R2 == ";"
    ${OrIf} $R2 == "'"
      StrCpy $R4 1
    ${ElseIf} $R2 == '"'
      StrCpy $R4 1
      StrCpy $R2 '""'
    ${EndIf}
    StrCpy $R3 "$R3$R2"
    IntOp $R1 $R1 + 1
  ${Loop}
  StrCpy $R2 $R0 1
  ${If} $R2 == " "
    StrCpy $R4 1
  ${EndIf}
  StrCpy $R2 $R0 "" -1
  ${If} $R2 == " "
    StrCpy $R4 1
  ${EndIf}
  ${If} $R4 == 1
    StrCpy $R3 '"$R3"'
  ${EndIf}
  StrCpy $R0 $R3
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

!macro Quoted VALUE OUT
  Push "${VALUE}"
  Call QuoteValue
  Pop ${OUT}
!macroend

Function WriteConnectionLine
  Call ConnectionFile
  Pop $R0
  ${If} ${FileExists} $R0
  ${OrIf} $Server == ""
    Return
  ${EndIf}
  !insertmacro Quoted $Server $R1
  StrCpy $R5 "Provider=SQLOLEDB.1;Data Source=$R1"
  ${If} $Database != ""
    !insertmacro Quoted $Database $R1
    StrCpy $R5 "$R5;Initial Catalog=$R1"
  ${EndIf}
  ${If} $WindowsLogin == ${BST_CHECKED}
    StrCpy $R5 "$R5;Integrated Security=SSPI"
  ${Else}
    !insertmacro Quoted $User $R1
    !insertmacro Quoted $Password $R2
    StrCpy $R5 "$R5;User ID=$R1;Password=$R2"
  ${EndIf}
  ; In the system's code page, as the program reads a file that is not UTF-8.
  FileOpen $R3 $R0 w
  FileWrite $R3 "$R5$\r$\n"
  FileClose $R3
FunctionEnd

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  Call WriteConnectionLine
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\chequeprint.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\chequeprint.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "chequeprint"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $R0 $R1 $R2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

; What was installed, and nothing else: Database.txt, a database or a
; column layout put beside the program, and each user's own settings stay.
Section "Uninstall"
  SetShellVarContext all
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${GetParent} "$INSTDIR" $R0
  RMDir "$R0"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
