// Every --json output of rk5100-cli against its schema: members by name, meanings rather than
// bits (booleans, "High"/"Low", tones as texts), one document or one line per radio.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"
#include "tests/support/json_schema.h"

namespace rk::test {
namespace {

// The error member of a write or verify result: null, or an object whose key names the message, as
// "ComError" does for the radio that did not answer in ResultsSayWhatHappened.
const std::string ErrorSchema = R"({"type": ["object", "null"], "properties": {
    "key": {"type": ["string", "null"]}, "text": {"type": "string"}, "detail": {"type": "string"},
    "notes": {"type": "array", "items": {"type": "string"}}, "signal": {"type": ["string", "null"]}}})";

// One difference, between two images or between an image and a radio; kind is one of three words,
// and channel, field, setting and owner are listed as optional while offset, a and b are not.
const std::string DifferenceSchema = R"({"type": "object", "properties": {
    "kind": {"type": "string", "enum": ["channel", "setting", "byte"]},
    "channel": {"type": "integer"}, "field": {"type": "string"}, "setting": {"type": "string"},
    "owner": {"type": "string"}, "offset": {"type": "integer"}, "a": {"type": "string"},
    "b": {"type": "string"}}, "optional": ["channel", "field", "setting", "owner"]})";

// Per channel, power and bandwidth are words and the four flags are booleans; only channel and rx
// are left out of the optional list, which is how an empty channel prints as {"channel": n, "rx":
// null}. Each function setting carries its label, a value that is a number or a boolean, and its
// text.
const std::string ShowSchema = R"({"type": "object", "properties": {
    "ident": {"type": "string"}, "model": {"type": "string"}, "band": {"type": "string"},
    "band_code": {"type": "integer"}, "serial": {"type": "string"},
    "write_time": {"type": ["string", "null"]},
    "channels": {"type": "array", "items": {"type": "object", "properties": {
        "channel": {"type": "integer"}, "rx": {"type": ["string", "null"]},
        "tx": {"type": ["string", "null"]}, "rx_tone": {"type": ["string", "null"]},
        "tx_tone": {"type": ["string", "null"]},
        "power": {"type": "string", "enum": ["High", "Low"]},
        "bandwidth": {"type": "string", "enum": ["Wide", "Narrow"]},
        "scan_add": {"type": "boolean"}, "compander": {"type": "boolean"},
        "scrambler": {"type": "boolean"}, "busy_lock": {"type": "boolean"}},
        "optional": ["tx", "rx_tone", "tx_tone", "power", "bandwidth", "scan_add", "compander",
                     "scrambler", "busy_lock"]}},
    "function_settings": {"type": "object", "values": {"type": "object", "properties": {
        "label": {"type": "string"}, "value": {"type": ["integer", "boolean"]},
        "text": {"type": "string"}}}}}})";

// diff prints one top-level array whose items follow DifferenceSchema.
const std::string DiffSchema = R"({"type": "array", "items": )" + DifferenceSchema + "}";

// CSV rows that are skipped or warned about are reported with their line number in the CSV and a
// text.
const std::string ImportSchema = R"({"type": "object", "properties": {
    "file": {"type": "string"}, "saved": {"type": "boolean"},
    "changed_channels": {"type": "array", "items": {"type": "integer"}},
    "skipped": {"type": "array", "items": {"type": "object", "properties": {
        "line": {"type": "integer"}, "text": {"type": "string"}}}},
    "warnings": {"type": "array", "items": {"type": "object", "properties": {
        "line": {"type": "integer"}, "text": {"type": "string"}}}}}})";

const std::string PortsSchema = R"({"type": "object", "properties": {
    "ports": {"type": "array", "items": {"type": "object", "properties": {
        "port": {"type": "string"}, "device": {"type": "string"}, "node": {"type": "string"},
        "manufacturer": {"type": ["string", "null"]}, "product": {"type": ["string", "null"]},
        "serial_number": {"type": ["string", "null"]}}}},
    "no_permission": {"type": "array", "items": {"type": "string"}}}})";

// port, model and ident may each be null; radio is a boolean rather than a text.
const std::string DetectSchema = R"({"type": "object", "properties": {
    "port": {"type": ["string", "null"]}, "device": {"type": "string"},
    "radio": {"type": "boolean"}, "model": {"type": ["string", "null"]},
    "ident": {"type": ["string", "null"]}}})";

// One write result per radio; ok sits beside an error that may be null, and backup, band_checked
// and verified are what ResultsSayWhatHappened reads.
const std::string WriteSchema = R"({"type": "object", "properties": {
    "port": {"type": ["string", "null"]}, "device": {"type": ["string", "null"]},
    "file": {"type": "string"}, "ok": {"type": "boolean"}, "model": {"type": "string"},
    "band": {"type": "string"}, "backup": {"type": ["string", "null"]},
    "band_checked": {"type": "boolean"}, "verified": {"type": "boolean"},
    "new_password": {"type": "boolean"}, "warnings": {"type": "array", "items": {"type": "string"}},
    "error": )" +
    ErrorSchema + "}}";

// same may be null, and differences uses the item schema of diff.
const std::string VerifySchema = R"({"type": "object", "properties": {
    "port": {"type": ["string", "null"]}, "device": {"type": ["string", "null"]},
    "file": {"type": "string"}, "ok": {"type": "boolean"}, "same": {"type": ["boolean", "null"]},
    "differences": {"type": "array", "items": )" +
    DifferenceSchema + R"(},
    "error": )" +
    ErrorSchema + "}}";

