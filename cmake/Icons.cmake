# The program's icon is drawn once, app/mervaro.svg; the build renders it into a PNG for each
# size desktops look for (MERVARO_ICON_PNGS, mervaro-<size>.png in MERVARO_ICON_DIR) and, for
# Windows, into one .ico holding all of them as 32-bit images (MERVARO_ICON_ICO). Included by
# the folder whose targets use them; the custom target mervaro_icons orders other folders'.

find_program(MERVARO_RSVG_CONVERT rsvg-convert REQUIRED)
set(MERVARO_ICON_SOURCE ${PROJECT_SOURCE_DIR}/app/mervaro.svg)
set(MERVARO_ICON_SIZES 16 24 32 48 64 128 256)
set(MERVARO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

set(MERVARO_ICON_PNGS)
foreach(size IN LISTS MERVARO_ICON_SIZES)
    set(png ${MERVARO_ICON_DIR}/mervaro-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${MERVARO_ICON_DIR}
        COMMAND ${MERVARO_RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${png} ${MERVARO_ICON_SOURCE}
        DEPENDS ${MERVARO_ICON_SOURCE}
        VERBATIM)
    list(APPEND MERVARO_ICON_PNGS ${png})
endforeach()

set(MERVARO_ICON_ICO)
if(WIN32)
    find_program(MERVARO_ICOTOOL icotool REQUIRED)
    set(MERVARO_ICON_ICO ${MERVARO_ICON_DIR}/mervaro.ico)
    add_custom_command(OUTPUT ${MERVARO_ICON_ICO}
        COMMAND ${MERVARO_ICOTOOL} --create --output=${MERVARO_ICON_ICO} ${MERVARO_ICON_PNGS}
        DEPENDS ${MERVARO_ICON_PNGS}
        VERBATIM)
endif()
add_custom_target(mervaro_icons DEPENDS ${MERVARO_ICON_PNGS} ${MERVARO_ICON_ICO})
