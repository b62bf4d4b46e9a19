// The QIF reader: dates, amounts, the file check, records, names and transaction codes.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <wx/init.h>

#include "app/interface_language.h"
#include "interchange/qif_reader.h"
#include "store/text_dates.h"
#include "support/temp_folder.h"
#include "support/values.h"

namespace {

// A fixed "today" keeps the two-digit years of these tests the same whatever day they run. Under
// 2025 the window is 1946 to 2045, so '24 reads as 2024, '26 as 2026 and '99 as 1999.
constexpr int kYear25 = 2025; // today's year

wxArrayString Arr(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.push_back(name);
    return list;
}

// Copied to a standard vector so that one EXPECT_EQ against a braced list checks the count, the
// order and the spelling of the names together.
std::vector<wxString> Vec(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// Takes a C string, so the text ends at its first NUL. A test that needs NULs inside a line has to
// pass a std::string to QifLinesOfBytes itself, as the long-name test does.
QifLines Lines(const char* text)
{
    return QifLinesOfBytes(text);
}

// The index is not checked, so tests that depend on the number of lines assert the size first.
// FromUTF8 gives an empty string for bytes that are not valid UTF-8, so a line that the splitter
// left unconverted shows up as a failed comparison.
wxString LineText(const QifLines& lines, size_t i)
{
    return wxString::FromUTF8(lines[i].data(), lines[i].size());
}

// Reads every record of a file's text; codes answered from a table (a missing code is refused).
struct ReadAll {
    std::vector<QifRecord> records;
    // The last answer of Next, or Invalid when the check failed and no reader was built. Tests
    // look at it before they touch records or reader.
    QifReadStatus status = QifReadStatus::Read;
    wxString error;
    // The codes that reached the question callback, in order, refused ones included. A code
    // settled by the lists leaves no trace here, which is how tests tell a lookup from a question.
    std::vector<wxString> asked;
    // Declared before reader, and so destroyed after it: the lines stay alive for as long as the
    // reader does. Swapping the two members would turn that round.
    QifFileCheck check; // the reader reads its lines
    // Built only once the check has passed, hence a pointer; it is null after a failed check. It
    // is kept after the loop because the totals (new names, new codes, splits, opening balance)
    // are asked of it then.
    std::unique_ptr<QifReader> reader;

    // Checks the text, then calls Next until it says there is no more or answers something other
    // than Read. The reader is given neither the check's date order nor its decimal mark, so these
    // tests run on the reader's defaults: 1/5/24 is January 5, and an amount such as -1,500 stays
    // unsettled.
    ReadAll(const char* text, QifReaderLists lists = {}, std::map<wxString, wxString> answers = {})
    {
        // The path is just a name here, as the lines are already in hand; the check takes
        // quickenName from it.
        check = CheckQifLines(Lines(text), "/tmp/bank.qif", kYear25);
        if (!check.ok) {
            status = QifReadStatus::Invalid;
            // A fixed text in place of the check's own message, so that a test comparing the
            // reader's error cannot pass when the reader was not reached. The real reason is still
            // in check.error.
            error = "check failed";
            return;
        }
        // The callback outlives this constructor inside the reader, so it copies the answers
        // instead of referring to the parameter. It also holds this: a ReadAll must stay where it
        // was built, since moving it would leave the callback writing to the old object.
        reader = std::make_unique<QifReader>(
            check.lines, check.firstLineNumber, kYear25, std::move(lists),
            [this, answers](const wxString& code, const wxArrayString&, wxString& chosen) {
                // Recorded before the lookup, so that a code about to be refused is listed too.
                asked.push_back(code);
                const auto answer = answers.find(code);
                // Returning false refuses the code, and Next then answers Refused. With the
                // default empty table every question ends the read, so a test that expects no
                // question also notices one by its status.
                if (answer == answers.end())
                    return false;
                chosen = answer->second;
                return true;
            });
        // Starts true to enter the loop; from then on Next sets it. A file's last record comes
        // back with status Read and more false, so it is still added below before the loop ends.
        bool more = true;
        while (more) {
            // A new record each round, so nothing can be carried over from the record before.
            QifRecord record;
            status = reader->Next(record, more, error);
            // Returns before the push, so records holds just what was read in full ahead of the
            // failure. When the second record is refused, its size is 1.
            if (status != QifReadStatus::Read)
                return;
            records.push_back(record);
        }
    }
};

} // namespace

TEST(QifDate, ReadsMonthDayYearForms)
{
    // The parts may be split by '/', '-', '.' or an apostrophe, with spaces before a digit. A year
    // has two or four digits: "1/5/245" and the single 0 of " 7/ 4/ 0" are refused. The calendar
    // is checked too: 2/29 exists in 2000, which divides by 400, but not in 1900 or 2100.
    const struct {
        const char* value;
        const char* expected; // "" when refused
    } cases[] = {
        {"1/5/24", "2024-01-05"},     {"12/25/99", "1999-12-25"},  {"01/15/2024", "2024-01-15"},
        {"12/31/25", "2025-12-31"},   {"3/7/26", "2026-03-07"},    {"1/ 5'24", "2024-01-05"},
        {"01/15/2026", "2026-01-15"}, {"2-29-2024", "2024-02-29"}, {" 7/ 4/ 0", ""},
        {"13/40/24", ""},             {"2/30/24", ""},             {"2/29/2023", ""},
        {"0/5/24", ""},               {"1/5", ""},                 {"", ""},
        {"1/5/245", ""},              {"a/5/24", ""},              {"1/5/24/3", ""},
        {"2/29/1900", ""},            {"2/29/2000", "2000-02-29"}, {"2/29/2100", ""},
        // Dotted, as European exports write them.
        {"1.5.24", "2024-01-05"},     {"12.31.2025", "2025-12-31"}, {"1.5.", ""},
    };
    for (const auto& c : cases) {
        const auto date = ParseQifDate(c.value, kYear25);
        // Both sides turn a refusal into the word "refused", so a date read where none was
        // expected, or the reverse, fails with a readable message instead of being skipped.
        EXPECT_EQ(date.value_or("refused"), *c.expected ? wxString(c.expected) : wxString("refused")) << c.value;
    }
    // Day first, the same parts swap; the calendar check follows the order.
    EXPECT_EQ(ParseQifDate("1/9/2008", kYear25, QifDateOrder::DayFirst).value_or("refused"), "2008-09-01");
    // 25 cannot be a month, yet the order is given by the caller and not guessed from the figures.
    // The two refusals below show the same from the other side: 30/2 is February 30, and 12/25
    // asks for a month 25.
    EXPECT_EQ(ParseQifDate("25/12/99", kYear25, QifDateOrder::DayFirst).value_or("refused"), "1999-12-25");
    EXPECT_EQ(ParseQifDate("30/2/24", kYear25, QifDateOrder::DayFirst).value_or("refused"), "refused");
    EXPECT_EQ(ParseQifDate("12/25/99", kYear25, QifDateOrder::DayFirst).value_or("refused"), "refused");
    EXPECT_EQ(ParseQifDate("05.01.2026", kYear25, QifDateOrder::DayFirst).value_or("refused"), "2026-01-05");
}

// A two-digit year is the one ending so from 79 years before today's to 20 after: a file written in
// December holds next January's rows, and the century before this one is never meant but for its
// last years.
TEST(QifDate, TwoDigitYearsAreReadAroundToday)
{
    // The window is a hundred years wide, so each pair of digits has exactly one year in it. For
    // 2026 it runs from 1947 to 2046: 46 gives 2046 and 47 gives 1947. For 2080 it runs from 2001
    // to 2100, so 0 gives 2100 while 1 gives 2001. The cases sit on both edges, where an
    // off-by-one would show.
    const struct {
        int twoDigits;
        int today;
        int year;
    } cases[] = {
        {27, 2026, 2027}, {26, 2026, 2026}, {0, 2026, 2000},  {46, 2026, 2046}, {47, 2026, 1947},
        {95, 2026, 1995}, {99, 2026, 1999}, {25, 2025, 2025}, {45, 2025, 2045}, {46, 2025, 1946},
        {99, 2080, 2099}, {0, 2080, 2100},  {1, 2080, 2001},  {0, 1999, 2000},  {19, 1999, 2019},
        {20, 1999, 1920},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearOfTwoDigits(c.twoDigits, c.today), c.year) << c.twoDigits << " in " << c.today;
    // In December 2026 a file's next January is 2027, and its 1990s stay theirs.
    EXPECT_EQ(ParseQifDate("01/04/27", 2026).value_or("refused"), "2027-01-04");
    // The apostrophe form goes through the same window as the slash form; it does not mark a
    // century of its own.
    EXPECT_EQ(ParseQifDate("1/ 4'27", 2026).value_or("refused"), "2027-01-04");
    EXPECT_EQ(ParseQifDate("12/28/95", 2026).value_or("refused"), "1995-12-28");
}

// Each amount read under each decimal mark a file may have settled: none, '.' or ','. A signed
// figure in cents, positive for a credit; none when refused.
TEST(QifAmount, ReadsTheMarkTheTextOrItsFileSettles)
{
    using Cents = std::optional<int64_t>;
    // An empty optional, meaning refused. It is not the same as zero: "-0.00" is read and gives 0
    // cents.
    const Cents no;
    // Take "12.340". With '.' as the decimal mark it is 12.34, as the third decimal is 0, so 1234
    // cents; with ',' the point groups thousands and it is 12,340.00, so 1234000 cents; with no
    // mark settled it is refused. "12.345" differs in the middle column, where a third decimal of
    // 5 is refused and not rounded.
    const struct {
        const char* value;
        // The three expectations stand for the mark arguments 0, '.' and ','. Where a text proves
        // its own mark, as "1.234,56" does, all three are equal: the file's mark does not override
        // what the amount itself shows.
        Cents unsettled, point, comma;
    } cases[] = {
        {"-1,234.56", -123456, -123456, -123456}, {"1.234,56", 123456, 123456, 123456},
        {"1234.5", 123450, 123450, 123450},       {"45", 4500, 4500, 4500},
        {"45.00", 4500, 4500, 4500},              {"1,234,567.8", 123456780, 123456780, 123456780},
        {"1.234.567", 123456700, 123456700, 123456700}, {".5", 50, 50, 50},
        {"-0.00", 0, 0, 0},                       {" 12.30 ", 1230, 1230, 1230},
        {"12,5", 1250, 1250, 1250},               {"-30", -3000, -3000, -3000},
        {"+1111.11", 111111, 111111, 111111},     {" +0.50 ", 50, 50, 50},
        {"0.05", 5, 5, 5},                        {"000000000000000000001.5", 150, 150, 150},
        {"1.234.567,89", 123456789, 123456789, 123456789},
        {"9999999999999.99", 999999999999999, 999999999999999, 999999999999999},
        // One mark before three digits: thousands under the other decimal mark, three decimals
        // under its own, and nothing until the file says which.
        {"1,234", no, 123400, no},                {"12.345", no, no, 1234500},
        {"-12.345", no, no, -1234500},            {"-1.000", no, -100, -100000},
        // Three decimals read only when the third is 0.
        {"12.340", no, 1234, 1234000},            {"1.000", no, 100, 100000},
        {"1,2300", 123, 123, 123},                {"0.001", no, no, no},
        {"0,125", no, no, no},                    {"1,2345", no, no, no},
        {"1234,567", no, no, no},
        // Not amounts.
        {"12a", no, no, no},   {"", no, no, no},         {"-", no, no, no},        {".", no, no, no},
        {"1'000.00", no, no, no}, {"12.3e4", no, no, no}, {"--5", no, no, no},      {"5.", no, no, no},
        {"1.2.3", no, no, no}, {"12,34,56", no, no, no},  {"12.3.4", no, no, no},   {"12.345.6", no, no, no},
        {"+1 234,56", no, no, no}, {"+", no, no, no},     {"+-5", no, no, no},      {"-+5", no, no, no},
        {"++5", no, no, no},   {"1,234.567,89", no, no, no},
        {"9999999999999999", no, no, no}, {"99999999999999", no, no, no},
    };
    for (const auto& c : cases) {
        // Mark 0 means that the file has settled none. Each text goes through all three readings,
        // so a change to one of them cannot quietly alter the others.
        const std::pair<char, Cents> readings[] = {{0, c.unsettled}, {'.', c.point}, {',', c.comma}};
        for (const auto& [mark, expected] : readings) {
            const auto amount = ParseQifAmount(c.value, mark);
            // The parsed amount is a magnitude with a debit flag, so the sign is put back before
            // comparing: "-1,234.56" is a debit of 123456 cents and becomes -123456.
            const Cents read = amount ? std::optional(amount->debit ? -amount->amount.Cents() : amount->amount.Cents()) : no;
            // A mark of 0 is printed as the digit 0, since a NUL character in the message would
            // not be readable.
            EXPECT_EQ(read, expected) << c.value << " under '" << (mark ? mark : '0') << "'";
            // Checked on its own because the signed figure cannot show it: minus zero equals zero.
            // "-0.00" must not come out as a debit of nothing.
            if (amount && amount->amount.Cents() == 0) {
                EXPECT_FALSE(amount->debit) << c.value;
            }
        }
    }
}

TEST(QifText, ReadsUtf8ElseWindows1252AndEveryLineEnd)
{
    // The three leading bytes are the UTF-8 byte order mark. They have to go before the first line
    // is read, or its field letter would no longer be its first character.
    EXPECT_EQ(LineText(QifLinesOfBytes("\xEF\xBB\xBFPCaf\xC3\xA9\r\nMx\rLy\nz"), 0), U8("PCafé"));
    // The same text in Windows-1252, where E9 is é and 80 is the euro sign. The text also mixes CR
    // LF, a lone CR and a lone LF.
    const QifLines ansi = QifLinesOfBytes("PCaf\xE9 \x80\r\nMx\rLy\nz");
    // Four lines: CR LF counts as one end, otherwise an empty line would follow the first, and the
    // last line counts although nothing ends it. Asserted and not just expected, because the lines
    // are indexed next.
    ASSERT_EQ(ansi.size(), 4u);
    EXPECT_EQ(LineText(ansi, 0), U8("PCafé €"));
    EXPECT_EQ(ansi[1], "Mx");
    EXPECT_EQ(ansi[2], "Ly");
    EXPECT_EQ(ansi[3], "z");
}

// What is not strict UTF-8 is read byte by byte as Windows-1252, whose five unassigned bytes keep
// their value: no byte of a file is lost, and no surrogate or code beyond U+10FFFF is stored.
TEST(QifText, ReadsWhatIsNotStrictUtf8AsWindows1252)
{
    // Several of these have the shape of UTF-8 and are wrong only in the code they give, so
    // testing lead and continuation bytes is not enough. ED A0 80 looks like a three-byte
    // character but encodes U+D800, a surrogate; it is read instead as three characters: í, a
    // no-break space and the euro sign.
    const struct {
        const char* bytes;
        const char* read; // UTF-8
    } cases[] = {
        {"\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF", "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00A0\u00FF"},
        {"\x8A\x8C\x99\x9C", "\u0160\u0152\u2122\u0153"},
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"},         // a surrogate
        {"\xE0\x80\x80", "\u00E0\u20AC\u20AC"},         // an overlong three-byte form
        {"\xC0\x80", "\u00C0\u20AC"},                     // an overlong two-byte form
        {"\xF4\x90\x80\x80", "\u00F4\u0090\u20AC\u20AC"}, // beyond U+10FFFF
        {"caf\xC3", "caf\u00C3"},                           // cut short
        {"\xF4\x8F\xBF\xBF \xEF\xBF\xBF", "\U0010FFFF \uFFFF"}, // the last codes are UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineText(QifLinesOfBytes(c.bytes), 0), U8(c.read)) << c.bytes;
}

TEST(QifFileCheck, ProposesTheYearOfTheFirstTransaction)
{
    // The year comes from the first record that is not an opening balance: with an opening balance
    // of 1/1/25 before a row of 2/1/2023 the year is 2023. A bank section that holds nothing but
    // an opening balance has no transaction to propose a year from, and is refused.
    const struct {
        const char* text;
        bool ok;
        const char* year;
    } cases[] = {
        {"!Account\nNChecking\n^\n!Type:Bank\nD3/7/24\nT1.00\n^\n", true, "2024"},
        {"!Type:Bank   \nD12/25/99\nPShop\n^\n", true, "1999"},
        {"!Type:Bank\nD1/1/25\nPOpening balance\nT10.00\nL[Cash]\n^\nD2/1/2023\nT-1.00\n^\n", true, "2023"},
        {"!Type:Bank\nT1.00\nPShop\n^\n", false, ""},
        {"!type:bank\nD1/5/24\nT1.00\n^\n", true, "2024"},
        {"!Type:Bank\n", false, ""},
        {"!Type:Bank\n\n^\n!Type:Cat\nNFood\n^\n", false, ""},
        {"!Type:Bank\nD1/5/24\nPOpening balance\nT1.00\nL[Cash]\n^\n", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const QifFileCheck check = CheckQifLines(Lines(c.text), "/data/My Bank.qif", kYear25);
        EXPECT_EQ(check.ok, c.ok) << c.text;
        TempFolder folder;
        // The same text is also written to disk and checked from its path. The two entry points
        // must agree on the result, the lines, the year and the line number, so a change made to
        // one has to hold for the other.
        ASSERT_TRUE(WriteFileBytes(folder.File("My Bank.qif"), c.text));
        const QifFileCheck direct = CheckQifFile(folder.File("My Bank.qif"), kYear25);
        EXPECT_EQ(direct.ok, c.ok) << c.text;
        EXPECT_TRUE(direct.lines == check.lines) << c.text;
        EXPECT_EQ(direct.proposedYear, check.proposedYear) << c.text;
        EXPECT_EQ(direct.firstLineNumber, check.firstLineNumber) << c.text;
        EXPECT_EQ(check.proposedYear, c.year) << c.text;
        // The file name without its folder and extension. It is expected for refused files as
        // well, as it stands outside the test of ok.
        EXPECT_EQ(check.quickenName, "My Bank");
        // A refused check hands over no lines, so there is nothing a caller could read by mistake.
        if (!check.ok) {
            EXPECT_TRUE(check.lines.empty());
        }
    }
}

TEST(QifReader, ReadsTheFieldsOfEachRecord)
{
    // Four records, each for one shape: all plain fields; a split whose L line comes after the
    // split lines; a transfer, whose account in brackets takes the place of the payee Friend; and
    // a last record that the end of the text closes.
    ReadAll read("!Type:Bank\n"
                 "D1/5/24\nT-1,234.56\nCX\nPShop's\nLFood:Meals\nMsome 'memo'\n^\n"
                 "D1/6/24\nT300.00\nSFood\n$150.00\nSCar\n$150.00\nLSalary\nU300.00\nA12 street\n^\n"
                 "D1/7/24\nT50\nPFriend\nL[Savings]\n^\n"
                 "D1/8/24\nT-2.00\nPLast");
    ASSERT_EQ(read.status, QifReadStatus::Read) << read.error;
    ASSERT_EQ(read.records.size(), 4u);
    const QifRow& first = read.records[0].row;
    EXPECT_EQ(StoredDate(first.DateOperation), "2024-01-05");
    // The file has one date per record, and both dates of the row are filled from it.
    EXPECT_EQ(StoredDate(first.DateComptabilisation), "2024-01-05");
    EXPECT_EQ(first.DebitCredit, "D");
    // The row keeps the amount without its sign and puts the direction in DebitCredit. The signed
    // figure is in the record's amount, checked further down as -123456.
    EXPECT_EQ(first.Montant, Money(123456));
    // The X of the C line is stored as R.
    EXPECT_EQ(first.Rapprochement, "R");
    EXPECT_EQ(first.Tier, "Shop's");
    EXPECT_EQ(first.Categorie, "Food:Meals");
    EXPECT_EQ(first.Note, "some 'memo'");
    EXPECT_EQ(first.Instrument, "");
    EXPECT_EQ(read.records[0].amount.Cents(), -123456);
    EXPECT_EQ(read.records[0].line, 2);

    const QifRow& split = read.records[1].row;
    EXPECT_EQ(split.Montant, Money(30000));
    EXPECT_EQ(split.DebitCredit, "C");
    // The record had no L line before its splits, so the one after them is still taken. The split
    // categories Food and Car go into no row.
    EXPECT_EQ(split.Categorie, "Salary");

    const QifRow& transfer = read.records[2].row;
    EXPECT_EQ(transfer.Tier, "Savings");
    // A fixed text: a transfer gets this category, and the bracketed name goes to Tier instead.
    EXPECT_EQ(transfer.Categorie, "Account to account transfer");
    EXPECT_EQ(transfer.Montant, Money(5000));

    // A last record without "^" ends at the end of the file.
    EXPECT_EQ(read.records[3].row.Tier, "Last");
    EXPECT_EQ(read.records[3].row.Montant, Money(200));

    // The payee that the transfer line replaced is in no row: it is no new third party.
    EXPECT_EQ(Vec(read.reader->NewThirdParties()), (std::vector<wxString>{"Shop's", "Savings", "Last"}));
    // Counts records that have splits, not split lines: the second record has two S lines and adds
    // one.
    EXPECT_EQ(read.reader->SplitRecords(), 1u);
}

TEST(QifReader, StopsAtTheNextSection)
{
    // The reader stays within the section it was given. The record of 1/6/24 stands under a later
    // bank header and needs a check and a reader of its own.
    ReadAll read("!Type:Bank\nD1/5/24\nT1.00\n^\n!Account\nNSavings\n^\n!Type:Bank\nD1/6/24\nT2.00\n^\n");
    ASSERT_EQ(read.status, QifReadStatus::Read);
    ASSERT_EQ(read.records.size(), 1u);
}

TEST(QifFileCheck, CountsTheRecordsOfOtherSections)
{
    // In the first case only the category section counts: Food, and Car, which the end of the file
    // closes, make 2. Account blocks and the records of the second bank section add nothing. In
    // the second case one category and one investment record make 2.
    const struct {
        const char* text;
        size_t others;
    } cases[] = {
        // A money program's multi-account file: the account blocks hold no records of their own, and
        // the second account's bank section is one to import in its turn, not another section's.
        {"!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\nNSavings\nTBank\n^\n!Clear:AutoSwitch\n"
         "!Account\nNChecking\n^\n!Type:Bank\nD1/5/24\nT1.00\n^\n"
         "!Account\nNSavings\n^\n!Type:Bank\nD1/6/24\nT2.00\n^\nD1/7/24\nT3.00\n^\n\n^\n"
         "!Type:Cat\nNFood\n^\nNCar\n",
         2},
        {"!Type:Cat\nNFood\n^\n!Type:Bank\r\nD1/5/24\r\nT1.00\r\n^\r\n!Type:Invst\r\nD1/6/24\r\n^\r\n", 2},
        {"!Type:Bank\nD1/5/24\nT1.00\n^\n", 0},
    };
    for (const auto& c : cases) {
        const QifFileCheck check = CheckQifLines(Lines(c.text), "bank.qif", kYear25);
        ASSERT_TRUE(check.ok) << c.text;
        EXPECT_EQ(check.otherSectionRecords, c.others) << c.text;
        TempFolder folder;
        ASSERT_TRUE(WriteFileBytes(folder.File("bank.qif"), c.text));
        EXPECT_EQ(CheckQifFile(folder.File("bank.qif"), kYear25).otherSectionRecords, c.others) << c.text;
    }
}

// The order of day and month, decided once for the file from every date.
TEST(QifFileCheck, DecidesTheDateOrderFromAllTheDates)
{
    // One question as the asker received it: the date as the file writes it, then its reading in
    // each order.
    struct Asked {
        wxString written, monthFirst, dayFirst;
    };
    const struct {
        const char* name;
        const char* text;
        // Empty has two meanings here, told apart by asked: either no question is expected, or the
        // user is asked and chooses nothing.
        std::optional<QifDateOrder> answer; // what the user answers, when asked
        bool ok;
        // Compared only for cases that pass; for a refused file the value in the table is not
        // looked at.
        QifDateOrder order;
        const char* firstDate; // of the first record, read in that order
        bool asked;
        const char* error;
    } cases[] = {
        {"day first proved late", "!Type:Bank\nD01/09/2008\nT1.00\n^\nD05/10/2008\nT1.00\n^\nD25/10/2008\nT1.00\n^\n",
         std::nullopt, true, QifDateOrder::DayFirst, "2008-09-01", false, ""},
        {"month first proved", "!Type:Bank\nD09/01/2008\nT1.00\n^\nD10/25/2008\nT1.00\n^\n", std::nullopt, true,
         QifDateOrder::MonthFirst, "2008-09-01", false, ""},
        {"dotted, day first proved", "!Type:Bank\nD01.09.2008\nT1.00\n^\nD25.10.2008\nT1.00\n^\n", std::nullopt,
         true, QifDateOrder::DayFirst, "2008-09-01", false, ""},
        // The order is the file's: a later bank section proves it for the first.
        {"proved in another section", "!Type:Bank\nD01/09/2008\nT1.00\n^\n!Type:Bank\nD25/10/2008\nT1.00\n^\n",
         std::nullopt, true, QifDateOrder::DayFirst, "2008-09-01", false, ""},
        {"both ways, day first chosen", "!Type:Bank\nD05/05/2008\nT1.00\n^\nD01/09/2008\nT1.00\n^\nD02/10/2008\nT1.00\n^\n",
         QifDateOrder::DayFirst, true, QifDateOrder::DayFirst, "2008-05-05", true, ""},
        {"both ways, month first chosen", "!Type:Bank\nD01/09/2008\nT1.00\n^\n", QifDateOrder::MonthFirst, true,
         QifDateOrder::MonthFirst, "2008-01-09", true, ""},
        {"both ways, none chosen", "!Type:Bank\nD01/09/2008\nT1.00\n^\n", std::nullopt, false,
         QifDateOrder::MonthFirst, "", true, "No order of day and month was chosen for the dates: nothing was imported."},
        {"same either way", "!Type:Bank\nD05/05/2008\nT1.00\n^\nD7/7/08\nT1.00\n^\n", std::nullopt, true,
         QifDateOrder::MonthFirst, "2008-05-05", false, ""},
        {"contradictory", "!Type:Bank\nD01/09/2008\nT1.00\n^\nD25/09/2008\nT1.00\n^\nD09/26/2008\nT1.00\n^\n",
         QifDateOrder::DayFirst, false, QifDateOrder::MonthFirst, "", false,
         "Line 8: the date \"09/26/2008\" cannot be read in the order of the date \"25/09/2008\" of line 5. The dates "
         "of the file contradict each other: nothing was imported."},
        {"first date unreadable", "!Type:Bank\nD31/02/2008\nT1.00\n^\n", std::nullopt, false,
         QifDateOrder::DayFirst, "", false, "Line 2: the date \"31/02/2008\" cannot be read."},
        {"first record undated", "!Type:Bank\nT1.00\nPShop\n^\n", std::nullopt, false, QifDateOrder::MonthFirst,
         "", false, "The record at line 2 has no date."},
    };
    for (const auto& c : cases) {
        std::vector<Asked> asked;
        // Records each question and gives the prepared answer. The contradictory case has an
        // answer ready although none should be asked for: a choice must not cover up dates that
        // cannot all be read in one order.
        const QifDateOrderAsker ask = [&](const wxString& written, const wxString& monthFirst,
                                          const wxString& dayFirst) {
            asked.push_back({written, monthFirst, dayFirst});
            return c.answer;
        };
        TempFolder folder;
        ASSERT_TRUE(WriteFileBytes(folder.File("bank.qif"), c.text));
        const QifFileCheck check = CheckQifFile(folder.File("bank.qif"), kYear25, ask);
        EXPECT_EQ(check.ok, c.ok) << c.name;
        EXPECT_EQ(check.error, c.error) << c.name;
        // At most one question per file, however many of its dates read two ways.
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << c.name;
        // In the day-first case the first date is 05/05/2008, which is the same day in both
        // orders. The question has to skip it and show 01/09/2008, the first date where the answer
        // matters.
        if (c.asked && asked.size() == 1) {
            // The first date that reads two ways, shown both ways.
            EXPECT_EQ(asked[0].written, "01/09/2008") << c.name;
            EXPECT_EQ(asked[0].monthFirst, "2008-01-09") << c.name;
            EXPECT_EQ(asked[0].dayFirst, "2008-09-01") << c.name;
        }
        if (!check.ok) {
            EXPECT_TRUE(check.lines.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(check.dateOrder, c.order) << c.name;
        EXPECT_EQ(check.proposedYear, "2008") << c.name;
        // The order must be passed on, as the check does not change the lines: they still hold
        // 01/09/2008 as written. Without it the reader would fall back on its default and give
        // January 9. No code callback is needed, since no record has an N line.
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {}, check.dateOrder);
        QifRecord record;
        bool more = false;
        wxString error;
        ASSERT_EQ(reader.Next(record, more, error), QifReadStatus::Read) << c.name << error;
        EXPECT_EQ(StoredDate(record.row.DateOperation), c.firstDate) << c.name;
    }
}

TEST(QifReader, SplitRecordsAreCountedAndKeptAsOneRow)
{
    // The first record has two splits, the second none, the third one split and no L line of its
    // own.
    ReadAll read("!Type:Bank\n"
                 "D1/5/24\nT-100.00\nPMarket\nLFood\nSFood\nEbread\n$-60.00\nSHousehold\nEsoap\n$-40.00\n^\n"
                 "D1/6/24\nT-5.00\nPBakery\nLFood\n^\n"
                 "D1/7/24\nT-30.00\nPGarage\nSCar\n$-30.00\n^\n");
    ASSERT_EQ(read.status, QifReadStatus::Read) << read.error;
    ASSERT_EQ(read.records.size(), 3u);
    // Two records have splits; the three split lines are not what is counted.
    EXPECT_EQ(read.reader->SplitRecords(), 2u);
    EXPECT_EQ(read.records[0].row.Categorie, "Food");
    EXPECT_EQ(read.records[0].amount.Cents(), -10000);
    // The E lines are the notes of single splits and do not become the note of the row.
    EXPECT_EQ(read.records[0].row.Note, "");
    // A category found only on a split line is not lifted to the record, even when that split
    // covers the whole amount.
    EXPECT_EQ(read.records[2].row.Categorie, "");
    // Household and Car stand on split lines alone, so they are not offered as new categories: no
    // row would use them.
    EXPECT_EQ(Vec(read.reader->NewCategories()), (std::vector<wxString>{"Food"}));
}

TEST(QifReader, RefusesLongNamesLongNotesAndNulsNamingTheLine)
{
    // One text at the limit and, with one character added in the cases, one just past it. The
    // accented name has the same 255 characters in twice the bytes, so a limit counted in bytes
    // would refuse it.
    const std::string name255(255, 'n');
    std::string accented; // 255 characters in 510 bytes
    for (int k = 0; k < 255; ++k)
        accented += "\xC3\xA9";
    const std::string note4000(4000, 'm');
    // The texts with a NUL give their length, since a plain literal would be cut at the NUL. The
    // bracketed name is 255 characters inside the brackets and is refused all the same: the
    // brackets count, which makes 257.
    const struct {
        std::string field;
        const char* error; // "" when read
    } cases[] = {
        {"P" + name255, ""},
        {"P" + accented, ""},
        {"P" + name255 + "x", "Line 4: the name is longer than 255 characters."},
        {"L" + name255 + "x", "Line 4: the name is longer than 255 characters."},
        {"L[" + name255 + "]", "Line 4: the name is longer than 255 characters."},
        {"N" + name255 + "x", "Line 4: the name is longer than 255 characters."},
        {"M" + note4000, ""},
        {"M" + note4000 + "x", "Line 4: the note is longer than 4,000 characters."},
        {std::string("PAC\0ME", 6), "Line 4: the text holds a NUL character."},
        {std::string("Mmemo\0", 6), "Line 4: the text holds a NUL character."},
        {std::string("LFood\0:Meals", 12), "Line 4: the text holds a NUL character."},
        // A line the reader does not keep may hold anything.
        {std::string("A12 street\0", 11), ""},
    };
    for (const auto& c : cases) {
        const std::string text = "!Type:Bank\nD1/5/24\nT1.00\n" + c.field + "\n^\n";
        // From the bytes, not a C string: the NULs stay.
        const QifFileCheck check = CheckQifLines(QifLinesOfBytes(text), "bank.qif", kYear25);
        // The check passes in every case: names and notes are judged when the record is read, and
        // the refusal comes from Next.
        ASSERT_TRUE(check.ok);
        // Answers each code, so that the case with an N line fails for its length and not because
        // the code was refused.
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, [](const wxString&, const wxArrayString&, wxString& chosen) {
            chosen = "Cheque";
            return true;
        });
        QifRecord record;
        bool more = false;
        wxString error;
        const QifReadStatus status = reader.Next(record, more, error);
        // The field is cut to 12 bytes in the message, as a failing case could otherwise print
        // 4,000 characters.
        EXPECT_EQ(status, *c.error ? QifReadStatus::Invalid : QifReadStatus::Read) << c.field.substr(0, 12);
        EXPECT_EQ(error, c.error) << c.field.substr(0, 12);
    }
}

TEST(QifReader, AnOpeningBalanceIsKnownInAnyCaseForm)
{
    for (const char* payee : {"Opening Balance", "OPENING BALANCE", "opening balance"}) {
        const std::string text = std::string("!Type:Bank\nD01/01/2024\nT1,250.00\nCX\nP") + payee +
                                 "\nL[Compte courant]\n^\nD01/02/2024\nT-10.00\nPShop\nLFood\n^\n";
        ReadAll read(text.c_str());
        ASSERT_EQ(read.status, QifReadStatus::Read) << payee;
        EXPECT_TRUE(read.records[0].opening) << payee;
        // Read from the first record: 1,250.00 is 125000 cents.
        EXPECT_EQ(read.reader->OpeningBalance(), Money(125000)) << payee;
        // Not a transfer to the account itself: the account's name is no third party.
        EXPECT_EQ(Vec(read.reader->NewThirdParties()), (std::vector<wxString>{"Shop"})) << payee;
        // The bracketed account of the opening balance is not taken for a category either.
        EXPECT_EQ(Vec(read.reader->NewCategories()), (std::vector<wxString>{"Food"})) << payee;
        EXPECT_EQ(read.check.proposedYear, "2024");
    }
    // The whole text has to match; a text that merely begins with the words is an ordinary payee.
    EXPECT_FALSE(IsOpeningBalanceText("Opening balances"));
}

TEST(QifReader, TheTranslatedOpeningBalanceCountsBesideTheEnglishOne)
{
    // Sets up the wxWidgets library for the length of the test, as there is no application object
    // to do it. It is declared first, so it is destroyed after the locale that depends on it.
    wxInitializer initializer;
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    // Stops here if the French catalogue was not found; the checks below would then fail for a
    // reason that has nothing to do with the reader.
    ASSERT_TRUE(french.catalogueLoaded);
    EXPECT_TRUE(IsOpeningBalanceText("SOLDE D'OUVERTURE"));
    // Files keep English texts whatever the interface language, so the English form still counts
    // while French is in force.
    EXPECT_TRUE(IsOpeningBalanceText("Opening Balance"));
    EXPECT_FALSE(IsOpeningBalanceText("Solde"));
    // Drops the French locale while the library is still set up, so that the tests that follow do
    // not run under it.
    french.locale.reset();
}

TEST(QifReader, RefusesARecordWithoutValidDateOrAmountNamingItsLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"!Type:Bank\nD1/5/24\nT1.00\n^\nD13/40/24\nT1.00\n^\n", "Line 5: the date \"13/40/24\" cannot be read."},
        {"!Type:Bank\nD1/5/24\nT12a\n^\n", "Line 3: the amount \"12a\" cannot be read."},
        {"!Type:Bank\nD1/5/24\nT1.00\n^\nPNo date\nT1.00\n^\n", "The record at line 5 has no date."},
        {"!Type:Bank\nD1/5/24\nPNo amount\n^\n", "The record at line 2 has no amount."},
    };
    for (const auto& c : cases) {
        ReadAll read(c.text);
        EXPECT_EQ(read.status, QifReadStatus::Invalid) << c.text;
        // Comparing the message also shows that the check let the file through, since ReadAll
        // would otherwise report "check failed".
        EXPECT_EQ(read.error, c.error);
    }
}

// The lists decide what is new, without regard to case, but they do not respell what a row holds.
TEST(QifReader, NotesNamesTheListsDoNotHoldInAnyCase)
{
    QifReaderLists lists;
    lists.categories = Arr({"Food"});
    lists.thirdParties = Arr({"Shop"});
    ReadAll read("!Type:Bank\nD1/5/24\nT1.00\nPSHOP\nLfood\n^\nD1/5/24\nT1.00\nPNew\nLNew cat\n^\n"
                 "D1/5/24\nT1.00\nPnew\nLnew CAT\n^\n",
                 lists);
    ASSERT_EQ(read.status, QifReadStatus::Read);
    EXPECT_EQ(read.records[0].row.Categorie, "food"); // kept as written
    // New and new are one name: the first spelling met is the one kept, and the later one is not
    // listed again. The categories below behave alike.
    ASSERT_EQ(read.reader->NewThirdParties().size(), 1u);
    EXPECT_EQ(read.reader->NewThirdParties()[0], "New");
    ASSERT_EQ(read.reader->NewCategories().size(), 1u);
    EXPECT_EQ(read.reader->NewCategories()[0], "New cat");
}

TEST(QifReader, OpeningBalanceKeepsItsSignAndIsNoName)
{
    // One overdrawn and one positive balance: -250.00 must give -25000, not its magnitude, even
    // though a row keeps its amount unsigned.
    for (const auto& [amount, cents] : {std::pair{"-250.00", -25000}, std::pair{"1,000.00", 100000}}) {
        const std::string text = std::string("!Type:Bank\nD1/1/24\nT") + amount +
                                 "\nPOpening balance\nL[My account]\n^\nD1/2/24\nT1.00\nPShop\n^\n";
        ReadAll read(text.c_str());
        ASSERT_EQ(read.status, QifReadStatus::Read);
        EXPECT_EQ(read.reader->OpeningBalance(), Money(cents));
        // The bracketed account does not replace this payee, as it would for a transfer.
        EXPECT_EQ(read.records[0].row.Tier, "Opening balance");
        ASSERT_EQ(read.reader->NewThirdParties().size(), 1u);
        EXPECT_EQ(read.reader->NewThirdParties()[0], "Shop");
        // The account in brackets is no category, and the second record has none.
        EXPECT_TRUE(read.reader->NewCategories().empty());
    }
}

TEST(QifReader, TranslatesCodesAskingOncePerFile)
{
    QifReaderLists lists;
    lists.instruments = Arr({"Cheque", "Withdrawal"});
    // quickenCodes and programCodes are read in pairs by position. ATM is listed twice, for
    // Withdrawal and then for Cheque, and the first pair is the one used.
    lists.quickenCodes = Arr({"ATM", "ATM"});
    lists.programCodes = Arr({"Withdrawal", "Cheque"});
    // Five ways for a code to be settled: ATM by the pairs; Cheque because it is already the name
    // of an instrument; DEP by asking; the second DEP by that answer; and atm by asking again, as
    // codes, unlike names, are told apart by case.
    ReadAll read("!Type:Bank\nD1/5/24\nT1.00\nNATM\n^\nD1/5/24\nT1.00\nNCheque\n^\n"
                 "D1/5/24\nT1.00\nNDEP\n^\nD1/5/24\nT1.00\nNDEP\n^\nD1/5/24\nT1.00\nNatm\n^\n",
                 lists, {{"DEP", "Cheque"}, {"atm", "atm"}});
    ASSERT_EQ(read.status, QifReadStatus::Read);
    EXPECT_EQ(read.records[0].row.Instrument, "Withdrawal");
    EXPECT_EQ(read.records[1].row.Instrument, "Cheque");
    EXPECT_EQ(read.records[2].row.Instrument, "Cheque");
    EXPECT_EQ(read.records[3].row.Instrument, "Cheque");
    // The answer is taken as given, even though atm is not among the instruments of the lists.
    EXPECT_EQ(read.records[4].row.Instrument, "atm");
    EXPECT_EQ(read.asked, (std::vector<wxString>{"DEP", "atm"}));
    // The new pairs stand in two lists of equal length, in the order of the questions: DEP goes
    // with Cheque and atm with atm. Both must be kept in step, or codes would be tied to the wrong
    // instruments.
    EXPECT_EQ(Vec(read.reader->NewQuickenCodes()), (std::vector<wxString>{"DEP", "atm"}));
    EXPECT_EQ(Vec(read.reader->NewProgramCodes()), (std::vector<wxString>{"Cheque", "atm"}));
}

TEST(QifReader, ARefusedCodeStopsTheReadKeepingTheAnswersBefore)
{
    // The second record has a code without an answer. The third has no code and could be read, but
    // a refusal ends the read before it.
    ReadAll read("!Type:Bank\nD1/5/24\nT1.00\nNDEP\n^\nD1/5/24\nT1.00\nN100%\n^\nD1/5/24\nT1.00\n^\n", {},
                 {{"DEP", "Deposit"}});
    EXPECT_EQ(read.status, QifReadStatus::Refused);
    EXPECT_EQ(read.records.size(), 1u);
    // The code answered before the refusal is still reported; the refused one is not, as there is
    // nothing to pair it with.
    EXPECT_EQ(Vec(read.reader->NewQuickenCodes()), (std::vector<wxString>{"DEP"}));
}

TEST(QifSamples, MalformedFilesAreRefusedCleanly)
{
    const struct {
        const char* file;
        bool passesCheck;
        // The result of reading to the end, compared only when passesCheck is true. The truncated
        // date shows that a file can pass the check and still fail on a later record.
        QifReadStatus status;
    } cases[] = {
        {"truncated_date.qif", true, QifReadStatus::Invalid},
        {"binary.qif", false, QifReadStatus::Invalid},
        {"no_header.qif", false, QifReadStatus::Invalid},
        {"lower_case_header.qif", true, QifReadStatus::Read},
        {"header_only.qif", false, QifReadStatus::Invalid},
        {"opening_balance_only.qif", false, QifReadStatus::Invalid},
    };
    for (const auto& c : cases) {
        QifLines lines;
        ASSERT_TRUE(ReadQifFile(wxString(RAVELUND_TESTS_DIR) + "/interchange/data/" + c.file, lines)) << c.file;
        const QifFileCheck check = CheckQifLines(lines, c.file, kYear25);
        EXPECT_EQ(check.ok, c.passesCheck) << c.file;
        // Read straight from the file, the check finds the same section.
        const QifFileCheck direct =
            CheckQifFile(wxString(RAVELUND_TESTS_DIR) + "/interchange/data/" + c.file, kYear25);
        EXPECT_EQ(direct.ok, check.ok) << c.file;
        EXPECT_TRUE(direct.lines == check.lines) << c.file;
        EXPECT_EQ(direct.firstLineNumber, check.firstLineNumber) << c.file;
        if (!check.ok)
            continue;
        // Built without a code callback, lists or a date order: these files are about structure
        // alone.
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {});
        QifRecord record;
        bool more = true;
        wxString error;
        QifReadStatus status = QifReadStatus::Read;
        // Ends at the first status other than Read, so the value left is the failure, or Read when
        // the section was read to its end.
        while (more && status == QifReadStatus::Read)
            status = reader.Next(record, more, error);
        EXPECT_EQ(status, c.status) << c.file;
    }
    QifLines lines;
    // A path that cannot be opened gives false and not an empty file.
    EXPECT_FALSE(ReadQifFile("/nonexistent/bank.qif", lines));
}