// Counts newline characters, so N lines that each end in a newline give N, and a last line without
// one is not counted.
int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(CliJson, EveryJsonOutputFitsItsSchema)
{
    TempDir dir;
    // a and b start as equal new images; a then gets channel 1 changed, so diff has something to
    // report, and in.csv holds one plain row and one with the frequency 999.
    const std::string a = dir / "a.dat", b = dir / "b.dat", csv = dir / "in.csv";
    ASSERT_EQ(RunCli({"new", "-o", a}).exitCode, 0);
    ASSERT_EQ(RunCli({"new", "-o", b}).exitCode, 0);
    ASSERT_EQ(RunCli({"edit", a, "--channel", "1", "--set", "rx=455.125", "--set", "tx_tone=67.0"}).exitCode,
              0);
    {
        std::ofstream out(csv);
        out << "Location,Frequency\n1,455.125\n2,999\n";
    }
    // radio is a simulated radio with no options, silent one started with the "silent" fault;
    // detect and write are given both.
    SimProcess radio(std::vector<std::string>{});
    SimProcess silent({"--fault", "silent"});

    const struct {
        std::vector<std::string> args;
        // A reference is enough, since each case points at a namespace-scope schema string that
        // outlives the loop.
        const std::string& schema;
        // Otherwise the exact number of lines, one object per device: 2 for detect and write with
        // two devices, 1 for verify with one.
        int lines;     // 0: one document
        int exitCode;  // what the run comes to
    } cases[] = {
        {{"show", a, "--json"}, ShowSchema, 0, 0},
        {{"diff", a, b, "--json"}, DiffSchema, 0, 3},
        {{"import", b, csv, "-o", dir / "c.dat", "--json"}, ImportSchema, 0, 0},
        {{"ports", "--json"}, PortsSchema, 0, 0},
        {{"detect", "--device", radio.path(), "--device", silent.path(), "--json"}, DetectSchema, 2, 0},
        {{"write", "--device", radio.path(), "--device", silent.path(), a, "--verify", "--backup", dir / "bk",
          "--json"},
         WriteSchema,
         2,
         1},
        {{"verify", "--device", radio.path(), b, "--json"}, VerifySchema, 1, 3},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << "\n" << r.err;
        // 0 validates all of stdout as one JSON document; any other value validates each line on
        // its own against the same schema.
        const auto problems =
            c.lines == 0 ? JsonSchemaProblems(r.out, c.schema) : JsonLinesProblems(r.out, c.schema);
        EXPECT_TRUE(problems.empty())
            << c.args[0] << ": " << (problems.empty() ? "" : problems.front()) << "\n"
            << r.out;
        if (c.lines > 0) {
            EXPECT_EQ(Lines(r.out), c.lines) << r.out;
        }
    }
}

// The meanings in the documents: a radio that failed is "ok": false with its error, the one
// that succeeded says what was checked; a blank radio's write time is null.
TEST(CliJson, ResultsSayWhatHappened)
{
    TempDir dir;
    const std::string file = dir / "a.dat", blank = dir / "blank.dat";
    ASSERT_EQ(RunCli({"new", "-o", file}).exitCode, 0);
    SimProcess radio(std::vector<std::string>{});
    SimProcess silent({"--fault", "silent"});
    // silent is listed first, yet the radio's write must still succeed; the run exits 1 because
    // one of the two failed.
    const CliResult r =
        RunCli({"write", "--device", silent.path(), "--device", radio.path(), file, "--json"});
    EXPECT_EQ(r.exitCode, 1);
    // Each result begins with a null port and its device path, so finding that prefix picks one
    // radio's line whatever the order; if it is missing, find gives npos and substr throws
    // std::out_of_range.
    const std::string good = r.out.substr(r.out.find("{\"port\": null, \"device\": \"" + radio.path()));
    // Cutting at the first newline keeps the match inside this radio's object rather than a later
    // line.
    EXPECT_TRUE(Has(good.substr(0, good.find('\n')), "\"ok\": true")) << r.out;
    EXPECT_TRUE(Has(good, "\"band_checked\": true")) << r.out;
    const std::string bad = r.out.substr(r.out.find("{\"port\": null, \"device\": \"" + silent.path()));
    EXPECT_TRUE(Has(bad.substr(0, bad.find('\n')), "\"ok\": false, ")) << r.out;
    EXPECT_TRUE(Has(bad, "\"error\": {\"key\": \"ComError\"")) << r.out;

    // With --no-backup the expected document has backup null and, in this run, band_checked false
    // right after it.
    const CliResult noBackup = RunCli({"write", "--device", radio.path(), file, "--json", "--no-backup"});
    EXPECT_EQ(noBackup.exitCode, 0) << noBackup.err;
    EXPECT_TRUE(Has(noBackup.out, "\"backup\": null, \"band_checked\": false")) << noBackup.out;

    // A blank radio was never written: its time is null, not 65535-255-255.
    SimProcess blankRadio(std::vector<std::string>{});
    ASSERT_EQ(RunCli({"read", "--device", blankRadio.path(), "-o", blank}).exitCode, 0);
    EXPECT_TRUE(Has(RunCli({"show", blank, "--json"}).out, "\"write_time\": null,")) << blank;
    EXPECT_TRUE(Has(RunCli({"show", blank}).out, "Last Written:   never\n")) << blank;
}

}  // namespace
}  // namespace rk::test
