// The application object: registers the image handlers, builds and shows the main frame.
#include "app/RavelundApp.h"

#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagxpm.h>
#include <wx/msgdlg.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/toolkit_environment.h"
#include "view/MessageBoxes.h"
#include "store/base_error.h"
#include "store/sqlite_setup.h"
#include "view/ControlsOnScreen.h"
#include "view/KeyboardChoices.h"
#include "view/OwnerTakesKeys.h"
#include "view/ScreenMetrics.h"

bool RavelundApp::Initialize(int& argc, wxChar** argv)
{
    PrepareToolkitEnvironment();
    return wxApp::Initialize(argc, argv);
}

bool RavelundApp::OnInit()
{
    UseEachConnectionFromOneThread();
    UseKeyboardChoices();
    HandKeysToOwnerOnClose();
    RegisterImageHandlers();
    PublishControlsOnScreen();
    CreateMainFrame();
    // On a screen too narrow the frame is destroyed at the first idle time, which ends the program.
    return true;
}

int RavelundApp::OnExit()
{
    return wxApp::OnExit();
}

void RavelundApp::RegisterImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_XPM))
        wxImage::AddHandler(new wxXPMHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
}

Accounts* RavelundApp::CreateMainFrame()
{
    auto* frame = new Accounts(nullptr, Accounts::ID_ACCOUNTS_FRAME, _("Ravelund"), wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_FRAME_STYLE);
    if (wxTheApp && wxTheApp->IsScheduledForDestruction(frame))
        return nullptr;
    const wxRect workArea = ScreenMetrics::WorkArea();
    frame->SetSize(wxSize(workArea.width, workArea.height));
    frame->Move(0, 0);
    frame->Show(true);
    return frame;
}

bool RavelundApp::OnExceptionInMainLoop()
{
    // A command that let an exception escape is reported; the program keeps running.
    wxString text = _("The operation failed.");
    try {
        throw;
    } catch (const wxSQLite3Exception& e) {
        text = BaseFailureText(text, e);
    } catch (const std::exception& e) {
        text = BaseFailureText(text, wxString::FromUTF8(e.what()));
    } catch (...) {
    }
    ShowMessage(text);
    return true;
}
