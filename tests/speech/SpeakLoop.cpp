// Test driver for the sound-server restart over every voice: speaks one word
// every 300 ms through the program's SpeechClient with the voice given, until
// killed.
//   speak_loop --list     prints the ids of the voices available here
//   speak_loop VOICE      speaks with VOICE; exit code 2 when VOICE is not
//                         the voice that speaks (not installed), 1 when no
//                         speech could start

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "base/Notifier.h"
#include "speech/SpeechClient.h"
#include "speech/SynthServer.h"
#include "speech/VoiceEngines.h"
#include "speech/Voices.h"

namespace {

struct StderrNotifier final : wl::Notifier {
    void Message(std::string_view text, std::string_view, wl::MsgIcon) override {
        std::fprintf(stderr, "speak_loop: %.*s\n", static_cast<int>(text.size()), text.data());
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: speak_loop --list | VOICE\n");
        return 1;
    }
    const std::string voice = argv[1];
    if (voice == "--list") {
        for (const wl::VoiceChoice& v : wl::AvailableVoices()) std::printf("%s\n", v.id.c_str());
        return 0;
    }
    StderrNotifier notifier;
    wl::SpeechClient speech(wl::RealServerFactory(voice), wl::RealDeviceCounter(), notifier,
                            "Wordlark");
    if (!speech.Initialize()) return 1;
    auto* server = dynamic_cast<wl::SynthServer*>(speech.Server());
    if (!server || &server->Engine() != wl::EngineForVoice(voice)) return 2;
    QTimer timer;
    timer.setInterval(300);
    QObject::connect(&timer, &QTimer::timeout, [&speech] { speech.Say("measure"); });
    timer.start();
    return QCoreApplication::exec();
}