TEST(QifSamples, AMegabyteLineIsRefusedWithItsLine)
{
    TempFolder folder;
    // 1,048,576 digits. A digit suits all four places: it is a valid character in a name, a note,
    // an amount and a year, so length is the reason for each refusal.
    const std::string big(1 << 20, '7');
    const struct {
        std::string text;
        // Empty for the amount and the date, whose messages quote the value and are put together
        // below.
        const char* error; // of the check, or else of the first record
    } cases[] = {
        {"!Type:Bank\nD1/5/24\nT1.00\nM" + big + "\n^\n", "Line 4: the note is longer than 4,000 characters."},
        {"!Type:Bank\nD1/5/24\nT1.00\nP" + big + "\n^\n", "Line 4: the name is longer than 255 characters."},
        {"!Type:Bank\nD1/5/24\nT" + big + "\n^\n", ""},
        {"!Type:Bank\nD1/5/" + big + "\nT1.00\n^\n", ""},
    };
    for (const auto& c : cases) {
        const wxString path = folder.File("big.qif");
        ASSERT_TRUE(WriteFileBytes(path, c.text));
        const QifFileCheck check = CheckQifFile(path, kYear25);
        // A date or amount that long is quoted cut, so that the message fits its box.
        if (!check.ok) {
            // The quoted value is cut to 40 characters and followed by an ellipsis: "1/5/" makes 4
            // and the sevens fill the other 36. This one comes from the check, as the first date
            // has to be read there.
            EXPECT_EQ(check.error, "Line 2: the date \"1/5/" + wxString('7', 36) + wxString::FromUTF8("\u2026\" cannot be read."));
            continue;
        }
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {});
        QifRecord record;
        bool more = false;
        wxString error;
        EXPECT_EQ(reader.Next(record, more, error), QifReadStatus::Invalid);
        if (*c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            // The same cut: 40 sevens and the ellipsis, as the amount has nothing in front of
            // them.
            EXPECT_EQ(error, "Line 3: the amount \"" + wxString('7', 40) + wxString::FromUTF8("\u2026\" cannot be read."));
        }
    }
}

