// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every handler runs through a guard: an error that escapes it is shown in the
// error box right there and the program goes on. Qt itself is built without
// exceptions, so an error must never unwind through its frames (their cleanup
// would be skipped): signal handlers are connected through Guarded(), and
// event handlers wrap their bodies in GuardedCall(). TApplication::notify
// catches whatever still gets through, as a last resort.
#include "platform/Dialogs.h"

#include <exception>

template <class Body> void GuardedCall(Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

template <class Window, class... Args>
auto Guarded(Window* window, void (Window::*handler)(Args...)) {
    return [window, handler](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (const std::exception& error) {
            ShowError(error);
        }
    };
}
