// A test fails on any toolkit warning printed while it runs; the message is still printed as usual.
#include "GtkWarnings.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <cstring>
#include <string>

namespace {

// A glib log writer checks each message's level and domain, appends matching ones to a list shared
// by the whole process, then passes every message to glib's default writer. Nothing here clears
// the list, so it spans tests.
std::vector<std::string>& Printed()
{
    static std::vector<std::string> printed;
    return printed;
}

bool WatchedDomain(const char* domain)
{
    if (domain == nullptr)
        return false;
    // Whole names are compared, so "GLib-GIO" does not match "GLib".
    for (const char* watched : {"Gtk", "Gdk", "GLib-GObject", "GLib"})
        if (std::strcmp(domain, watched) == 0)
            return true;
    return false;
}

GLogWriterOutput FailOnWarning(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if ((level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) != 0) {
        const char* domain = nullptr;
        std::string message;
        // Fields may come in any order, so domain and text are both gathered before judging; a
        // negative length marks a nul-terminated value.
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = static_cast<const char*>(fields[i].value);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = fields[i].length < 0
                              ? std::string(static_cast<const char*>(fields[i].value))
                              : std::string(static_cast<const char*>(fields[i].value), fields[i].length);
        }
        if (WatchedDomain(domain)) {
            const std::string printed =
                std::string(domain) + ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") + message;
            Printed().push_back(printed);
            // Non-fatal: the test carries on and can record further warnings.
            ADD_FAILURE() << printed;
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

void FailTestsOnGtkWarnings()
{
    g_log_set_writer_func(FailOnWarning, nullptr, nullptr);
}

// The reference is live: a later warning can reallocate the vector and invalidate iterators into
// it.
const std::vector<std::string>& GtkWarningsPrinted()
{
    return Printed();
}
