#pragma once
// Drives modal windows from tests: the action runs on the next modal window as
// soon as its nested event loop shows it. A window that is still open a few
// seconds later is closed and the test fails, so nothing hangs.
#include <QWidget>
#include <functional>

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 3000);
// True when every WhenModal action queued so far has run.
bool ModalActionsDone();
