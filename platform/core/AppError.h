// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own error type. Raised for the few impossible states and for
// refused writes of the settings file; caught once, by the application object,
// and shown in an error message box, after which the program goes on.
#include <stdexcept>
#include <string>

class EAppError : public std::runtime_error {
public:
    // The message is UTF-8 text meant for the player.
    explicit EAppError(const std::string& message) : std::runtime_error(message) {}
};

// A value outside its declared range (a byte, a count, the block gap).
class ERangeError : public EAppError {
public:
    explicit ERangeError(const std::string& message = "Значение вне допустимого диапазона")
        : EAppError(message) {}
};

// A write that the system refused (a read-only file or folder, a full disk, a
// file that cannot be read). The player hears of the first one; as long as no
// write has gone through since, the next refusals are Repeated() and the
// error box stays away (platform/TApplication.cpp).
class EWriteRefused : public EAppError {
public:
    EWriteRefused(const std::string& message, bool repeated)
        : EAppError(message), IsRepeated(repeated) {}
    bool Repeated() const { return IsRepeated; }

private:
    bool IsRepeated;
};
