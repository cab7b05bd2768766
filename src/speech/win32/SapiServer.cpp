#include "speech/SapiServer.h"

#include <windows.h>
// windows.h first: sapi.h relies on its types.
#include <sapi.h>

#include <cstdio>
#include <stdexcept>

#include "base/Win32Text.h"
#include "speech/VoiceCatalogue.h"
#include "speech/win32/SapiVoiceCatalogue.h"

namespace wl {

namespace {

// The class context of the voice: in-process server, in-process handler or
// local server.
constexpr DWORD kVoiceContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// Plain text read asynchronously: queued behind what the voice still says.
constexpr DWORD kSpeakFlags = SPF_ASYNC | SPF_IS_NOT_XML;

void Check(HRESULT result, const char* call) {
    if (SUCCEEDED(result)) return;
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string("speech: ISpVoice::") + call + " failed (" + code + ")");
}

// True when the voice has a voice token behind it and answers the calls the
// server makes. A SAPI without an installed voice, or one whose voice calls
// are not implemented, fails here rather than on the first word.
bool CanSpeak(ISpVoice& voice) {
    ISpObjectToken* token = nullptr;
    if (FAILED(voice.GetVoice(&token)) || !token) return false;
    LPWSTR id = nullptr;
    const HRESULT idResult = token->GetId(&id);
    if (id) CoTaskMemFree(id);
    token->Release();
    if (FAILED(idResult)) return false;
    SPVOICESTATUS status{};
    return SUCCEEDED(voice.GetStatus(&status, nullptr)) &&
           SUCCEEDED(voice.SetRate(SapiRate(kDefaultSpeechRate)));
}

}  // namespace

std::unique_ptr<SapiServer> SapiServer::Create() {
    // S_OK or S_FALSE: this server owes COM one CoUninitialize. A thread
    // already in another apartment mode (RPC_E_CHANGED_MODE) can use COM as
    // it is.
    const bool comInitialized = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ISpVoice* voice = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_SpVoice, nullptr, kVoiceContext, IID_ISpVoice,
                                             reinterpret_cast<void**>(&voice));
    if (FAILED(created) || !voice) {
        if (comInitialized) CoUninitialize();
        return nullptr;
    }
    // The server owns the voice and the COM initialisation from here on.
    std::unique_ptr<SapiServer> server(new SapiServer(voice, comInitialized));
    // An English voice, never the system's default voice when that one
    // speaks another language (a Chinese Windows has a Chinese default): the
    // first, in order of preference, that the voice takes and that can
    // speak. Without one there is no server: the caller reports speech as
    // unavailable.
    const SapiVoiceCatalogue catalogue;
    for (const InstalledVoice& english : EnglishVoicesInOrder(catalogue.Voices())) {
        ISpObjectToken* token = catalogue.Token(english.id);
        if (token && SUCCEEDED(voice->SetVoice(token)) && CanSpeak(*voice)) return server;
    }
    return nullptr;
}

SapiServer::SapiServer(ISpVoice* voice, bool comInitialized)
    : voice_(voice), comInitialized_(comInitialized) {}

SapiServer::~SapiServer() {
    // Drop everything queued and stop the word being said; a paused voice is
    // let go so that it can end its work.
    voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    if (paused_) voice_->Resume();
    voice_->Release();
    if (comInitialized_) CoUninitialize();
}

void SapiServer::Register(const std::string&, const std::string&) {}

void SapiServer::Speak(const std::string& text, std::int32_t) {
    if (!enabled_) return;
    const std::wstring wide = Utf8ToWide(text);
    Check(voice_->Speak(wide.c_str(), kSpeakFlags, nullptr), "Speak");
}

void SapiServer::AudioPause() {
    // SAPI counts pauses; the server keeps one, as the Linux server does.
    if (paused_) return;
    Check(voice_->Pause(), "Pause");
    paused_ = true;
}

void SapiServer::AudioResume() {
    if (!paused_) return;
    Check(voice_->Resume(), "Resume");
    paused_ = false;
}

void SapiServer::SetSpeed(std::int32_t rate) {
    const std::int32_t clamped = ClampSpeechRate(rate);
    Check(voice_->SetRate(SapiRate(clamped)), "SetRate");
    rate_ = clamped;
}

void SapiServer::SetEnabled(std::int32_t enabled) { enabled_ = enabled != 0; }

bool SapiServer::IsSpeaking() const {
    // The voice holds the audio, or text given to it is not finished yet
    // (waiting to start, or held by a pause): the latter is what the
    // voice's speak-complete state tells, read without waiting.
    SPVOICESTATUS status{};
    Check(voice_->GetStatus(&status, nullptr), "GetStatus");
    if ((status.dwRunningState & SPRS_IS_SPEAKING) != 0) return true;
    const HRESULT done = voice_->WaitUntilDone(0);
    Check(done, "WaitUntilDone");
    return done == S_FALSE;
}

}  // namespace wl
