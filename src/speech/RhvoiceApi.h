#pragma once

// The few declarations of RHVoice's C interface (libRHVoice.so.5, RHVoice
// 1.8) that the engine calls, written out here because the library is
// loaded at run time (dlopen) and building needs nothing from it. Layouts
// as in RHVoice.h and RHVoice_common.h of that version.

#include <cstddef>

namespace wl::rhvoice {

extern "C" {

struct TtsEngineStruct;
using TtsEngine = TtsEngineStruct*;
struct MessageStruct;
using Message = MessageStruct*;

enum VoiceGender { kGenderUnknown, kGenderMale, kGenderFemale };
enum PunctuationMode { kPunctuationDefault };
enum CapitalsMode { kCapitalsDefault };
enum MessageType { kMessageText };
enum SynthFlag { kSynthFlagDontClipRate = 1 };

struct Callbacks {
    // Returns 0 to stop the synthesis.
    int (*setSampleRate)(int sampleRate, void* userData);
    int (*playSpeech)(const short* samples, unsigned int count, void* userData);
    int (*processMark)(const char* name, void* userData);
    int (*wordStarts)(unsigned int position, unsigned int length, void* userData);
    int (*wordEnds)(unsigned int position, unsigned int length, void* userData);
    int (*sentenceStarts)(unsigned int position, unsigned int length, void* userData);
    int (*sentenceEnds)(unsigned int position, unsigned int length, void* userData);
    int (*playAudio)(const char* src, void* userData);
    void (*done)(void* userData);
};

struct InitParams {
    const char* dataPath;
    const char* configPath;
    const char** resourcePaths;
    Callbacks callbacks;
    unsigned int options;
};

struct VoiceInfo {
    const char* language;
    const char* name;
    VoiceGender gender;
    const char* country;
};

struct SynthParams {
    const char* voiceProfile;
    double absoluteRate, absolutePitch, absoluteVolume;
    double relativeRate, relativePitch, relativeVolume;
    PunctuationMode punctuationMode;
    const char* punctuationList;
    CapitalsMode capitalsMode;
    int flags;
};

using NewTtsEngineFn = TtsEngine (*)(const InitParams*);
using DeleteTtsEngineFn = void (*)(TtsEngine);
using GetNumberOfVoicesFn = unsigned int (*)(TtsEngine);
using GetVoicesFn = const VoiceInfo* (*)(TtsEngine);
using NewMessageFn = Message (*)(TtsEngine, const char* text, unsigned int length, MessageType,
                                 const SynthParams*, void* userData);
using DeleteMessageFn = void (*)(Message);
using SpeakFn = int (*)(Message);

}  // extern "C"

}  // namespace wl::rhvoice
