// Any bytes as a bank statement converted to text: decoded, split and parsed like a real file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "actions/statement_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const wxArrayString lines = SplitStatementText(DecodeStatementText(bytes));
    const StatementParse parse = ParseStatement(lines, StatementLayouts().front());
    for (const StatementRow& row : parse.rows) {
        if (!IsDayMonth(row.dateAsWritten))
            __builtin_trap();
        if (row.Direction() != "C" && row.Direction() != "D")
            __builtin_trap();
    }
    // Each line told names a line of the file, past its heading.
    for (const StatementUnplacedLine& unplaced : parse.unplaced)
        if (unplaced.line < 2 || static_cast<size_t>(unplaced.line) > lines.size())
            __builtin_trap();
    if (StatementReadingMessage(parse, "fuzz.txt").empty() != (!parse.rows.empty() && parse.unplaced.empty()))
        __builtin_trap();
    return 0;
}
