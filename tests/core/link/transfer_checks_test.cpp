// The checks around a write, run in one go with the fake port and the virtual clock: the backup
// read, the band check, the write, the read-back; and the probe of a port.

#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "core/image/image.h"
#include "core/link/detect_session.h"
#include "core/link/transfer_checks.h"
#include "core/settings/password_text.h"
#include "link_rig.h"

namespace rk::test {
namespace {

using Kind = TestRadio::Kind;

RadioBytes AsRadio(const std::vector<std::uint8_t>& memory)
{
    RadioBytes bytes{};
    std::copy_n(memory.begin(), bytes.size(), bytes.begin());
    return bytes;
}

// A second session on the same port, clock and radio as the rig's first one.
template <class Session, class Rig> std::unique_ptr<Session> Then(Rig& r, ProgramData& all)
{
    std::unique_ptr<Session> s;
    if constexpr (std::is_same_v<Session, WriteSession>)
        s = std::make_unique<Session>(r.port, r.clock, r.listener, all, r.cat.models, r.cat.bands, FixedNow);
    else
        s = std::make_unique<Session>(r.port, r.clock, r.listener, all, r.cat.models, r.cat.bands);
    Session* raw = s.get();
    r.clock.onTimer = [raw](LinkTimer id) { raw->onTimer(id); };
    r.radio.notify = [raw](int n) { raw->onDataAvailable(n); };
    r.listener.onClose = [raw] { raw->close(); };
    r.listener.outcome.reset();
    return s;
}

template <class Rig, class Session> void RunToEnd(Rig& r, Session& s)
{
    s.open();
    r.clock.advance(link::SettleDelayMs);
    s.ok();
    r.run();
}

TEST(TransferChecks, BackupReadThenWriteAndReadBackInOneRun)
{
    ReadRig r;
    const std::vector<std::uint8_t> before = SampleMemory(244);
    r.radio.memory = before;
    ProgramData data = r.all;  // the data to write; the backup read stores into the rig's own state
    r.openAndOk();
    r.run();
    ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
    const RadioBytes backup = r.session->radioMemory();
    EXPECT_EQ(backup, AsRadio(before));  // before any normalisation
    EXPECT_FALSE(BandMismatch(backup, data, r.cat.bands));
    r.session->close();
    const std::size_t readSends = r.port.sent.size();

    auto write = Then<WriteSession>(r, data);
    RunToEnd(r, *write);
    ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
    // Nothing of the write went out before the backup read had ended with its end byte.
    EXPECT_EQ(r.port.sent[readSends - 1].bytes, Bytes({0x45}));
    EXPECT_EQ(AsRadio(r.radio.memory), BytesToSend(data));
    write->close();

    ProgramData back = r.all;
    auto read = Then<ReadSession>(r, back);
    RunToEnd(r, *read);
    ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
    EXPECT_TRUE(CompareRadioMemory(BytesToSend(data), read->radioMemory(), false).empty());
}

TEST(TransferChecks, ARadioThatStoresOneByteWrongButAcknowledgesIsCaughtByTheReadBack)
{
    WriteRig r;
    r.radio.tamper = [&](const TestRadio::Request& q, std::vector<std::uint8_t>&) {
        if (q.kind == Kind::Write && q.address == 48)
            r.radio.memory[49] ^= 0xFF;  // stored wrong, acknowledged all the same
    };
    r.openAndOk();
    r.run();
    ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
    r.session->close();
    r.radio.tamper = nullptr;

    ProgramData back = r.all;
    auto read = Then<ReadSession>(r, back);
    RunToEnd(r, *read);
    ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);

    const auto differences = CompareRadioMemory(BytesToSend(r.all), read->radioMemory(), false);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].address, 49);
    EXPECT_EQ(differences[0].owner, "channel 3 rx");
    // The note names the owner in the language of the run, as the grid heads the column.
    const std::uint8_t sent = r.all.Image[16 + 49];
    for (const auto& [language, owner] :
         {std::pair{"English", "channel 3 RX Frequency"}, std::pair{"Chinese", "信道 3 接收频率"}}) {
        MessageTable messages;
        LoadMessages(messages, RK_DATA_DIR, language);
        const IniFile languageFile = IniFile::Load(std::string(RK_DATA_DIR) + language + ".Ini");
        const Notice notice = VerifyNotice(differences[0], messages, &languageFile);
        EXPECT_EQ(notice.id, Msg::VerifyError);
        EXPECT_EQ(notice.values,
                  (std::vector<std::string>{"0x31", owner, HexBytes({static_cast<std::uint8_t>(~sent)}),
                                            HexBytes({sent})}));
    }
}

