// rk5100-cli never destroys a file and follows the conventions a shell script relies on: an
// output that is an input, a read-only file, a repeated option, an import that stores nothing,
// "-" for standard input and output, attached short values, --quiet. Each case is a command
// line, its exit code, the files that must come out unchanged and a line that must appear.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

namespace fs = std::filesystem;

// The files every case starts from, made once: a.dat holds channel 1, b.dat no channel, a.csv
// is the channel list of a.dat, skip.csv a list none of whose rows can be stored.
class Fixtures {
public:
    static const Fixtures& Get()
    {
        static const Fixtures fixtures;
        return fixtures;
    }
    // Copies the files into `dir` and adds ro.dat (a read-only copy of a.dat), link.dat (a
    // symbolic link to a.dat) and hard.dat (a second name of a.dat).
    void MakeIn(const fs::path& dir) const
    {
        for (const char* name : {"a.dat", "b.dat", "a.csv", "skip.csv"})
            fs::copy_file(dir_ / name, dir / name);
        fs::copy_file(dir / "a.dat", dir / "ro.dat");
        fs::permissions(dir / "ro.dat", fs::perms(0444));
        fs::create_symlink("a.dat", dir / "link.dat");
        fs::create_hard_link(dir / "a.dat", dir / "hard.dat");
    }

private:
    Fixtures()
    {
        const std::string a = dir_ / "a.dat";
        EXPECT_EQ(RunCli({"new", "--band", "400-470", "-o", a}).exitCode, 0);
        EXPECT_EQ(RunCli({"edit", a, "-c", "1", "-s", "rx=446.00625"}).exitCode, 0);
        EXPECT_EQ(RunCli({"new", "--band", "400-470", "-o", dir_ / "b.dat"}).exitCode, 0);
        EXPECT_EQ(RunCli({"export", a, "-o", dir_ / "a.csv"}).exitCode, 0);
        std::ofstream(dir_ / "skip.csv") << "Location,Frequency\n1,900.000000\n2,10.000000\n";
    }
    TempDir dir_;
};

struct FileCase {
    std::string name;
    std::vector<std::string> args;  // "{}" stands for the case's folder
    int exitCode;
    std::vector<std::string> unchanged;  // names in the folder (also ones that must stay absent)
    std::string line;                    // must appear on stdout or stderr
    std::string input = {};              // a file of the folder as standard input
};

std::string InFolder(std::string text, const fs::path& dir)
{
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at))
        text.replace(at, 2, dir.string());
    return text;
}

// A file's bytes, or none when it does not exist.
std::optional<std::string> Snapshot(const fs::path& path)
{
    if (!fs::exists(fs::symlink_status(path)))
        return std::nullopt;
    return ReadText(path);
}

class CliFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(CliFiles, KeepsWhatItMustNotChange)
{
    const FileCase& c = GetParam();
    TempDir dir;
    Fixtures::Get().MakeIn(dir.path());
    std::vector<std::optional<std::string>> before;
    for (const std::string& name : c.unchanged)
        before.push_back(Snapshot(dir / name));

    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(InFolder(a, dir.path()));
    const CliResult r = RunCli(args, c.input.empty() ? std::string("/dev/null") : dir / c.input);

    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(InFolder(c.line, dir.path())), std::string::npos)
        << "out: " << r.out << "\nerr: " << r.err;
    for (std::size_t i = 0; i < c.unchanged.size(); ++i)
        EXPECT_EQ(Snapshot(dir / c.unchanged[i]), before[i]) << c.unchanged[i];
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_EQ(fs::hard_link_count(dir / "a.dat"), 2u);
}

