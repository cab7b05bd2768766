/*
 * Tests SapiVoiceCatalogue against a voice category the test writes into the current user's
 * registry. Each test builds the category under a scratch key, makes a catalogue from full
 * registry paths, and checks the voices listed, their languages, token lookup by id and the voice
 * ChooseEnglishVoice picks. SetUp and TearDown both delete the scratch tree, so leftovers from an
 * earlier run are cleared before each test starts.
 */
#include <windows.h>

#include "speech/win32/SapiVoiceCatalogue.h"
// windows.h first: sapi.h relies on its types.
#include <gtest/gtest.h>
#include <sapi.h>

#include <string>

namespace wl {
namespace {

// A voice category of the test's own under HKEY_CURRENT_USER, laid out as
// SAPI lays out its voices (Tokens\<name> with a description and an
// Attributes\Language value), removed again at the end.
class SapiVoiceCatalogueTest : public ::testing::Test {
  protected:
    static constexpr const wchar_t* kKey = L"Software\\WordlarkTest\\Voices";

    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\WordlarkTest");
        // SUCCEEDED also accepts S_FALSE, the result when COM is already started on this thread,
        // so each successful call is paired with one CoUninitialize.
        comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\WordlarkTest");
        if (comInitialized_) CoUninitialize();
    }
    static void AddVoice(const std::wstring& name, const std::wstring& description,
                         const std::wstring& languages) {
        // RegSetKeyValueW creates any missing keys on the path. A null value name writes the key's
        // default value, which holds the description.
        const std::wstring token = std::wstring(kKey) + L"\\Tokens\\" + name;
        ASSERT_EQ(
            RegSetKeyValueW(HKEY_CURRENT_USER, token.c_str(), nullptr, REG_SZ, description.c_str(),
                            static_cast<DWORD>((description.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
        const std::wstring attributes = token + L"\\Attributes";
        // The size counts the terminating NUL: "809;409" is 7 characters, so 16 bytes are written.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, attributes.c_str(), L"Language", REG_SZ,
                                  languages.c_str(),
                                  static_cast<DWORD>((languages.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    bool comInitialized_ = false;
};

TEST_F(SapiVoiceCatalogueTest, ListsTheTokensOfACategoryWithTheirLanguages) {
    AddVoice(L"TestHuihui", L"Test Huihui", L"804");
    AddVoice(L"TestHazel", L"Test Hazel", L"809;409");
    // The second path names a key that is never created; the expected count of 2 shows it adds
    // nothing and does not fail.
    const SapiVoiceCatalogue catalogue({L"HKEY_CURRENT_USER\\Software\\WordlarkTest\\Voices",
                                        L"HKEY_CURRENT_USER\\Software\\WordlarkTest\\Missing"});
    const auto voices = catalogue.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Wine's SAPI gives no token ids and no descriptions: the languages
    // tell the voices apart.
    for (const InstalledVoice& voice : voices) EXPECT_NE(catalogue.Token(voice.id), nullptr);
    EXPECT_NE(voices[0].id, voices[1].id);
    // The test does not fix the order of the voices; Hazel is the only voice with two languages,
    // so the count tells them apart.
    const bool hazelFirst = voices[0].languages.size() == 2;
    const InstalledVoice& huihui = voices[hazelFirst ? 1 : 0];
    const InstalledVoice& hazel = voices[hazelFirst ? 0 : 1];
    EXPECT_EQ(huihui.languages, (std::vector<std::uint16_t>{0x804}));
    EXPECT_EQ(hazel.languages, (std::vector<std::uint16_t>{0x809, 0x409}));
    if (!hazel.name.empty()) {
        EXPECT_EQ(hazel.name, "Test Hazel");
    }
    // Hazel lists 0x809 and 0x409, while Huihui lists only 0x804; Hazel is expected.
    const auto chosen = ChooseEnglishVoice(voices);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, hazel.id);
    // An unknown id gives a null token rather than an error.
    EXPECT_EQ(catalogue.Token("no such id"), nullptr);
}

TEST_F(SapiVoiceCatalogueTest, AMissingCategoryListsNothing) {
    const SapiVoiceCatalogue catalogue({L"HKEY_CURRENT_USER\\Software\\WordlarkTest\\Missing"});
    // A catalogue whose only category is missing gives an empty list.
    EXPECT_TRUE(catalogue.Voices().empty());
}

}  // namespace
}  // namespace wl
