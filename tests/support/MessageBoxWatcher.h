// Finds the message boxes that a process shows, records what they say and
// closes them, so that no test ever hangs on a modal window.
#pragma once

#include "tests/support/BoxIcon.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct SeenMessageBox
{
    std::wstring caption;
    std::wstring text;
    BoxIcon icon = BoxIcon::None;
    std::vector<int> buttons; // command ids of the visible buttons
};

// Chooses the command id to close a box with; the default presses the first
// button the box has.
using BoxAnswer = std::function<int(const SeenMessageBox&)>;

// Reads what one message box of the process says, leaving it open.
SeenMessageBox DescribeMessageBox(HWND box, DWORD processId);

// Waits, for as long as a busy machine may need, until the owner of a box
// that was answered has taken it down, so that no later scan finds it again.
void WaitUntilTakenDown(HWND box);

// Looks once for message boxes of the process, records and closes each one.
// Answers how many were found.
int CloseMessageBoxes(DWORD processId, std::vector<SeenMessageBox>& seen, const BoxAnswer& answer = nullptr);
// The same, handing each box to onSeen before it is closed.
int CloseMessageBoxes(DWORD processId, const std::function<void(const SeenMessageBox&)>& onSeen,
                      const BoxAnswer& answer);

// Watches the current process from a thread of its own until destroyed; used
// around calls that show a modal message box on the test's own thread.
class MessageBoxWatcher
{
public:
    explicit MessageBoxWatcher(BoxAnswer answer = nullptr);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    std::vector<SeenMessageBox> Seen();

private:
    BoxAnswer m_answer;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<SeenMessageBox> m_seen;
    std::thread m_thread;
};

const char* ToString(BoxIcon icon);

} // namespace testing_support
