// The program's folder and file prompts as a person meets them: each opens on a real folder, where a
// path typed and Return are taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtk/gtk.h>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "support/WaitFor.h"
#include "support/temp_folder.h"
#include "view/FolderPrompt.h"

namespace {

// The folder the toolkit's chooser shows; empty on a place that is no folder (the recently used files).
wxString ShownFolder(wxDialog& dialog)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog.GetHandle()));
    const wxString shown = folder ? wxString::FromUTF8(folder) : wxString();
    g_free(folder);
    return shown;
}

wxString WithoutSeparator(wxString folder)
{
    if (folder.length() > 1 && folder.EndsWith("/"))
        folder.RemoveLast();
    return folder;
}

class HomeFolder {
public:
    explicit HomeFolder(const wxString& folder)
    {
        if (const char* old = std::getenv("HOME"))
            previous_ = old;
        setenv("HOME", folder.utf8_str(), 1);
    }
    ~HomeFolder()
    {
        if (previous_)
            setenv("HOME", previous_->c_str(), 1);
        else
            unsetenv("HOME");
    }

private:
    std::optional<std::string> previous_;
};

// Answers the prompt the program opens next as a person does: once it shows a folder, the path typed
// where the chooser takes a location (Ctrl+L opens it; a save prompt's name field has the keyboard),
// then Return. A prompt Return left open is cancelled.
class TypedAnswer : public wxModalDialogHook {
public:
    TypedAnswer(const wxString& path, bool openLocation) : path_(path), openLocation_(openLocation)
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Answer(); });
    }
    ~TypedAnswer() override { Unregister(); }

    wxString openedOn;  // the folder the prompt showed
    bool ended = false; // the typed path and Return ended it

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxDirDialog*>(dialog) || dynamic_cast<wxFileDialog*>(dialog)) {
            prompt_ = dialog;
            timer_.StartOnce(10);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { prompt_ = nullptr; }

private:
    void Answer()
    {
        wxDialog* prompt = prompt_;
        if (prompt == nullptr)
            return;
        if (WaitFor([&] { return prompt->IsShownOnScreen() && !ShownFolder(*prompt).empty(); })) {
            openedOn = WithoutSeparator(ShownFolder(*prompt));
            wxUIActionSimulator keys;
            keys.Char(openLocation_ ? 'l' : 'a', wxMOD_CONTROL);
            ProcessPendingEvents();
            keys.Text(path_.utf8_str());
            ProcessPendingEvents();
            keys.Char(WXK_RETURN);
            ended = WaitFor([&] { return !prompt->IsModal(); }, 5000);
            if (!ended) {
                // GTK's completion list may take the first Return, as a person sees it close and
                // presses again.
                keys.Char(WXK_RETURN);
                ended = WaitFor([&] { return !prompt->IsModal(); });
            }
        }
        if (prompt->IsModal())
            prompt->EndModal(wxID_CANCEL);
    }

    wxString path_;
    bool openLocation_;
    wxDialog* prompt_ = nullptr;
    wxTimer timer_;
};

} // namespace

// The first prompt opens on the home folder; each after it on the folder of the last choice.
TEST(FolderPrompts, OpenOnARealFolderAndTakeATypedPath)
{
    TempFolder home;
    const wxString books = home.File("books");
    ASSERT_TRUE(wxFileName::Mkdir(books));
    const wxString qif = books + "/bank.qif";
    ASSERT_TRUE(WriteFileBytes(qif, "!Type:Bank\n"));
    const wxString written = books + "/export.txt";
    HomeFolder scope(home.Path());

    enum class Kind { Folder, Open, Save };
    const struct {
        const char* what;
        Kind kind;
        wxString opensOn;
        wxString chosen;
    } cases[] = {
        {"a folder", Kind::Folder, WithoutSeparator(home.Path()), books},
        {"a file to open", Kind::Open, books, qif},
        {"a file to write", Kind::Save, books, written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypedAnswer typed(c.kind == Kind::Folder ? c.chosen + "/" : c.chosen, c.kind != Kind::Save);
        const wxString answer = c.kind == Kind::Folder ? ChooseFolder(nullptr, "Select a directory")
                                : c.kind == Kind::Open ? ChooseFile(nullptr, "QIF file", "QIF files (*.qif)|*.qif")
                                                       : ChooseSaveFile(nullptr, "Select a file", "*.*");
        EXPECT_EQ(typed.openedOn.utf8_string(), c.opensOn.utf8_string());
        EXPECT_TRUE(typed.ended) << "the typed path and Return left the prompt open";
        EXPECT_EQ(WithoutSeparator(answer).utf8_string(), c.chosen.utf8_string());
    }
}
