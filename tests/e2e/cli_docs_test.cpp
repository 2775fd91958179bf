// The manual page and the bash completion know every command and every option rk5100-cli
// takes: the commands come from `rk5100-cli --help`, each command's options from the table it
// parses with (`<command> --list-options`), so a new option that the documents miss fails here.
// And the completion, run in bash, completes what each place expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

using Names = std::set<std::string>;

// RK_PACKAGING_DIR is joined to the name without a separator, so it must end with one.
std::string PackagingFile(const std::string& name)
{
    return ReadText(std::string(RK_PACKAGING_DIR) + name);
}

// The options a text names: "-o", "--output", "--new-password" (not "rk5100-cli", "150-174").
Names OptionsIn(const std::string& text)
{
    // The dash must follow the start of the text or a character that can't be part of a name. That
    // rules out the '-' inside "rk5100-cli" or "150-174". A letter must follow the dashes.
    static const std::regex option(R"((?:^|[^A-Za-z0-9_-])(--?[A-Za-z][A-Za-z0-9-]*))");
    Names names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

Names Words(const std::string& text)
{
    Names words;
    std::istringstream in(text);
    // Words are split on whitespace, so one option per word is expected from --list-options.
    for (std::string w; in >> w;)
        words.insert(w);
    return words;
}

Names Missing(const Names& wanted, const Names& present)
{
    Names missing;
    // std::set keeps both ranges sorted, as set_difference needs. The result is the names wanted
    // but absent.
    std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(),
                        std::inserter(missing, missing.end()));
    return missing;
}

std::string Join(const Names& names)
{
    std::string text;
    for (const std::string& n : names)
        text += " " + n;
    return text;
}

// The commands of the overview, from the lines under "commands:".
std::vector<std::string> Commands()
{
    const std::string help = RunCli({"--help"}).out;
    std::vector<std::string> commands;
    // Skips past "commands:\n", which is 10 characters.
    std::istringstream in(help.substr(help.find("commands:\n") + 10));
    // Command lines are indented two spaces; the first line without that indent ends the list.
    for (std::string line; std::getline(in, line) && line.rfind("  ", 0) == 0;) {
        std::string name;
        std::istringstream(line) >> name;
        commands.push_back(name);
    }
    return commands;
}

// The manual page as plain text: "\-" is "-".
std::string ManualPage()
{
    std::string page = PackagingFile("man/rk5100-cli.1");
    // troff writes a hyphen as "\-". Erasing the backslash leaves the '-' at position at, so the
    // next search starts there and moves on.
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
        page.erase(at, 1);
    return page;
}

std::string Section(const std::string& page, const std::string& title)
{
    const std::size_t start = page.find(".SH " + title + "\n");
    EXPECT_NE(start, std::string::npos) << title;
    // With no later ".SH ", end is npos and substr takes the rest of the page.
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end - start);
}

// Each command's entry of the COMMANDS section: from the ".TP" whose tag starts with the
// command's name to the next such entry.
std::map<std::string, std::string> ManualEntries(const std::vector<std::string>& commands)
{
    const std::string section = Section(ManualPage(), "COMMANDS");
    std::map<std::string, std::string> entries;
    // current points into the map; std::map references stay valid as other entries are added.
    // Lines before the first recognised tag are not kept anywhere.
    std::string* current = nullptr;
    std::istringstream in(section);
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line) {
        if (previous == ".TP" && line.rfind(".B", 0) == 0) {
            // The tag follows the macro name. With quotes removed, `.B "edit FILE"` gives the name
            // "edit".
            std::string tag = line.substr(line.find(' ') + 1);
            tag.erase(std::remove(tag.begin(), tag.end(), '"'), tag.end());
            const std::string name = tag.substr(0, tag.find(' '));
            // A tag naming no command leaves current unchanged, so its lines join the previous
            // command's entry.
            if (std::find(commands.begin(), commands.end(), name) != commands.end())
                current = &entries[name];
        }
        if (current)
            *current += line + "\n";
    }
    return entries;
}

// The completion's word lists: the commands, and the options offered for each command.
std::string CompletionWords(const std::string& script, const std::string& before)
{
    const std::size_t start = script.find(before);
    if (start == std::string::npos)
        return {};
    const std::size_t open = start + before.size();
    // The words run from the opening quote to the next '"'.
    return script.substr(open, script.find('"', open) - open);
}

class CliDocs : public ::testing::Test {
protected:
    void SetUp() override
    {
        commands_ = Commands();
        // Guards against a help parse that stopped early and would make every later check
        // trivially pass.
        ASSERT_GE(commands_.size(), 12u);
        for (const std::string& c : commands_) {
            const CliResult listed = RunCli({c, "--list-options"});
            ASSERT_EQ(listed.exitCode, 0) << c << listed.err;
            options_[c] = Words(listed.out);
        }
        // Start with the first command's options and intersect with every command's list, leaving
        // the options all commands take.
        common_ = options_[commands_[0]];
        for (const auto& [command, names] : options_) {
            Names shared;
            std::set_intersection(common_.begin(), common_.end(), names.begin(), names.end(),
                                  std::inserter(shared, shared.end()));
            common_ = shared;
        }
    }
    // The options only some commands take. Those must appear in each command's own help and manual
    // entry.
    Names Own(const std::string& command) { return Missing(options_[command], common_); }

