// The books' rules of the tests' fixtures, for the end-to-end tier: checks every base below the
// folder given and prints one line per broken rule. Exit 0 when the books keep their rules, 1 when
// one is broken, 2 when it was called wrongly.
#include <cstdio>

#include <wx/init.h>
#include <wx/string.h>

#include "support/book_rules.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argc > 0 ? argv[0] : "book_rules_check");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "wxWidgets did not start\n");
        return 2;
    }
    const std::vector<wxString> faults = BookRuleFaults(wxString::FromUTF8(argv[1]));
    for (const wxString& fault : faults)
        std::printf("%s\n", fault.utf8_str().data());
    return faults.empty() ? 0 : 1;
}