namespace {

// Passes the length along with the pointer, as a view need not end in a NUL.
wxString ViewText(std::string_view view)
{
    return wxString::FromUTF8(view.data(), view.size());
}

// A row as "date,payee,category,direction,cents,instrument,note".
wxString QifRowText(const QifRecord& record)
{
    const QifRow& row = record.row;
    // One text per row lets a whole record be compared at once and shows every field when it
    // differs. The cents are converted to long long because int64_t is not that type on every
    // platform, and the format asks for it.
    return StoredDate(row.DateOperation) + "," + ViewText(row.Tier) + "," + ViewText(row.Categorie) + "," +
           ViewText(row.DebitCredit) + "," + wxString::Format("%lld", static_cast<long long>(row.Montant.Cents())) + "," + ViewText(row.Instrument) + "," +
           ViewText(row.Note);
}

} // namespace

TEST(QifFileCheck, SectionHeadersAreReadInAnyCase)
{
    TempFolder folder;
    // The last form ends in a space, which must not become part of the section name.
    for (const char* header : {"!Type:Bank", "!type:bank", "!type:Bank", "!TYPE:BANK", "!Type:Bank "}) {
        const std::string text = std::string("!type:cat\nNFood\n^\n") + header + "\nD1/5/24\nT-12.50\n^\n";
        const QifFileCheck check = CheckQifLines(Lines(text.c_str()), "bank.qif", kYear25);
        EXPECT_TRUE(check.ok) << header;
        EXPECT_EQ(check.firstLineNumber, 5) << header;
        EXPECT_EQ(check.otherSectionRecords, 1u) << header;
        const wxString path = folder.File("bank.qif");
        ASSERT_TRUE(WriteFileBytes(path, text));
        const QifFileCheck direct = CheckQifFile(path, kYear25);
        EXPECT_TRUE(direct.ok) << header;
        EXPECT_TRUE(direct.lines == check.lines) << header;
        EXPECT_EQ(direct.otherSectionRecords, 1u) << header;
    }
    // Accepting any case does not mean accepting near names: Banc is another section, and the file
    // then has no bank records.
    EXPECT_FALSE(CheckQifLines(Lines("!Type:Banc\nD1/5/24\nT1.00\n^\n"), "bank.qif", kYear25).ok);
}

