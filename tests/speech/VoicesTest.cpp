// The voice list, the default voice and each voice's synthesiser, without a
// sound server.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "VoiceParams.h"
#include "speech/EspeakEngine.h"
#include "speech/FliteEngine.h"
#include "speech/RhvoiceEngine.h"
#include "speech/SpeechEngine.h"
#include "speech/VoiceEngines.h"
#include "speech/Voices.h"

namespace wl {
namespace {

TEST(Voices, ListStartsWithTheDefaultAndHoldsEachVoiceOnce) {
    const std::vector<VoiceChoice> voices = AvailableVoices();
    ASSERT_FALSE(voices.empty());
    EXPECT_EQ(voices.front().id, DefaultVoiceId());
    std::set<std::string> ids, captions;
    for (const VoiceChoice& v : voices) {
        SCOPED_TRACE(v.id);
        EXPECT_NE(EngineForVoice(v.id), nullptr);
        EXPECT_FALSE(v.caption.empty());
        EXPECT_TRUE(ids.insert(v.id).second);
        EXPECT_TRUE(captions.insert(v.caption).second);
    }
    // flite and espeak-ng are built in; RHVoice's voices come with the
    // learner's installation.
    for (const char* id : {"flite-rms", "flite-slt", "flite-awb", "espeak-en-us", "espeak-en-gb"}) {
        EXPECT_EQ(ids.count(id), 1u) << id;
    }
}

TEST(Voices, DefaultIsRhvoiceBdlWhenInstalledElseFliteRms) {
    EXPECT_EQ(DefaultVoiceId(), EngineForVoice("rhvoice-bdl") ? "rhvoice-bdl" : "flite-rms");
}

TEST(Voices, UnknownOrMissingVoiceResolvesToTheDefault) {
    const std::string fallback = DefaultVoiceId();
    struct Case {
        std::string id;
        std::string resolved;
    };
    const Case cases[] = {
        {"flite-slt", "flite-slt"},
        {"espeak-en-gb", "espeak-en-gb"},
        {"", fallback},
        {"flite", fallback},
        {"flite-kal", fallback},       // a flite voice this build does not offer
        {"rhvoice-lyubov", fallback},  // installed with RHVoice, but not free to use
        {"rhvoice-evgeniy-eng", fallback},
        {"espeak-zh", fallback},
        {"FLITE-RMS", fallback},  // ids are exact
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveVoiceId(c.id), c.resolved) << c.id;
    }
}

// Each engine's own rate control at the pace of the rate: espeak-ng takes
// words per minute, flite a duration stretch (natural pace / pace), RHVoice a
// relative rate (pace / natural pace) with the don't-clip flag below normal.
TEST(SpeechRate, EachEngineIsSetToThePaceOfTheRate) {
    struct Case {
        std::int32_t rate;
        double natural;
        int espeakWpm;
        double fliteStretch;
        double rhvoiceRelative;
        int rhvoiceFlags;
    };
    const Case cases[] = {
        {150, 175, 175, 1.0, 1.0, 0},
        {30, 175, 80, 175.0 / 80, 80.0 / 175, 1},
        {200, 175, 214, 175.0 / 214, 214.0 / 175, 0},
        {90, 175, 127, 175.0 / 127, 127.0 / 175, 1},
        {150, 155, 175, 155.0 / 175, 175.0 / 155, 0},  // a voice slower than espeak-ng
        {150, 200, 175, 200.0 / 175, 175.0 / 200, 1},  // and one faster
        {-5, 175, 80, 175.0 / 80, 80.0 / 175, 1},
        {1000, 175, 214, 175.0 / 214, 214.0 / 175, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " at " << c.natural);
        EXPECT_EQ(EspeakWordsPerMinute(c.rate), c.espeakWpm);
        EXPECT_DOUBLE_EQ(FliteDurationStretch(c.rate, c.natural), c.fliteStretch);
        const RhvoiceRate r = RhvoiceRateFor(c.rate, c.natural);
        EXPECT_DOUBLE_EQ(r.relativeRate, c.rhvoiceRelative);
        EXPECT_EQ(r.flags, c.rhvoiceFlags);
    }
}

TEST(Rhvoice, MissingOrForeignLibraryIsNotLoaded) {
    EXPECT_EQ(RhvoiceLibrary::Open("libRHVoice-not-installed.so.5"), nullptr);
    EXPECT_EQ(RhvoiceLibrary::Open("/nonexistent/libRHVoice.so.5"), nullptr);
    // A library without RHVoice's functions.
    EXPECT_EQ(RhvoiceLibrary::Open("libm.so.6"), nullptr);
}

TEST(Rhvoice, OnlyFreelyLicensedVoicesAreOffered) {
    auto library = RhvoiceLibrary::Open("libRHVoice.so.5");
    if (!library) GTEST_SKIP() << "RHVoice is not installed";
    for (const std::string& v : library->OfferedVoices()) {
        EXPECT_TRUE(v == "bdl" || v == "clb" || v == "slt" || v == "alan") << v;
    }
    // Voices of the English package under non-commercial licences.
    for (const char* v : {"lyubov", "evgeniy-eng", "Lyubov"}) {
        EXPECT_EQ(RhvoiceEngine::Create(*library, v), nullptr) << v;
    }
    auto bdl = RhvoiceEngine::Create(*library, "bdl");
    ASSERT_NE(bdl, nullptr);
    EXPECT_FALSE(bdl->SynthesizeAll("word", 150).empty());
}

// Every voice: its own sample rate, and a rate that changes the length of a
// word in the right direction, with out-of-range rates at the ends.
class VoiceEngineTest : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Voices, VoiceEngineTest, ::testing::ValuesIn(KnownVoiceIds()),
                         VoiceTestName);

