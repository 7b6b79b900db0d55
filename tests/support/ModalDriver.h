// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives modal windows from tests: each action runs on the next modal window
// as soon as its nested event loop shows it, in the order the actions were
// queued. A window that is still open a few seconds after its action, or that
// shows with no action queued, is closed and the test fails, so nothing hangs.
// The driver follows the windows' show and hide events: when a modal showing
// has returned, its action has run and the driver is done with the window.
#include <QWidget>
#include <functional>

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 3000);
// True when every action queued so far has run.
bool ModalActionsDone();
// Drops actions left over from a failed test.
void ResetModalActions();