TEST(QifReader, OpeningBalanceFormsOfEnglishAndFrenchPrograms)
{
    // No French interface is set up in this test, so these forms are known in any language. Case,
    // spaces around the text and the typographic apostrophe make no difference.
    for (const char* payee : {"Opening Balance", "opening balance", "Solde initial", "SOLDE INITIAL", "Solde Initial",
                              "Solde d'ouverture", "solde d\u2019ouverture", " Solde initial "}) {
        EXPECT_TRUE(IsOpeningBalanceText(payee)) << payee;
        const std::string text = std::string("!Type:Bank\nD01/01/2024\nT+500.00\nP") + payee +
                                 "\nL[Livret]\n^\nD01/02/2024\nT-10.00\nPShop\n^\n";
        ReadAll read(text.c_str());
        ASSERT_EQ(read.status, QifReadStatus::Read) << payee;
        EXPECT_TRUE(read.records[0].opening) << payee;
        EXPECT_EQ(read.reader->OpeningBalance(), Money(50000)) << payee;
        EXPECT_EQ(Vec(read.reader->NewThirdParties()), (std::vector<wxString>{"Shop"})) << payee;
    }
    // Neither part of the phrase, nor a plural, nor the phrase with something after it is enough.
    for (const char* payee : {"Solde", "Solde initial 2", "Soldes initiaux", "Initial", ""})
        EXPECT_FALSE(IsOpeningBalanceText(payee)) << payee;
}