TEST_P(VoiceEngineTest, HigherRateGivesFewerSamplesForTheSameWord) {
    SpeechEngine* engine = EngineForVoice(GetParam());
    if (!engine) GTEST_SKIP() << GetParam() << " is not installed";
    const std::set<int> rates = {16000, 22050, 24000};
    EXPECT_EQ(rates.count(engine->SampleRate()), 1u) << engine->SampleRate();
    const auto slow = engine->SynthesizeAll("pronunciation", 30);
    const auto normal = engine->SynthesizeAll("pronunciation", 150);
    const auto fast = engine->SynthesizeAll("pronunciation", 200);
    ASSERT_FALSE(fast.empty());
    // 30 is less than half the pace of 150 (80 against 175 words per minute).
    EXPECT_GT(slow.size(), normal.size() * 3 / 2);
    EXPECT_GT(normal.size(), fast.size());
    // Out-of-range rates are the ends of the range (synthesis varies by a few
    // samples from call to call).
    EXPECT_NEAR(static_cast<double>(engine->SynthesizeAll("pronunciation", 500).size()),
                static_cast<double>(fast.size()), fast.size() * 0.03);
    EXPECT_NEAR(static_cast<double>(engine->SynthesizeAll("pronunciation", 1).size()),
                static_cast<double>(slow.size()), slow.size() * 0.03);
}

TEST_P(VoiceEngineTest, SinkThatRefusesStopsTheSynthesis) {
    SpeechEngine* engine = EngineForVoice(GetParam());
    if (!engine) GTEST_SKIP() << GetParam() << " is not installed";
    int calls = 0;
    const SpeechEngine::SampleSink refuse = [&calls](const std::int16_t*, std::size_t) {
        ++calls;
        return false;
    };
    engine->Synthesize("a sentence long enough to take several blocks of sound", 150, refuse);
    EXPECT_EQ(calls, 1);
    // The engine speaks normally afterwards.
    EXPECT_FALSE(engine->SynthesizeAll("next", 150).empty());
}

}  // namespace
}  // namespace wl
