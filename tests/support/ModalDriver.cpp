// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Actions are served one at a time, in the order they were queued: the next
// one waits until the window the previous one acted on has closed.
// Notes when the window an action acted on is hidden, even when the same
// window is shown again right after.
struct HideWatch : QObject {
    bool hidden = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            hidden = true;
        return false;
    }
};

struct Driver {
    std::deque<std::function<void(QWidget*)>> actions;
    QPointer<QWidget> current; // the window the last action acted on
    HideWatch watch;
    QElapsedTimer clock;
    int timeoutMs = 3000;
    QTimer* timer = nullptr;

    void Start() {
        if (!timer) {
            timer = new QTimer;
            timer->setInterval(5);
            QObject::connect(timer, &QTimer::timeout, [this] { Poll(); });
        }
        if (!timer->isActive()) {
            clock.start();
            timer->start();
        }
    }

    void Poll() {
        if (current) {
            if (watch.hidden || !current->isVisible()) {
                current->removeEventFilter(&watch);
                current = nullptr;
                clock.restart();
            } else if (clock.elapsed() > timeoutMs) {
                ADD_FAILURE() << "modal window still open after the scripted action";
                if (auto* dialog = qobject_cast<QDialog*>(current.data()))
                    dialog->reject();
                else
                    current->close();
            }
            return;
        }
        if (actions.empty()) {
            timer->stop();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            auto action = std::move(actions.front());
            actions.pop_front();
            current = modal;
            watch.hidden = false;
            modal->installEventFilter(&watch);
            clock.restart();
            action(modal);
        } else if (clock.elapsed() > timeoutMs) {
            ADD_FAILURE() << "no modal window appeared";
            actions.pop_front();
            clock.restart();
        }
    }
};

Driver gDriver;

} // namespace

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs) {
    gDriver.timeoutMs = timeoutMs;
    gDriver.actions.push_back(std::move(action));
    gDriver.Start();
}

bool ModalActionsDone() {
    return gDriver.actions.empty();
}

void ResetModalActions() {
    gDriver.actions.clear();
    if (gDriver.current)
        gDriver.current->removeEventFilter(&gDriver.watch);
    gDriver.current = nullptr;
}