// An empty N line is no code: nothing asked, nothing stored, and a blank code stored by an
// earlier import is not used.
TEST(QifReader, AnEmptyCodeLineIsNoCode)
{
    QifReaderLists lists;
    lists.instruments = Arr({"Check", "Card debit"});
    // The blank codes are paired with Check. If they were looked up like the others, the records
    // with an empty N line would be given Check as their instrument.
    lists.quickenCodes = Arr({"", " ", "CB"});
    lists.programCodes = Arr({"Check", "Check", "Card debit"});
    // The N line is empty, then holds spaces, then a real code, then a tab; the three blank forms
    // count as no code.
    ReadAll read("!Type:Bank\nD1/5/24\nT-1.00\nN\n^\nD1/6/24\nT-2.00\nN  \n^\nD1/7/24\nT-3.00\nNCB\n^\n"
                 "D1/8/24\nT-4.00\nN\t\n^\n",
                 lists);
    ASSERT_EQ(read.status, QifReadStatus::Read) << read.error;
    ASSERT_EQ(read.records.size(), 4u);
    EXPECT_EQ(read.records[0].row.Instrument, "");
    EXPECT_EQ(read.records[1].row.Instrument, "");
    EXPECT_EQ(read.records[2].row.Instrument, "Card debit");
    EXPECT_EQ(read.records[3].row.Instrument, "");
    EXPECT_TRUE(read.asked.empty());
    EXPECT_TRUE(read.reader->NewQuickenCodes().empty());
}

// The lines of a split never change the record's own fields, whatever they are (a field the
// record lacks is still taken, as ReadsTheFieldsOfEachRecord shows).
TEST(QifReader, SplitLinesLeaveTheRecordsOwnFields)
{
    // The head ends with an S line, so the line put in next falls inside a split that the $ line
    // of the tail completes. By then the record already has each field that the added line tries
    // to set.
    const std::string head = "!Type:Bank\nD02/10/2020\nT-150.00\nPHardware store\nLHome\nMTools\nNCHK\nSHome:Tools\n";
    const std::string tail = "$-150.00\n^\nD02/14/2020\nT-20.00\nPCafe\n^\n";
    // The last two cannot be read as a date or an amount. That the record is still read shows that
    // such lines are not parsed inside a split once the record has its own.
    const char* const among[] = {"D01/10/2020", "T-99.00", "U-99.00", "PPaint shop", "LCar", "L[Savings]",
                                 "MOther note", "NDEP", "Dnot a date", "Tnot an amount"};
    QifReaderLists lists;
    lists.instruments = Arr({"Check"});
    lists.quickenCodes = Arr({"CHK"});
    lists.programCodes = Arr({"Check"});
    for (const char* line : among) {
        const std::string text = head + line + "\n" + tail;
        ReadAll read(text.c_str(), lists);
        ASSERT_EQ(read.status, QifReadStatus::Read) << line << " " << read.error;
        ASSERT_EQ(read.records.size(), 2u) << line;
        // The same row for each added line: -150.00 is a debit of 15000 cents, and CHK becomes
        // Check through the code pair.
        EXPECT_EQ(QifRowText(read.records[0]), "2020-02-10,Hardware store,Home,D,15000,Check,Tools") << line;
        EXPECT_EQ(read.records[0].amount.Cents(), -15000) << line;
        EXPECT_EQ(read.reader->SplitRecords(), 1u) << line;
        // DEP is in no list and has no answer here: had it been taken as the record's code, it
        // would have been asked for and refused.
        EXPECT_TRUE(read.asked.empty()) << line;
        // Neither Paint shop nor the Savings of the transfer line is listed: a field that is
        // passed over must not leave its name behind as new.
        EXPECT_EQ(Vec(read.reader->NewThirdParties()), (std::vector<wxString>{"Hardware store", "Cafe"})) << line;
        EXPECT_EQ(Vec(read.reader->NewCategories()), (std::vector<wxString>{"Home"})) << line;
    }
    // Nor does a split's date decide how the file's dates read.
    const QifFileCheck check =
        CheckQifLines(Lines("!Type:Bank\nD02/14/2020\nT-1.00\nSHome\nD25/01/2020\n$-1.00\n^\nD02/03/2020\nT-1.00\n^\n"),
                      "bank.qif", kYear25);
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_EQ(check.dateOrder, QifDateOrder::MonthFirst);
}

