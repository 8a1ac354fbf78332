// Test hooks for the modal UI: queued answers, the dialog driver, queued menu choices, the help log.
#include <deque>
#include "platform/pf_internal.h"

namespace pf {
namespace {
struct BoxAnswer { int answer; std::function<void()> whileOpen; };
std::deque<BoxAnswer> boxAnswers;
std::vector<MessageBoxRecord> boxLog;
DialogDriver driver;
struct MenuChoice { unsigned id; std::function<void()> whileOpen; };
std::deque<MenuChoice> menuChoices;
std::vector<HelpRecord> helpLog;
std::deque<std::string> fileNames;
// The logs are written by the game itself, where no test ever takes them: only the latest records
// are kept, so that a long run does not grow them without end.
constexpr std::size_t KEPT_RECORDS = 64;

template <typename Record>
void keepLatest(std::vector<Record>& log, const Record& r) {
    if (log.size() >= KEPT_RECORDS) log.erase(log.begin());
    log.push_back(r);
}
}  // namespace

void testQueueMessageBoxAnswer(int answer) { boxAnswers.push_back({answer, nullptr}); }
void testQueueMessageBoxAnswer(int answer, std::function<void()> whileOpen) {
    boxAnswers.push_back({answer, std::move(whileOpen)});
}

std::vector<MessageBoxRecord> testTakeMessageBoxLog() {
    std::vector<MessageBoxRecord> r;
    r.swap(boxLog);
    return r;
}

void testSetDialogDriver(DialogDriver d) { driver = std::move(d); }
void testQueueMenuChoice(unsigned id) { menuChoices.push_back({id, nullptr}); }

void testQueueMenuChoice(unsigned id, std::function<void()> whileOpen) {
    menuChoices.push_back({id, std::move(whileOpen)});
}
void testQueueOpenFileName(const std::string& path) { fileNames.push_back(path); }

std::vector<HelpRecord> testTakeHelpLog() {
    std::vector<HelpRecord> r;
    r.swap(helpLog);
    return r;
}

void testClearModalHooks() {
    boxAnswers.clear();
    boxLog.clear();
    driver = nullptr;
    menuChoices.clear();
    helpLog.clear();
    fileNames.clear();
}

bool takeQueuedMessageBoxAnswer(int* answer, std::function<void()>* whileOpen) {
    if (boxAnswers.empty()) return false;
    *answer = boxAnswers.front().answer;
    *whileOpen = std::move(boxAnswers.front().whileOpen);
    boxAnswers.pop_front();
    return true;
}

void logMessageBox(const MessageBoxRecord& r) { keepLatest(boxLog, r); }
const DialogDriver& dialogDriver() { return driver; }
void logHelp(const HelpRecord& r) { keepLatest(helpLog, r); }

bool takeQueuedMenuChoice(unsigned* id) {
    if (menuChoices.empty()) return false;
    *id = menuChoices.front().id;
    std::function<void()> whileOpen = std::move(menuChoices.front().whileOpen);
    menuChoices.pop_front();
    if (whileOpen) whileOpen();   // the caller's modal scope is open around this
    return true;
}

bool takeQueuedOpenFileName(std::string* path) {
    if (fileNames.empty()) return false;
    *path = fileNames.front();
    fileNames.pop_front();
    return true;
}

}  // namespace pf
