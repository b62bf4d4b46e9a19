// Free text through the QIF reader: the file check, every record, and the code questions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interchange/qif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QifLines lines = QifLinesOfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    // The order and mark questions are answered from the input too: either one, or none; today's
    // year moves the two-digit years' window.
    const int currentYear = 1950 + static_cast<int>(size % 150);
    const QifFileCheck check = CheckQifLines(
        lines, "fuzz.qif", currentYear,
        [size](const wxString&, const wxString&, const wxString&) {
            return size % 3 == 0 ? std::nullopt
                                 : std::optional(size % 3 == 1 ? QifDateOrder::MonthFirst : QifDateOrder::DayFirst);
        },
        [size](const wxString&, int) {
            return size % 5 == 0 ? std::nullopt : std::optional(size % 5 < 3 ? '.' : ',');
        },
        size % 3); // a file's later bank sections are read as its first is
    if (!check.ok)
        return 0;
    // The answers depend on the input, so that refusals are reached too.
    int questions = 0;
    QifReaderLists lists;
    lists.instruments.Add("Check");
    lists.quickenCodes.Add("ATM");
    lists.programCodes.Add("Withdrawal");
    QifReader reader(check.lines, check.firstLineNumber, currentYear, lists,
                     [&](const wxString& code, const wxArrayString&, wxString& chosen) {
                         chosen = code;
                         return (size + questions++) % 7 != 0;
                     },
                     check.dateOrder, check.decimalMark);
    bool more = true;
    wxString error;
    while (more) {
        QifRecord record;
        if (reader.Next(record, more, error) != QifReadStatus::Read)
            break;
    }
    return 0;
}
