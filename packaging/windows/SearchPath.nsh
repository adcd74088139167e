; Puts the installation folder, where mervaro-cli.exe lies, on the search path of all users
; or of the installing user, as chosen on the installer's options page or, for a silent
; install, with /PATH=ALL or /PATH=USER; the uninstaller takes it off again. NSIS holds at
; most NSIS_MAX_STRLEN characters in a string and cuts longer ones without a word, so a
; search path it cannot hold whole is left as it is, with a word to the user, never written
; back shortened. The registry remembers where the folder was added, so that the
; uninstaller takes it only from there, and only what the installer added.
!include LogicLib.nsh
!include WinMessages.nsh
!include FileFunc.nsh

!define MERVARO_SYSTEM_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
!define MERVARO_USER_ENVIRONMENT "Environment"
!define MERVARO_PATH_ADDED "MervaroPathAdded"

; $R0: 1 when the key holds a value named Path (in any spelling), 0 otherwise.
!macro MervaroHasPathValue ROOT KEY
  StrCpy $R0 0
  StrCpy $R1 0
  ${Do}
    EnumRegValue $R2 ${ROOT} "${KEY}" $R1
    ${If} $R2 == "Path"
      StrCpy $R0 1
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 + 1
  ${LoopUntil} $R2 == ""
  ClearErrors
!macroend

; From the search path in $R3: $R6, the path without the installation folder (with or
; without a closing backslash, in any spelling), and $R7, how many times it was there. The
; other entries keep their order and text.
!macro MervaroPathWithoutFolder
  StrCpy $R6 ""
  StrCpy $R7 0
  StrCpy $R8 ""
  StrCpy $R5 0
  StrCpy $R1 0
  ${Do}
    StrCpy $R2 $R3 1 $R1
    ${If} $R2 == ";"
    ${OrIf} $R2 == ""
      ${If} $R8 == "$INSTDIR"
      ${OrIf} $R8 == "$INSTDIR\"
        IntOp $R7 $R7 + 1
      ${ElseIf} $R5 = 0
        StrCpy $R6 $R8
        IntOp $R5 $R5 + 1
      ${Else}
        StrCpy $R6 "$R6;$R8"
      ${EndIf}
      StrCpy $R8 ""
    ${Else}
      StrCpy $R8 "$R8$R2"
    ${EndIf}
    IntOp $R1 $R1 + 1
  ${LoopUntil} $R2 == ""
!macroend

; $R3: the search path of the key, "" when it has none; $R0: 1 when it has one too long to read.
!macro MervaroReadPath ROOT KEY
  ClearErrors
  ReadRegStr $R3 ${ROOT} "${KEY}" "Path"
  ${If} ${Errors}
    StrCpy $R3 ""
    !insertmacro MervaroHasPathValue ${ROOT} "${KEY}"
  ${Else}
    StrCpy $R0 0
  ${EndIf}
!macroend

!macro MervaroSearchPathChanged
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
!macroend

!macro MervaroAddToPath ROOT KEY
  !insertmacro MervaroReadPath ${ROOT} "${KEY}"
  !insertmacro MervaroPathWithoutFolder
  ; Measured apart and added up: NSIS cuts "$R3;$INSTDIR" to what a string holds before
  ; StrLen would see it.
  StrLen $R1 $R3
  StrLen $R2 $INSTDIR
  IntOp $R1 $R1 + $R2
  IntOp $R1 $R1 + 1
  ${If} $R0 = 1
  ${OrIf} $R1 >= ${NSIS_MAX_STRLEN}
    MessageBox MB_OK|MB_ICONEXCLAMATION "Переменная PATH слишком длинная, установщик её не меняет. \
      Добавьте в неё папку $INSTDIR вручную." /SD IDOK
  ${ElseIf} $R7 = 0
    StrCpy $R2 $R3 1 -1
    ${If} $R3 == ""
    ${OrIf} $R2 == ";"
      StrCpy $R3 "$R3$INSTDIR"
    ${Else}
      StrCpy $R3 "$R3;$INSTDIR"
    ${EndIf}
    ClearErrors
    WriteRegExpandStr ${ROOT} "${KEY}" "Path" $R3
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONEXCLAMATION "Не удалось изменить переменную PATH. \
        Добавьте в неё папку $INSTDIR вручную." /SD IDOK
    ${Else}
      WriteRegStr SHCTX "${MERVARO_UNINSTALL_KEY}" "${MERVARO_PATH_ADDED}" "${ROOT}"
      !insertmacro MervaroSearchPathChanged
    ${EndIf}
  ${EndIf}
!macroend

!macro MervaroRemoveFromPath ROOT KEY
  !insertmacro MervaroReadPath ${ROOT} "${KEY}"
  ${If} $R0 = 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "Переменная PATH слишком длинная, программа удаления \
      её не меняет. Уберите из неё папку $INSTDIR вручную." /SD IDOK
  ${Else}
    !insertmacro MervaroPathWithoutFolder
    ${If} $R7 <> 0
      ${If} $R6 == ""
        DeleteRegValue ${ROOT} "${KEY}" "Path"
      ${Else}
        WriteRegExpandStr ${ROOT} "${KEY}" "Path" $R6
      ${EndIf}
      !insertmacro MervaroSearchPathChanged
    ${EndIf}
  ${EndIf}
!macroend

; In the installer, after the options page's choice has been read into the variables of
; CMake's installer template.
!macro MervaroInstallSearchPath
  ${GetParameters} $R9
  ${GetOptions} $R9 "/PATH=" $R9
  ${If} $R9 == "ALL"
    StrCpy $ADD_TO_PATH_ALL_USERS 1
  ${ElseIf} $R9 == "USER"
    StrCpy $ADD_TO_PATH_CURRENT_USER 1
  ${EndIf}
  ${If} $ADD_TO_PATH_ALL_USERS == 1
    !insertmacro MervaroAddToPath HKLM "${MERVARO_SYSTEM_ENVIRONMENT}"
  ${ElseIf} $ADD_TO_PATH_CURRENT_USER == 1
    !insertmacro MervaroAddToPath HKCU "${MERVARO_USER_ENVIRONMENT}"
  ${EndIf}
!macroend

!macro MervaroUninstallSearchPath
  ReadRegStr $R9 SHCTX "${MERVARO_UNINSTALL_KEY}" "${MERVARO_PATH_ADDED}"
  ${If} $R9 == "HKLM"
    !insertmacro MervaroRemoveFromPath HKLM "${MERVARO_SYSTEM_ENVIRONMENT}"
  ${ElseIf} $R9 == "HKCU"
    !insertmacro MervaroRemoveFromPath HKCU "${MERVARO_USER_ENVIRONMENT}"
  ${EndIf}
!macroend