const char* const SameFile = "is the same file as the input";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFiles,
    ::testing::Values(
        // An output that is an input is refused before anything is written.
        FileCase{"ExportOntoItsInput", {"export", "{}/a.dat", "-o", "{}/a.dat"}, 2, {"a.dat"}, SameFile},
        FileCase{"ReportOntoItsInput", {"report", "{}/a.dat", "-o", "{}/a.dat"}, 2, {"a.dat"}, SameFile},
        FileCase{"ImportOntoItsList",
                 {"import", "{}/a.dat", "{}/a.csv", "-o", "{}/a.csv"},
                 2,
                 {"a.dat", "a.csv"},
                 SameFile},
        FileCase{"ImportOfAListIntoItself", {"import", "{}/a.csv", "{}/a.csv"}, 2, {"a.csv"}, SameFile},
        FileCase{"ExportThroughALink", {"export", "{}/a.dat", "-o", "{}/link.dat"}, 2, {"a.dat"}, SameFile},
        FileCase{"ExportOntoAHardLink", {"export", "{}/hard.dat", "-o", "{}/a.dat"}, 2, {"a.dat"}, SameFile},
        // A read-only file is never replaced, whoever runs the program.
        FileCase{
            "EditReadOnly", {"edit", "{}/ro.dat", "-c", "1", "-s", "rx=440"}, 1, {"ro.dat"}, "is read-only"},
        FileCase{"ImportIntoReadOnly", {"import", "{}/ro.dat", "{}/a.csv"}, 1, {"ro.dat"}, "is read-only"},
        FileCase{"NewOntoReadOnly", {"new", "-o", "{}/ro.dat"}, 1, {"ro.dat"}, "is read-only"},
        FileCase{
            "ExportOntoReadOnly", {"export", "{}/a.dat", "-o", "{}/ro.dat"}, 1, {"ro.dat"}, "is read-only"},
        FileCase{"ReadOntoReadOnly",
                 {"read", "--device", "{}/none", "-o", "{}/ro.dat"},
                 1,
                 {"ro.dat"},
                 "nothing was read"},
        // A single-valued option given twice is a mistake, not "the last one wins".
        FileCase{"NewWithTwoOutputs",
                 {"new", "-o", "{}/x.dat", "--output", "{}/y.dat"},
                 2,
                 {"x.dat", "y.dat"},
                 "--output (-o) is given twice"},
        FileCase{"NewWithTwoBands",
                 {"new", "--band", "400-470", "--band", "150-174", "-o", "{}/x.dat"},
                 2,
                 {"x.dat"},
                 "--band is given twice"},
        FileCase{"ReadFromTwoDevices",
                 {"read", "--device", "{}/p", "--device", "{}/q", "-o", "{}/x.dat"},
                 2,
                 {"x.dat"},
                 "--device is given twice"},
        FileCase{"ImportWithTwoOutputs",
                 {"import", "{}/a.dat", "{}/a.csv", "-o", "{}/x.dat", "-o{}/y.dat"},
                 2,
                 {"a.dat", "x.dat", "y.dat"},
                 "given twice"},
        // An import that stores no row writes nothing and fails, also with --replace.
        FileCase{
            "ImportSkippingEveryRow", {"import", "{}/a.dat", "{}/skip.csv"}, 1, {"a.dat"}, "every row of"},
        FileCase{"ImportSkippingEveryRowReplacing",
                 {"import", "{}/a.dat", "{}/skip.csv", "--replace"},
                 1,
                 {"a.dat"},
                 "was not written"},
        // "-" is standard output or standard input.
        FileCase{
            "ExportToStandardOutput", {"export", "{}/a.dat", "-o", "-"}, 0, {"a.dat", "-"}, "1,,446.006250,"},
        FileCase{"NewToStandardOutput", {"new", "-o", "-"}, 0, {"-"}, "standard output: new image"},
        FileCase{"ShowFromStandardInput", {"show", "-"}, 0, {"a.dat"}, "446.00625", "a.dat"},
        FileCase{"ImportFromStandardInput",
                 {"import", "{}/b.dat", "-"},
                 0,
                 {"a.csv"},
                 "1 channel(s) changed",
                 "a.csv"},
        FileCase{
            "DiffReadsStandardInputOnce", {"diff", "-", "-"}, 1, {"a.dat"}, "can be read only once", "a.dat"},
        FileCase{"ImportOfStandardInputToStandardOutput",
                 {"import", "-", "{}/a.csv", "-o", "-"},
                 0,
                 {"a.dat"},
                 "standard output: saved",
                 "b.dat"},
        // Short options take their values attached.
        FileCase{
            "AttachedShortValues", {"edit", "{}/b.dat", "-c1", "-srx=440"}, 0, {"a.dat"}, "{}/b.dat: saved"},
        FileCase{"AttachedOutput",
                 {"export", "{}/a.dat", "-o{}/out.csv"},
                 0,
                 {"a.dat"},
                 "{}/out.csv: channels of"}),
    [](const ::testing::TestParamInfo<FileCase>& c) { return c.param.name; });

// What an import or an edit saved to standard output is a data file that opens again.
TEST(CliFiles, AFilterThroughStandardStreamsGivesAWholeDataFile)
{
    TempDir dir;
    Fixtures::Get().MakeIn(dir.path());
    const CliResult r = RunCli({"edit", "-", "-c", "2", "-s", "rx=440.5"}, dir / "a.dat");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ofstream(dir / "out.dat", std::ios::binary) << r.out;
    EXPECT_EQ(r.out.size(), 448u);
    EXPECT_NE(r.err.find("standard output: saved"), std::string::npos) << r.err;
    const CliResult shown = RunCli({"show", dir / "out.dat"});
    EXPECT_NE(shown.out.find("440.50000"), std::string::npos) << shown.out;
}

// Every name of a file with several keeps showing it after a save.
TEST(CliFiles, AFileWithTwoNamesIsSavedInPlace)
{
    TempDir dir;
    Fixtures::Get().MakeIn(dir.path());
    ASSERT_EQ(RunCli({"edit", dir / "hard.dat", "-c", "3", "-s", "rx=441"}).exitCode, 0);
    EXPECT_TRUE(fs::equivalent(dir / "a.dat", dir / "hard.dat"));
    EXPECT_NE(RunCli({"show", dir / "a.dat"}).out.find("441.00000"), std::string::npos);
}

// A FIFO gets the output written into it and stays a FIFO; a reader sees the whole list.
TEST(CliFiles, AFifoIsWrittenIntoNotReplaced)
{
    TempDir dir;
    Fixtures::Get().MakeIn(dir.path());
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadText(fifo); });
    const CliResult r = RunCli({"export", dir / "a.dat", "-o", fifo});
    reader.join();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(received, ReadText(dir / "a.csv"));
}

// A character device is written into: /dev/null itself where replacing it is beyond the user,
// a null device of the test's own for root, who could replace /dev/null.
TEST(CliFiles, ADeviceIsWrittenIntoNotReplaced)
{
    TempDir dir;
    Fixtures::Get().MakeIn(dir.path());
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = dir / "null";
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "no device node can be made here";
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"new", "-o", device},
                                                 {"export", dir / "a.dat", "-o", device},
                                                 {"report", dir / "a.dat", "-o", device}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << args[0] << r.err;
        EXPECT_TRUE(fs::is_character_file(device)) << args[0];
    }
}

// --quiet leaves out the lines that only say it worked; errors still come.
TEST(CliFiles, QuietLeavesOutTheSuccessLines)
{
    TempDir dir;
    for (const char* quiet : {"-q", "--quiet"}) {
        const CliResult r = RunCli({"new", quiet, "-o", dir / "q.dat"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "") << quiet;
    }
    const CliResult failed = RunCli({"edit", "-q", dir / "none.dat", "-c", "1", "-s", "rx=446"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("error: "), std::string::npos);
}

}  // namespace
}  // namespace rk::test
