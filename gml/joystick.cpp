// The first joystick as a pad, classified by the calibration point each axis lies nearest to.
#include <cstdlib>
#include <cstring>
#include "gml/gml.h"
#include "platform/joystick.h"

namespace {

constexpr unsigned kJoystick1 = 0;

// Set to 1 once the capability query succeeds; while it is 0, gmlReadJoystick reports no input and
// does not poll the device.
int joystickOk = 0;
pf::JoyCaps caps;
JoystickCalibration calibration{};
std::uint16_t joyBits = 0;
// lastButtons holds the raw device mask and lastDirections the pad bits; each is compared on the
// next read while its repeat is off, and zero means armed.
std::uint16_t lastButtons = 0;
std::uint16_t lastDirections = 0;

std::uint16_t distance(std::uint32_t a, std::uint16_t b) {
    // The subtraction is done in 64 bits because an unsigned one would wrap whenever the reading
    // lies below the calibration point.
    std::int64_t d = static_cast<std::int64_t>(a) - b;
    return static_cast<std::uint16_t>(d < 0 ? -d : d);
}

// The direction of one axis: the centre wins ties, and a tie between the ends gives the first.
std::uint16_t classify(std::uint32_t value, std::uint16_t centre, std::uint16_t low, std::uint16_t high,
                       std::uint16_t lowBit, std::uint16_t highBit) {
    std::uint16_t bits = 0;
    // With a centre of 32767 and ends at 0 and 65535, a reading of 10000 is 22767 from the centre
    // and 10000 from the low end, so it gives lowBit; 20000 is only 12767 from the centre and
    // gives 0.
    std::uint16_t dc = distance(value, centre), dl = distance(value, low);
    std::uint16_t best = dc;
    if (dc > dl) {
        bits = lowBit;
        best = dl;
    }
    if (best > distance(value, high)) bits = highBit;
    return bits;
}

}  // namespace

int gmlStartJoystick() {
    joyBits = lastButtons = lastDirections = 0;
    caps = pf::JoyCaps{};
    if (pf::joyGetDevCaps(kJoystick1, &caps) != 0) {
        joystickOk = 0;
        calibration = JoystickCalibration{};
        return 0;
    }
    joystickOk = 1;
    // Has to follow the capability query, since null builds the default calibration from the axis
    // ranges in caps.
    gmlSetJoystickCalibration(nullptr);
    return 1;
}

void gmlEndJoystick() {
    joystickOk = 0;
    pf::joystickShutdown();
}

void gmlSetJoystickCalibration(const JoystickCalibration* record) {
    joyBits = 0;
    if (record) {
        std::memcpy(&calibration, record, sizeof calibration);
        return;
    }
    // Half the span is added to the minimum, so a range that does not start at zero still gets its
    // midpoint: 0 to 65535 gives 32767, 100 to 300 gives 200.
    calibration.centerX = static_cast<std::uint16_t>(caps.wXmin + (caps.wXmax - caps.wXmin) / 2);
    calibration.centerY = static_cast<std::uint16_t>(caps.wYmin + (caps.wYmax - caps.wYmin) / 2);
    calibration.upY = static_cast<std::uint16_t>(caps.wYmin);
    calibration.downY = static_cast<std::uint16_t>(caps.wYmax);
    calibration.leftX = static_cast<std::uint16_t>(caps.wXmin);
    calibration.rightX = static_cast<std::uint16_t>(caps.wXmax);
    calibration.buttonMask1 = 1;
    calibration.buttonMask2 = 2;
    calibration.buttonMask3 = 4;
    calibration.buttonMask4 = 8;
}

void gmlGetJoystickCalibration(JoystickCalibration* out) {
    if (out) std::memcpy(out, &calibration, sizeof calibration);
}

int gmlHasJoystick() { return joystickOk; }

std::uint16_t gmlReadJoystick(JoystickPosition* position, int buttonRepeat, int directionRepeat) {
    joyBits = 0;
    pf::JoyInfo info;
    if (!joystickOk || pf::joyGetPos(kJoystick1, &info) != 0) {
        if (position) *position = JoystickPosition{};
        return 0;
    }
    if (position) *position = JoystickPosition{info.wXpos, info.wYpos, info.wZpos, info.wButtons};

    const std::uint16_t masks[4] = {calibration.buttonMask1, calibration.buttonMask2, calibration.buttonMask3,
                                    calibration.buttonMask4};
    // A mask may name several device buttons; one of them being down is enough to set the pad
    // button.
    for (int i = 0; i < 4; ++i)
        if (masks[i] & info.wButtons) joyBits |= static_cast<std::uint16_t>(PAD_BUTTON1 << i);

    // With repeat off a held combination is reported once; a new combination, or a release
    // of every button, arms it again.
    const std::uint16_t buttons = static_cast<std::uint16_t>(info.wButtons);
    // The raw mask is compared, so a press of a button outside the four masks also counts as a new
    // combination.
    if (!buttonRepeat && info.wButtons != 0) {
        if (buttons == lastButtons) joyBits &= PAD_DIRECTIONS;
        else lastButtons = buttons;
    } else {
        lastButtons = 0;
    }

    joyBits |= classify(info.wXpos, calibration.centerX, calibration.leftX, calibration.rightX, PAD_LEFT, PAD_RIGHT);
    joyBits |= classify(info.wYpos, calibration.centerY, calibration.upY, calibration.downY, PAD_UP, PAD_DOWN);

    if (!directionRepeat) {
        // Both axes are compared as one value: moving from left to left and up reports both bits
        // again, while centring stores 0 and arms the next push.
        const std::uint16_t d = joyBits & PAD_DIRECTIONS;
        if (d != 0 && d == lastDirections) joyBits &= PAD_BUTTONS;
        else lastDirections = d;
    } else {
        lastDirections = 0;
    }
    return joyBits;
}