// One line that is not UTF-8 is read as Windows-1252; the other lines stay UTF-8.
TEST(QifText, EachLineIsReadInItsOwnEncoding)
{
    // The second line holds a lone E9 before a letter, which is not UTF-8. If the whole text were
    // judged together, that byte would turn the é of the lines around it into two characters each.
    const QifLines lines = QifLinesOfBytes("PCaf\xC3\xA9\r\nPBrasserie \xE9toile\nPZo\xC3\xA9 \xF0\x9F\x98\x80\rP\x80 5\nMx");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(LineText(lines, 0), U8("PCafé"));
    EXPECT_EQ(LineText(lines, 1), U8("PBrasserie étoile"));
    EXPECT_EQ(LineText(lines, 2), U8("PZoé \U0001F600"));
    EXPECT_EQ(LineText(lines, 3), U8("P\u20AC 5"));
    EXPECT_EQ(LineText(lines, 4), "Mx");
}

// Files in the shapes banks and programs write, each read row by row against values worked out by
// hand from the file.
TEST(QifSamples, FilesInTheShapesBanksWrite)
{
    const struct {
        const char* file;
        const char* year;
        // In cents, and compared with the reader's figure, as an opening balance does not appear
        // among the rows. It is 0 for a file without one.
        int64_t opening;
        std::vector<const char*> rows;
        size_t splits;
    } cases[] = {
        {"savings_bank_lower_case_header_plus_amounts.qif", "2024", 111111,
         {"2024-02-05,Virement de Marie,\xC3\x89pargne,C,25000,,", "2024-02-13,Boulangerie Dupr\xC3\xA9,Alimentation,D,4210,,",
          "2024-02-20,Int\xC3\xA9r\xC3\xAAts,,C,315,,"},
         0},
        {"split_with_its_own_date_line.qif", "2020", 0,
         {"2020-02-10,Hardware store,Home,D,15000,,", "2020-02-14,Cafe,Food,D,2000,,"}, 1},
        {"utf8_names_one_stray_byte.qif", "2025", 0,
         {"2025-03-15,Caf\xC3\xA9 de la Gare,Loisirs:Cin\xC3\xA9ma,D,1250,,",
          "2025-03-16,Brasserie \xC3\xA9toile,Loisirs:Cin\xC3\xA9ma,D,800,,",
          "2025-03-17,Librairie \xF0\x9F\x98\x80 Zo\xC3\xA9,,D,3000,,Cadeau pour No\xC3\xABl"},
         0},
    };
    for (const auto& c : cases) {
        const QifFileCheck check = CheckQifFile(wxString(RAVELUND_TESTS_DIR) + "/interchange/data/" + c.file, kYear25);
        ASSERT_TRUE(check.ok) << c.file << " " << check.error;
        EXPECT_EQ(check.proposedYear, c.year) << c.file;
        std::vector<wxString> asked;
        // Notes the code and refuses it. None of these files should ask, so a question fails the
        // test by the status of Next and by the list checked at the end.
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {},
                         [&](const wxString& code, const wxArrayString&, wxString&) {
                             asked.push_back(code);
                             return false;
                         },
                         check.dateOrder);
        std::vector<wxString> rows;
        QifRecord record;
        bool more = true;
        wxString error;
        while (more) {
            ASSERT_EQ(reader.Next(record, more, error), QifReadStatus::Read) << c.file << " " << error;
            // The opening balance is no row.
            if (!record.opening)
                rows.push_back(QifRowText(record));
        }
        std::vector<wxString> expected;
        for (const char* row : c.rows)
            expected.push_back(wxString::FromUTF8(row));
        EXPECT_EQ(rows, expected) << c.file;
        EXPECT_EQ(reader.OpeningBalance(), Money(c.opening)) << c.file;
        EXPECT_EQ(reader.SplitRecords(), c.splits) << c.file;
        EXPECT_TRUE(asked.empty()) << c.file;
    }
}

namespace {

wxString Sample(const char* name)
{
    return wxString(RAVELUND_TESTS_DIR) + "/interchange/data/" + name;
}

// Every record of a sample file that passes the check, read as the import reads it.
std::vector<QifRecord> RecordsOfSample(const char* name, QifFileCheck& check)
{
    check = CheckQifFile(Sample(name), kYear25);
    std::vector<QifRecord> records;
    if (!check.ok)
        return records;
    QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {}, check.dateOrder);
    bool more = true;
    wxString error;
    while (more) {
        QifRecord record;
        if (reader.Next(record, more, error) != QifReadStatus::Read) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and cannot
            // stand in a function that returns one. The records read so far are still handed back,
            // so the caller's count fails as well.
            ADD_FAILURE() << name << ": " << error;
            break;
        }
        records.push_back(record);
    }
    return records;
}

} // namespace

// Files as two finance programs and a French bank write them: an empty bank header before the
// account block and its real section, and amounts led by a comma.
TEST(QifSamples, SectionOrderAndLeadingCommaAmountsOfRealFiles)
{
    const struct {
        const char* file;
        // The first line of the section that is read. For the first file it is 7: the empty bank
        // header at the top is passed over for the one that has records.
        int firstLine;
        std::vector<std::pair<const char*, long long>> dateAndCents;
    } cases[] = {
        {"empty_bank_header_then_account.qif", 7, {{"2025-01-15", -4520}, {"2025-01-20", 150000}}},
        {"french_bank_leading_comma_amounts.qif", 2,
         {{"2025-01-15", 30000}, {"2025-01-16", -10959}, {"2025-01-17", -125000}}},
    };
    for (const auto& c : cases) {
        QifFileCheck check;
        const std::vector<QifRecord> records = RecordsOfSample(c.file, check);
        ASSERT_TRUE(check.ok) << c.file << ": " << check.error;
        EXPECT_EQ(check.firstLineNumber, c.firstLine) << c.file;
        EXPECT_EQ(check.proposedYear, "2025") << c.file;
        EXPECT_EQ(check.otherSectionRecords, 0u) << c.file;
        QifLines lines;
        ASSERT_TRUE(ReadQifFile(Sample(c.file), lines));
        const QifFileCheck fromLines = CheckQifLines(lines, c.file, kYear25);
        EXPECT_TRUE(fromLines.lines == check.lines) << c.file;
        EXPECT_EQ(fromLines.firstLineNumber, check.firstLineNumber) << c.file;
        // Asserted before the loop, which uses the index of a record to reach into the expected
        // list.
        ASSERT_EQ(records.size(), c.dateAndCents.size()) << c.file;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(StoredDate(records[i].row.DateOperation), c.dateAndCents[i].first) << c.file << " " << i;
            EXPECT_EQ(records[i].amount.Cents(), c.dateAndCents[i].second) << c.file << " " << i;
        }
    }
    for (const char* amount : {",300.00", "-,109.59", ".300,00", "-.5,00"}) {
        const auto read = ParseQifAmount(amount);
        ASSERT_TRUE(read.has_value()) << amount;
    }
    // With a decimal mark further on, the leading comma has nothing to separate and is dropped,
    // giving 300.00. With none, as in ",50", it is the decimal mark itself and gives 50 cents.
    EXPECT_EQ(ParseQifAmount(",300.00")->amount.Cents(), 30000);
    EXPECT_EQ(ParseQifAmount(",50")->amount.Cents(), 50) << "a lone leading comma is the decimal one";
    // One leading mark is passed over, not two.
    EXPECT_FALSE(ParseQifAmount(",,300.00").has_value());
    // Sign, leading comma and thousands together: the first comma is dropped, the second groups,
    // and the point gives 1,250.00, or 125000 cents. The minus goes to the debit flag.
    EXPECT_EQ(ParseQifAmount("-,1,250.00")->amount.Cents(), 125000);
    EXPECT_TRUE(ParseQifAmount("-,1,250.00")->debit);
}

// A file without bank records is refused saying which sections it holds.
TEST(QifSamples, CardCashAndInvestmentFilesAreRefusedNamingTheirSections)
{
    const struct {
        const char* file;
        const char* sections;
    } cases[] = {
        {"card_only.qif", "CCard"},
        {"cash_and_investments.qif", "Cash, Invst"},
        {"header_only.qif", "Bank"},
    };
    for (const auto& c : cases) {
        QifFileCheck check;
        // The records are ignored, since a refused file has none; the helper is called for the
        // check it fills in.
        RecordsOfSample(c.file, check);
        EXPECT_FALSE(check.ok) << c.file;
        // The comma after the list is part of the search, so the message must name these sections
        // and no more. A file with an empty bank section is told that it has Bank, which is why
        // the name alone does not explain the refusal.
        EXPECT_TRUE(check.error.Contains(wxString("sections are ") + c.sections + ",")) << c.file << ": " << check.error;
        EXPECT_TRUE(check.error.Contains("!Type:Bank")) << check.error;
        QifLines lines;
        ASSERT_TRUE(ReadQifFile(Sample(c.file), lines));
        EXPECT_EQ(CheckQifLines(lines, c.file, kYear25).error, check.error) << c.file;
    }
    // A file with no section at all keeps the plain message.
    QifFileCheck check;
    RecordsOfSample("no_header.qif", check);
    EXPECT_FALSE(check.ok);
    // An empty error with ok false is a normal result: the check has nothing particular to say,
    // and the caller has to supply the general message.
    EXPECT_TRUE(check.error.empty()) << check.error;
}

