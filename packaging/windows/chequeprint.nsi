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
; A Database.txt already there is kept, and the page says so, unless
; /SERVER= names a server: then the line asked for replaces it.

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
; A Persian line that holds Latin names is set in a right-to-left embedding:
; a control that does not read right to left (Wine's) keeps its order too.
!define RLE "‫"
!define PDF "‬"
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
Var ServerGiven

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} تنها روی ویندوز 64 بیتی نصب می شود."
    Abort
  ${EndIf}
  SetRegView 64
  ${GetParameters} $R0
  ClearErrors
  StrCpy $ServerGiven 0
  ClearErrors
  ${GetOptions} $R0 "/SERVER=" $Server
  ${IfNot} ${Errors}
  ${AndIf} $Server != ""
    StrCpy $ServerGiven 1
  ${EndIf}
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
  !insertmacro MUI_HEADER_TEXT "پایگاه داده حسابداری" "${RLE}SQL Server ای که بسته حسابداری چک‌ها را در آن نگه می‌دارد.${PDF}"
  nsDialogs::Create 1018
  Pop $R1
  nsDialogs::SetRTL $(^RTL)
  ${If} ${FileExists} $R0
  ${AndIf} $ServerGiven != 1
    ; A reinstall: the connection line of the earlier one stays.
    ${NSD_CreateLabel} 0 0 100% 60u "${RLE}پرونده اتصال از نصب پیشین هست و همان‌گونه که هست نگه داشته می‌شود:${PDF}$\r$\n$R0$\r$\n$\r$\n${RLE}برای اتصال به سرور دیگری، این پرونده را ویرایش کنید.${PDF}"
    Pop $R1
    nsDialogs::Show
    Return
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 12u "${RLE}سرور (مانند SERVER\SQLEXPRESS یا 192.168.1.10,1433):${PDF}"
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
  ${If} ${FileExists} $R0
    ${NSD_CreateLabel} 0 110u 100% 24u "${RLE}خط اتصال تازه جای پرونده اتصال کنونی را می‌گیرد:${PDF}$\r$\n$R0"
  ${Else}
    ${NSD_CreateLabel} 0 110u 100% 24u "${RLE}اگر سرور خالی بماند، پرونده اتصال نوشته نمی‌شود؛ آن را بعداً اینجا بگذارید:${PDF}$\r$\n$R0"
  ${EndIf}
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
  ${If} $ServerField == ""
    Return ; the page only said that the earlier line is kept
  ${EndIf}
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
  ${AndIf} $ServerGiven != 1
  ${AndIf} $ServerField == ""
    DetailPrint "پرونده اتصال پیشین نگه داشته شد: $R0"
    Return
  ${EndIf}
  ${If} $Server == ""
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
  StrCpy $R5 "$R5$\r$\n"
  ; In UTF-8 with its mark: a Persian name written in the system's code page
  ; would become ???? on a Windows that is not Persian. FileWrite writes
  ; that code page, so the bytes are made by Windows and written as they are.
  ClearErrors
  FileOpen $R3 $R0 w
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "پرونده اتصال نوشته نشد: $R0" /SD IDOK
    Return
  ${EndIf}
  FileWriteByte $R3 0xEF
  FileWriteByte $R3 0xBB
  FileWriteByte $R3 0xBF
  System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R5, i -1, p 0, i 0, p 0, p 0) i .R6'
  System::Alloc $R6
  Pop $R7
  System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w R5, i -1, p R7, i R6, p 0, p 0)'
  IntOp $R6 $R6 - 1 ; not its closing NUL
  System::Call 'kernel32::WriteFile(p R3, p R7, i R6, *i .R8, p 0) i .R9'
  System::Free $R7
  FileClose $R3
  ${If} $R9 == 0
  ${OrIf} $R8 != $R6
    MessageBox MB_OK|MB_ICONSTOP|MB_RIGHT|MB_RTLREADING "پرونده اتصال نوشته نشد: $R0" /SD IDOK
    Return
  ${EndIf}
  DetailPrint "پرونده اتصال نوشته شد: $R0"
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
; column layout put beside the program, and each user's own settings stay,
; and the user is told which and where.
Section "Uninstall"
  SetShellVarContext all
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${GetParent} "$INSTDIR" $R0
  StrCpy $R1 ""
  ${If} ${FileExists} "$R0\Database.txt"
    StrCpy $R1 "$R1$\r$\n$R0\Database.txt"
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\*.*"
    FindFirst $R2 $R3 "$INSTDIR\*.*"
    ${DoWhile} $R3 != ""
      ${If} $R3 != "."
      ${AndIf} $R3 != ".."
        StrCpy $R1 "$R1$\r$\n$INSTDIR\$R3"
      ${EndIf}
      FindNext $R2 $R3
    ${Loop}
    FindClose $R2
  ${EndIf}
  RMDir "$R0"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${If} $R1 != ""
    DetailPrint "نگه داشته شد:$R1"
    MessageBox MB_OK|MB_ICONINFORMATION|MB_RIGHT|MB_RTLREADING "${RLE}${PRODUCT} برداشته شد. این پرونده‌ها از آن شما بود و نگه داشته شد:${PDF}$\r$\n$R1$\r$\n$\r$\n${RLE}پایگاه داده حسابداری روی SQL Server دست نخورده است.${PDF}" /SD IDOK
  ${Else}
    MessageBox MB_OK|MB_ICONINFORMATION|MB_RIGHT|MB_RTLREADING "${RLE}${PRODUCT} برداشته شد. پایگاه داده حسابداری روی SQL Server دست نخورده است.${PDF}" /SD IDOK
  ${EndIf}
SectionEnd
