// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TApplication.h"

#include "platform/Dialogs.h"
#include "platform/TStandardStyle.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <cerrno>
#include <csignal>
#include <exception>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
// The two ends of the socket pair that the session signals write to.
int gSessionSocket[2] = {-1, -1};

void OnSessionSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t put = ::write(gSessionSocket[0], &byte, 1);
    errno = saved;
}
void OnBrokenPipe(int) {}
// Runs `handler` when `signal` comes; a system call it breaks into goes on.
void Catch(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}
// Qt's translations into Russian, read at the first text that Qt asks for
// (the first dialog or menu of Qt's own, mostly), not before the board is
// painted.
class TQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        std::call_once(Read, [this] {
            // Without the translations installed Qt's texts stay English.
            [[maybe_unused]] const bool found =
                Texts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        });
        return Texts.translate(context, sourceText, disambiguation, n);
    }

private:
    mutable std::once_flag Read;
    mutable QTranslator Texts;
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // A write to a connection whose other end has gone (the display's, when
    // the X server ends) fails instead of ending the program on the spot, so
    // that Qt sees the display lost and the game is kept as at that loss. A
    // handler rather than ignoring the signal: the programs started from here
    // (a link's browser) get the usual disposition back.
    Catch(SIGPIPE, OnBrokenPipe);
    InstallFontSubstitutes();
    InstallStandardStyle();
    // The windows are laid out for a small 8-point sans-serif face; Liberation
    // Sans keeps those widths where the original face is missing.
    QFont font = ProgramFont(0);
    font.setPointSize(8);
    setFont(font);
    // Qt's own texts (the colour dialog, the edit fields' menus, the buttons
    // Qt adds) in Russian like the rest of the program, before any window is
    // made. Without the translations installed they stay English.
    installTranslator(new TQtTranslator(this));
}

QFont ProgramFont(int pixels, bool bold) {
    // A small metric sans-serif face. Only faces that are commonly there are
    // asked for: every family that is missing costs a search at each lookup.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    // The program's texts are Russian and English, which read the same
    // unshaped: text is then laid out without the font's shaping tables
    // (kept in memory per face); scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void InstallFontSubstitutes() {
    const struct {
        QString Face;
        QStringList StandIns;
    } table[] = {
        // The picker's digits: a plain proportional sans-serif face.
        {QStringLiteral("Tahoma"),
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        // The windows' own face: the metric face the dialogs are laid out for.
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("sans-serif"),
         {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        // The opened cells' digits.
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        // The notes and the records list: monospaced, so that every
        // character keeps its column.
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
        {QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")}},
    };
    for (const auto& substitute : table)
        QFont::insertSubstitutions(substitute.Face, substitute.StandIns);
}

QByteArray TApplication::SessionPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    return wayland ? QByteArrayLiteral("xcb") : QByteArray();
}

std::vector<char*> TApplication::SessionArguments(int argc, char** argv) {
    static char option[] = "-platform";
    static QByteArray platform;
    platform = SessionPlatform();
    std::vector<char*> args(argv, argv + argc);
    if (!platform.isEmpty())
        args.insert(args.begin() + (argc > 0 ? 1 : 0), {option, platform.data()});
    args.push_back(nullptr);
    return args;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        WatchState(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        ShowErrorBox(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

void TApplication::WatchState(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange || !receiver->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow() || widget->windowType() != Qt::Window)
        return; // dialogs and tool windows follow the main window
    const bool minimized = widget->windowState() & Qt::WindowMinimized;
    if (minimized != IsMinimized) {
        IsMinimized = minimized;
        if (minimized)
            emit Minimized();
        else
            emit Restored();
    }
}

void TApplication::WatchSessionEnd() {
    Ending = false;
    if (gSessionSocket[0] >= 0)
        return; // watched already
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSessionSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSessionSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        while (::read(gSessionSocket[1], bytes, sizeof bytes) > 0)
            ;
        EndSession();
    });
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        Catch(signal, OnSessionSignal);
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { emit SessionSaving(); });
}

void TApplication::EndSession() {
    if (std::exchange(Ending, true))
        return;
    emit SessionEnding();
}

void TApplication::Minimize() {
    for (QWidget* window : topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            window->showMinimized();
    if (!IsMinimized) {
        // Without a window manager the state change may not come back to us.
        IsMinimized = true;
        emit Minimized();
    }
}
