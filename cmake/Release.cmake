# The release date in every form the documents that carry it want, all from
# MERVARO_RELEASE_DATE (YYYY-MM-DD): MERVARO_RELEASE_YEAR, MERVARO_RELEASE_MONTH ("December
# 2026", the manuals' footer) and MERVARO_RELEASE_RFC2822 (the Debian changelog's trailer).
# Also writes Version.h: the version, and the text --version prints after the program's name.

string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched
    "${MERVARO_RELEASE_DATE}")
if(NOT matched)
    message(FATAL_ERROR "MERVARO_RELEASE_DATE must read YYYY-MM-DD, not '${MERVARO_RELEASE_DATE}'")
endif()
set(MERVARO_RELEASE_YEAR ${CMAKE_MATCH_1})

# Days since 1970-01-01 by the civil-calendar formula, so that CMake's own date formatting,
# which reads SOURCE_DATE_EPOCH, names the weekday and the month.
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "1${CMAKE_MATCH_2} - 100")
math(EXPR day "1${CMAKE_MATCH_3} - 100")
if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month_from_march "${month} + 9")
else()
    math(EXPR month_from_march "${month} - 3")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR release_epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")

set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_epoch})
string(TIMESTAMP MERVARO_RELEASE_MONTH "%B %Y" UTC)
string(TIMESTAMP MERVARO_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP check "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(NOT check STREQUAL MERVARO_RELEASE_DATE)
    message(FATAL_ERROR "MERVARO_RELEASE_DATE ${MERVARO_RELEASE_DATE} is no calendar day")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in
    ${PROJECT_BINARY_DIR}/generated/Version.h @ONLY)
