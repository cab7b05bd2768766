#include "speech/win32/SapiVoiceCatalogue.h"

#include <windows.h>
// windows.h first: sapi.h relies on its types.
#include <sapi.h>

#include <string>
#include <utility>

#include "base/Win32Text.h"

namespace wl {

const wchar_t* const SapiVoiceCatalogue::kSapiVoices = SPCAT_VOICES;
const wchar_t* const SapiVoiceCatalogue::kOneCoreVoices =
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices";

namespace {

// A string SAPI allocated, as UTF-8, freed; empty on failure.
std::string TakeString(HRESULT result, LPWSTR text) {
    std::string out;
    if (SUCCEEDED(result) && text) out = WideToUtf8(text);
    if (text) CoTaskMemFree(text);
    return out;
}

// The token's value of attribute name (its "Attributes" subkey); empty when
// missing.
std::string Attribute(ISpObjectToken& token, const wchar_t* name) {
    ISpDataKey* attributes = nullptr;
    if (FAILED(token.OpenKey(L"Attributes", &attributes)) || !attributes) return {};
    LPWSTR value = nullptr;
    const HRESULT result = attributes->GetStringValue(name, &value);
    attributes->Release();
    return TakeString(result, value);
}

}  // namespace

SapiVoiceCatalogue::SapiVoiceCatalogue(const std::vector<std::wstring>& categories) {
    for (const std::wstring& category : categories) AddCategory(category);
}

SapiVoiceCatalogue::~SapiVoiceCatalogue() {
    for (ISpObjectToken* token : tokens_) token->Release();
}

ISpObjectToken* SapiVoiceCatalogue::Token(const std::string& id) const {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return tokens_[i];
    return nullptr;
}

void SapiVoiceCatalogue::AddCategory(const std::wstring& category) {
    ISpObjectTokenCategory* tokenCategory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&tokenCategory))) ||
        !tokenCategory)
        return;
    IEnumSpObjectTokens* tokens = nullptr;
    // FALSE: a category that does not exist is not created.
    if (SUCCEEDED(tokenCategory->SetId(category.c_str(), FALSE)) &&
        SUCCEEDED(tokenCategory->EnumTokens(nullptr, nullptr, &tokens)) && tokens) {
        ISpObjectToken* token = nullptr;
        ULONG fetched = 0;
        while (tokens->Next(1, &token, &fetched) == S_OK && token) {
            LPWSTR id = nullptr;
            InstalledVoice voice;
            voice.id = TakeString(token->GetId(&id), id);
            // A token that does not tell its id (Wine's SAPI gives none for
            // enumerated tokens) is still usable through the catalogue.
            if (voice.id.empty())
                voice.id = WideToUtf8(category) + "#" + std::to_string(voices_.size());
            LPWSTR name = nullptr;
            voice.name = TakeString(token->GetStringValue(nullptr, &name), name);
            voice.languages = ParseVoiceLanguages(Attribute(*token, L"Language"));
            if (Token(voice.id) != nullptr) {
                token->Release();  // listed in both categories
            } else {
                voices_.push_back(std::move(voice));
                tokens_.push_back(token);
            }
            token = nullptr;
        }
        tokens->Release();
    }
    tokenCategory->Release();
}

}  // namespace wl
