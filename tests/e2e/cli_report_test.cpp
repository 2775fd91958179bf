// rk5100-cli report: the printed summary of a data file as a PDF, made without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/cli_runner.h"

namespace rk::test {
namespace {

int PdfPageCount(const std::string& pdf)
{
    int count = 0;
    for (auto at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        count += pdf.compare(at + 11, 1, "s") != 0;
    return count;
}

// Runs with no display and a desktop platform asked for: the command must still work.
class NoDisplay {
public:
    NoDisplay()
    {
        Save("DISPLAY", display_);
        Save("WAYLAND_DISPLAY", wayland_);
        Save("QT_QPA_PLATFORM", platform_);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    ~NoDisplay()
    {
        Restore("DISPLAY", display_);
        Restore("WAYLAND_DISPLAY", wayland_);
        Restore("QT_QPA_PLATFORM", platform_);
    }

private:
    static void Save(const char* name, std::optional<std::string>& value)
    {
        if (const char* v = std::getenv(name))
            value = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> display_, wayland_, platform_;
};

class CliReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (RunCli({"report", "--help"}).exitCode != 0)
            GTEST_SKIP() << "rk5100-cli was built without Qt GUI";
    }

    // A new UHF image with `channels` channels.
    std::string Image(int channels)
    {
        const std::string file = dir / ("radio" + std::to_string(channels) + ".dat");
        EXPECT_EQ(RunCli({"new", "--band", "400-470", "-o", file}).exitCode, 0);
        if (channels > 0) {
            std::vector<std::string> args{"edit", file};
            for (int n = 1; n <= channels; ++n)
                for (const std::string& a : {std::string("-c"), std::to_string(n), std::string("-s"),
                                             "rx=" + std::to_string(440 + n)})
                    args.push_back(a);
            const CliResult edited = RunCli(args);
            EXPECT_EQ(edited.exitCode, 0) << edited.err;
        }
        return file;
    }

    TempDir dir;
};

TEST_F(CliReport, PagesFollowTheChannelsAndThePaperOfTheLocaleWithoutADisplay)
{
    // A page of function settings, then 7 mm rows of the channels: on Letter 31 on the first
    // channel page and 32 on each further one; A4 is 17.6 mm taller and holds more.
    const struct {
        int channels;
        int letterPages, a4Pages;
    } cases[] = {{0, 2, 2}, {3, 2, 2}, {5, 2, 2}, {6, 3, 3}, {16, 5, 4}};
    // Letter where the locale's country uses it; A4 elsewhere, a locale without a country too.
    const struct {
        const char* locale;
        bool letter;
    } locales[] = {{"LC_ALL=en_US.UTF-8", true},
                   {"LC_ALL=en_CA.UTF-8", true},
                   {"LC_ALL=en_GB.UTF-8", false},
                   {"LC_ALL=C", false}};
    NoDisplay noDisplay;
    for (const auto& c : cases) {
        const std::string image = Image(c.channels);
        for (const auto& l : locales) {
            SCOPED_TRACE(std::string(l.locale) + " " + std::to_string(c.channels));
            const int pages = l.letter ? c.letterPages : c.a4Pages;
            const std::string pdf = dir / ("report" + std::to_string(c.channels) + ".pdf");
            const CliResult r = RunCli({"report", image, "-o", pdf}, CliEnv{l.locale});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, pdf + ": " + std::to_string(pages) + " pages\n");
            const std::string bytes = ReadText(pdf);
            EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
            EXPECT_EQ(PdfPageCount(bytes), pages);
        }
    }
}

TEST_F(CliReport, FailuresLeaveNoReport)
{
    const std::string image = Image(1);
    const std::string notImage = dir / "short.dat";
    WriteBytes(notImage, std::vector<std::uint8_t>(100, 0xFF));
    const std::string pdf = dir / "report.pdf";

    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"report", notImage, "-o", pdf}, 1},
        {{"report", dir / "missing.dat", "-o", pdf}, 1},
        {{"report", image, "-o", dir / "no-such-folder/report.pdf"}, 1},
        {{"report", image}, 2},
        {{"report", "-o", pdf}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find("error: "), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }

    // An existing report is replaced only by a whole new one.
    WriteBytes(pdf, {'o', 'l', 'd'});
    EXPECT_EQ(RunCli({"report", notImage, "-o", pdf}).exitCode, 1);
    EXPECT_EQ(ReadText(pdf), "old");
    EXPECT_EQ(RunCli({"report", image, "-o", pdf}).exitCode, 0);
    EXPECT_EQ(PdfPageCount(ReadText(pdf)), 2);
}

}  // namespace
}  // namespace rk::test