// The decimal mark, decided once for the file from every amount, as the order of the dates is.
TEST(QifFileCheck, DecidesTheDecimalMarkFromAllTheAmounts)
{
    const struct {
        const char* name;
        const char* amounts; // one per record, ';' between them
        std::optional<char> answer; // what the user answers, when asked
        bool asked;
        const char* error; // of the check; "" when it passes
        // The mark settled for the file, or 0 when nothing settled it. 0 is no failure: "-45;12"
        // has no mark at all, and each amount of "-4.50;2,25" settles its own.
        char mark;
        // Shows that the mark reaches the reader. In "-1.234;-12,50" the second amount has two
        // digits after its comma, so the comma is decimal, the point groups, and the first amount
        // is -1234.00, or -123400 cents.
        const char* first; // the first record's signed cents, or its error
    } cases[] = {
        {"point proved after", "-12.345;-1,250.00", std::nullopt, false, "", '.',
         "Line 3: the amount \"-12.345\" has decimals past the cents (its decimal mark is '.'): a transaction keeps "
         "whole cents."},
        {"comma proved after", "-1.234;-12,50", std::nullopt, false, "", ',', "-123400"},
        {"point by thousands twice", "2,400;1,234,567", std::nullopt, false, "", '.', "240000"},
        {"no amount settles, point chosen", "-1,500;-45;12,000", '.', true, "", '.', "-150000"},
        // 1,500 with a decimal comma is 1.50: its third decimal is 0.
        {"no amount settles, comma chosen", "-1,500;-45", ',', true, "", ',', "-150"},
        {"no amount settles, comma chosen, past the cents", "-1,505;-45", ',', true, "", ',',
         "Line 3: the amount \"-1,505\" has decimals past the cents (its decimal mark is ','): a transaction keeps "
         "whole cents."},
        {"no amount settles, none chosen", "-1,500;-45", std::nullopt, true,
         "No decimal mark was chosen for the amounts: nothing was imported.", 0, ""},
        {"both marks written as decimals", "-1,500;-4.50;2,25", '.', false,
         "Line 3: the amount \"-1,500\" reads differently with '.' and with ',' as its decimal mark, and the file "
         "writes its decimals with '.' (line 6) and with ',' (line 9): nothing was imported.",
         0, ""},
        // Amounts that prove their own marks read so, whatever the others say; none is open.
        {"both marks, none open", "-4.50;2,25", std::nullopt, false, "", 0, "-450"},
        {"no mark at all", "-45;12", std::nullopt, false, "", 0, "-4500"},
        // A split's amounts are written alike: they settle the mark too.
        {"settled by a split", "-1,500\nSFood\n$-1,000.00\nSHome\n$-500.00", std::nullopt, false, "", '.', "-150000"},
    };
    for (const auto& c : cases) {
        std::string text = "!Type:Bank\n";
        // The last argument turns off the escape character of wxSplit, so the text is cut at each
        // semicolon and nothing else is altered.
        for (const wxString& amount : wxSplit(c.amounts, ';', 0))
            text += "D1/5/24\nT" + amount.ToStdString() + "\n^\n";
        std::vector<std::pair<wxString, int>> asked;
        const QifDecimalMarkAsker ask = [&](const wxString& written, int line) {
            asked.emplace_back(written, line);
            return c.answer;
        };
        // The empty argument before ask is the question about dates. 1/5/24 reads two ways, yet
        // the check passes without anyone to ask and the month comes first.
        const QifFileCheck check = CheckQifLines(Lines(text.c_str()), "bank.qif", kYear25, {}, ask);
        EXPECT_EQ(check.error, c.error) << c.name;
        EXPECT_EQ(check.ok, !*c.error) << c.name;
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            // The first amount that reads two ways, with its line.
            EXPECT_EQ(asked[0].first.Left(5), "-1,50") << c.name;
            EXPECT_EQ(asked[0].second, 3) << c.name;
        }
        if (!check.ok)
            continue;
        EXPECT_EQ(check.decimalMark, c.mark) << c.name;
        // The mark goes to the reader beside the date order. Left out, an amount that the file
        // settled only elsewhere would be refused as open.
        QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {}, check.dateOrder, check.decimalMark);
        QifRecord record;
        bool more = false;
        wxString error;
        const QifReadStatus status = reader.Next(record, more, error);
        // The one column serves both results: the cents when the record was read, the message when
        // it was not, as for an amount with decimals past the cents.
        EXPECT_EQ(status == QifReadStatus::Read ? wxString::Format("%lld", static_cast<long long>(record.amount.Cents())) : error,
                  c.first)
            << c.name;
    }
    // Without anyone to ask, an open amount stays unsettled and is refused naming its line.
    const QifFileCheck check = CheckQifLines(Lines("!Type:Bank\nD1/5/24\nT-45\n^\nD1/6/24\nT-1,500\n^\n"), "bank.qif",
                                             kYear25);
    ASSERT_TRUE(check.ok) << check.error;
    EXPECT_EQ(check.decimalMark, 0);
    ReadAll read("!Type:Bank\nD1/5/24\nT-45\n^\nD1/6/24\nT-1,500\n^\n");
    EXPECT_EQ(read.status, QifReadStatus::Invalid);
    EXPECT_EQ(read.error, "Line 6: the amount \"-1,500\" reads differently with '.' and with ',' as its decimal mark, "
                          "and no amount of the file settles which.");
}

// The first record of the opening-balance payee, with or without its account between brackets, and
// a later one with it, are the account's opening balance and no row; a later one without it is a
// row like another. A file has one opening balance.
TEST(QifReader, OpeningBalanceShapesGiveOneBalanceAndNoRow)
{
    // Place and brackets decide together. At the start the payee is enough; later the bracketed
    // account is needed too, so the refund of 5.00 stays a row and the opening balance stays 0.
    const struct {
        const char* name;
        const char* records;
        const char* rows; // "payee:cents" of the records that are rows
        int64_t opening;
        const char* error;
    } cases[] = {
        {"first, no account", "D1/1/24\nT1,000.00\nPOpening Balance\n^\nD1/2/24\nT-10.00\nPShop\n^\n", "Shop:-1000",
         100000, ""},
        {"first, its account", "D1/1/24\nT-250.00\nPOpening Balance\nL[Courant]\n^\nD1/2/24\nT-10.00\nPShop\n^\n",
         "Shop:-1000", -25000, ""},
        {"later, its account", "D1/2/24\nT-10.00\nPShop\n^\nD1/1/24\nT500.00\nPOpening Balance\nL[Courant]\n^\n",
         "Shop:-1000", 50000, ""},
        {"later, no account", "D1/2/24\nT-10.00\nPShop\n^\nD1/3/24\nT5.00\nPOpening Balance\nLRefund\n^\n",
         "Shop:-1000|Opening Balance:500", 0, ""},
        {"two of them",
         "D1/1/24\nT1.00\nPOpening Balance\n^\nD1/2/24\nT-10.00\nPShop\n^\nD1/2/24\nT2.00\nPOpening Balance\nL[Courant]\n^\n",
         "", 0, "The record at line 10 is a second opening balance of the account, after the one at line 2."},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("!Type:Bank\n") + c.records;
        ReadAll read(text.c_str());
        EXPECT_EQ(read.error, c.error) << c.name;
        // Once the read has failed, the rows and the balance are not compared, so their values in
        // the table do not matter for that case.
        if (*c.error) {
            EXPECT_EQ(read.status, QifReadStatus::Invalid) << c.name;
            continue;
        }
        ASSERT_EQ(read.status, QifReadStatus::Read) << c.name;
        // The rows are joined into one text, so an extra row, one left out or one out of order
        // each show as a difference.
        wxString rows;
        for (const QifRecord& record : read.records)
            if (!record.opening)
                rows += (rows.empty() ? "" : "|") + ViewText(record.row.Tier) +
                        wxString::Format(":%lld", static_cast<long long>(record.amount.Cents()));
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(read.reader->OpeningBalance(), Money(c.opening)) << c.name;
    }
}

// A code of digits is a check's number: never asked, kept in the note, and a debit that carries it
// is paid by check where the instruments know checks. Other codes are asked once each.
TEST(QifReader, NumericCodesAreCheckNumbersKeptNotAsked)
{
    QifReaderLists lists;
    lists.instruments = Arr({"Check", "Withdrawal"});
    // The six records differ in what the code is: a number on a debit; a number with spaces round
    // it and a memo; a number with leading zeros on a credit; a word, twice; and a number after
    // '#', which is not all digits and so is asked for like a word.
    std::string text = "!Type:Bank\n"
                       "D1/5/24\nT-45.90\nN1001\nPBakery\n^\n"
                       "D1/6/24\nT-120.00\nMOil change\nN 1002 \nPGarage\n^\n"
                       "D1/7/24\nT850.00\nN0042\nPEmployer\n^\n"
                       "D1/8/24\nT-60.00\nNATM\n^\nD1/9/24\nT-20.00\nNATM\n^\n"
                       "D1/9/24\nT-5.00\nN#1003\n^\n";
    // A checkbook of 222 checks asks nothing.
    for (int k = 0; k < 222; ++k)
        text += "D2/1/24\nT-1.00\nN" + std::to_string(2000 + k) + "\n^\n";
    ReadAll read(text.c_str(), lists, {{"ATM", "Withdrawal"}, {"#1003", "Check"}});
    ASSERT_EQ(read.status, QifReadStatus::Read) << read.error;
    // Six records and the 222 of the checkbook.
    ASSERT_EQ(read.records.size(), 228u);
    // The number goes before an existing memo with a dash between them. The credit 0042 keeps its
    // number, zeros included, but gets no instrument, as money received is not paid by a check of
    // one's own. The last entry is the first check of the loop.
    const struct {
        const char* instrument;
        const char* note;
    } expected[] = {{"Check", "No. 1001"},    {"Check", "No. 1002 - Oil change"}, {"", "No. 0042"},
                    {"Withdrawal", ""},       {"Withdrawal", ""},                 {"Check", ""},
                    {"Check", "No. 2000"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.records[i].row.Instrument, expected[i].instrument) << i;
        EXPECT_EQ(read.records[i].row.Note, expected[i].note) << i;
    }
    // The loop runs from 2000 to 2221, so the last check is reached with its own number.
    EXPECT_EQ(read.records.back().row.Note, "No. 2221");
    EXPECT_EQ(read.asked, (std::vector<wxString>{"ATM", "#1003"}));
    EXPECT_EQ(Vec(read.reader->NewQuickenCodes()), (std::vector<wxString>{"ATM", "#1003"}));
    // Where the instruments hold no check, the number is kept all the same.
    ReadAll bare("!Type:Bank\nD1/5/24\nT-45.90\nN1001\n^\n");
    ASSERT_EQ(bare.status, QifReadStatus::Read) << bare.error;
    EXPECT_EQ(bare.records[0].row.Instrument, "");
    EXPECT_EQ(bare.records[0].row.Note, "No. 1001");
}

namespace {

// A row as "date,payee,category,signed cents,instrument,note".
wxString SignedRowText(const QifRecord& record)
{
    // Unlike QifRowText, this takes the signed amount of the record, so a debit shows as a
    // negative figure and needs no separate direction.
    const QifRow& row = record.row;
    return StoredDate(row.DateOperation) + "," + ViewText(row.Tier) + "," + ViewText(row.Categorie) +
           wxString::Format(",%lld,", static_cast<long long>(record.amount.Cents())) + ViewText(row.Instrument) + "," +
           wxString::FromUTF8(row.Note);
}

} // namespace

