#pragma once
// The application object. An error that escapes any event handler is shown in
// the error box and the program goes on; the handler that met it stops there.
#include <QApplication>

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

inline TApplication* Application() {
    return static_cast<TApplication*>(QCoreApplication::instance());
}
