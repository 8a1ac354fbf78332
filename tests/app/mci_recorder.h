// The multimedia command strings the game sends, caught by the platform's command hook, which
// answers each with success. The fixture's TearDown takes the hook away again.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/media.h"

namespace testgame {

struct MciRecorder {
    std::vector<std::string> commands;

    // `stamp`, when given, is written before each command (a replay's clock, say).
    void install(std::function<std::string()> stamp = nullptr) {
        pf::testSetMciHook([this, stamp](const std::string& command, pf::HWND) {
            commands.push_back(stamp ? stamp() + command : command);
            return 0u;
        });
    }
    bool has(const std::string& prefix) const {
        for (const auto& c : commands)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // How often the alias was started to play in the background.
    int plays(const std::string& alias) const {
        int n = 0;
        for (const auto& c : commands)
            if (c == "play " + alias + " from 0 notify") ++n;
        return n;
    }
};

}  // namespace testgame
