#pragma once
// Haptic pulses. Each pulse goes to SDL's first haptic device that can rumble, when there is
// one; every pulse is also recorded, delivered or not, so a run without a device (a desktop, a
// test) can still be checked. SDL's haptic subsystem is started on the first pulse only.
#include <string_view>
#include <vector>

struct _SDL_Haptic;

namespace gl {

enum class HapticPulse { Light, Medium, Heavy };
std::string_view toString(HapticPulse pulse);

class Haptics {
public:
    enum class Device { Probe, Never };
    struct Record {
        HapticPulse pulse;
        bool delivered;  // a device played it
    };

    explicit Haptics(Device device = Device::Probe) : device_(device) {}
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void pulse(HapticPulse kind);
    void light() { pulse(HapticPulse::Light); }
    void medium() { pulse(HapticPulse::Medium); }
    void heavy() { pulse(HapticPulse::Heavy); }

    const std::vector<Record>& record() const { return record_; }
    // After the first pulse: whether a device was found.
    bool hasDevice() const { return haptic_ != nullptr; }

private:
    void openDevice();

    Device device_;
    bool probed_ = false;
    bool subsystemStarted_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    std::vector<Record> record_;
};

}  // namespace gl