// With the new password to be set, the write sends the scrambled new password in place of the
// image's password slot; the read-back must be compared with exactly that, or every such write
// would end in a false VerifyError. Two radios in a row: the flag outlives the first write.
TEST(TransferChecks, AWriteThatSetsANewPasswordIsVerifiedAgainstTheBytesSent)
{
    WriteRig r;
    StorePasswordText(r.all.Image.data() + ImageOffset::NewPassword, "4321");
    r.all.NewPasswordOn = true;
    const auto scrambled = ScramblePassword(r.all.Image.data() + ImageOffset::NewPassword);
    const int slot = ImageOffset::PasswordSlot - ImageOffset::RadioMemory;
    ASSERT_FALSE(
        std::equal(scrambled.begin(), scrambled.end(), r.all.Image.begin() + ImageOffset::PasswordSlot))
        << "the slot must differ from what is sent, or the case shows nothing";

    for (int radio = 1; radio <= 2; ++radio) {
        SCOPED_TRACE(radio);
        r.radio.memory = SampleMemory();
        auto write = Then<WriteSession>(r, r.all);
        RunToEnd(r, *write);
        ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
        write->close();
        EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.end(), r.radio.memory.begin() + slot));
        EXPECT_TRUE(r.all.NewPasswordOn);

        ProgramData back = r.all;
        auto read = Then<ReadSession>(r, back);
        RunToEnd(r, *read);
        ASSERT_EQ(r.listener.outcome, LinkOutcome::Success);
        EXPECT_TRUE(CompareRadioMemory(BytesToSend(r.all), read->radioMemory(), false).empty());
    }
}

TEST(TransferChecks, TheBandOfTheRadioAgainstTheData)
{
    Catalog cat;
    ProgramData data = cat.all;
    ApplyBand(data, cat.models, cat.bands, 244, true);
    struct Case {
        int radioBand;
        std::vector<std::string> values;  // empty: the bands agree
    } cases[] = {
        {244, {}},
        {247, {cat.bands.TextOf(247) + " (band code 247)", cat.bands.TextOf(244) + " (band code 244)"}},
        {200, {"band code 200", cat.bands.TextOf(244) + " (band code 244)"}},
    };
    for (const Case& c : cases) {
        const RadioBytes radio = AsRadio(SampleMemory(static_cast<std::uint8_t>(c.radioBand)));
        const auto mismatch = BandMismatch(radio, data, cat.bands);
        if (c.values.empty()) {
            EXPECT_FALSE(mismatch) << c.radioBand;
            continue;
        }
        ASSERT_TRUE(mismatch) << c.radioBand;
        EXPECT_EQ(mismatch->id, Msg::BandError);
        EXPECT_EQ(mismatch->values, c.values);
    }
}

TEST(TransferChecks, DifferencesAreNamedByWhatTheyBelongTo)
{
    // Named as the comparison of images names them.
    EXPECT_EQ(AddressOwner(33), "channel 2 rx");
    EXPECT_EQ(AddressOwner(305), "function setting Squelch level");

    RadioBytes sent{}, radio{};
    radio[20] = 1;  // channel 1 tx: two bytes in a row are one difference
    radio[21] = 2;
    radio[355] = 9;  // the write time counts only when asked
    EXPECT_EQ(CompareRadioMemory(sent, radio, true).size(), 1u);
    const auto all = CompareRadioMemory(sent, radio, false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].address, 20);
    EXPECT_EQ(all[0].radio, Bytes({1, 2}));
}

TEST(DetectSession, ARadioAnswersAndIsLetGoAtOnce)
{
    DetectRig r;
    auto probe = Then<DetectSession>(r, r.all);
    RunToEnd(r, *probe);
    EXPECT_EQ(r.listener.outcome, LinkOutcome::Success);
    ASSERT_TRUE(probe->radioIdent());
    EXPECT_EQ(*probe->radioIdent(), "LMZR");
    ASSERT_NE(probe->radioModel(), nullptr);
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& s : r.port.sent)
        sent.push_back(s.bytes);
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[7], Bytes({0x02}));
    EXPECT_EQ(sent[8], Bytes({0x45}));  // no block is read or written
    EXPECT_TRUE(r.listener.messages.empty());
}

TEST(DetectSession, ASilentPortIsGivenUpWhenTheLastHeadTimeExpires)
{
    DetectRig r;
    r.radio.tamper = [](const TestRadio::Request&, std::vector<std::uint8_t>& reply) { reply.clear(); };
    auto probe = Then<DetectSession>(r, r.all);
    probe->open();
    r.clock.advance(link::SettleDelayMs);
    const std::int64_t okAt = r.clock.now();
    probe->ok();
    r.run();
    EXPECT_EQ(r.listener.outcome, LinkOutcome::ComError);
    EXPECT_FALSE(probe->radioIdent());
    // Each try of the handshake: the flush pause, the handshake and HeadTime; not the dialog's
    // further 2.5 s.
    EXPECT_EQ(r.radio.count(Kind::Handshake), link::HandshakeTries);
    EXPECT_LE(r.listener.timeOf("finished ComError") - okAt,
              link::HandshakeTries * (link::SettleDelayMs + link::HeadTimeMs));
}

}  // namespace
}  // namespace rk::test
