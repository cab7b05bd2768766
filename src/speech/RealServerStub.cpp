/*
 * Gives a factory that returns null and a device counter returning zero.
 */
#include "speech/Speech.h"

namespace wl {

TSpeech::ServerFactory RealServerFactory() {
    return [] { return std::unique_ptr<VoiceServer>(); };
}

TSpeech::DeviceCounter RealDeviceCounter() {
    return [] { return 0; };
}

}  // namespace wl