// Files in the shapes programs and banks write, read as they mean it: their marks, their two-digit
// years around the day they are read, their opening balances; each figure worked out by hand.
TEST(QifSamples, MarksYearsAndOpeningBalancesAsTheFilesMeanThem)
{
    const struct {
        const char* file;
        // The year given to both the check and the reader. They must agree: read with another
        // year, a two-digit date could fall in a different century than the one the check
        // reported.
        int today;
        std::optional<char> answer; // to the mark question
        char mark;
        const char* firstDate;
        int64_t opening;
        // An error entry stands after the rows read before it, so a case also states how far the
        // read gets, as with the rent that comes ahead of the refused amount.
        std::vector<const char*> rows; // UTF-8; a last "!..." is the reader's error
    } cases[] = {
        // A finance program's file: point decimals, comma thousands, and one amount of three decimals.
        {"point_decimals_three_decimal_amount.qif", 2026, std::nullopt, '.', "2026-11-28", 0,
         {"2026-11-28,Landlord,Housing:Rent,-125000,,",
          "!Line 13: the amount \"-12.345\" has decimals past the cents (its decimal mark is '.'): a transaction keeps "
          "whole cents."}},
        // A checkbook's Windows-1252 file read in December 2026: its next January is 2027; an opening
        // balance without account; check numbers.
        {"checkbook_december_next_january.qif", 2026, std::nullopt, '.', "2026-12-03", 100000,
         {"2026-12-03,Boulangerie Dupr\xC3\xA9,Alimentation,-4590,Check,No. 1001",
          "2026-12-20,Garage,Auto,-12000,Check,No. 1002 - Vidange", "2026-12-28,Employeur,Salaire,85000,,",
          "2027-01-04,Retrait,,-6000,,"}},
        // A French bank's: comma decimals, so "-1.234" is a thousand and more.
        {"comma_decimals_point_thousands.qif", 2025, std::nullopt, ',', "2025-03-15", 0,
         {"2025-03-15,Garage Martin,Voiture,-123400,,", "2025-03-16,Boulangerie,Alimentation,-1250,,",
          "2025-03-31,Employeur,Salaire,150000,,", "2025-03-31,Loyer mars,Logement,-300000,,"}},
        // Whole amounts: nothing in the file says which mark is decimal; the person says '.'.
        {"whole_amounts_grouped.qif", 2025, '.', '.', "2025-04-01", 0,
         {"2025-04-01,Department store,,-150000,,", "2025-04-02,Newsstand,,-4500,,", "2025-04-25,Employer,,1200000,,"}},
        {"opening_balance_later_record.qif", 2025, std::nullopt, '.', "2025-01-02", 50000,
         {"2025-01-02,Cafe,,-2500,,", "2025-01-05,Bakery,,-1000,,"}},
        // Two opening-balance records before the first row: one balance written twice.
        {"two_opening_balances_first.qif", 2025, std::nullopt, '.', "2025-01-03", 0, {"2025-01-03,Cafe,,-2500,,"}},
        // Two that disagree: which one the account had, the file does not say.
        {"two_opening_balances_differ.qif", 2025, std::nullopt, '.', "2025-01-03", 10000,
         {"!The record at line 6 is a second opening balance of the account, after the one at line 2."}},
        // A French bank-tracking site: dotted dates, day first as its second section proves, and
        // two bank sections without an account block; the first is read here.
        {"two_bank_sections_no_account.qif", 2026, std::nullopt, ',', "2026-01-02", 0,
         {"2026-01-02,Boulangerie,,-1250,,", "2026-01-05,Garage Martin,,-123456,,"}},
        // Read in 2026, 95 to 97 are the 1990s.
        {"three_years_two_digit.qif", 2026, std::nullopt, '.', "1995-03-15", 0,
         {"1995-03-15,Record shop,,-1995,,", "1996-07-01,Travel agency,,-25000,,", "1997-02-10,Employer,,120000,,"}},
    };
    for (const auto& c : cases) {
        int questions = 0;
        // The date question is left empty and only the mark question is given. It counts each
        // call, even where no answer is prepared, so an unexpected question is noticed.
        const QifFileCheck check = CheckQifFile(Sample(c.file), c.today, {}, [&](const wxString&, int) {
            ++questions;
            return c.answer;
        });
        ASSERT_TRUE(check.ok) << c.file << ": " << check.error;
        // One question where an answer is prepared, none elsewhere: the other files settle their
        // mark themselves.
        EXPECT_EQ(questions, c.answer ? 1 : 0) << c.file;
        EXPECT_EQ(check.decimalMark, c.mark) << c.file;
        EXPECT_EQ(StoredDate(check.firstDate), c.firstDate) << c.file;
        std::vector<wxString> asked;
        QifReaderLists lists;
        // With Check among the instruments, the debits that carry a number are given it, as the
        // checkbook file expects.
        lists.instruments = Arr({"Check"});
        QifReader reader(check.lines, check.firstLineNumber, c.today, lists,
                         [&](const wxString& code, const wxArrayString&, wxString&) {
                             asked.push_back(code);
                             return false;
                         },
                         check.dateOrder, check.decimalMark);
        std::vector<wxString> rows;
        QifRecord record;
        bool more = true;
        wxString error;
        while (more) {
            if (reader.Next(record, more, error) != QifReadStatus::Read) {
                // The error joins the rows instead of ending the test, so a file that is meant to
                // fail is compared in the same way as the rest.
                rows.push_back("!" + error);
                break;
            }
            if (!record.opening)
                rows.push_back(SignedRowText(record));
        }
        std::vector<wxString> expected;
        for (const char* row : c.rows)
            expected.push_back(wxString::FromUTF8(row));
        EXPECT_EQ(rows, expected) << c.file;
        // Compared after a failed read too: when two opening balances differ, the first one, 10000
        // cents, is still the one reported.
        EXPECT_EQ(reader.OpeningBalance(), Money(c.opening)) << c.file;
        EXPECT_TRUE(asked.empty()) << c.file;
    }
}

// Every bank section of a file that holds a record can be imported, one after the other: each is
// found with its lines, its records and the account block that names it; one past the last is
// refused saying so. The file read whole and the file read from its path give the same.
TEST(QifFileCheck, EveryBankSectionIsOfferedInTurn)
{
    const struct {
        const char* name;
        std::string text;
        // Counted from 0 over the bank sections that hold a record. In the case with an empty one
        // between, 1 is therefore the third header of the text, whose lines start at 8.
        size_t section;
        int firstLine;  // of the section's lines; 0 when the check fails
        // The name from the account block ahead of the section, empty when there is none. The
        // block's own D line, "My savings", is a description and must not be tried as a date.
        const char* account;
        const char* firstDate;
        const char* error;
    } cases[] = {
        {"no account block, first", ReadFileBytes(Sample("two_bank_sections_no_account.qif")), 0, 2, "", "2026-01-02", ""},
        {"no account block, second", ReadFileBytes(Sample("two_bank_sections_no_account.qif")), 1, 11, "", "2025-12-28",
         ""},
        {"no account block, past the last", ReadFileBytes(Sample("two_bank_sections_no_account.qif")), 2, 0, "", "",
         "The file holds no other bank section after line 22."},
        {"account blocks, second", "!Account\nNChecking\n^\n!Type:Bank\nD1/5/24\nT1.00\n^\n!Account\nNSavings\nDMy "
                                   "savings\n^\n!Type:Bank\nD1/6/24\nT2.00\n^\n",
         1, 13, "Savings", "2024-01-06", ""},
        // An empty bank section is none to offer.
        {"empty one between", "!Type:Bank\nD1/5/24\nT1.00\n^\n!Type:Bank\n\n!Type:Bank\nD1/6/24\nT2.00\n^\n", 1, 8, "",
         "2024-01-06", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        ASSERT_TRUE(WriteFileBytes(folder.File("bank.qif"), c.text));
        const QifFileCheck direct = CheckQifFile(folder.File("bank.qif"), kYear25, {}, {}, c.section);
        const QifFileCheck check = CheckQifLines(Lines(c.text.c_str()), "bank.qif", kYear25, {}, {}, c.section);
        // Both results go through the same checks, by pointer so that neither is copied.
        for (const QifFileCheck* each : {&direct, &check}) {
            EXPECT_EQ(each->ok, c.firstLine != 0) << c.name;
            EXPECT_EQ(each->error, c.error) << c.name;
            // Expected of a refused check as well: asking past the last section still tells how
            // many there are.
            EXPECT_EQ(each->bankSections.size(), 2u) << c.name;
            if (!each->ok)
                continue;
            EXPECT_EQ(each->firstLineNumber, c.firstLine) << c.name;
            EXPECT_EQ(each->bankSections[c.section].account, c.account) << c.name;
            EXPECT_EQ(StoredDate(each->firstDate), c.firstDate) << c.name;
            // The bank section that was not chosen does not count here; it can be imported in its
            // turn.
            EXPECT_EQ(each->otherSectionRecords, 0u) << c.name;
        }
        EXPECT_TRUE(direct.lines == check.lines) << c.name;
    }
    // The sections of the French file, as the dialog tells them: where each starts, its records.
    const QifFileCheck check = CheckQifFile(Sample("two_bank_sections_no_account.qif"), kYear25, {}, {}, 1);
    ASSERT_TRUE(check.ok) << check.error;
    ASSERT_EQ(check.bankSections.size(), 2u);
    EXPECT_EQ(check.bankSections[0].headerLine, 1);
    EXPECT_EQ(check.bankSections[0].records, 2u);
    EXPECT_EQ(check.bankSections[1].headerLine, 10);
    EXPECT_EQ(check.bankSections[1].records, 3u);
    // The last line of the section, which is the line named when a section past the last is asked
    // for.
    EXPECT_EQ(check.bankSections[1].lastLine, 22);
    QifReader reader(check.lines, check.firstLineNumber, kYear25, {}, {}, check.dateOrder, check.decimalMark);
    std::vector<wxString> rows;
    QifRecord record;
    bool more = true;
    wxString error;
    while (more) {
        // The reader has to stop by itself at the end of the chosen section; reading on or
        // starting early would add rows to the three expected.
        ASSERT_EQ(reader.Next(record, more, error), QifReadStatus::Read) << error;
        rows.push_back(SignedRowText(record));
    }
    EXPECT_EQ(rows, (std::vector<wxString>{"2025-12-28,Employeur,,150000,,", "2025-12-31,Pharmacie,,-3000,,",
                                           "2026-01-13,Tabac,,-800,,"}));
}
