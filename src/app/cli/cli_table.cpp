// typloom --table: tab-separated text as a ruled table.
#include "app/cli/cli_command.h"
#include "app/cli/cli_io.h"
#include "convert/table.h"
#include "prefs/preferences.h"

#include <algorithm>

namespace {

// The position of a word is the rule mode that RuleWord hands on, so the order carries meaning:
// "title" gives 2.
const std::vector<const char*> ruleWords = {"none", "ends", "title", "all"};

int RuleWord(const std::string& word) {
    for (size_t i = 0; i < ruleWords.size(); ++i)
        if (word == ruleWords[i]) return static_cast<int>(i);
    return -1;
}

// "--rules ACROSS[,DOWN]": one word sets both.
bool Rules(const CliArgs& args, int& across, int& down) {
    // Without --rules the preferences stand, cut to the highest mode this command knows.
    across = std::min<int>(preferences.horiRuleMode, allRules);
    down = std::min<int>(preferences.vertRuleMode, allRules);
    const auto it = args.values.find("--rules");
    if (it == args.values.end()) return true;
    const std::string& value = it->second;
    const size_t comma = value.find(',');
    // Without a comma, substr takes the whole value and `down` copies `across`: "ends" gives 1 and
    // 1, "none,all" gives 0 and 3. "all," leaves an empty second word, which RuleWord answers with
    // -1.
    across = RuleWord(value.substr(0, comma));
    down = comma == std::string::npos ? across : RuleWord(value.substr(comma + 1));
    if (across < 0 || down < 0) {
        CliUsageError("--rules takes none, ends, title or all, or two of them joined by a comma, "
                      "not '" +
                      value + "'");
        return false;
    }
    return true;
}

int RunTable(const CliArgs& args, std::FILE* out) {
    int columns = 0, across = 0, down = 0;
    if (!CliNumber(args, "--columns", 1, INT16_MAX, std::max<int>(preferences.defaultWidth, 1),
                   columns) ||
        !Rules(args, across, down))
        return 2;
    CliInput input;
    if (!input.Open(args.operand)) return 1;
    std::vector<uint8_t> text = CliTextInput(input.Data(), input.Size());
    // The end of a file ends its last line, as for --wrap: without this, a last line with no
    // break and no tab would be left out of the table (pasted text keeps that rule).
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        text.push_back('\r');
        text.push_back('\n');
    }
    Error error = 0;
    std::unique_ptr<Table> table =
        TextToTable(error, text.data(), static_cast<uint32_t>(text.size()),
                    static_cast<int16_t>(columns), across);
    if (!table) return 1;
    Page page;
    if (TableToPage(page, *table, across, down) != 0) return 1;
    return CliWritePage(out, page, args.crlf) ? 0 : 1;
}

} // namespace

CliCommand TableCliCommand() {
    return {"--table",
            "FILE|-",
            "[--columns N] [--rules none|ends|title|all[,none|ends|title|all]]",
            "tab-separated text as a ruled table fitted into N columns; --rules sets the rules "
            "between columns, then between rows",
            CliNeeds::nothing,
            {{"--columns", true}, {"--rules", true}},
            RunTable};
}
