// rk5100-sim: a virtual radio on a pseudo-terminal. Prints the device path on stdout, serves the
// radio until SIGINT, SIGTERM or SIGHUP, then saves its memory when --save is given.

#include "sim/pty_server.h"
#include "sim/radio_dat_file.h"
#include "sim/radio_faults.h"
#include "sim/virtual_radio.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace rk::sim;

// Lets the signal handler reach the server; it is set only while run() is serving.
PtyServer* g_server = nullptr;

// Handles SIGINT, SIGTERM and SIGHUP by asking the server to stop; it does nothing when no server
// is set.
extern "C" void OnStopSignal(int)
{
    if (g_server)
        g_server->requestStop();
}

void PrintUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: rk5100-sim [--image FILE.dat] [--band CODE] [--ident XXXX]\n"
                 "                  [--fault NAME[=K]]... [--line-time] [--save FILE] [--verbose]\n"
                 "       rk5100-sim --help | --version\n"
                 "\n"
                 "Serves a virtual RK-5100 radio on a pseudo-terminal and prints its device path.\n"
                 "Point the program's port at that path; stop with Ctrl+C (SIGINT) or SIGTERM.\n"
                 "\n"
                 "  --image FILE.dat  radio memory from a data file (default: a blank radio)\n"
                 "  --band CODE       band code of a blank radio, 0..255 or 0xNN (default 0xF4,\n"
                 "                    450 - 470 MHz)\n"
                 "  --ident XXXX      model ident the radio reports (default LMZR)\n"
                 "  --fault NAME[=K]  misbehave; blocks count from 0 after each handshake:\n"
                 "                    stray-byte    a stray 0xFF before the handshake's 0x06\n"
                 "                    split[=N]     answers in pieces of N bytes (default 5),\n"
                 "                                  30 ms apart\n"
                 "                    no-reply=K    no answer to block K (a write block is lost)\n"
                 "                    nak=K         0x15 instead of the answer to block K\n"
                 "                    corrupt=K     stores write block K with its first byte\n"
                 "                                  inverted, yet acknowledges it\n"
                 "                    no-ident      no answer to the ident request\n"
                 "                    miss-handshakes=N\n"
                 "                                  no answer to the first N handshakes\n"
                 "                    silent        never answers anything\n"
                 "                    wrong-ident   reports the ident XXXX\n"
                 "  --line-time       take and send bytes at 2400 baud 8N2 (4.583 ms a byte)\n"
                 "  --save FILE       save the radio memory as a data file on exit\n"
                 "  --verbose         log the commands received on stderr\n"
                 "  --version         print the version and end\n");
}

bool ParseBandCode(const std::string& text, std::uint8_t& code)
{
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-zero octal: "0xF4" gives 244, and "010" gives 8.
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // The whole text must be a number no greater than 255. A leading minus is refused outright,
    // which also rejects "-0", a value strtoul would accept as 0.
    if (text.empty() || *end != '\0' || value > 0xFF || text[0] == '-')
        return false;
    code = static_cast<std::uint8_t>(value);
    return true;
}

bool IsValidIdent(const std::string& ident)
{
    if (ident.empty() || ident.size() > 4)
        return false;
    // Only printable ASCII from 0x20 to 0x7E passes. Bytes of 0x80 and above fail one test or the
    // other, whether char is signed or not.
    for (char c : ident)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

// Prints the message with the program's prefix on stderr and returns `code`, so callers end main
// in one statement. 2 marks a usage error, and 1 a failure at run time.
int Fail(const std::string& message, int code)
{
    std::fprintf(stderr, "rk5100-sim: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> imagePath, savePath;
    RadioOptions radioOptions;
    PtyServerOptions serverOptions;
    bool verbose = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only a "--" option can carry its value after "=": "--band=0xF4" becomes "--band" with
        // value "0xF4".
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        // The value is the part after "=", or else the next argument, which is consumed even if it
        // starts with "--".
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };
        const bool wantsValue =
            arg == "--image" || arg == "--band" || arg == "--ident" || arg == "--fault" || arg == "--save";
        // A missing value and a value given to a flag are both usage errors, and both are checked
        // before the option itself is acted on.
        if (wantsValue && !takeValue())
            return Fail(arg + " needs a value (see --help)", 2);
        if (!wantsValue && hasValue)
            return Fail(arg + " takes no value (see --help)", 2);

        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("rk5100-sim %s\n", RK_VERSION);
            return 0;
        } else if (arg == "--image") {
            imagePath = value;
        } else if (arg == "--save") {
            savePath = value;
        } else if (arg == "--band") {
            if (!ParseBandCode(value, radioOptions.bandCode))
                return Fail("--band: \"" + value + "\" is no byte value", 2);
        } else if (arg == "--ident") {
            if (!IsValidIdent(value))
                return Fail("--ident: give 1 to 4 printable ASCII characters", 2);
            // A later --ident or --band overrides an earlier one; a rejected value leaves the
            // previous setting in place, and the program then ends anyway.
            radioOptions.ident = value;
        } else if (arg == "--fault") {
            std::string error;
            if (!ApplyFaultOption(value, radioOptions.faults, radioOptions.ident, &error))
                return Fail(error, 2);
        } else if (arg == "--line-time") {
            serverOptions.lineTime = true;
        } else if (arg == "--verbose" || arg == "-v") {
            verbose = true;
        } else {
            std::fprintf(stderr, "rk5100-sim: unknown option \"%s\"\n", arg.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // With --verbose the server logs to stderr, which keeps stdout for the device path alone.
    if (verbose)
        serverOptions.log = stderr;

    // A blank radio built from --band and --ident is the starting image. With --image,
    // LoadDatImage fills it from the file, and a load error ends the program with 1.
    RadioDatImage image = BlankDatImage(radioOptions.ident, radioOptions.bandCode);
    if (imagePath) {
        std::string error;
        if (!LoadDatImage(*imagePath, image, &error))
            return Fail(error, 1);
    }

    VirtualRadio radio(image.memory, radioOptions);
    PtyServer server(radio, serverOptions);
    std::string error;
    // The slave path is printed only after open() succeeds; its error ends the program with 1.
    if (!server.open(&error))
        return Fail(error, 1);

    // The pointer is set before the handlers are installed, so no installed handler finds it empty
    // while the server is up.
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // Ignoring SIGPIPE turns a write to a closed pipe, such as stdout whose reader has gone, into
    // an error return instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Only the path goes to stdout, and it is flushed at once. stdout is fully buffered when it is
    // a pipe, so a caller waiting for the path would otherwise stall.
    std::printf("%s\n", server.slavePath().c_str());
    std::fflush(stdout);
    if (verbose)
        std::fprintf(stderr, "rk5100-sim: serving on %s\n", server.slavePath().c_str());

    const bool served = server.run(&error);
    // Cleared once run returns, so a late signal no longer reaches the server.
    g_server = nullptr;
    if (!served)
        std::fprintf(stderr, "rk5100-sim: %s\n", error.c_str());

    // The memory is saved whether or not serving ended cleanly, using the radio's memory as it
    // stands after the session.
    if (savePath) {
        image.memory = radio.memory();
        std::string saveError;
        // A failed save ends the program with 1, even if serving went well.
        if (!SaveDatImage(*savePath, image, radioOptions.ident, &saveError))
            return Fail(saveError, 1);
        if (verbose)
            std::fprintf(stderr, "rk5100-sim: memory saved to %s\n", savePath->c_str());
    }
    // The exit status is 0 after a clean run and any save, and 1 when serving failed.
    return served ? 0 : 1;
}
