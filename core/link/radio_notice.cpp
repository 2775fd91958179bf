/*
 * Builds the ModError notices for a refused radio. PrintableIdent escapes raw ident bytes from the
 * radio so they can stand inside quotes in the note text. Each notice passes its values to its
 * note as strings.
 */
#include "core/link/radio_notice.h"

#include <cstdio>

namespace rk {

std::string PrintableIdent(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += c;
        } else {
            char hex[5];
            // The five characters hold a backslash, an x, two hex digits and the terminator. Byte
            // 0x07 becomes \x07.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

Notice UnknownRadioNotice(std::string_view ident, const RadioModelList& models)
{
    // RK-5100(UHF) "LMZR", RK-5100(VHF) "LMZR"
    std::string expected;
    // Every catalogue model goes into the list as Name "ident", separated by commas.
    for (int i = 0; i < models.Count(); ++i) {
        const RadioModel* m = models.Item(i);
        if (!expected.empty())
            expected += ", ";
        expected += m->Name + " \"" + PrintableIdent(m->Ident) + "\"";
    }
    return {Msg::ModError, Note::RadioUnknownIdent, {PrintableIdent(ident), expected}};
}

Notice OtherModelNotice(std::string_view ident, const RadioModel& radio, const ProgramData& all)
{
    // Without a current model, the name, ident and channel count stored in the program data are
    // reported.
    const RadioModel* current = all.CurrentModel;
    const std::string name = current ? current->Name : all.ModelName;
    const std::string currentIdent = current ? current->Ident : all.ModelIdent;
    const int channels = current ? current->ChannelCount : all.ChannelCount;
    return {Msg::ModError,
            Note::RadioOtherModel,
            {PrintableIdent(ident), radio.Name, std::to_string(radio.ChannelCount), name,
             PrintableIdent(currentIdent), std::to_string(channels)}};
}

Notice RadioBandNotice(int bandCode)
{
    return {Msg::ModError, Note::RadioBadBand, {std::to_string(bandCode)}};
}

}  // namespace rk
