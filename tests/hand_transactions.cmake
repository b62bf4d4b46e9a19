# Fails when a source under SOURCE_DIR takes a transaction by hand: a Begin() called on a connection,
# or BEGIN / SAVEPOINT written as SQL. A write's transaction is a BaseTransaction (store/
# base_transaction.h), the one place that begins one; the files listed in KNOWN still do it by hand.
# A file that never names wxSQLite3 holds no connection: its Begin() is something else's.
# Run as: cmake -DSOURCE_DIR=<folder> -P hand_transactions.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(ALLOWED store/base_transaction.h)
# Left by hand for now:
# - a rename over several annual bases and the general one, one open transaction per base, committed
#   in a set order;
# - a read transaction held while a file is copied, rolled back, never committed;
# - a rename in one base, exclusive from the start.
set(KNOWN securities/share_register.cpp settings/folder_move.cpp store/rename_propagation.cpp)

file(GLOB_RECURSE SOURCES RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(SORT SOURCES)
if(NOT SOURCES)
    message(FATAL_ERROR "No source found in ${SOURCE_DIR}")
endif()
set(FAULTS "")
foreach(SOURCE IN LISTS SOURCES)
    if(SOURCE IN_LIST ALLOWED OR SOURCE IN_LIST KNOWN)
        continue()
    endif()
    file(READ "${SOURCE_DIR}/${SOURCE}" TEXT)
    if(NOT TEXT MATCHES "wxSQLite3")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${SOURCE}" LINES REGEX "(\\.|->)Begin\\(|\"[ \t]*(BEGIN|SAVEPOINT)([ \t\"]|$)")
    foreach(LINE IN LISTS LINES)
        string(STRIP "${LINE}" LINE)
        string(REPLACE ";" "" LINE "${LINE}")
        list(APPEND FAULTS "${SOURCE}: ${LINE}")
    endforeach()
endforeach()

if(FAULTS)
    list(JOIN FAULTS "\n  " TEXT)
    message(FATAL_ERROR "Transactions taken by hand (use BaseTransaction):\n  ${TEXT}")
endif()
message(STATUS "No transaction taken by hand in ${SOURCE_DIR}")
