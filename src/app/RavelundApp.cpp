// The application object.
#include "app/RavelundApp.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

bool RavelundApp::OnInit()
{
    wxInitAllImageHandlers();
    return CreateMainFrame() != nullptr;
}

wxFrame* RavelundApp::CreateMainFrame()
{
    auto* frame = new wxFrame(nullptr, 10005, _("Ravelund"));
    frame->Show(true);
    return frame;
}

bool RavelundApp::OnExceptionInMainLoop()
{
    // A command that let an exception escape is reported; the program keeps running.
    try {
        throw;
    } catch (const std::exception&) {
    } catch (...) {
    }
    wxMessageBox(_("The operation failed."), "Message", wxOK | wxCENTRE);
    return true;
}
