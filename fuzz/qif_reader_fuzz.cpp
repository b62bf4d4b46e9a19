// Free text through the QIF reader: the file check, every record, and the code questions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interchange/qif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QifLines lines = QifLinesOfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // The order question is answered from the input too: either order, or none.
    const QifFileCheck check = CheckQifLines(
        lines, "fuzz.qif", size % 100, [size](const wxString&, const wxString&, const wxString&) {
            return size % 3 == 0 ? std::nullopt
                                 : std::optional(size % 3 == 1 ? QifDateOrder::MonthFirst : QifDateOrder::DayFirst);
        });
    if (!check.ok)
        return 0;
    // The answers depend on the input, so that refusals are reached too.
    int questions = 0;
    QifReaderLists lists;
    lists.instruments.Add("Check");
    lists.quickenCodes.Add("ATM");
    lists.programCodes.Add("Withdrawal");
    QifReader reader(check.lines, check.firstLineNumber, size % 100, lists,
                     [&](const wxString& code, const wxArrayString&, wxString& chosen) {
                         chosen = code;
                         return (size + questions++) % 7 != 0;
                     },
                     check.dateOrder);
    bool more = true;
    wxString error;
    while (more) {
        QifRecord record;
        if (reader.Next(record, more, error) != QifReadStatus::Read)
            break;
    }
    return 0;
}
