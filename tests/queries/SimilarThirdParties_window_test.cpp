// The similar third parties: one box per name, the chosen one ticked; All, Selected and Cancel.
#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include "queries/SimilarThirdParties.h"
#include "support/RealInput.h"
#include "support/SimilarNamesParts.h"
#include "support/ModalDriver.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/WindowParts.h"

namespace {

// Opens the similar names dialog modally over a candidate list, acts on it through a callback and
// checks what it offered, what it ticked, how it ended and which names it kept. RunSimilar makes
// the whole round trip: it reads the offered names and ticks before the callback acts, and the
// kept names once the modal run has returned. One test looks at the opening state, the other at
// the buttons that close the dialog.
struct SimilarRun {
    int result = 0;
    wxArrayString names;
    std::string shown;
    std::string ticked;
};

// whileShown acts on the dialog; returns the result and the caller's list afterwards.
SimilarRun RunSimilar(const wxArrayString& candidates, int ticked, const std::function<void(SimilarThirdParties&)>& act)
{
    SimilarRun run;
    run.names = candidates;
    SimilarThirdParties dialog;
    dialog.Create(nullptr, "Similar Third Parties");
    SimilarThirdPartiesDTX record;
    record.tickedIndex = ticked;
    // The record holds a pointer to the list, not a list of its own, so run is declared before the
    // dialog and outlives it.
    record.names = &run.names;
    dialog.SetRecord(record);
    run.result = RunModal(dialog, [&] {
        run.shown = SimilarNamesOffered(dialog);
        // Labels are joined without a separator, so a second ticked box would give "AlbaAlbani"
        // and fail the comparison with a single name.
        for (const wxCheckBox* check : SimilarNameBoxes(dialog))
            if (check->IsChecked())
                run.ticked += check->GetLabelText().utf8_string();
        act(dialog);
    });
    // Replaces the candidates with what the dialog kept; after Cancel the list is therefore empty,
    // not the original three names.
    run.names = dialog.Record().kept;
    return run;
}

void PressInDialog(wxWindow* dialog, int id)
{
    EXPECT_TRUE(PressButton(PartOf(dialog, id)));
}

TEST(SimilarThirdPartiesWindow, ShowsTheNamesWithTheChosenOneTicked)
{
    const SimilarRun run = RunSimilar(TextArray({"Alba", "Albani", "Smith & Co"}), 1, [&](SimilarThirdParties& dialog) {
        SaveWindowPng(&dialog, "SimilarThirdParties_shown");
        PressInDialog(&dialog, wxID_OK);
    });
    EXPECT_EQ(run.shown, "Alba|Albani|Smith & Co");
    EXPECT_EQ(run.ticked, "Albani");
    EXPECT_EQ(run.result, wxID_OK);
    EXPECT_EQ(Joined(run.names), "Albani");
}

TEST(SimilarThirdPartiesWindow, AllSelectedNoneAndCancel)
{
    const struct {
        const char* what;
        int button;
        bool tickThird;
        bool untickFirst;
        int result;
        const char* kept;
    } cases[] = {
        {"All", SimilarThirdParties::ID_ALL, false, false, wxID_OK, "Alba|Albani|Smith & Co"},
        {"Selected", wxID_OK, true, false, wxID_OK, "Alba|Smith & Co"},
        {"Selected with none", wxID_OK, false, true, wxID_OK, ""},
        {"Cancel", wxID_CANCEL, true, false, wxID_CANCEL, ""},
    };
    for (const auto& c : cases) {
        // Each case opens with "Alba" ticked (index 0). Ticking the third box as well makes OK
        // keep "Alba|Smith & Co", while All keeps "Albani" too although its box is not ticked, and
        // Cancel drops the same two ticks.
        const SimilarRun run = RunSimilar(TextArray({"Alba", "Albani", "Smith & Co"}), 0, [&](SimilarThirdParties& dialog) {
            if (c.tickThird) {
                EXPECT_TRUE(TickCheckBox(SimilarName(dialog, "Smith & Co"), true));
            }
            if (c.untickFirst) {
                EXPECT_TRUE(TickCheckBox(SimilarName(dialog, "Alba"), false));
            }
            PressInDialog(&dialog, c.button);
        });
        EXPECT_EQ(run.result, c.result) << c.what;
        EXPECT_EQ(Joined(run.names), c.kept) << c.what;
    }
}

} // namespace
