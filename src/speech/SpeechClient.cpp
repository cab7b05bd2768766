/*
 * Wraps one VoiceServer: Initialize checks for an audio output, then makes and configures a server
 * from the factory. Say and SetRate act on it, Rate reads it and Release drops it. Every call
 * after Initialize depends on server_ being set.
 */
#include "speech/SpeechClient.h"

#include <stdexcept>
#include <utility>

#include "base/Gbk.h"

namespace wl {

namespace {
constexpr std::int32_t kDefaultRate = 150;
constexpr std::int32_t kSpeakFlags = 16;
}  // namespace

SpeechClient::SpeechClient(ServerFactory factory, DeviceCounter devices, Notifier& notifier,
                           std::string appTitle)
    : factory_(std::move(factory)),
      devices_(std::move(devices)),
      notifier_(notifier),
      appTitle_(std::move(appTitle)) {}

bool SpeechClient::Initialize() {
    // An empty counter counts as no device; only this failure shows the notice.
    if (!devices_ || devices_() < 1) {
        notifier_.Message("没有检测到声卡,朗读功能不能启动！", appTitle_, MsgIcon::NoIcon);
        return false;
    }
    try {
        // Any earlier server is dropped first, so a failed retry leaves none.
        server_.reset();
        if (!factory_) return false;
        server_ = factory_();
        if (!server_) return false;
        server_->Register(" ", " ");
        server_->SetEnabled(1);
        server_->SetSpeed(kDefaultRate);
        return true;
    } catch (...) {
        // A server that failed half-way is not kept: speech is unavailable.
        server_.reset();
        return false;
    }
}

void SpeechClient::Say(const std::string& gbkText) {
    // Text given while speaking is dropped, not queued.
    if (!server_ || server_->IsSpeaking()) return;
    server_->Speak(GbkToUtf8(gbkText), kSpeakFlags);
}

void SpeechClient::SetRate(std::int32_t rate) {
    if (!server_ || server_->IsSpeaking()) return;
    server_->SetSpeed(rate);
}

std::int32_t SpeechClient::Rate() {
    // Unlike the other calls, a missing server throws here rather than being ignored.
    if (!server_) throw std::logic_error("the speech server has been released");
    return server_->Speed();
}

void SpeechClient::Release() { server_.reset(); }

}  // namespace wl
