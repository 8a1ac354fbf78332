// Records the command strings the game sends to the media devices, in place of the devices.
// One recorder at a time: it installs the test hook when made (or, made LATER, when install() is
// called, for a fixture whose tests want the real devices until then) and removes it when it goes.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "platform/media.h"

namespace testsupport {

class MciRecorder {
public:
    using Format = std::function<std::string(const std::string&)>;
    enum When { NOW, LATER };

    explicit MciRecorder(When when = NOW) {
        if (when == NOW) install();
    }
    // Each command is recorded as it was sent, or as `format` rewrites it (to stamp it with a
    // time, say). Every command succeeds.
    void install(Format format = {}) {
        format_ = std::move(format);
        installed_ = true;
        pf::testSetMciHook([this](const std::string& command, pf::HWND callback) {
            commands.push_back(format_ ? format_(command) : command);
            callbacks.push_back(callback);
            return 0u;
        });
    }
    ~MciRecorder() {
        if (installed_) pf::testSetMciHook(nullptr);
    }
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
    // How often the alias was started to play in the background.
    int plays(const std::string& alias) const { return count("play " + alias + " from 0 notify"); }

private:
    Format format_;
    bool installed_ = false;
};

}  // namespace testsupport
