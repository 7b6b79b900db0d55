// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. An error that escapes any event handler is shown in
// the error box and the program goes on; the handler that met it stops there.
#include <QApplication>
#include <QFont>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    // Minimises every top-level window (the Esc key of the main window).
    void Minimize();

signals:
    void Minimized();
    void Restored();

private:
    void WatchState(QObject* receiver, QEvent* event);
    bool IsMinimized = false;
};

// The program's face at a size in pixels, as the dialogs are laid out for it.
QFont ProgramFont(int pixels, bool bold = false);

inline TApplication* Application() {
    return static_cast<TApplication*>(QCoreApplication::instance());
}
