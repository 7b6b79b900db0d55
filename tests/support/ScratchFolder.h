// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary folder that a window test makes the current one (the
// program keeps settings.ini in the current folder). The folder that was
// current comes back when this goes, before the temporary one is removed.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TScratchFolder {
public:
    TScratchFolder() = default;
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder() {
        if (Entered)
            QDir::setCurrent(Previous);
    }

    // Makes the folder the current one; false when it could not be made.
    bool Enter() {
        if (!Temp.isValid())
            return false;
        Previous = QDir::currentPath();
        Entered = QDir::setCurrent(Temp.path());
        return Entered;
    }

    QString path() const { return Temp.path(); }
    QString filePath(const QString& name) const { return Temp.filePath(name); }

private:
    QTemporaryDir Temp;
    QString Previous;
    bool Entered = false;
};
