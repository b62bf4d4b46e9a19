# Fails when a headless source under SOURCE_DIR (a file whose name starts with a lower-case letter)
# includes a wx header outside wxBase and wxSQLite3, or a window's header (a capitalised project
# header). wxUSE_GUI=0 alone lets some GUI headers, wx/colour.h and wx/font.h among them, compile.
# Run as: cmake -DSOURCE_DIR=<folder> -P headless_includes.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(ALLOWED_WX_HEADERS
    wx/arrstr.h wx/base64.h wx/buffer.h wx/chartype.h wx/convauto.h wx/crt.h wx/datetime.h wx/defs.h
    wx/dir.h wx/dynarray.h wx/event.h wx/ffile.h wx/file.h wx/fileconf.h wx/filefn.h wx/filename.h
    wx/hashmap.h wx/intl.h wx/log.h wx/longlong.h wx/mstream.h wx/numformatter.h wx/object.h
    wx/regex.h wx/snglinst.h wx/sstream.h wx/stdpaths.h wx/stopwatch.h wx/strconv.h wx/stream.h wx/string.h
    wx/textfile.h wx/thread.h wx/tokenzr.h wx/translation.h wx/txtstrm.h wx/uri.h wx/utils.h
    wx/vector.h wx/wfstream.h wx/wxcrt.h wx/wxsqlite3.h wx/zipstrm.h)

file(GLOB_RECURSE SOURCES RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(SORT SOURCES)
if(NOT SOURCES)
    message(FATAL_ERROR "No source found in ${SOURCE_DIR}")
endif()
set(FAULTS "")
foreach(SOURCE IN LISTS SOURCES)
    get_filename_component(NAME "${SOURCE}" NAME)
    # The program's main is the application object, built with the windows.
    if(NOT NAME MATCHES "^[a-z]" OR SOURCE STREQUAL "app/main.cpp")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${SOURCE}" INCLUDES REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(LINE IN LISTS INCLUDES)
        if(LINE MATCHES "<(wx/[^>]+)>")
            list(FIND ALLOWED_WX_HEADERS "${CMAKE_MATCH_1}" INDEX)
            if(INDEX EQUAL -1)
                list(APPEND FAULTS "${SOURCE}: <${CMAKE_MATCH_1}> is not a wxBase header")
            endif()
        elseif(LINE MATCHES "\"(([^\"]*/)?([A-Z][^\"/]*))\"")
            list(APPEND FAULTS "${SOURCE}: \"${CMAKE_MATCH_1}\" is a window's header")
        endif()
    endforeach()
endforeach()

if(FAULTS)
    list(JOIN FAULTS "\n  " TEXT)
    message(FATAL_ERROR "Headless sources that include GUI headers:\n  ${TEXT}")
endif()
message(STATUS "Headless includes checked in ${SOURCE_DIR}")
