; What Explorer offers for Mervaro: parts (.mvr) open in the window, which joins their set,
; and any file has a verb that opens the window to split it. Written under SHCTX, which the
; installer points at the machine's classes when it installs for all users and at the
; user's own otherwise; the uninstaller removes what the installer wrote, from the same place.

!define MERVARO_CLASSES "Software\Classes"
!define MERVARO_PART_CLASS "Mervaro.Part"
!define MERVARO_SPLIT_VERB "${MERVARO_CLASSES}\*\shell\Mervaro.Split"
; SHCNE_ASSOCCHANGED: Explorer reads the associations again.
!define MERVARO_ASSOCIATIONS_CHANGED 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

!macro MervaroRegisterExplorer
  WriteRegStr SHCTX "${MERVARO_CLASSES}\${MERVARO_PART_CLASS}" "" "Часть файла Mervaro"
  WriteRegStr SHCTX "${MERVARO_CLASSES}\${MERVARO_PART_CLASS}\DefaultIcon" "" "$INSTDIR\mervaro.exe,0"
  WriteRegStr SHCTX "${MERVARO_CLASSES}\${MERVARO_PART_CLASS}\shell\open" "" "Соединить части"
  WriteRegStr SHCTX "${MERVARO_CLASSES}\${MERVARO_PART_CLASS}\shell\open\command" "" \
    '"$INSTDIR\mervaro.exe" "%1"'
  WriteRegStr SHCTX "${MERVARO_CLASSES}\.mvr" "" "${MERVARO_PART_CLASS}"
  WriteRegStr SHCTX "${MERVARO_CLASSES}\.mvr\OpenWithProgids" "${MERVARO_PART_CLASS}" ""
  WriteRegStr SHCTX "${MERVARO_SPLIT_VERB}" "" "Разделить с помощью Mervaro"
  WriteRegStr SHCTX "${MERVARO_SPLIT_VERB}" "Icon" "$INSTDIR\mervaro.exe,0"
  WriteRegStr SHCTX "${MERVARO_SPLIT_VERB}\command" "" '"$INSTDIR\mervaro.exe" --split "%1"'
  System::Call '${MERVARO_ASSOCIATIONS_CHANGED}'
!macroend

; .mvr keeps whatever another program made of it since: only our own name is taken away.
!macro MervaroUnregisterExplorer
  ReadRegStr $0 SHCTX "${MERVARO_CLASSES}\.mvr" ""
  StrCmp $0 "${MERVARO_PART_CLASS}" 0 +2
    DeleteRegValue SHCTX "${MERVARO_CLASSES}\.mvr" ""
  DeleteRegValue SHCTX "${MERVARO_CLASSES}\.mvr\OpenWithProgids" "${MERVARO_PART_CLASS}"
  DeleteRegKey /ifempty SHCTX "${MERVARO_CLASSES}\.mvr\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "${MERVARO_CLASSES}\.mvr"
  DeleteRegKey SHCTX "${MERVARO_CLASSES}\${MERVARO_PART_CLASS}"
  DeleteRegKey SHCTX "${MERVARO_SPLIT_VERB}"
  System::Call '${MERVARO_ASSOCIATIONS_CHANGED}'
!macroend
