// One recorded top-level window per test, with its host widget and client area: the fixture the
// window, zoom, modal and timer tests share.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "tests/platform/recorder.h"

namespace rec {

// Caption bar, system menu and minimise box: the plain main window.
constexpr std::uint32_t PLAIN_STYLE = pf::WS_CAPTION | pf::WS_SYSMENU | pf::WS_MINIMIZEBOX;

class WindowFixture : public ::testing::Test {
protected:
    // The window is `width` x `height` at (100, 80), captioned `name` and a number of its own, so
    // that a window of an earlier test still waiting to be deleted is never taken for it.
    WindowFixture(const char* name, int width, int height) : name(name), width(width), height(height) {}

    void SetUp() override {
        registerOnce();
        reset();
        static int made = 0;
        caption = std::string(name) + "-" + std::to_string(++made);
        w = pf::createWindow(0, "RecorderClass", caption.c_str(), PLAIN_STYLE, 100, 80, width, height, nullptr,
                             pf::moduleHandle());
        ASSERT_NE(w, nullptr);
        host = topLevelTitled(QString::fromStdString(caption));
        ASSERT_NE(host, nullptr);
        client = host->childAt(1, 1);
        ASSERT_NE(client, nullptr);
        log.clear();
    }
    void TearDown() override {
        hook = nullptr;
        if (pf::isWindow(w)) pf::destroyWindow(w);
        pf::pumpMessages();
        reset();
    }

    pf::HWND w = nullptr;
    std::string caption;
    QWidget* host = nullptr;
    QWidget* client = nullptr;

private:
    const char* name;
    int width, height;
};

}  // namespace rec
