// The application object: registers image handlers, builds and shows the main frame.
#pragma once

#include <wx/app.h>

class wxFrame;

class RavelundApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

    // Builds and shows the main frame; the window tests call it too.
    static wxFrame* CreateMainFrame();
};

wxDECLARE_APP(RavelundApp);