    std::vector<std::string> commands_;
    std::map<std::string, Names> options_;  // every option each command takes, short forms too
    Names common_;                          // the ones every command takes
};

TEST_F(CliDocs, HelpNamesEveryOptionOfItsCommand)
{
    EXPECT_TRUE(common_.count("--help") && common_.count("--quiet")) << Join(common_);
    // Common options need only be named once, in the top-level help.
    EXPECT_EQ(Missing(common_, OptionsIn(RunCli({"--help"}).out)), Names{});
    for (const std::string& c : commands_)
        EXPECT_EQ(Missing(Own(c), OptionsIn(RunCli({c, "--help"}).out)), Names{}) << c;
}

TEST_F(CliDocs, TheManualPageDescribesEveryCommandAndOption)
{
    const std::map<std::string, std::string> entries = ManualEntries(commands_);
    for (const std::string& c : commands_) {
        const auto entry = entries.find(c);
        ASSERT_NE(entry, entries.end()) << "no entry for " << c;
        EXPECT_EQ(Missing(Own(c), OptionsIn(entry->second)), Names{}) << c;
    }
    EXPECT_EQ(entries.size(), commands_.size());
    Names documented = OptionsIn(Section(ManualPage(), "OPTIONS"));
    EXPECT_EQ(Missing(common_, documented), Names{});
    EXPECT_TRUE(documented.count("--version") && documented.count("--list-options")) << Join(documented);
}

TEST_F(CliDocs, TheCompletionOffersEveryCommandAndExactlyTheOptions)
{
    const std::string script = PackagingFile("completion/rk5100-cli");
    // Equality, not inclusion: the completion may offer no command or option the CLI lacks.
    EXPECT_EQ(Words(CompletionWords(script, "local commands=\"")), Names(commands_.begin(), commands_.end()));
    for (const std::string& c : commands_)
        EXPECT_EQ(Words(CompletionWords(script, "\n        " + c + ") options=\"")), options_[c]) << c;
}

// The completion run in bash with the helpers of bash-completion stood in for: _filedir
// answers with the kind of file asked for.
std::string Complete(const std::string& line)
{
    TempDir dir;
    // Stubs for the bash-completion helpers. _init_completion fills words, cword, cur and prev
    // from COMP_WORDS. _filedir answers "files:" plus its argument, or "any", so the test sees
    // which kind of file would be offered. compopt and complete do nothing.
    std::ofstream(dir / "run.sh") << "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD;\n"
                                     "  cur=${words[cword]}; prev=${words[cword-1]}; }\n"
                                     "_filedir() { COMPREPLY=(\"files:${1:-any}\"); }\n"
                                     "compopt() { :; }\n"
                                     "complete() { :; }\n"
                                     "source '" RK_PACKAGING_DIR "completion/rk5100-cli'\n"
                                     "read -r -a COMP_WORDS <<<\"$1\"\n"
                                     "[ \"${1: -1}\" = ' ' ] && COMP_WORDS+=('')\n"
                                     "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                     "_rk5100_cli\n"
                                     "echo \"${COMPREPLY[*]}\"\n";
    // The line is wrapped in single quotes, so no case may contain one.
    const std::string command = "bash " + (dir / "run.sh") + " '" + line + "' > " + (dir / "out");
    EXPECT_EQ(std::system(command.c_str()), 0) << line;
    std::string out = ReadText(dir / "out");
    // Removes echo's trailing newline.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(CliCompletion, CompletesWhatEachPlaceTakes)
{
    // "files:-d" means _filedir was asked for directories.
    const struct {
        const char* line;
        const char* offered;
    } cases[] = {
        {"rk5100-cli ex", "export"},
        {"rk5100-cli de", "detect"},
        {"rk5100-cli ver", "verify"},
        {"rk5100-cli show ", "files:dat"},
        {"rk5100-cli import radio.dat ", "files:csv"},
        {"rk5100-cli import radio.dat -o new.dat ", "files:csv"},
        {"rk5100-cli import radio.dat list.csv -o ", "files:dat"},
        {"rk5100-cli export radio.dat -o ", "files:csv"},
        {"rk5100-cli report radio.dat -o ", "files:pdf"},
        {"rk5100-cli write --backup ", "files:-d"},
        {"rk5100-cli write --ver", "--verify"},
        {"rk5100-cli import radio.dat --ren", "--renumber"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complete(c.line), c.offered) << c.line;
}

}  // namespace
}  // namespace rk::test
