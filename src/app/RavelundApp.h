// The application object: registers the image handlers, builds and shows the main frame.
#pragma once

#include <wx/app.h>

class Accounts;

class RavelundApp : public wxApp {
public:
    // Sets the toolkit's environment, then starts the toolkit.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    bool OnExceptionInMainLoop() override;

    // XPM, PNG, JPEG and GIF; a handler already registered is kept.
    static void RegisterImageHandlers();

    // Builds the main frame, sizes it to the work area at the top-left corner and shows it.
    // Returns nullptr when the frame gave up during construction (a screen too narrow): it is
    // then already on its way to destruction.
    static Accounts* CreateMainFrame();
};

wxDECLARE_APP(RavelundApp);
