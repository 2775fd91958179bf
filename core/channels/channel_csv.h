#pragma once
// The channel list as comma-separated text: the 21-column list that spreadsheets and other
// programming tools exchange. Exporting writes channels of the image as rows; importing stores
// rows into the image through the channel grid's own store rules, so an imported value is
// byte for byte what typing it into the grid stores. The clipboard copies rows with the same
// routine.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lang/messages.h"
#include "core/state/program_data.h"

namespace rk {

// The header line, without its line break.
extern const std::string_view ChannelCsvHeader;

// A header line and one row for each channel named (1 .. 16, in the order given; numbers
// outside 1 .. 16 are left out). An empty channel is a row with only its Location, which
// empties the channel when imported. `separator` '\t' gives the tab-separated text that
// spreadsheets take from the clipboard.
std::string ExportChannelsCsv(const ProgramData& all, const std::vector<int>& channels, char separator = ',');
// All 16 channels.
std::string ExportChannelsCsv(const ProgramData& all);

struct ChannelCsvOptions {
    // Channels that no row of the file names become empty.
    bool replaceAll = false;
    // Rows go in file order to channels N, N + 1 ... (the k-th row, counting from 0, to
    // N + k, whether or not it is stored) instead of the channel of their Location.
    std::optional<int> renumberFrom;
};

// Something the import says about one row (or, with line 0, the file as a whole): the grid's
// box that the same value typed would raise, and the note saying what happened.
struct ChannelCsvNote {
    int line = 0;                // the line of the file the row starts on
    std::optional<Msg> message;  // OutRange for a frequency outside the band, as typing shows
    Note note;
    std::vector<std::string> values;  // %1, %2 ... of the note

    bool operator==(const ChannelCsvNote&) const = default;
};

// The message's text (when there is one), a blank and the filled note.
std::string ChannelCsvNoteText(const MessageTable& messages, const ChannelCsvNote& note);

struct ChannelCsvImport {
    // The file is no channel list (no Location or Frequency column, a quote never closed):
    // nothing was changed.
    std::optional<ChannelCsvNote> refusal;
    std::vector<int> changedChannels;      // in ascending order
    std::vector<ChannelCsvNote> skipped;   // rows not stored, with the reason
    std::vector<ChannelCsvNote> warnings;  // rows stored with a band warning or a correction
    int rows = 0;                          // rows of the file after the header, blank ones aside

    bool Refused() const { return refusal.has_value(); }
};

// Stores the rows of `text` into the image in file order. The text is comma-separated, or
// tab-separated (as spreadsheets copy rows) when its header line holds a tab: a row with an empty Frequency
// empties its channel; columns the file lacks take their defaults; compander, scrambler and
// busy lock keep the values of the channel already there (off for a new channel). A row is
// skipped, and changes nothing, when its channel is outside 1 .. 16, its Mode is not FM or
// NFM, a value cannot be read, or a frequency lies outside the model's limits (typing would
// move it to a band edge; an import must not). Sets all.Modified only when a byte changed; a
// refused file changes nothing at all.
ChannelCsvImport ImportChannelsCsv(ProgramData& all, std::string_view text,
                                   const ChannelCsvOptions& options = {});

}  // namespace rk
