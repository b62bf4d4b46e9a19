// Runs the window tests inside a real wxApp; asserts and log errors go to stderr, never to a box.
#include <cstdlib>
#include <gtest/gtest.h>

#include "GtkWarnings.h"
#include "app/Accounts.h"
#include "app/toolkit_environment.h"
#include "store/sqlite_setup.h"
#include "view/KeyboardChoices.h"
#include "view/OwnerTakesKeys.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <gtk/gtk.h>

namespace {

class WindowTestApp : public wxApp {
public:
    bool OnInit() override
    {
        // As the program's own start does, before any base is opened.
        UseEachConnectionFromOneThread();
        UseKeyboardChoices();
        HandKeysToOwnerOnClose();
        wxInitAllImageHandlers();
        return true;
    }

    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        std::fprintf(stderr, "wx assert %s:%d %s: %s %s\n", wxString(file).utf8_str().data(), line,
                     wxString(func).utf8_str().data(), wxString(cond).utf8_str().data(),
                     wxString(msg).utf8_str().data());
        ADD_FAILURE() << "wxWidgets assertion: " << wxString(cond) << " " << wxString(msg);
    }
};

} // namespace

int main(int argc, char** argv)
{
    FailTestsOnGtkWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // The toolkit starts as the program's own start sets it: what a test sees is what a person sees.
    PrepareToolkitEnvironment();
    // Settings of the tests alone, which change nothing drawn. A started frame asks for the latest
    // version: never of the real server from a test. Port 9 on this machine refuses at once; a test
    // that wants an answer serves one itself.
    setenv("RAVELUND_UPDATE_SERVER", "http://127.0.0.1:9", 0);
    // Each test starts this program anew: no accessibility bus to look for (the screen has none).
    setenv("NO_AT_BRIDGE", "1", 0);

    wxApp::SetInstance(new WindowTestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot start the window tests: no display (run them under Xvfb).\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A list scrolled to a row is there at once: a real click then lands where the test aimed.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    wxTheApp->CallOnInit();
    // Frames built by a test do not run the start-up sequence unless the test asks for it.
    Accounts::EnableStartUp(false);
    int result = 0;
    {
        // An active loop, so that pending paints and timers run while a test waits.
        wxEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
