// The offer of a new version as a person meets it: a long what's-new text scrolls inside a window
// that fits the screen, in English and French; Return downloads, Escape and "Not now" do not, Tab
// moves from button to button.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include "app/interface_language.h"
#include "settings/NewVersionQuestion.h"
#include "settings/new_version_poll.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalDriver.h"
#include "support/NewVersionParts.h"
#include "support/RealInput.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// A real key that ends the dialog: its release goes to no window of the program's, so the caller
// waits on the dialog's end.
void EndingKey(int keyCode)
{
    // A failed key press is only reported, not fatal, so the caller still goes on to its wait.
    EXPECT_TRUE(wxUIActionSimulator().Char(keyCode)) << keyCode;
}

// Builds a text of count lines, the heading included: Lines(200) is "What is new" and changes 1 to
// 199. A count of 1 or less leaves the heading alone. Each change brings its own leading newline,
// so no empty line ends the text.
wxString Lines(int count)
{
    wxString text = "What is new";
    for (int line = 1; line < count; ++line)
        text += wxString::Format("\n- change number %d, with a few words about it", line);
    return text;
}

TEST(NewVersionQuestionWindow, ALongTextScrollsInAWindowThatFitsInBothLanguages)
{
    // 200 lines are far more than the 60 line heights the text control must stay under below, so a
    // control that grew with its text would fail.
    const wxString text = Lines(200);
    const struct {
        const char* name;
        int language;
        const char* title;
        const char* download;
    } cases[] = {
        {"en", wxLANGUAGE_ENGLISH, "New version", "Download"},
        {"fr", wxLANGUAGE_FRENCH, "Nouvelle version", "Télécharger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scope is declared before the interface language and the dialog, so it is destroyed
        // last, after both have gone.
        InterfaceLanguageScope scope(c.language == wxLANGUAGE_FRENCH ? "fr_FR.UTF-8" : "C");
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, c.language);
        // Trim(true) strips white space at the right end only.
        const wxString question = NewVersionMessage("Ravelund", "2.2143", "23000", wxString()).Trim(true);
        NewVersionQuestion dialog(nullptr, question, text);
        wxString report;
        // The lambda acts on the dialog while it is modal; RunModal gives back the answer once the
        // dialog has ended.
        const int answer = RunModal(dialog, [&] {
            EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.title));
            // The expected labels are UTF-8 bytes, and the é of "Télécharger" needs the explicit
            // conversion to compare equal.
            EXPECT_EQ(DownloadButton(dialog)->GetLabel(), wxString::FromUTF8(c.download));
            EXPECT_EQ(WhatIsNewText(dialog)->GetValue(), text);
            // The text is all there, but the view shows a part of it: the window stays its size.
            EXPECT_LT(WhatIsNewText(dialog)->GetSize().y, 60 * WhatIsNewText(dialog)->GetCharHeight());
            // The whole of the first display counts here, and the dialog must lie within it on
            // every side, not merely be small enough.
            const wxRect screen = wxDisplay(0u).GetGeometry();
            EXPECT_TRUE(screen.Contains(dialog.GetScreenRect())) << dialog.GetScreenRect().height;
            report = FitReport(&dialog, "new version question");
            SaveWindowPng(&dialog, std::string("new_version_question_") + c.name);
            EndingKey(WXK_RETURN);
            WaitFor([&] { return !IsStillModal(dialog); });
        });
        EXPECT_TRUE(report.empty()) << report;
        EXPECT_EQ(answer, wxID_YES);
    }
}

TEST(NewVersionQuestionWindow, EachWayOfAnswering)
{
    enum Way { Return, Escape, NotNow, TabThenReturn, ReturnInTheText };
    const struct {
        const char* name;
        Way way;
        int answer;
    } cases[] = {
        {"Return downloads", Return, wxID_YES},
        {"Escape does not", Escape, wxID_NO},
        {"a click on Not now", NotNow, wxID_NO},
        {"Tab to Not now, then Return", TabThenReturn, wxID_NO},
        {"Return while reading the text", ReturnInTheText, wxID_YES},
    };
    // Each way gets a dialog of its own, since answering ends it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewVersionQuestion dialog(nullptr, "You are using version 2.2143 of Ravelund. Version 2.3000 is available",
                                  Lines(40));
        // An ASSERT that fails in here leaves the lambda alone: the wait at its end is skipped,
        // and the answer is still compared afterwards.
        const int answer = RunModal(dialog, [&] {
            switch (c.way) {
            case Return:
                EndingKey(WXK_RETURN);
                break;
            case Escape:
                EndingKey(WXK_ESCAPE);
                break;
            case NotNow:
                PressButton(NotNowButton(dialog));
                break;
            case TabThenReturn:
                // Tab moves on from whatever has the focus, so the starting button must be settled
                // before the key is sent.
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == DownloadButton(dialog); }));
                PressRealKey(WXK_TAB);
                // Return sent before the focus has moved could still press Download and answer
                // wxID_YES instead of wxID_NO.
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == NotNowButton(dialog); }));
                EndingKey(WXK_RETURN);
                break;
            case ReturnInTheText:
                ClickControl(WhatIsNewText(dialog));
                // Return must reach the text control itself, to show that reading the text does
                // not keep the key from downloading.
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == WhatIsNewText(dialog); }));
                EndingKey(WXK_RETURN);
                break;
            }
            WaitFor([&] { return !IsStillModal(dialog); });
        });
        EXPECT_EQ(answer, c.answer);
    }
}

} // namespace
