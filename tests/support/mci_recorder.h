// Records the command strings the game sends to the media devices, in place of the devices.
// One recorder at a time: it installs the test hook when made and removes it when it goes.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "platform/media.h"

namespace testsupport {

class MciRecorder {
public:
    // Each command is recorded as it was sent, or as `format` rewrites it (to stamp it with a
    // time, say). Every command succeeds.
    explicit MciRecorder(std::function<std::string(const std::string&)> format = {}) : format_(std::move(format)) {
        pf::testSetMciHook([this](const std::string& command, pf::HWND callback) {
            commands.push_back(format_ ? format_(command) : command);
            callbacks.push_back(callback);
            return 0u;
        });
    }
    ~MciRecorder() { pf::testSetMciHook(nullptr); }
    MciRecorder(const MciRecorder&) = delete;
    MciRecorder& operator=(const MciRecorder&) = delete;

    std::vector<std::string> commands;   // in the order sent
    std::vector<pf::HWND> callbacks;     // the callback window given with each command

    void clear() {
        commands.clear();
        callbacks.clear();
    }
    // How many times exactly `command` was sent.
    int count(const std::string& command) const {
        return static_cast<int>(std::count(commands.begin(), commands.end(), command));
    }
    bool anyStartsWith(const std::string& prefix) const {
        return std::any_of(commands.begin(), commands.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }

private:
    std::function<std::string(const std::string&)> format_;
};

}  // namespace testsupport
