#include "store/sqlite_setup.h"

#include <sqlite3.h>

bool UseEachConnectionFromOneThread()
{
    // Refused (SQLITE_MISUSE) once SQLite has started.
    return sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;
}
