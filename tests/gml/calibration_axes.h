// The six axis fields of a joystick calibration as one value: a test states them in one line and
// a mismatch shows all six.
#pragma once
#include <ostream>

#include "gml/gml.h"

namespace testgml {

struct CalibrationAxes {
    unsigned centerX, centerY, leftX, rightX, upY, downY;
    bool operator==(const CalibrationAxes&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const CalibrationAxes& a) {
        return os << "centre " << a.centerX << "," << a.centerY << " left " << a.leftX << " right " << a.rightX
                  << " up " << a.upY << " down " << a.downY;
    }
};

inline CalibrationAxes axesOf(const JoystickCalibration& c) {
    return {c.centerX, c.centerY, c.leftX, c.rightX, c.upY, c.downY};
}

}  // namespace testgml
